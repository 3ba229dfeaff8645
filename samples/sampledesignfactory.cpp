/*
 * Lowercases the identifier and compares it with the prefix plus each key, so
 * "SampleDesign.LamixPlus" gives a server keyed "lamixplus"; it has no parent, so the caller must
 * own it.
 */
#include "sampledesignfactory.h"

#include "sampledesignserver.h"

QObject *SampleDesignFactory::CreateInstance(const QString &progId)
{
    static const char *const keys[] = {"ruvedoru", "revazuda", "lamixplus"};
    const QString prefix = QStringLiteral("sampledesign.");
    const QString id = progId.toLower();
    for (const char *key : keys)
        if (id == prefix + QLatin1String(key))
            return new SampleDesignServer(QString::fromLatin1(key));
    return nullptr;
}
