#pragma once

#include <QDomElement>
#include <QHash>
#include <QString>

class QDomDocument;

// Moves the report's top-level diagram graphics ("Graphic", "Connectivity") into the
// "WriteView" of their object, matched by OID or by name. The document itself changes,
// so a report saved afterwards holds the regrouped form.
class ReportRegrouping {
public:
    static void GroupGraphicElements(QDomDocument &document);

private:
    explicit ReportRegrouping(const QDomElement &root);

    // Appends the element to the last top-level WriteView whose OID or Name text equals
    // its own; with either attribute missing, or no match, it stays where it is.
    void MoveGraphicToWriteView(QDomElement element);

    // The last WriteView in document order under each OID and each Name text. WriteViews
    // never move, so an index built once stands for a scan from the last entry down.
    struct Candidate {
        qsizetype Position = -1;
        QDomElement Element;
    };
    QHash<QString, Candidate> m_byOID;
    QHash<QString, Candidate> m_byName;
};
