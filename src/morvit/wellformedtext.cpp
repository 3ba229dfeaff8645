/*
 * Scans the UTF-16 units once, stepping over whole pairs and replacing other surrogates in place,
 * so the length stays the same.
 */
#include "wellformedtext.h"

namespace Morvit {

QString WellFormedText(const QString &text)
{
    QString result = text; // shared: copied only when a half is found
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!QChar::isSurrogate(unit))
            continue;
        // For high, high, low the first is replaced and the other two stay as a pair.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        result[i] = QChar(QChar::ReplacementCharacter);
    }
    return result;
}

} // namespace Morvit
