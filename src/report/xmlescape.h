#pragma once

#include <QString>

namespace Utils {

// Escapes the characters inside double-quoted stretches of text (the attribute values of
// an XML fragment), leaving the markup around them alone. Only the double quote opens and
// closes a stretch; after an unmatched one, the rest of the text counts as quoted.
QString EscapeQuotedText(const QString &strText);

// "<", ">", "&" and "'" become their entities; any other character comes back unchanged.
QString EscapeXMLChar(const QString &strChar);

} // namespace Utils
