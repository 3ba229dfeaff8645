// Listing a generated workspace (10,000 exchangers with 5 cases each unless --items=N and
// --cases=M say otherwise): the main window's LoadWorkspaceObjects (records, unique names,
// both lists filled) beside a bare read of the same rows through the same database
// components, and the floor: one plain QtSql join over the same rows of the same file.

#include "exchange/designprogrammenus.h"
#include "mainwindow/frmmain.h"
#include "morvit/checkedfiles.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/messagebox.h"
#include "platform/variantmatrix.h"
#include "workspace/appcontext.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstring>

namespace {

int g_items = 10000;
int g_casesPerItem = 5;
const QStringList kPrograms{QStringLiteral("ruvedoru"), QStringLiteral("revazuda"),
                            QStringLiteral("lamixplus")};

// One generated workspace for the whole run.
const QString &WorkspacePath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("bench.pwx"));
        Morvit::SampleWorkspace::WriteGenerated(file, g_items, g_casesPerItem);
        return file;
    }();
    return path;
}

// The process's peak resident memory so far, in megabytes.
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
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

// The floor: objects with their class names and cases, in the listing's order (program by
// program in registration order, then by name and id, each object's cases in their order;
// an object without cases once), read in one statement of a connection of its own.
void BM_OneJoin(benchmark::State &state)
{
    const QString connection = QStringLiteral("one-join");
    qint64 rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(WorkspacePath());
        if (!db.open()) {
            state.SkipWithError("the workspace does not open");
            return;
        }
        // Without cases (--cases=0) each object is read once, with none.
        const QString caseJoin = g_casesPerItem > 0
            ? QStringLiteral("JOIN object_case oc ON oc.oid = o.oid "
                             "JOIN design_case c ON c.id = oc.case_id ")
            : QStringLiteral("LEFT JOIN object_case oc ON oc.oid = o.oid "
                             "LEFT JOIN design_case c ON c.id = oc.case_id ");
        for (auto _ : state) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.prepare(
                QStringLiteral(
                    "WITH listed(program, position) AS (VALUES (?, 1), (?, 2), (?, 3)) "
                    "SELECT o.oid, o.class, o.name, k.display_name, c.id, c.name "
                    "FROM listed l JOIN program_class p ON p.program = l.program "
                    "JOIN object o ON o.class = p.class JOIN object_class k ON k.name = o.class ")
                + caseJoin
                + QStringLiteral("ORDER BY l.position, o.name COLLATE NOCASE, o.oid, oc.seq"));
            for (const QString &program : kPrograms)
                query.addBindValue(program);
            if (!query.exec()) {
                state.SkipWithError("the join fails");
                break;
            }
            rows = 0;
            while (query.next()) {
                for (int column = 0; column < 6; ++column)
                    benchmark::DoNotOptimize(query.value(column));
                ++rows;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (rows != qint64(g_items) * std::max(1, g_casesPerItem))
        state.SkipWithError("the join did not read every case");
    state.counters["rows"] = double(rows);
}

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
    if (objects != g_items)
        state.SkipWithError("the workspace did not list every item");
    state.counters["items"] = double(objects);
}

struct Listing {
    Product Components;
    frmMain Form{Components.Context};

    Listing()
    {
        for (const QString &program : kPrograms)
            Form.Menus().m_objDesignPrograms.Add(QStringLiteral("Sample.") + program, program, program,
                                         {}, {}, {}, {});
        Form.m_dbConnection.OpenWorkspace(WorkspacePath());
    }

    bool ShowsWorkspace() const
    {
        return Form.lstItems->topLevelItemCount() == g_items
            && Form.lvwCases->topLevelItemCount() == g_casesPerItem;
    }
};

// Refresh with nothing changed since the last listing.
void BM_LoadWorkspaceObjects(benchmark::State &state)
{
    Listing listing;
    for (auto _ : state)
        listing.Form.LoadWorkspaceObjects();
    if (!listing.ShowsWorkspace())
        state.SkipWithError("the lists do not show the workspace");
    state.counters["items"] = double(listing.Form.lstItems->topLevelItemCount());
    state.counters["peak_MB"] = PeakMegabytes();
}

// Refresh after another program changed a case: everything is read anew.
void BM_LoadWorkspaceObjectsAfterChange(benchmark::State &state)
{
    Listing listing;
    Product other;
    std::unique_ptr<WorkspaceSession> session = other.OpenSession();
    std::unique_ptr<CaseManager> cases = other.Components.NewCaseManager();
    const QString name = QStringLiteral("Bench change");
    bool made = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (made)
            cases->DeleteCase(*session, 1, name);
        else
            cases->NewCase(*session, name, QVariant::fromValue<qint32>(1));
        made = !made;
        state.ResumeTiming();
        listing.Form.LoadWorkspaceObjects();
    }
    if (made)
        cases->DeleteCase(*session, 1, name);
    if (listing.Form.lstItems->topLevelItemCount() != g_items)
        state.SkipWithError("the lists do not show the workspace");
    state.counters["items"] = double(listing.Form.lstItems->topLevelItemCount());
    state.counters["peak_MB"] = PeakMegabytes();
}

// What a start-up with the workspace on the command line spends on it: the open and the
// first listing, on connections that have read nothing yet. The file is unchanged since its
// first open, so its whole-file check is not run again (BM_OpenWorkspaceFirstTime has it).
void BM_OpenAndFirstListing(benchmark::State &state)
{
    for (auto _ : state) {
        Listing listing;
        listing.Form.LoadWorkspaceObjects();
        if (!listing.ShowsWorkspace())
            state.SkipWithError("the lists do not show the workspace");
    }
}

// The open alone, of a file that passed its check before.
void BM_OpenWorkspace(benchmark::State &state)
{
    Product product;
    for (auto _ : state)
        benchmark::DoNotOptimize(product.OpenSession());
}

// The first open of a file as it stands: with the check that reads the whole file.
void BM_OpenWorkspaceFirstTime(benchmark::State &state)
{
    Product product;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(Morvit::CheckedFiles::StoreFile());
        state.ResumeTiming();
        benchmark::DoNotOptimize(product.OpenSession());
    }
}

// --items=N and --cases=M size the workspace; the rest goes to the benchmark library.
void TakeSize(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--items=", 8) == 0)
            g_items = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--cases=", 8) == 0)
            g_casesPerItem = std::max(0, std::atoi(argv[i] + 8));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

BENCHMARK(BM_OneJoin)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadWorkspaceObjects)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadWorkspaceObjectsAfterChange)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_OpenWorkspace)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_OpenWorkspaceFirstTime)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_OpenAndFirstListing)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TakeSize(argc, argv);
    // The components remember checked files in the settings folder: a folder of the run's
    // own, never the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    WorkspacePath(); // build the workspace before timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
