#include "frmreport.h"

#include "reportregrouping.h"
#include "reporttree.h"
#include "reportwindow.h"
#include "xmlescape.h"

#include "platform/commondialog.h"
#include "platform/paths.h"
#include "platform/trap.h"
#include "services/utils.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QDomDocument>
#include <QTextStream>

namespace {

const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\"?>");
const QString kLoadFailed = QStringLiteral("Failed to load XML data report");

// Whether XML 1.0 allows the character at all (escaped or not).
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Text that goes into the document as character data, whatever it holds: markup
// characters become entities, characters XML cannot carry become U+FFFD.
QString escapeAsData(const QString &text, bool attribute)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
        } else if (c.isSurrogate() || !isXmlChar(c.unicode())) {
            result += QChar(QChar::ReplacementCharacter);
        } else if (c == u'<') {
            result += QStringLiteral("&lt;");
        } else if (c == u'&') {
            result += QStringLiteral("&amp;");
        } else if (c == u'>' && !attribute) {
            result += QStringLiteral("&gt;");
        } else if (c == u'"' && attribute) {
            result += QStringLiteral("&quot;");
        } else {
            result += c;
        }
    }
    return result;
}

bool needsEscaping(const QString &value)
{
    for (const QChar c : value) {
        if (c == u'<' || c == u'&' || c == u'"' || c.isSurrogate() || !isXmlChar(c.unicode()))
            return true;
    }
    return false;
}

// An attribute value of the failure entry; ordinary values pass unchanged.
QString attributeValue(const QString &value)
{
    return needsEscaping(value) ? escapeAsData(value, true) : value;
}

// An error line of the failure entry for words of the description. Line breaks and tabs
// go in as character references, which an attribute value keeps.
QString errorLine(const QString &words)
{
    QString desc = escapeAsData(words.trimmed(), true);
    desc.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    desc.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    desc.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return QStringLiteral("<CMError Desc=\"") + desc + QStringLiteral("\"/>");
}

// The escaped description with its line breaks and tabs as character references where a
// parser would not keep them: inside quoted values (which attribute normalisation turns
// into blanks) and, in words outside any tag, the CR of a CR LF (which line-end handling
// drops). Markup white space inside a tag stays as it is.
QString keepLineBreaks(const QString &escaped, bool bWords)
{
    QString result;
    result.reserve(escaped.size());
    bool quoted = false;
    bool inTag = false;
    for (const QChar c : escaped) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'<')
            inTag = true;
        else if (!quoted && c == u'>')
            inTag = false;
        if (c == u'\r' && (quoted || (bWords && !inTag)))
            result += QStringLiteral("&#13;");
        else if (c == u'\n' && quoted)
            result += QStringLiteral("&#10;");
        else if (c == u'\t' && quoted)
            result += QStringLiteral("&#9;");
        else
            result += c;
    }
    return result;
}

// The error description inside the failure entry. A fragment (such as CMError elements)
// stays markup once its quoted values are escaped, and words around or instead of it
// become error lines of their own: as text content they would show only as "#text".
// A description that would not parse becomes one error line whole, so that the entry
// never breaks the report.
QString descriptionContent(const QString &description)
{
    const QString escaped = Utils::EscapeQuotedText(description);
    // Parsed as the report's parser will read it once inside the entry, but with every CR
    // of the words kept for their error lines.
    QDomDocument content;
    if (!content.setContent(QStringLiteral("<x>") + keepLineBreaks(escaped, true)
                            + QStringLiteral("</x>")))
        return errorLine(description);

    QString result;
    QString words;
    bool hasWords = false;
    const auto flushWords = [&] {
        if (!words.trimmed().isEmpty()) {
            result += errorLine(words);
            hasWords = true;
        }
        words.clear();
    };
    const QDomElement root = content.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isCharacterData() && !node.isComment()) {
            words += node.toCharacterData().data();
            continue;
        }
        flushWords();
        QTextStream out(&result);
        node.save(out, -1);
    }
    flushWords();
    // Without words the fragment goes in exactly as it was escaped.
    return hasWords ? result : keepLineBreaks(escaped, false);
}

// The folder part of a path ("" when it has none).
QString parentFolderName(const QString &path)
{
    const QString generic = QDir::fromNativeSeparators(path);
    const qsizetype slash = generic.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    QString folder = generic.left(slash == 0 ? 1 : slash);
    if (folder.endsWith(QLatin1Char(':')))
        folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder);
}

// The file name without folder and last extension.
QString baseName(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(QDir::fromNativeSeparators(path)).completeBaseName();
}

} // namespace

frmReport::frmReport(AppContext &context, QWidget *owner) : m_context(context), m_owner(owner) {}

frmReport::~frmReport()
{
    delete m_window.data();
}

ReportWindow &frmReport::Window()
{
    if (!m_window) {
        auto *window = new ReportWindow(m_context, m_owner);
        m_window = window;
        connect(window->OKButton, &QPushButton::clicked, this, &frmReport::OKButton_Click);
        connect(window->SaveButton, &QPushButton::clicked, this, &frmReport::SaveButton_Click);
        connect(window, &QDialog::finished, this, &frmReport::windowFinished);
    }
    return *m_window;
}

void frmReport::windowFinished()
{
    // Closing destroys the window; the next use makes (and loads) a new one.
    ReportWindow *window = m_window;
    m_window = nullptr;
    if (window) {
        window->hide();
        window->deleteLater();
    }
}

void frmReport::Show(bool bModal)
{
    ReportWindow &window = Window();
    if (bModal)
        window.exec();
    else
        window.show();
}

void frmReport::OKButton_Click()
{
    if (m_window)
        m_window->accept();
}

void frmReport::ClearXMLErrorText()
{
    m_strXMLErrorText.clear();
}

void frmReport::AddXMLErrorText(const QString &strXML)
{
    m_strXMLErrorText += strXML;
}

void frmReport::FormatXMLError(const QString &strServerXML,
                               const std::optional<Platform::Error> &error,
                               const QString &strElement, const QString &strOID,
                               const QString &strDbName, const QString &strDesc)
{
    if (!strServerXML.isEmpty()) {
        AddXMLErrorText(strServerXML);
        return;
    }
    const bool writeView = strElement == QLatin1String("WriteView");
    const QString dbName = attributeValue(strDbName);
    QString entry = QLatin1Char('<') + strElement + QStringLiteral(" OID=\"")
        + attributeValue(strOID) + QStringLiteral("\" Name=\"") + dbName + QStringLiteral("\">");
    if (writeView)
        entry += QStringLiteral("<Att Type=\"Object\" Name=\"") + dbName + QStringLiteral("\">");
    entry += QStringLiteral("<CMError Desc=\"") + attributeValue(strDesc) + QStringLiteral("\"/>");
    entry += descriptionContent(error ? error->Description() : QString());
    if (writeView)
        entry += QStringLiteral("</Att>");
    entry += QStringLiteral("</") + strElement + QLatin1Char('>');
    AddXMLErrorText(entry);
}

bool frmReport::LoadXMLErrors(bool bCheckXML)
{
    m_objXMLDocument = QDomDocument();
    try {
        if (!m_strFormTitleLabel.isEmpty()) {
            Window().lblTitle->setText(m_strFormTitleLabel);
            Window().FitTitle();
        }
        m_strXMLErrorText = kDeclaration + QStringLiteral("<Errors>") + m_strXMLErrorText
            + QStringLiteral("</Errors>");

        QString reason;
        int line = 0;
        int column = 0;
        if (!m_objXMLDocument.setContent(m_strXMLErrorText, &reason, &line, &column))
            Platform::Raise(Platform::kProgramError, QStringLiteral("%1 (line %2, column %3)")
                                                         .arg(reason)
                                                         .arg(line)
                                                         .arg(column));

        QTreeWidget &tree = *Window().tvwObjects;
        tree.clear();
        if (bCheckXML)
            ReportRegrouping::GroupGraphicElements(m_objXMLDocument);
        ReportTree builder(tree, Window().ImageList1);
        const QDomElement root = m_objXMLDocument.documentElement();
        for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling())
            builder.AddReportNode(child, nullptr);
        return true;
    } catch (...) {
        const Platform::Error failure = Platform::CurrentError();
        const Platform::Error shown(failure.Number(),
                                    kLoadFailed + QStringLiteral("\r\n") + failure.Description(),
                                    failure.Source());
        // The report's own failure must not become the caller's.
        Platform::Try([&] { Utils::ShowError(m_context, shown); });
        return false;
    }
}

void frmReport::SaveButton_Click()
{
    // A cancel ends the command quietly. A report that could not be written is said so:
    // the user must not believe it saved. The folder changes only after a complete write.
    const auto failure = Platform::Try([&] {
        QString folder = m_strReportDirectory;
        if (folder.isEmpty())
            folder = parentFolderName(m_strReportFile);
        if (folder.isEmpty())
            folder = Platform::EnvironTemp();
        QString name = baseName(m_strReportFile);
        if (!name.isEmpty())
            name += QStringLiteral(".xml");

        Platform::CommonDialog &dialog = Window().commonDlg;
        dialog.FileName = name;
        dialog.Filter = QStringLiteral("Xml file (*.xml)|*.xml|All files (*.*)|*.*");
        dialog.DialogTitle = QStringLiteral("Report file name");
        dialog.CancelError = true;
        dialog.InitDir = folder;
        dialog.Flags = Platform::cdlOFNOverwritePrompt;
        dialog.ShowSave();

        const QString fileName = dialog.FileName;
        if (fileName.isEmpty())
            return;
        writeReport(fileName);
        m_strReportDirectory = parentFolderName(fileName);
    });
    if (failure && failure->Number() != Platform::kErrDialogCancel)
        Platform::Try([&] { Utils::ShowError(m_context, *failure); });
}

void frmReport::writeReport(const QString &fileName) const
{
    // Written beside the old file and put in its place once complete, so that a failed
    // write leaves an existing report as it was.
    QSaveFile file(QDir::fromNativeSeparators(fileName));
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        Platform::Raise(Platform::kErrPathFileAccess,
                        QStringLiteral("Path/File access error (%1)").arg(file.errorString()));
    const QByteArray bytes =
        Platform::ToSystem8Bit(m_objXMLDocument.toString(-1) + QStringLiteral("\r\n"));
    if (file.write(bytes) != bytes.size() || !file.commit())
        Platform::Raise(Platform::kErrPathFileAccess,
                        QStringLiteral("Path/File access error (%1)").arg(file.errorString()));
}
