/*
 * Looks up known design programs by scanning the constant table from its first row; the lookups by
 * class and key return a pointer into that table, so it stays valid for the whole run and is not
 * the caller's to free.
 */
#include "knowndesignprograms.h"

namespace KnownDesignPrograms {

const KnownDesignProgram *ByClass(const QString &cls)
{
    for (const KnownDesignProgram &known : kKnownDesignPrograms)
        if (cls == known.ItemClass)
            return &known;
    return nullptr;
}

const KnownDesignProgram *ByKey(const QString &key)
{
    for (const KnownDesignProgram &known : kKnownDesignPrograms)
        if (key == known.ProgramKey)
            return &known;
    return nullptr;
}

bool BeginsWithKnownKey(const QString &text)
{
    for (const KnownDesignProgram &known : kKnownDesignPrograms)
        if (text.startsWith(known.ProgramKey, Qt::CaseSensitive))
            return true;
    return false;
}

} // namespace KnownDesignPrograms
