#include "reporttree.h"

#include "imagelist.h"

#include <QDomElement>
#include <QDomNode>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

namespace {

const QString kName = QStringLiteral("Name");
const QString kOID = QStringLiteral("OID");
const QString kType = QStringLiteral("Type");
const QString kDesc = QStringLiteral("Desc");

const QString kDiagram = QStringLiteral("Diagram");
const QString kGraphic = QStringLiteral("Graphic");
const QString kConnectivity = QStringLiteral("Connectivity");
const QString kReadView = QStringLiteral("ReadView");
const QString kWriteView = QStringLiteral("WriteView");
const QString kAtt = QStringLiteral("Att");
const QString kCMWarning = QStringLiteral("CMWarning");
const QString kCMError = QStringLiteral("CMError");

const QString kPass = QStringLiteral("Pass");
const QString kFail = QStringLiteral("Fail");
const QString kWarn = QStringLiteral("Warn");
const QString kPfdFail = QStringLiteral("PfdFail");
const QString kPfd = QStringLiteral("Pfd");
const QString kString = QStringLiteral("String");

constexpr int kImageKeyRole = Qt::UserRole;

// Plain words in the report (a database's report may hold some): shown as the error line
// they are, rather than under the DOM's name for text.
bool isWords(const QDomNode &node)
{
    return (node.isText() || node.isCDATASection()) && !node.nodeValue().trimmed().isEmpty();
}

bool isLine(const QDomNode &node)
{
    const QString name = node.nodeName();
    return name == kCMError || name == kCMWarning || isWords(node);
}

// Whether an error or warning line stands anywhere below node.
bool holdsLine(const QDomNode &node)
{
    std::vector<QDomNode> pending;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        pending.push_back(child);
    while (!pending.empty()) {
        const QDomNode next = std::move(pending.back());
        pending.pop_back();
        if (isLine(next))
            return true;
        for (QDomNode child = next.firstChild(); !child.isNull(); child = child.nextSibling())
            pending.push_back(child);
    }
    return false;
}

} // namespace

QString ReportTree::GetObjectDisplayName(const QDomElement &element)
{
    const QString name = element.attribute(kName);
    if (!name.isEmpty())
        return name;
    if (!element.hasAttribute(kOID))
        return QString();
    return QStringLiteral("<F-") + element.attribute(kOID) + QLatin1Char('>');
}

QString ReportTree::GetAttributeName(const QDomElement &element)
{
    return element.attribute(kName);
}

QString ReportTree::GetAttributeImage(const QDomElement &element)
{
    static const QString typed[] = {
        QStringLiteral("Integer"), QStringLiteral("Real"),    QStringLiteral("Enum"),
        QStringLiteral("Date"),    QStringLiteral("Boolean"), QStringLiteral("Object"),
    };
    const QString type = element.attribute(kType);
    for (const QString &key : typed) {
        if (type == key)
            return key;
    }
    return kString;
}

QString ReportTree::GetErrorText(const QDomElement &element)
{
    return element.hasAttribute(kDesc) ? element.attribute(kDesc)
                                       : QStringLiteral("<Failed to display error>");
}

QString ReportTree::GetWarningText(const QDomElement &element)
{
    return element.hasAttribute(kDesc) ? element.attribute(kDesc)
                                       : QStringLiteral("<Failed to display warning>");
}

QString ReportTree::ImageKey(const QTreeWidgetItem *node)
{
    return node->data(0, kImageKeyRole).toString();
}

void ReportTree::SetImageKey(QTreeWidgetItem *node, const QString &strKey) const
{
    node->setData(0, kImageKeyRole, strKey);
    node->setIcon(0, m_images.Picture(strKey));
}

QTreeWidgetItem *ReportTree::FindChildNode(const QTreeWidgetItem *node, const QString &strText)
{
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *child = node->child(i);
        if (child->text(0) == strText)
            return child;
    }
    return nullptr;
}

void ReportTree::AddReportNode(const QDomNode &node, QTreeWidgetItem *parent)
{
    // A new top-level node joins the view once its subtree is built, so that the view
    // is not told of every child; whatever was built still joins it when a step fails.
    QTreeWidgetItem *top = nullptr;
    const auto attachTop = [&] {
        if (top)
            m_tree.addTopLevelItem(top);
        top = nullptr;
    };

    // Walked with a stack of our own in the order of a recursive descent (node, then each
    // child's subtree in document order): a deeply nested report must not exhaust the
    // call stack.
    struct Pending {
        QDomNode node;
        QTreeWidgetItem *parent;
    };
    std::vector<Pending> pending{{node, parent}};
    try {
        while (!pending.empty()) {
            Pending next = std::move(pending.back());
            pending.pop_back();
            QTreeWidgetItem *item = addOne(next.node, next.parent);
            if (!item)
                continue;
            if (!next.parent)
                top = item;
            for (QDomNode child = next.node.lastChild(); !child.isNull();
                 child = child.previousSibling())
                pending.push_back({child, item});
        }
    } catch (...) {
        attachTop();
        throw;
    }
    attachTop();
}

QTreeWidgetItem *ReportTree::addOne(const QDomNode &node, QTreeWidgetItem *parent)
{
    const QString name = node.nodeName();
    const QDomElement element = node.toElement();
    QString text;
    QString key;
    if (name == kDiagram) {
        text = kDiagram + QStringLiteral(" - ") + GetObjectDisplayName(element);
        key = kPfdFail;
    } else if (name == kGraphic || name == kConnectivity) {
        text = name;
        key = kPfd;
    } else if (name == kReadView || name == kWriteView) {
        text = GetObjectDisplayName(element);
        key = kPass;
    } else if (name == kAtt) {
        text = GetAttributeName(element);
        key = GetAttributeImage(element);
    } else if (name == kCMWarning) {
        text = GetWarningText(element);
        key = kCMWarning;
    } else if (name == kCMError) {
        text = GetErrorText(element);
        key = kCMError;
    } else if (isWords(node)) {
        text = node.nodeValue().trimmed();
        key = kCMError;
    } else {
        text = name;
    }
    const bool error = key == kCMError;

    if (name == kCMWarning) {
        // A warning marks its object, unless the object holds an error: a warning must
        // never make a failure look milder.
        QTreeWidgetItem *object = parent ? parent->parent() : nullptr;
        if (object && !m_holdsError.contains(object))
            SetImageKey(object, kWarn);
    } else if (error && parent) {
        // The same error twice under one node shows once; the repeat marks nothing. Only
        // earlier error lines count: an attribute or warning of that text hides nothing.
        auto seen = m_errorLines.find(parent);
        if (!text.isEmpty() && seen != m_errorLines.end() && seen->contains(text)) {
            text.clear();
        } else {
            if (!text.isEmpty())
                m_errorLines[parent].insert(text);
            QTreeWidgetItem *object = parent->parent();
            if (object) {
                SetImageKey(object, kFail);
            } else {
                object = parent;
                SetImageKey(object, kPfdFail);
            }
            m_holdsError.insert(object);
        }
    }

    // An attribute or object without a text of its own still shows (with that empty
    // text) when it holds lines, so that no error or warning goes unseen.
    const bool holder = name == kAtt || name == kReadView || name == kWriteView;
    if (text.isEmpty() && !(holder && holdsLine(node)))
        return nullptr;
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    SetImageKey(item, key);
    if (parent)
        parent->addChild(item);
    return item;
}
