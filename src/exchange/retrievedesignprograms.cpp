/*
 * Walks the sub keys of the registered design programs and adds a record to the caller's
 * collection for each entry that carries both a name and a server and is not excluded by name. The
 * other values are optional texts, handed on as read.
 */
#include "retrievedesignprograms.h"

#include "cdesignprograms.h"
#include "services/utils.h"
#include "workspace/components.h"

bool RetrieveDesignPrograms(AppContext &context, CDesignPrograms &programs)
{
    bool added = false;
    const std::unique_ptr<SettingsKey> registered =
        Utils::GetEquipmentDesignKey(context)->OpenSubKey(QStringLiteral("DesignPrograms"));
    for (const std::unique_ptr<SettingsKey> &key : registered->SubKeys()) {
        bool hasName = false;
        // The flag, not the text, decides below whether the entry has a name. The exclusion
        // compares case and all, so "Kivo" is passed over while "Kivo+" or "kivo" would be added.
        const QString programName = key->GetStringValue(QStringLiteral("ProgramName"), &hasName);
        // Programs this front end does not serve, by their exact registered names only.
        if (hasName
            && (programName == QLatin1String("Velkor") || programName == QLatin1String("Kivo")))
            continue;
        bool hasServer = false;
        const QString serverName = key->GetStringValue(QStringLiteral("ServerName"), &hasServer);
        if (!hasName || !hasServer)
            continue;
        const QString inputPrompt = key->GetStringValue(QStringLiteral("InputPrompt"));
        const QString saveAsPrompt = key->GetStringValue(QStringLiteral("SaveAsPrompt"));
        const QString resultsPrompt = key->GetStringValue(QStringLiteral("ResultsPrompt"));
        const QString modes = key->GetStringValue(QStringLiteral("Modes"));
        const QString templateName = key->GetStringValue(QStringLiteral("TemplateName"));
        programs.Add(serverName, programName, inputPrompt, resultsPrompt, saveAsPrompt, modes,
                     templateName);
        // Set only once Add has returned, so a store with nothing but skipped entries gives false.
        added = true;
    }
    return added;
}
