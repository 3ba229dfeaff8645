// A transfer report of 20,000 attributes, with errors and warnings spread through it,
// loaded into the report tree by LoadXMLErrors, beside a bare QDomDocument parse of the
// same document text. Then a long report: one object whose results held N rows that are
// not attribute rows, so N error lines under one node, taken through FormatXMLError and
// LoadXMLErrors at N = 3,000 and 30,000 beside bare parses of the same texts. The run
// fails when ten times the rows cost more than fifteen times the time.
// Run: report_bench (QT_QPA_PLATFORM defaults to offscreen).

#include "platform/commondialog.h"
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "platform/messagebox.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "workspace/components.h"

#include <QApplication>
#include <QDomDocument>
#include <QPushButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kObjects = 1000;
constexpr int kAttributesPerObject = 20; // 20,000 Att nodes in all

// Nothing in a successful load reaches the database product.
class NoComponents : public DatabaseComponents {
    [[noreturn]] static void missing()
    {
        Platform::Raise(Platform::kErrCannotCreateObject, QStringLiteral("none"));
    }

public:
    std::unique_ptr<WorkspaceSession> NewWorkspaceSession() override { missing(); }
    std::unique_ptr<ObjectDataTransfer> NewObjectDataTransfer() override { missing(); }
    std::unique_ptr<CaseManager> NewCaseManager() override { missing(); }
    std::unique_ptr<DatabaseUtility> NewDatabaseUtility() override { missing(); }
    std::unique_ptr<CaseBrowser> NewCaseBrowser() override { missing(); }
    std::unique_ptr<SettingsKey> NewSettingsKey() override { missing(); }
};

class NoMessageBox : public Platform::IMessageBox {
public:
    int Show(QWidget *, const QString &, int, const QString &) override { return Platform::vbOK; }
};

class NoFileDialogs : public Platform::IFileDialogService {
public:
    std::optional<Platform::FileDialogAnswer> Show(const Platform::FileDialogRequest &) override
    {
        return std::nullopt;
    }
};

QString reportFragments()
{
    static const char *types[] = {"Real", "Integer", "Enum", "Date", "Boolean", "Object", "String"};
    QString text;
    int n = 0;
    for (int object = 0; object < kObjects; ++object) {
        text += QStringLiteral("<WriteView Name=\"E-%1\" OID=\"%2\">")
                    .arg(object)
                    .arg(10000 + object);
        for (int a = 0; a < kAttributesPerObject; ++a, ++n) {
            text += QStringLiteral("<Att Name=\"Attribute %1\" Type=\"%2\">")
                        .arg(a)
                        .arg(QLatin1String(types[n % 7]));
            if (n % 7 == 3)
                text += QStringLiteral("<CMError Desc=\"Value %1 is outside its range\"/>").arg(n);
            if (n % 5 == 1)
                text += QStringLiteral("<CMWarning Desc=\"Value %1 was defaulted\"/>").arg(n);
            text += QStringLiteral("</Att>");
        }
        text += QStringLiteral("</WriteView>");
    }
    return text;
}

struct Setup {
    NoComponents components;
    Platform::ComponentRegistry registry{QStringList{}};
    NoMessageBox messageBox;
    NoFileDialogs fileDialogs;
    AppContext context{components, registry, messageBox, fileDialogs, QString()};
    QString fragments = reportFragments();
    QString document = QStringLiteral("<?xml version=\"1.0\"?><Errors>") + fragments
        + QStringLiteral("</Errors>");
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

void BM_BareParse(benchmark::State &state)
{
    const QString &text = setup().document;
    for (auto _ : state) {
        QDomDocument document;
        const bool ok = document.setContent(text);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}

// A fresh window for each load, as after the user closed the last report.
void freshWindow(frmReport &report)
{
    if (ReportWindow *window = report.ExistingWindow())
        window->OKButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    report.Window();
}

void BM_LoadXMLErrors(benchmark::State &state)
{
    Setup &s = setup();
    frmReport report(s.context);
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshWindow(report);
        report.ClearXMLErrorText();
        report.AddXMLErrorText(s.fragments);
        state.ResumeTiming();

        if (!report.LoadXMLErrors(false))
            state.SkipWithError("the report did not load");
        nodes = report.Window().tvwObjects->topLevelItemCount();
    }
    state.counters["objects"] = nodes;
    state.SetBytesProcessed(state.iterations() * s.document.size() * qint64(sizeof(QChar)));
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXMLErrors)->Unit(benchmark::kMillisecond);

constexpr int kShortRun = 3000;
constexpr int kLongRun = 30000;
constexpr double kMostGrowth = 15.0;

// The database's report of one write whose results held rows rows that are not
// attribute rows: one error line each, all under the object.
QString longReport(int rows)
{
    QString text = QStringLiteral("<WriteView Name=\"E-101 Feed Cooler\" OID=\"1001\">");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("<CMError Desc=\"Results row %1 is not an attribute row; it was "
                               "not written.\"/>")
                    .arg(i);
    return text + QStringLiteral("</WriteView>");
}

const QString &longReportText(int rows)
{
    static std::map<int, QString> texts;
    auto found = texts.find(rows);
    if (found == texts.end())
        found = texts.emplace(rows, longReport(rows)).first;
    return found->second;
}

void BM_BareParseLongReport(benchmark::State &state)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\"?><Errors>")
        + longReportText(int(state.range(0))) + QStringLiteral("</Errors>");
    for (auto _ : state) {
        QDomDocument document;
        const bool ok = document.setContent(text);
        benchmark::DoNotOptimize(ok);
    }
}

void BM_LoadLongReport(benchmark::State &state)
{
    Setup &s = setup();
    const int rows = int(state.range(0));
    const QString &server = longReportText(rows);
    frmReport report(s.context);
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshWindow(report);
        state.ResumeTiming();

        report.ClearXMLErrorText();
        report.FormatXMLError(server, std::nullopt, QStringLiteral("WriteView"),
                              QStringLiteral("1001"), QStringLiteral("ruvedoru"),
                              QStringLiteral("Failed to transfer object results"));
        if (!report.LoadXMLErrors(false))
            state.SkipWithError("the report did not load");
        lines = report.Window().tvwObjects->topLevelItem(0)->childCount();
    }
    if (lines != rows)
        state.SkipWithError("the tree does not hold every error line");
    state.counters["lines"] = lines;
}

BENCHMARK(BM_BareParseLongReport)->Arg(kShortRun)->Arg(kLongRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLongReport)->Arg(kShortRun)->Arg(kLongRun)->Unit(benchmark::kMillisecond);

// Shows the runs as usual and keeps each one's time per iteration, by name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> times;
};

// Ten times the rows may cost at most kMostGrowth times the time; false when it costs
// more, or when either run is missing (an error, or filtered out with the other kept).
bool longReportGrowsLinearly(const KeepingReporter &reporter)
{
    const auto time = [&](const char *name, int rows) {
        const auto found = reporter.times.find(std::string(name) + "/" + std::to_string(rows));
        return found == reporter.times.end() ? -1.0 : found->second;
    };
    const double shortLoad = time("BM_LoadLongReport", kShortRun);
    const double longLoad = time("BM_LoadLongReport", kLongRun);
    if (shortLoad < 0 && longLoad < 0)
        return true; // not run
    if (shortLoad <= 0 || longLoad < 0) {
        std::fprintf(stderr, "long report: a run is missing, the growth cannot be told\n");
        return false;
    }
    const double growth = longLoad / shortLoad;
    const double shortParse = time("BM_BareParseLongReport", kShortRun);
    const double longParse = time("BM_BareParseLongReport", kLongRun);
    std::printf("long report: %d to %d rows, load grew %.1f times (at most %.0f)", kShortRun,
                kLongRun, growth, kMostGrowth);
    if (shortParse > 0 && longParse > 0)
        std::printf(", bare parse %.1f times", longParse / shortParse);
    std::printf("\n");
    return growth <= kMostGrowth;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return longReportGrowsLinearly(reporter) ? 0 : 1;
}
