#pragma once

#include "platform/error.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace MainWindow {

inline constexpr qint32 kErrOverflow = 6;
inline constexpr qint32 kErrInvalidPropertyValue = 380;
inline constexpr qint32 kErrObjectNotSet = 91;
inline constexpr qint32 kErrNoSuchMember = 438;

// A number rounded to a 32-bit integer, nearest with halves to even; raises Overflow
// when it does not fit (NaN included).
inline qint32 RoundToLong(double value)
{
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        Platform::Raise(kErrOverflow, QStringLiteral("Overflow"));
    return static_cast<qint32>(rounded);
}

} // namespace MainWindow
