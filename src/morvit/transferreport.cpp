/*
 * Builds an XML fragment as text, piece by piece. The constructor writes the object's start tag;
 * an attribute is then held back as an unfinished start tag, with its error and warning lines
 * gathered beside it, until the next attribute, a line about the whole transfer or Text closes it.
 * Calls therefore have to come in document order, an attribute's lines straight after it.
 */
#include "transferreport.h"

#include "wellformedtext.h"

namespace Morvit {

QString EscapeXml(const QString &given)
{
    // Half a surrogate pair shows as U+FFFD, the character that the file holds for it.
    const QString text = WellFormedText(given);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // One pass over the source, so the ampersand of an inserted entity is not escaped again.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                out += QChar(QChar::ReplacementCharacter);
            else
                out += c;
        }
    }
    return out;
}

TransferReport::TransferReport(const QString &element, const QString &objectName, qint32 oid)
    : m_element(element)
{
    // The multi-argument arg fills all places in one pass, so a name that holds %3 stays as it is.
    m_text = QStringLiteral("<%1 Name=\"%2\" OID=\"%3\">")
                 .arg(m_element, EscapeXml(objectName), QString::number(oid));
}

void TransferReport::AddAttribute(const QString &name, const QString &type, const QString &value)
{
    closeAttribute();
    m_attribute = QStringLiteral("<Att Name=\"%1\" Type=\"%2\" Value=\"%3\"")
                      .arg(EscapeXml(name), EscapeXml(type), EscapeXml(value));
    m_attributeOpen = true;
}

void TransferReport::AddAttributeError(const QString &description)
{
    m_attributeLines += line("CMError", description);
}

void TransferReport::AddAttributeWarning(const QString &description)
{
    m_attributeLines += line("CMWarning", description);
}

void TransferReport::AddError(const QString &description)
{
    // The open Att ends first, so this line lands after it, not inside.
    closeAttribute();
    m_text += line("CMError", description);
}

void TransferReport::AddWarning(const QString &description)
{
    closeAttribute();
    m_text += line("CMWarning", description);
}

QString TransferReport::Text() const
{
    // Closing a copy leaves the open attribute here able to take further lines after this call.
    TransferReport copy(*this);
    copy.closeAttribute();
    return copy.m_text + QStringLiteral("</%1>").arg(m_element);
}

void TransferReport::closeAttribute()
{
    if (!m_attributeOpen)
        return;
    // Without lines the Att becomes an empty element; otherwise the lines go between its tags.
    if (m_attributeLines.isEmpty())
        m_text += m_attribute + QStringLiteral("/>");
    else
        m_text += m_attribute + QLatin1Char('>') + m_attributeLines + QStringLiteral("</Att>");
    m_attribute.clear();
    m_attributeLines.clear();
    m_attributeOpen = false;
}

QString TransferReport::line(const char *element, const QString &description)
{
    return QStringLiteral("<%1 Desc=\"%2\"/>").arg(QLatin1String(element), EscapeXml(description));
}

} // namespace Morvit
