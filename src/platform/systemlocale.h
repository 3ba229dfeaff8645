#pragma once

#include <QLocale>

namespace Platform {

inline constexpr qint32 kLcidJapanese = 1041;

// The Windows locale identifier of a locale (the system's by default); 1033 when the
// language has no entry of its own here.
qint32 LcidOf(const QLocale &locale);
qint32 GetSystemDefaultLCID();

} // namespace Platform
