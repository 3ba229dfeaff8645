#pragma once

#include <QString>

namespace Morvit {

// The sample workspace and settings: exchangers of the three classes the sample design
// programs take (and a fired heater), global and restricted cases with input data, and
// the views of the programs "ruvedoru", "revazuda" and "lamixplus". The input of E-105
// and AC-204 is marked for review: the results of E-105 come back with a report error and
// a warning, those of AC-204 with a warning.
class SampleWorkspace {
public:
    // The small sample, replacing any file at path.
    static void Write(const QString &path);

    // items objects (the three exchanger classes in turn, OIDs from 1) with
    // casesPerItem cases each: the global case "Design" shared by all, then restricted
    // cases; every case holds input data.
    static void WriteGenerated(const QString &path, int items, int casesPerItem);

    // Registers the three sample programs under EquipmentDesign/DesignPrograms in the
    // settings file under configFolder (as $XDG_CONFIG_HOME), replacing the earlier
    // registrations and keeping every other setting.
    static void WriteSettings(const QString &configFolder, const QString &templatePath);

    // The blank Ruvedoru design file installed beside a build's bin folder.
    static QString TemplatePathFor(const QString &binFolder);
};

} // namespace Morvit
