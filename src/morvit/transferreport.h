#pragma once

#include <QString>

namespace Morvit {

// Escapes a text for an XML attribute value: the five markup characters, and line breaks
// and tabs as character references so that they survive attribute normalisation.
// Control characters XML cannot carry, and half a surrogate pair, become U+FFFD.
QString EscapeXml(const QString &text);

// Builds one transfer report fragment: an object element (WriteView, ReadView) holding
// one Att per attribute, with CMError and CMWarning lines inside the Att they concern
// or directly inside the object element. Every value is escaped.
class TransferReport {
public:
    TransferReport(const QString &element, const QString &objectName, qint32 oid);

    void AddAttribute(const QString &name, const QString &type, const QString &value);
    // Lines for the attribute added last.
    void AddAttributeError(const QString &description);
    void AddAttributeWarning(const QString &description);
    // Lines about the whole transfer.
    void AddError(const QString &description);
    void AddWarning(const QString &description);

    QString Text() const; // the finished fragment

private:
    void closeAttribute();
    static QString line(const char *element, const QString &description);

    QString m_element;
    QString m_text;
    QString m_attribute; // the open Att's start tag, until its lines are known
    QString m_attributeLines;
    bool m_attributeOpen = false;
};

} // namespace Morvit
