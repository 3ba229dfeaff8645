#pragma once

#include <QString>

// The sample servers' own errors: Platform::Error with the number a server of this kind
// uses for its own failures.
namespace SampleDesignError {

inline constexpr qint32 kNumber = static_cast<qint32>(0x80040201u);

[[noreturn]] void Raise(const QString &description);

} // namespace SampleDesignError
