// A transfer report of 20,000 attributes, with errors and warnings spread through it,
// loaded into the report tree by LoadXMLErrors, beside a bare QDomDocument parse of the
// same document text. Run: report_bench (QT_QPA_PLATFORM defaults to offscreen).

#include "platform/commondialog.h"
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "platform/messagebox.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "services/appcontext.h"
#include "workspace/components.h"

#include <QApplication>
#include <QDomDocument>
#include <QPushButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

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

void BM_LoadXMLErrors(benchmark::State &state)
{
    Setup &s = setup();
    frmReport report(s.context);
    int nodes = 0;
    for (auto _ : state) {
        // A fresh window for each load, as after the user closed the last report.
        state.PauseTiming();
        if (ReportWindow *window = report.ExistingWindow())
            window->OKButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        report.Window();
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

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
