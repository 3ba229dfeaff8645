/*
 * Indexes the root's WriteView children by OID and by name, then walks the root's children
 * backwards and hands each graphic to the index to find its new parent. The index must be complete
 * before the walk starts, since a graphic may stand before its WriteView.
 */
#include "reportregrouping.h"

#include <QDomDocument>

namespace {
const QString kName = QStringLiteral("Name");
const QString kOID = QStringLiteral("OID");
const QString kWriteView = QStringLiteral("WriteView");
} // namespace

ReportRegrouping::ReportRegrouping(const QDomElement &root)
{
    qsizetype position = 0;
    for (QDomNode child = root.firstChild(); !child.isNull();
         child = child.nextSibling(), ++position) {
        if (child.nodeName() != kWriteView)
            continue;
        const QDomElement view = child.toElement();
        // Inserting under a key already present replaces the entry, so the last duplicate wins.
        if (view.hasAttribute(kOID))
            m_byOID.insert(view.attribute(kOID), Candidate{position, view});
        if (view.hasAttribute(kName))
            m_byName.insert(view.attribute(kName), Candidate{position, view});
    }
}

void ReportRegrouping::GroupGraphicElements(QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    ReportRegrouping regrouping(root);
    // From the last entry to the first; the sibling before is taken before an element
    // leaves the root, so the walk goes on where it was.
    QDomNode child = root.lastChild();
    while (!child.isNull()) {
        const QDomNode previous = child.previousSibling();
        const QString name = child.nodeName();
        if (name == QLatin1String("Connectivity") || name == QLatin1String("Graphic"))
            regrouping.MoveGraphicToWriteView(child.toElement());
        child = previous;
    }
}

void ReportRegrouping::MoveGraphicToWriteView(QDomElement element)
{
    if (element.isNull() || !element.hasAttribute(kName) || !element.hasAttribute(kOID))
        return;
    const Candidate byOID = m_byOID.value(element.attribute(kOID));
    const Candidate byName = m_byName.value(element.attribute(kName));
    // Both positions come from one count, so the later WriteView wins: OID at 2 and name at 5
    // picks the name's. Without a match both are -1.
    const Candidate &match = byOID.Position >= byName.Position ? byOID : byName;
    if (match.Position < 0)
        return;
    QDomElement target = match.Element;
    // Appending a node that has a parent moves it. Because the walk runs backwards, graphics A, B
    // end up as B, A.
    target.appendChild(element);
}
