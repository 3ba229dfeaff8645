/*
 * Reduces a locale to one Windows locale identifier, chosen by language. The territory is
 * consulted just for Chinese, Portuguese and English.
 */
#include "systemlocale.h"

namespace Platform {

qint32 LcidOf(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Japanese: return kLcidJapanese;
    case QLocale::German: return 1031;
    case QLocale::French: return 1036;
    case QLocale::Spanish: return 3082;
    case QLocale::Italian: return 1040;
    case QLocale::Dutch: return 1043;
    case QLocale::Korean: return 1042;
    // Any territory but Taiwan gives 2052, Hong Kong included; likewise below, Australian English
    // gives 1033.
    case QLocale::Chinese: return locale.territory() == QLocale::Taiwan ? 1028 : 2052;
    case QLocale::Russian: return 1049;
    case QLocale::Portuguese: return locale.territory() == QLocale::Brazil ? 1046 : 2070;
    case QLocale::English:
        return locale.territory() == QLocale::UnitedKingdom ? 2057 : 1033;
    default: return 1033;
    }
}

qint32 GetSystemDefaultLCID() { return LcidOf(QLocale::system()); }

} // namespace Platform
