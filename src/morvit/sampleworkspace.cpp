/*
 * Builds demonstration data: a small refinery workspace, a generated one of chosen size, and the
 * settings that register three design programs. Both workspace writers declare classes, programs
 * and views first, then add objects, put them in cases, fill in input and commit at the end. The
 * input comes from one function that works out its numbers from the object's id and a variant
 * number, so repeated runs write the same values.
 */
#include "sampleworkspace.h"

#include "morvitsettingskey.h"
#include "workspacebuilder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace Morvit {

namespace {

using T = AttributeType;

const QString kShellAndTube = QStringLiteral("ShellAndTubeHeatExchanger");
const QString kAirCooled = QStringLiteral("AirCooledExchanger");
const QString kPlate = QStringLiteral("PlateHeatExchanger");
const QString kFiredHeater = QStringLiteral("FiredHeater");
const QString kInput = QStringLiteral("Input");
const QString kResults = QStringLiteral("Results");

ViewAttribute att(const char *name, T type, const char *choices = "")
{
    const QString list = QString::fromLatin1(choices);
    // Splitting an empty text would give a list with one empty entry, so an attribute without
    // choices gets an empty list instead; Forced|Induced gives two entries.
    return {QString::fromLatin1(name), type,
            list.isEmpty() ? QStringList() : list.split(QLatin1Char('|'))};
}

// Both writers call this before adding objects. addInput and the results in Write use these
// attribute names, so a name changed here has to change there too.
void addClassesAndPrograms(WorkspaceBuilder &b)
{
    b.AddClass(kShellAndTube, QStringLiteral("Shell and Tube Heat Exchanger"));
    b.AddClass(kAirCooled, QStringLiteral("Air Cooled Exchanger"));
    b.AddClass(kPlate, QStringLiteral("Plate Heat Exchanger"));
    b.AddClass(kFiredHeater, QStringLiteral("Fired Heater"));

    // This program takes two classes, which is why addInput gives fired heaters the shell-and-tube
    // attributes.
    b.AddProgram(QStringLiteral("ruvedoru"), {kShellAndTube, kFiredHeater});
    b.AddView(QStringLiteral("ruvedoru"), kInput,
              {att("ServiceName", T::String), att("TEMAType", T::Enum, "AES|AEU|AKT|BEM|BEU|NEN"),
               att("Orientation", T::Enum, "Horizontal|Vertical"), att("ShellSideFluid", T::String),
               att("TubeSideFluid", T::String), att("ShellFlowRate", T::Real),
               att("TubeFlowRate", T::Real), att("ShellInletTemperature", T::Real),
               att("ShellOutletTemperature", T::Real), att("TubeInletTemperature", T::Real),
               att("TubeOutletTemperature", T::Real), att("TubePasses", T::Integer),
               att("FoulingAllowed", T::Boolean), att("DesignDate", T::Date)});
    // TubePasses stands in both views with the same type. SetValue names an object, a case and an
    // attribute but no view, so the two views cannot be given different numbers through it.
    b.AddView(QStringLiteral("ruvedoru"), kResults,
              {att("Duty", T::Real), att("OverallCoefficient", T::Real),
               att("AreaRequired", T::Real), att("AreaExcess", T::Real),
               att("ShellPressureDrop", T::Real), att("TubePressureDrop", T::Real),
               att("TubePasses", T::Integer), att("Status", T::Enum, "OK|Warning|Failed"),
               att("Converged", T::Boolean), att("CalculatedOn", T::Date),
               att("DownstreamItem", T::Object), att("Comments", T::String)});

    b.AddProgram(QStringLiteral("revazuda"), {kAirCooled});
    b.AddView(QStringLiteral("revazuda"), kInput,
              {att("ServiceName", T::String), att("ProcessFluid", T::String),
               att("FlowRate", T::Real), att("InletTemperature", T::Real),
               att("OutletTemperature", T::Real), att("AmbientAirTemperature", T::Real),
               att("Bays", T::Integer), att("FansPerBay", T::Integer),
               att("DraftType", T::Enum, "Forced|Induced"), att("DesignDate", T::Date)});
    b.AddView(QStringLiteral("revazuda"), kResults,
              {att("Duty", T::Real), att("OverallCoefficient", T::Real),
               att("BareTubeArea", T::Real), att("FanPower", T::Real), att("AirFlowRate", T::Real),
               att("ProcessPressureDrop", T::Real), att("Status", T::Enum, "OK|Warning|Failed"),
               att("Converged", T::Boolean), att("CalculatedOn", T::Date),
               att("Comments", T::String)});

    b.AddProgram(QStringLiteral("lamixplus"), {kPlate});
    b.AddView(QStringLiteral("lamixplus"), kInput,
              {att("ServiceName", T::String), att("HotFluid", T::String),
               att("ColdFluid", T::String), att("HotFlowRate", T::Real),
               att("ColdFlowRate", T::Real), att("HotInletTemperature", T::Real),
               att("HotOutletTemperature", T::Real), att("ColdInletTemperature", T::Real),
               att("ColdOutletTemperature", T::Real),
               att("PlateMaterial", T::Enum, "SS316|Titanium|Hastelloy"),
               att("Gasketed", T::Boolean), att("DesignDate", T::Date)});
    b.AddView(QStringLiteral("lamixplus"), kResults,
              {att("Duty", T::Real), att("OverallCoefficient", T::Real),
               att("PlateCount", T::Integer), att("HeatTransferArea", T::Real),
               att("HotPressureDrop", T::Real), att("ColdPressureDrop", T::Real),
               att("Status", T::Enum, "OK|Warning|Failed"), att("Converged", T::Boolean),
               att("CalculatedOn", T::Date), att("Comments", T::String)});
}

// Input data that differs from object to object and case to case, but is plausible.
void addInput(WorkspaceBuilder &b, const WorkspaceObject &o, qint32 caseId, int variant)
{
    // The factor repeats every seven variants and stays between 1.0 and 1.3; the flow stays
    // between 20000 and 29750. For object 101 the flow is 20000 + 250 * 21 = 25250, which is its
    // shell flow for variant 0; variant 1 raises that to 26512.5.
    const double k = 1.0 + 0.05 * (variant % 7);
    const double flow = 20000.0 + 250.0 * (o.Oid % 40);
    // Days stop at 28, so the date is valid in every month. Object 101 with variant 0 gets month 1
    // + 5 and day 1 + 7.
    const QDate date(2024, 1 + (o.Oid + variant) % 12, 1 + (o.Oid * 7 + variant) % 28);
    auto set = [&](const char *name, const QVariant &value) {
        b.SetValue(o.Oid, caseId, QString::fromLatin1(name), value);
    };
    set("ServiceName", o.Service);
    set("DesignDate", date);
    // With the two values set above, each branch fills the whole Input view of the class's
    // program, and its enum texts are spelled as in the declared choices. Temperatures that depend
    // on the variant do not wrap as the flow factor does: the shell inlet is 180 for variant 0 and
    // 215 for variant 7, where the factor is back at 1.0.
    if (o.Class == kShellAndTube || o.Class == kFiredHeater) {
        set("TEMAType", (o.Oid % 2) ? QStringLiteral("AES") : QStringLiteral("BEM"));
        set("Orientation", QStringLiteral("Horizontal"));
        set("ShellSideFluid", QStringLiteral("Crude oil"));
        set("TubeSideFluid", QStringLiteral("Cooling water"));
        set("ShellFlowRate", flow * k);
        set("TubeFlowRate", flow * 1.4 * k);
        set("ShellInletTemperature", 180.0 + variant * 5);
        set("ShellOutletTemperature", 120.0 + variant * 5);
        set("TubeInletTemperature", 30.0);
        set("TubeOutletTemperature", 45.0 + variant);
        set("TubePasses", 2 * (1 + o.Oid % 2));
        set("FoulingAllowed", variant % 2 == 0);
    } else if (o.Class == kAirCooled) {
        set("ProcessFluid", QStringLiteral("Light naphtha"));
        set("FlowRate", flow * k);
        set("InletTemperature", 140.0 + variant * 4);
        set("OutletTemperature", 55.0);
        set("AmbientAirTemperature", 35.0 - variant * 8);
        set("Bays", 1 + o.Oid % 3);
        set("FansPerBay", 2);
        set("DraftType", (o.Oid % 2) ? QStringLiteral("Forced") : QStringLiteral("Induced"));
    } else if (o.Class == kPlate) {
        set("HotFluid", QStringLiteral("Lean amine"));
        set("ColdFluid", QStringLiteral("Rich amine"));
        set("HotFlowRate", flow * k);
        set("ColdFlowRate", flow * 0.95 * k);
        set("HotInletTemperature", 120.0 + variant * 2);
        set("HotOutletTemperature", 70.0);
        set("ColdInletTemperature", 50.0);
        set("ColdOutletTemperature", 100.0 + variant);
        set("PlateMaterial", QStringLiteral("SS316"));
        set("Gasketed", true);
    }
}

// The texts are read as UTF-8, which the umlaut in one of the names below needs.
WorkspaceObject object(qint32 oid, const QString &cls, const char *name, const char *description,
                       const char *area, const char *service)
{
    WorkspaceObject o;
    o.Oid = oid;
    o.Class = cls;
    o.Name = QString::fromUtf8(name);
    o.Description = QString::fromUtf8(description);
    o.PlantArea = QString::fromUtf8(area);
    o.Service = QString::fromUtf8(service);
    return o;
}

} // namespace

void SampleWorkspace::Write(const QString &path)
{
    WorkspaceBuilder b(path, QStringLiteral("Sample Refinery"));
    addClassesAndPrograms(b);

    // Later steps refer to these ids: the extra cases name 101, 104, 201 and 301, and the results
    // of 101 point to 102. They must stay unique, or the search by id below would fill a case more
    // than once.
    const QList<WorkspaceObject> objects = {
        object(101, kShellAndTube, "E-101", "Crude preheat train, first shell", "Unit 100",
               "Crude / kerosene pumparound"),
        object(102, kShellAndTube, "E-102", "Crude preheat train, second shell", "Unit 100",
               "Crude / diesel product"),
        object(103, kShellAndTube, "E-103", "Naphtha splitter reboiler", "Unit 300",
               "Naphtha / MP steam"),
        object(104, kShellAndTube, "E-104 Kühler", "Kerosene product trim cooler", "Unit 100",
               "Kerosene / cooling water"),
        // Input marked for review: the sample servers answer it with results the
        // database refuses in part, an error (FAIL) or only a warning (WARN).
        object(105, kShellAndTube, "E-105", "Vacuum residue cooler, fouling data unchecked",
               "Unit 200", "Vacuum residue / tempered water (FAIL: fouling unchecked)"),
        object(201, kAirCooled, "AC-201", "Atmospheric overhead condenser", "Unit 100",
               "Overhead vapour"),
        object(202, kAirCooled, "AC-202", "Diesel product cooler", "Unit 100", "Diesel product"),
        object(203, kAirCooled, "AC-203", "Stabiliser overhead condenser", "Unit 300", "LPG"),
        object(204, kAirCooled, "AC-204", "Vacuum overhead condenser, fan data unchecked",
               "Unit 200", "Vacuum overhead (WARN: fan data unchecked)"),
        object(301, kPlate, "PHE-301", "Lean / rich amine exchanger", "Unit 500", "Amine"),
        object(302, kPlate, "PHE-302", "Lean amine trim cooler", "Unit 500",
               "Lean amine / cooling water"),
        object(303, kPlate, "PHE-303", "Tempered water cooler", "Utilities", "Tempered water"),
        object(401, kFiredHeater, "H-401", "Crude charge heater", "Unit 100", "Crude oil"),
    };
    for (const WorkspaceObject &o : objects)
        b.AddObject(o);

    const qint32 design = b.AddGlobalCase(QStringLiteral("Design"));
    const qint32 summer = b.AddGlobalCase(QStringLiteral("Summer Operation"));
    const qint32 winter = b.AddGlobalCase(QStringLiteral("Winter Operation"));
    // Each object joins a case before its input is set there. All get Design with variant 0;
    // plates stop there, while the others also get Summer with variant 1 and Winter with variant
    // 2. An air cooler's ambient temperature thus goes 35, 27, 19.
    for (const WorkspaceObject &o : objects) {
        b.JoinCase(o.Oid, design);
        addInput(b, o, design, 0);
        if (o.Class != kPlate) {
            b.JoinCase(o.Oid, summer);
            addInput(b, o, summer, 1);
            b.JoinCase(o.Oid, winter);
            addInput(b, o, winter, 2);
        }
    }
    const struct {
        qint32 Oid;
        const char *Name;
    } restricted[] = {
        {101, "Fouled"},      {101, "Clean"},    {201, "Turndown 60%"},
        {301, "Revamp 2026"}, {104, "Start-up"},
    };
    // Continues after variants 0 to 2 of the global cases. The number rises once per matched
    // object, so the five cases get 3 to 7, and Start-up, with 7, has the flow factor of Design
    // again.
    int variant = 3;
    for (const auto &r : restricted) {
        const qint32 id = b.AddRestrictedCase(r.Oid, QString::fromUtf8(r.Name));
        for (const WorkspaceObject &o : objects)
            if (o.Oid == r.Oid)
                addInput(b, o, id, variant++);
    }

    // Results of an earlier design run, so that a "Results" view is not always empty.
    b.SetValue(101, design, QStringLiteral("Duty"), 4.85e6);
    b.SetValue(101, design, QStringLiteral("OverallCoefficient"), 412.5);
    b.SetValue(101, design, QStringLiteral("AreaRequired"), 236.0);
    b.SetValue(101, design, QStringLiteral("Status"), QStringLiteral("OK"));
    b.SetValue(101, design, QStringLiteral("Converged"), true);
    b.SetValue(101, design, QStringLiteral("CalculatedOn"), QDate(2024, 3, 14));
    // An Object attribute holds the id of another object, here the second shell of the same train.
    b.SetValue(101, design, QStringLiteral("DownstreamItem"), 102);
    b.Commit();
}

void SampleWorkspace::WriteGenerated(const QString &path, int items, int casesPerItem)
{
    WorkspaceBuilder b(path, QStringLiteral("Generated Plant"));
    addClassesAndPrograms(b);
    // The two arrays run in step under an index taken modulo 3, so a class added to one needs a
    // prefix in the other and a new divisor.
    const QString classes[] = {kShellAndTube, kAirCooled, kPlate};
    const char *prefixes[] = {"E", "AC", "PHE"};
    // casesPerItem counts Design, so 3 gives each item Design, Case 2 and Case 3. With zero or
    // less no case is made, the objects are added without input, and this id is not used.
    const qint32 design = casesPerItem > 0 ? b.AddGlobalCase(QStringLiteral("Design")) : 0;
    for (int i = 1; i <= items; ++i) {
        WorkspaceObject o;
        o.Oid = i;
        o.Class = classes[(i - 1) % 3];
        // Item 1000 is E-01000 in Unit 100 and item 1001 is AC-01001 in Unit 200, since a unit
        // takes 1000 items. Numbers above 99999 grow wider and are not cut.
        o.Name = QStringLiteral("%1-%2")
                     .arg(QLatin1String(prefixes[(i - 1) % 3]))
                     .arg(i, 5, 10, QLatin1Char('0'));
        o.Description = QStringLiteral("Generated item %1").arg(i);
        o.PlantArea = QStringLiteral("Unit %1").arg(100 * (1 + (i - 1) / 1000));
        o.Service = QStringLiteral("Service %1").arg(i);
        b.AddObject(o);
        if (casesPerItem <= 0)
            continue;
        b.JoinCase(i, design);
        addInput(b, o, design, 0);
        // The case number is also the variant, so Case 7 repeats Design's flow factor but not all
        // its temperatures.
        for (int c = 2; c <= casesPerItem; ++c)
            addInput(b, o, b.AddRestrictedCase(i, QStringLiteral("Case %1").arg(c)), c);
    }
    b.Commit();
}

void SampleWorkspace::WriteSettings(const QString &configFolder, const QString &templatePath)
{
    // FileIn gives a path that is not empty, so this writes an INI file even on Windows and leaves
    // the registry alone.
    MorvitSettingsKey top(MorvitSettingsKey::FileIn(configFolder));
    std::unique_ptr<SettingsKey> equipment = top.OpenSubKey(QStringLiteral("EquipmentDesign"));
    // RemoveSubKey is not part of the SettingsKey interface; the cast holds because
    // MorvitSettingsKey::OpenSubKey makes its own kind. Removing the group first keeps programs of
    // an earlier run from staying registered, while other settings in the file are left in place.
    static_cast<MorvitSettingsKey &>(*equipment).RemoveSubKey(QStringLiteral("DesignPrograms"));
    std::unique_ptr<SettingsKey> programs = equipment->OpenSubKey(QStringLiteral("DesignPrograms"));

    // The rows below follow this field order, in which Modes comes before SaveAsPrompt. Seven
    // fields share one type, so two texts swapped in a row would still compile.
    struct Program {
        const char *SubKey, *ProgramName, *ServerName, *InputPrompt, *Modes, *SaveAsPrompt,
            *ResultsPrompt;
        bool Template;
    };
    const Program registered[] = {
        {"Ruvedoru", "ruvedoru", "SampleDesign.Ruvedoru", "Corvane Shell && Tube",
         "Design|Rating|Simulation", "Kivo+ Input File (*.rvq)|*.rvq",
         "Kivo+ Results File (*.rvq)|*.rvq", true},
        {"Revazuda", "revazuda", "SampleDesign.Revazuda", "Corvane Air Cooled", "",
         "Nubo+ Input File (*.nbi)|*.nbi", "Nubo+ Results File (*.nbi)|*.nbi", false},
        {"Lamixplus", "lamixplus", "SampleDesign.LamixPlus", "Corvane Plate", "",
         "Lamix+ Input File (*.lxi)|*.lxi", "Lamix+ Results File (*.lxi)|*.lxi", false},
    };
    // Each value goes through modify and is synced on its own, 21 times in all, so an error midway
    // leaves the earlier values written.
    for (const Program &p : registered) {
        std::unique_ptr<SettingsKey> key = programs->OpenSubKey(QString::fromLatin1(p.SubKey));
        auto set = [&](const char *name, const QString &value) {
            key->SetStringValue(QString::fromLatin1(name), {}, value);
        };
        set("ProgramName", QString::fromLatin1(p.ProgramName));
        set("ServerName", QString::fromLatin1(p.ServerName));
        set("InputPrompt", QString::fromLatin1(p.InputPrompt));
        set("SaveAsPrompt", QString::fromLatin1(p.SaveAsPrompt));
        set("ResultsPrompt", QString::fromLatin1(p.ResultsPrompt));
        set("Modes", QString::fromLatin1(p.Modes));
        set("TemplateName", p.Template ? templatePath : QString());
    }
}

QString SampleWorkspace::TemplatePathFor(const QString &binFolder)
{
    // A folder /opt/plant/bin gives /opt/plant/plugins/templates/ruvedoru-blank.rvq, as cleanPath
    // resolves the step up. The file need not exist, since only the text of the path is worked on.
    const QString path =
        QDir(binFolder).absoluteFilePath(QStringLiteral("../plugins/templates/ruvedoru-blank.rvq"));
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace Morvit
