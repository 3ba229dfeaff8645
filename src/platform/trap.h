#pragma once

#include "error.h"

#include <optional>
#include <utility>

namespace Platform {

// Runs one protected step; whatever it throws comes back as the error, nothing escapes.
template <class F>
std::optional<Error> Try(F &&step) noexcept
{
    try {
        std::forward<F>(step)();
        return std::nullopt;
    } catch (...) {
        return CurrentError();
    }
}

// "Each statement runs on after a failure": every step is tried in turn and the last
// failure is kept, the way the error state holds it, until Clear().
//
//   ResumeNext next;
//   next([&] { title = utility->GetApplicationTitle(...); });
//   next([&] { setWindowTitle(title); });
class ResumeNext {
public:
    template <class F>
    ResumeNext &operator()(F &&step) noexcept
    {
        if (auto failure = Try(std::forward<F>(step)))
            m_err = std::move(failure);
        return *this;
    }

    const std::optional<Error> &Err() const { return m_err; }
    void Clear() { m_err.reset(); }

private:
    std::optional<Error> m_err;
};

} // namespace Platform
