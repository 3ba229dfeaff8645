#pragma once

#include <QString>

namespace Platform {

// The text's case folding, as QString::toCaseFolded gives it. Keys and names are mostly
// plain ASCII, whose folding is lowering A-Z: such a text is folded without the Unicode
// tables, and one without capitals is shared rather than copied.
inline QString FoldCase(const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    bool capitals = false;
    for (qsizetype i = 0; i < size; ++i) {
        if (units[i] >= 0x80)
            return text.toCaseFolded();
        capitals = capitals || (units[i] >= u'A' && units[i] <= u'Z');
    }
    if (!capitals)
        return text;
    QString folded(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = units[i] >= u'A' && units[i] <= u'Z' ? char16_t(units[i] + (u'a' - u'A')) : units[i];
    return folded;
}

} // namespace Platform
