#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>

// The only design programs the system knows by name. Classes and keys are lower-cased;
// the paired prompt is the lower-cased InputPrompt as registered, a menu caption with
// its doubled ampersand. Each user compares against it in its own way, so the table
// holds the texts and the lookups below only match exactly.
struct KnownDesignProgram {
    QLatin1StringView ItemClass;
    QLatin1StringView ProgramKey;
    QLatin1StringView DisplayName;
    QLatin1StringView InputPrompt;
    // The class also takes every program outside this table (shell and tube is the
    // general-purpose exchanger): its Export To entries stay enabled for them.
    bool TakesOtherPrograms;
};

inline constexpr std::array<KnownDesignProgram, 3> kKnownDesignPrograms{{
    {QLatin1StringView("shellandtubeheatexchanger"), QLatin1StringView("ruvedoru"),
     QLatin1StringView("Kivo+"), QLatin1StringView("corvane shell && tube"), true},
    {QLatin1StringView("aircooledexchanger"), QLatin1StringView("revazuda"),
     QLatin1StringView("Nubo+"), QLatin1StringView("corvane air cooled"), false},
    {QLatin1StringView("plateheatexchanger"), QLatin1StringView("lamixplus"),
     QLatin1StringView("Lamix+"), QLatin1StringView("corvane plate"), false},
}};

namespace KnownDesignPrograms {

// The row whose ItemClass equals cls exactly (the caller lower-cases), or nullptr.
const KnownDesignProgram *ByClass(const QString &cls);

// The row whose ProgramKey equals key exactly (the caller lower-cases), or nullptr.
const KnownDesignProgram *ByKey(const QString &key);

// True when text's first characters equal one of the table's program keys exactly.
bool BeginsWithKnownKey(const QString &text);

} // namespace KnownDesignPrograms
