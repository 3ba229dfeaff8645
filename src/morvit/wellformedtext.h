#pragma once

#include <QString>

namespace Morvit {

// The text with every half of a surrogate pair that stands alone replaced by U+FFFD, so
// that each character is one Unicode character; the text itself when it has none. Every
// text bound for the file passes here: SQLite's own UTF-16 conversion would join a lone
// half with the character after it, or write bytes that are not UTF-8.
QString WellFormedText(const QString &text);

} // namespace Morvit
