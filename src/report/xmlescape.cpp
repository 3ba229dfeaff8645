/*
 * Replaces characters that XML reserves with their entities, either within the quoted parts of a
 * text or for a single character; both functions ask entityOf, so they escape the same four.
 */
#include "xmlescape.h"

namespace Utils {

namespace {

// The entity of one character, or null when the character stands for itself.
const char16_t *entityOf(QChar c)
{
    switch (c.unicode()) {
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'&':
        return u"&amp;";
    case u'\'':
        return u"&apos;";
    default:
        return nullptr;
    }
}

} // namespace

QString EscapeQuotedText(const QString &strText)
{
    QString result;
    result.reserve(strText.size());
    bool inside = false;
    for (const QChar c : strText) {
        if (c == u'"')
            inside = !inside;
        // Inside quotes, an ampersand that already begins an entity is escaped like any other, so
        // a second pass changes the text again.
        const char16_t *entity = inside && c != u'"' ? entityOf(c) : nullptr;
        if (entity)
            result += QStringView(entity);
        else
            result += c;
    }
    return result;
}

QString EscapeXMLChar(const QString &strChar)
{
    if (strChar.size() == 1) {
        if (const char16_t *entity = entityOf(strChar.front()))
            return QString::fromUtf16(entity);
    }
    return strChar;
}

} // namespace Utils
