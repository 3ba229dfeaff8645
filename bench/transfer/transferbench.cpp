// One export and import round trip of a case on a workspace of 10,000 exchangers: the
// main window's Export To and Import From entries on the real components and the sample
// design program, the notices answered No and the report window closed by OK. Beside it
// the floor, measured in the same run: the bare ReadViewData and WriteViewData of the
// same case with the same results, one plain QDomDocument parse of the same report and
// one settings write of one value. The run fails when the round trip takes more than
// three times its floor.

#include "exchange/designprogrammenus.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/messagebox.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "UserServiceInclude/cmthermaldesigninterfaces.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kItems = 10000;
constexpr int kCasesPerItem = 2;
constexpr double kMostTimesFloor = 3.0;
constexpr qint32 kObject = 1; // the first generated item: a shell-and-tube exchanger
const QString kProgram = QStringLiteral("ruvedoru");

// Every notice answered No: the log viewer is not part of a transfer.
class AnswerNo : public Platform::IMessageBox {
public:
    int Show(QWidget *, const QString &, int, const QString &) override { return Platform::vbNo; }
};

// The generated workspace, its settings and log, for the whole run.
struct SetUp {
    QTemporaryDir folder;
    QString workspace = folder.filePath(QStringLiteral("bench.pwx"));
    QString config = folder.filePath(QStringLiteral("config"));
    QString settingsFile = config + QStringLiteral("/Corvane/Plantwise.conf");

    SetUp()
    {
        QDir().mkpath(config);
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("TEMP", folder.path().toLocal8Bit());
        Morvit::SampleWorkspace::WriteGenerated(workspace, kItems, kCasesPerItem);
        Morvit::SampleWorkspace::WriteSettings(
            config,
            QStringLiteral(THERMAL_PLUGIN_DIR) + QStringLiteral("/templates/ruvedoru-blank.rvq"));
    }
};

SetUp &Files()
{
    static SetUp setUp;
    return setUp;
}

struct Product {
    Morvit::MorvitComponents Components{[] {
        Morvit::MorvitComponents::Options options;
        options.SettingsFile = Files().settingsFile;
        return options;
    }()};
    Platform::ComponentRegistry Registry{QStringList{QStringLiteral(THERMAL_PLUGIN_DIR)}};
    AnswerNo MessageBox;
    Platform::QtFileDialogService FileDialogs;
    AppContext Context{Components, Registry, MessageBox, FileDialogs, Files().workspace};

    std::unique_ptr<WorkspaceSession> OpenSession()
    {
        std::unique_ptr<WorkspaceSession> session = Components.NewWorkspaceSession();
        Components.NewDatabaseUtility()->ApplyCommandLine(*session, Files().workspace);
        session->Open();
        return session;
    }
};

QAction *Entry(const QList<QAction *> &entries, const QString &caption)
{
    for (QAction *entry : entries)
        if (entry->text() == caption)
            return entry;
    return nullptr;
}

void BM_ExportImportRoundTrip(benchmark::State &state)
{
    Product product;
    frmMain form(product.Context);
    form.Form_Load(); // opens and lists the workspace named as the command line
    const QList<QTreeWidgetItem *> rows =
        form.lstItems->findItems(QStringLiteral("*"), Qt::MatchWildcard);
    QTreeWidgetItem *item = nullptr;
    for (QTreeWidgetItem *row : rows)
        if (frmMain::ItemRowTag(row) == QString::number(kObject))
            item = row;
    QAction *exportEntry =
        Entry(form.Menus().mnuFileExportList, QStringLiteral("Corvane Shell && Tube - Design"));
    QAction *importEntry =
        Entry(form.Menus().mnuFileImportList, QStringLiteral("Corvane Shell && Tube"));
    if (!item || !exportEntry || !importEntry || form.lstItems->topLevelItemCount() != kItems) {
        state.SkipWithError("the sample set-up is not listed as expected");
        return;
    }
    form.lstItems->setCurrentItem(item);
    item->setSelected(true);
    form.lstItems_Click();

    int reports = 0;
    for (auto _ : state) {
        exportEntry->trigger();
        form.Menus().mnuFile_Click(); // the File menu opens: the armed entry is enabled
        QTimer::singleShot(0, [&] {
            ReportWindow *window = form.Report().ExistingWindow();
            if (window && window->isVisible()) {
                ++reports;
                form.Report().OKButton_Click();
            }
        });
        importEntry->trigger();
    }
    if (reports != state.iterations())
        state.SkipWithError("not every import showed its report");
}

// What the round trip reads, writes and parses, taken once from the sample program.
struct FloorData {
    qint32 CaseId = 0;
    QVariant Results;
    QString Report;
};

FloorData &Floor(Product &product, WorkspaceSession &session, ObjectDataTransfer &transfer)
{
    static FloorData data = [&] {
        FloorData d;
        std::unique_ptr<CaseBrowser> browser = product.Components.NewCaseBrowser();
        browser->SetObjectId(kObject);
        browser->SetShowAllCases(true);
        browser->LoadCases(session);
        d.CaseId = browser->CaseId(1);
        std::unique_ptr<QObject> object =
            product.Registry.CreateObject(QStringLiteral("SampleDesign.Ruvedoru"));
        auto *server = qobject_cast<ICMCThermalDesign *>(object.get());
        QString ignored;
        server->SetResultsView(transfer.ReadViewData(session, kProgram, QStringLiteral("Results"),
                                                     QString(), kObject, d.CaseId, ignored));
        qint32 mode = 0;
        server->ExportData(QString(), mode, nullptr,
                           transfer.ReadViewData(session, kProgram, QStringLiteral("Input"),
                                                 QString(), kObject, d.CaseId, ignored));
        d.Results = server->ImportResults(QString(), nullptr);
        transfer.WriteViewData(session, kProgram, QStringLiteral("Results"), QString(), kObject,
                               d.CaseId, d.Results, d.Report);
        return d;
    }();
    return data;
}

void BM_Floor(benchmark::State &state)
{
    Product product;
    std::unique_ptr<WorkspaceSession> session = product.OpenSession();
    std::unique_ptr<ObjectDataTransfer> transfer = product.Components.NewObjectDataTransfer();
    const FloorData &data = Floor(product, *session, *transfer);
    if (data.Report.isEmpty()) {
        state.SkipWithError("the write returned no report");
        return;
    }
    QSettings settings(Files().settingsFile, QSettings::IniFormat);
    for (auto _ : state) {
        QString ignored;
        benchmark::DoNotOptimize(transfer->ReadViewData(*session, kProgram,
                                                        QStringLiteral("Input"), QString(),
                                                        kObject, data.CaseId, ignored));
        QString report;
        benchmark::DoNotOptimize(transfer->WriteViewData(*session, kProgram,
                                                         QStringLiteral("Results"), QString(),
                                                         kObject, data.CaseId, data.Results,
                                                         report));
        QDomDocument document;
        const QString text = QStringLiteral("<?xml version=\"1.0\"?><Errors>") + report
            + QStringLiteral("</Errors>");
        benchmark::DoNotOptimize(document.setContent(text));
        settings.setValue(QStringLiteral("EquipmentDesign/Options/ReportDirectory"), QString());
        settings.sync();
    }
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportImportRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Shows the runs as usual and keeps each one's time per iteration, by name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

bool withinFloor(const KeepingReporter &reporter)
{
    const auto time = [&](const char *name) {
        const auto found = reporter.times.find(name);
        return found == reporter.times.end() ? -1.0 : found->second;
    };
    const double floor = time("BM_Floor");
    const double roundTrip = time("BM_ExportImportRoundTrip");
    if (floor < 0 && roundTrip < 0)
        return true; // neither run
    if (floor <= 0 || roundTrip < 0) {
        std::fprintf(stderr, "round trip: a run is missing, it cannot be told against its floor\n");
        return false;
    }
    std::printf("round trip: %.2f times its floor (at most %.0f)\n", roundTrip / floor,
                kMostTimesFloor);
    return roundTrip <= kMostTimesFloor * floor;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Files(); // the workspace and settings before the toolkit starts and before timing
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return withinFloor(reporter) ? 0 : 1;
}
