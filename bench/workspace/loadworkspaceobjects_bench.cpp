// Listing a workspace of 10,000 exchangers with 5 cases each: the main window's
// LoadWorkspaceObjects (records, unique names, both lists filled) beside a bare read of
// the same rows through the same database components.

#include "exchange/designprogrammenus.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/messagebox.h"
#include "platform/variantmatrix.h"
#include "services/appcontext.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 10000;
constexpr int kCasesPerItem = 5;
const QStringList kPrograms{QStringLiteral("ruvedoru"), QStringLiteral("revazuda"),
                            QStringLiteral("lamixplus")};

// One generated workspace for the whole run.
const QString &WorkspacePath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("bench.pwx"));
        Morvit::SampleWorkspace::WriteGenerated(file, kItems, kCasesPerItem);
        return file;
    }();
    return path;
}

struct Product {
    Morvit::MorvitComponents Components;
    Platform::ComponentRegistry Registry{QStringList{}};
    Platform::QtMessageBox MessageBox;
    Platform::QtFileDialogService FileDialogs;
    AppContext Context{Components, Registry, MessageBox, FileDialogs, QString()};

    std::unique_ptr<WorkspaceSession> OpenSession()
    {
        std::unique_ptr<WorkspaceSession> session = Components.NewWorkspaceSession();
        Components.NewDatabaseUtility()->ApplyCommandLine(*session, WorkspacePath());
        session->Open();
        return session;
    }
};

void BM_BareRead(benchmark::State &state)
{
    Product product;
    std::unique_ptr<WorkspaceSession> session = product.OpenSession();
    std::unique_ptr<ObjectDataTransfer> transfer = product.Components.NewObjectDataTransfer();
    qint64 objects = 0;
    for (auto _ : state) {
        objects = 0;
        for (const QString &program : kPrograms) {
            const QVariant list = transfer->GetViewObjects(*session, program, QStringLiteral("Results"),
                                                           QStringLiteral("W"), -1, QString());
            const auto matrix = list.value<Platform::VariantMatrix>();
            for (int i = matrix.LBound(2); i <= matrix.UBound(2); ++i) {
                const qint32 oid = matrix(1, i).toInt();
                benchmark::DoNotOptimize(matrix(3, i).toString());
                std::unique_ptr<CaseBrowser> browser = product.Components.NewCaseBrowser();
                browser->SetObjectId(oid);
                browser->SetShowAllCases(true);
                browser->LoadCases(*session);
                const qint32 count = browser->Count();
                for (qint32 c = 1; c <= count; ++c) {
                    benchmark::DoNotOptimize(browser->CaseId(c));
                    benchmark::DoNotOptimize(browser->CaseName(c));
                }
                ++objects;
            }
        }
    }
    if (objects != kItems)
        state.SkipWithError("the workspace did not list every item");
    state.counters["items"] = double(objects);
}

void BM_LoadWorkspaceObjects(benchmark::State &state)
{
    Product product;
    frmMain form(product.Context);
    for (const QString &program : kPrograms)
        form.Menus().m_objDesignPrograms.Add(QStringLiteral("Sample.") + program, program, program, {}, {},
                                     {}, {});
    form.m_dbConnection.OpenWorkspace(WorkspacePath());
    for (auto _ : state)
        form.LoadWorkspaceObjects();
    if (form.lstItems->topLevelItemCount() != kItems
        || form.lvwCases->topLevelItemCount() != kCasesPerItem)
        state.SkipWithError("the lists do not show the workspace");
    state.counters["items"] = double(form.lstItems->topLevelItemCount());
}

} // namespace

BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadWorkspaceObjects)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    WorkspacePath(); // build the workspace before timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
