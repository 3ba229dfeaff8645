/*
 * Drives a workspace session from closed, through chosen, to open, and checks what each way of
 * failing reports and leaves behind. ApplyCommandLine or SelectWorkspace gives the session its
 * path, and Open then meets the file, so that is where a bad, damaged or locked workspace shows up
 * as an error number, which ErrorOf catches and turns into a value (0 for success). Raw SQLite
 * connections stand in for other programs that edit, lock or spoil the same file. Where a file
 * must stay as it was, its bytes are read before Open and compared afterwards.
 */
#include "morvitfixture.h"

#include "morvit/checkedfiles.h"
#include "morvit/morviterror.h"
#include "morvit/morvitsession.h"
#include "morvit/morvitutility.h"
#include "morvit/sampleworkspace.h"
#include "morvit/workspacedatabase.h"
#include "morvit/workspaceschema.h"
#include "support/mockcomponents.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <QSqlQuery>

using namespace Morvit;

namespace {

// A failed ASSERT_TRUE returns only from this helper, so the calling test runs on, already marked
// as failed. The bytes reach the disk when the local QFile closes on return.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Copies of a QSqlDatabase share one connection, so passing by value still runs the statement on
// the caller's connection, and a lock or open transaction lasts after the return.
void runSql(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
}

} // namespace

// Adds nothing to the base fixture; it only gives these tests their group name.
class SessionTest : public MorvitTest { };

TEST_F(SessionTest, OpensByCommandLineAndCloses)
{
    const QString path = FixturePath();
    std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
    EXPECT_EQ(session->State(), MorvitSession::kStateClosed);

    m_components.NewDatabaseUtility()->ApplyCommandLine(*session, path);
    // Naming the file does not open it: the session is merely chosen until Open is called.
    EXPECT_EQ(session->State(), MorvitSession::kStateChosen);
    session->Open();
    EXPECT_EQ(session->State(), kWorkspaceStateOpen);
    EXPECT_EQ(session->WorkspaceName(), QStringLiteral("Fixture Plant"));
    EXPECT_FALSE(session->UserName().isEmpty());
    // USER may be unset, for instance in a bare build environment; then only a name that is not
    // empty can be asked for.
    if (qEnvironmentVariableIsSet("USER")) {
        EXPECT_EQ(session->UserName(), qEnvironmentVariable("USER"));
    }

    session->Close();
    EXPECT_NE(session->State(), kWorkspaceStateOpen);
    // Reading the name of a closed session is an error, not an empty string.
    EXPECT_EQ(ErrorOf([&] { session->WorkspaceName(); }), kErrNotOpen);
    // No second ApplyCommandLine is needed, as the session keeps its chosen path across Close.
    session->Open(); // the same file again
    EXPECT_EQ(session->State(), kWorkspaceStateOpen);
}

TEST_F(SessionTest, CommandLineIsTheWholePathQuotesAllowed)
{
    // Both the folder and the file name hold a blank, so a command line split at blanks would end
    // at "my" and miss the file.
    const QString folder = m_env.FilePath(QStringLiteral("my plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/unit 100.pwx");
    FixtureWorkspace fixture(path);

    // Three spellings of one path must open the same file: bare, in quotes, and in quotes with two
    // blanks outside them on either side.
    for (const QString &commandLine : {path, QLatin1Char('"') + path + QLatin1Char('"'),
                                       QStringLiteral("  \"") + path + QStringLiteral("\"  ")}) {
        std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
        m_components.NewDatabaseUtility()->ApplyCommandLine(*session, commandLine);
        session->Open();
        EXPECT_EQ(session->State(), kWorkspaceStateOpen) << commandLine.toStdString();
    }
    std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
    // A null string, blanks alone and a pair of quotes around nothing all count as no workspace.
    // The error comes from ApplyCommandLine itself, before any Open.
    for (const QString &empty : {QString(), QStringLiteral("   "), QStringLiteral("\"\"")})
        EXPECT_EQ(
            ErrorOf([&] { m_components.NewDatabaseUtility()->ApplyCommandLine(*session, empty); }),
            kErrNoWorkspace);
}

TEST_F(SessionTest, SelectWorkspaceIsAFileChooserForWorkspaces)
{
    const QString path = FixturePath();
    std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
    std::unique_ptr<DatabaseUtility> utility = m_components.NewDatabaseUtility();
    QWidget owner;

    // Starts as true so that a cancelled dialog has to set it to false for the check to pass.
    bool ok = true;
    m_fileDialogs.Cancel();
    utility->SelectWorkspace(*session, &owner, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(session->State(), MorvitSession::kStateClosed);

    // The same session is used after the cancel, which must therefore leave it able to take a
    // path.
    m_fileDialogs.Answer(path);
    utility->SelectWorkspace(*session, &owner, ok);
    EXPECT_TRUE(ok);
    session->Open();
    EXPECT_EQ(session->WorkspaceName(), QStringLiteral("Fixture Plant"));

    // The cancelled dialog was recorded too, so the answered one is at index 1. The size is
    // asserted because at(1) on a shorter list would stop the whole test program.
    ASSERT_EQ(m_fileDialogs.Requests.size(), 2);
    const Platform::FileDialogRequest &request = m_fileDialogs.Requests.at(1);
    EXPECT_FALSE(request.Save);
    EXPECT_EQ(request.Owner, &owner);
    EXPECT_EQ(request.DialogTitle, QStringLiteral("Open Workspace"));
    EXPECT_TRUE(request.Filter.startsWith(QStringLiteral("Plantwise Workspaces (*.pwx)|*.pwx")));
    // Tests one bit only, so other dialog flags may be set beside it.
    EXPECT_TRUE(request.Flags & Platform::cdlOFNFileMustExist);
}

TEST_F(SessionTest, BadFilesGiveNumberedErrorsAndStayUntouched)
{
    const QString good = FixturePath();
    QFile::copy(good, m_env.FilePath(QStringLiteral("source.pwx")));
    // One way to spoil a file: make builds it at the given path, and expected is the error Open
    // must then give.
    struct Row {
        const char *name;
        std::function<void(const QString &)> make;
        qint32 expected;
    };
    const Row rows[] = {
        {"missing", [](const QString &) {}, kErrFileNotFound},
        {"a folder", [](const QString &p) { QDir().mkpath(p); }, kErrCannotOpen},
        {"empty file", [](const QString &p) { writeBytes(p, {}); }, kErrNotWorkspace},
        {"text file",
         [](const QString &p) { writeBytes(p, QByteArray("Tag,Name\n1,E-1\n").repeated(400)); },
         kErrNotWorkspace},
        {"other SQLite database",
         [this](const QString &p) {
             // A sound SQLite file holding someone else's table must be told apart from a
             // workspace that lost a table, which counts as corrupt further down.
             runSql(RawConnection(p), QStringLiteral("CREATE TABLE t (x)"));
         },
         kErrNotWorkspace},
        {"other schema version",
         [&](const QString &p) {
             // Starting from a good copy leaves the version number as the only difference, so no
             // other check can be the one that refuses the file.
             QFile::copy(good, p);
             runSql(RawConnection(p), QStringLiteral("PRAGMA user_version = 2"));
         },
         kErrSchemaVersion},
        {"a table missing",
         [&](const QString &p) {
             QFile::copy(good, p);
             // The file stays a sound database with the right version, so the loss shows only when
             // the expected tables are looked for.
             runSql(RawConnection(p), QStringLiteral("DROP TABLE case_value"));
         },
         kErrCorrupt},
        {"damaged pages",
         [&](const QString &p) {
             SampleWorkspace::Write(p);
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Only the last page: the file opens, its schema reads, a table is broken.
             file.seek(file.size() - 4096 + 8);
             // Writes 64 bytes inside the last 4096 and keeps the length. In a file of 40960 bytes
             // they start at offset 36872 and end at 36935.
             file.write(QByteArray(64, '\x5a'));
         },
         kErrCorrupt},
    };
    int n = 0;
    for (const Row &row : rows) {
        // The counter is raised before use, so the first row gets bad1.pwx. The check after the
        // loop relies on the "missing" row staying first.
        const QString path = m_env.FilePath(QStringLiteral("bad%1.pwx").arg(++n));
        row.make(path);
        const QByteArray before = TempEnv::ReadBytes(path);
        std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
        // Not wrapped in ErrorOf: even a missing file or a folder is accepted here and refused
        // only by Open.
        m_components.NewDatabaseUtility()->ApplyCommandLine(*session, path);
        QString description;
        EXPECT_EQ(ErrorOf([&] { session->Open(); }, &description), row.expected)
            << row.name << ": " << description.toStdString();
        // The text of each error is wrapped in this element, whatever its number, so a caller can
        // expect one form.
        EXPECT_TRUE(description.startsWith(QStringLiteral("<CMError Desc=\""))) << row.name;
        EXPECT_NE(session->State(), kWorkspaceStateOpen) << row.name;
        EXPECT_EQ(TempEnv::ReadBytes(path), before) << row.name << ": the file was changed";
    }
    // SQLite by default creates a database that does not exist, so a plain open would leave an
    // empty bad1.pwx behind.
    EXPECT_FALSE(QFile::exists(m_env.FilePath(QStringLiteral("bad1.pwx"))))
        << "a missing file was made";
}

// The whole-file check runs once per state of the file: a file that passed and has not
// been written since opens without it; any write, by whatever means, brings it back, so a
// damaged page is refused at open, before anything is written.
TEST_F(SessionTest, TheWholeFileCheckIsSkippedOnlyForTheFileThatPassedIt)
{
    struct Row {
        const char *name;
        std::function<void(const QString &)> change;
        qint32 expected; // 0: opens
    };
    // The length stays the same, so the file's size cannot give this change away.
    const auto damage = [](const QString &p) {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 4096 + 8);
        file.write(QByteArray(64, '\x5a'));
    };
    // Both times put back to the nanosecond; only the status-change time still tells.
    using Times = std::array<struct timespec, 2>;
    // Keeps access time first and modification time second, the order utimensat takes, so the
    // array can be handed back as it is. A lambda that returns a value cannot use ASSERT, hence
    // the EXPECT.
    const auto timesOf = [](const QString &p) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
        return Times{st.st_atim, st.st_mtim};
    };
    // The call sets access and modification times but stamps the status-change time with the
    // present moment, and no argument can prevent that.
    const auto setTimeBack = [](const QString &p, const Times &times) {
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times.data(), 0), 0);
    };
    const Row rows[] = {
        {"unchanged", [](const QString &) {}, 0},
        {"damaged page", damage, kErrCorrupt},
        {"damaged page, time set back",
         [&](const QString &p) {
             // The times must be read before the damage and put back after it. The QFile inside
             // damage is closed by then, so no late flush moves them again.
             const Times before = timesOf(p);
             damage(p);
             setTimeBack(p, before);
         },
         kErrCorrupt},
        {"replaced by a damaged copy with the old time",
         [&](const QString &p) {
             // Puts a different file under the old name, with the same length and old times. The
             // remove has to come before the rename because QFile::rename does not replace an
             // existing file.
             const Times before = timesOf(p);
             const QString copy = p + QStringLiteral(".copy");
             ASSERT_TRUE(QFile::copy(p, copy));
             damage(copy);
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QFile::rename(copy, p));
             setTimeBack(p, before);
         },
         kErrCorrupt},
        {"a case added by another program",
         [this](const QString &p) {
             // A proper write by an outsider: the file must still open, but only after one new
             // full check.
             QSqlDatabase other = RawConnection(p);
             runSql(other, QStringLiteral("INSERT INTO design_case (id, name) VALUES (99, 'X')"));
         },
         0},
    };
    QStringList paths;
    // All the files are written before the wait below, so a single pause lets every one of them
    // settle.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        paths << m_env.FilePath(QStringLiteral("checked%1.pwx").arg(i));
        SampleWorkspace::Write(paths.back());
    }
    // Opens the file in a new session and returns the error with the number of full checks that
    // session made. The count stays at -1 when the open fails, because the assignment is then not
    // reached. The session ends with the inner lambda, so the next call starts afresh.
    const auto fullChecks = [&](const QString &path, QString *description = nullptr) {
        int checks = -1;
        const qint32 error = ErrorOf(
            [&] {
                std::unique_ptr<WorkspaceSession> session = OpenSession(path);
                checks = MorvitSession::From(*session).Database().FullChecks();
            },
            description);
        return std::pair{error, checks};
    };

    // Just written: checked at every open, as a write in the same tick of the clock
    // would not move the file's times.
    EXPECT_EQ(fullChecks(paths.front()), std::pair(0, 1));
    // The pass of the open just before is not relied on, since the file is still too young.
    EXPECT_EQ(fullChecks(paths.front()), std::pair(0, 1));

    // Waits a little longer than the settling time so that rounding cannot leave a file just short
    // of it. A setting of 2 seconds would give 2200 ms.
    QThread::msleep((CheckedFiles::kSettleSeconds * 1000) + 200);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row &row = rows[i];
        const QString &path = paths.at(i);
        // The first open of a settled file makes the check whose pass the second open, with 0
        // checks, relies on. That 0 also proves the record was in use before the row changes the
        // file.
        EXPECT_EQ(fullChecks(path), std::pair(0, 1)) << row.name << ": first open";
        EXPECT_EQ(fullChecks(path), std::pair(0, 0)) << row.name << ": the same file again";

        row.change(path);
        // Read after the change, so the later comparison covers only what the open itself did.
        const QByteArray before = TempEnv::ReadBytes(path);
        QString description;
        const auto [error, checks] = fullChecks(path, &description);
        EXPECT_EQ(error, row.expected) << row.name << ": " << description.toStdString();
        EXPECT_EQ(TempEnv::ReadBytes(path), before) << row.name << ": the file was changed";
        // A refused open has no count to compare, only -1. Of the rows that open, the unchanged
        // file at index 0 needs no check and the one with the added case needs one.
        if (row.expected == 0) {
            EXPECT_EQ(checks, i == 0 ? 0 : 1) << row.name << ": a changed file is checked again";
        }
    }

    // A store that cannot be read costs only the check.
    const QString store = CheckedFiles::StoreFile();
    ASSERT_TRUE(QFile::remove(store));
    // A folder at the store's path can be neither read nor replaced as a file, so no pass can be
    // looked up or kept.
    ASSERT_TRUE(QDir().mkpath(store));
    EXPECT_EQ(fullChecks(paths.front()), std::pair(0, 1));
    // The file has long settled and was unchanged, yet it is checked on both opens: without the
    // store the work is repeated, but opening still succeeds.
    EXPECT_EQ(fullChecks(paths.front()), std::pair(0, 1));
}

TEST_F(SessionTest, AWorkspaceLockedByAnotherConnectionFailsToOpenUntilReleased)
{
    const QString path = FixturePath();
    QSqlDatabase other = RawConnection(path);
    // In this mode the connection keeps its file lock after a transaction ends, and BEGIN
    // EXCLUSIVE then takes that lock at once instead of at the first write.
    runSql(other, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    runSql(other, QStringLiteral("BEGIN EXCLUSIVE"));

    std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
    m_components.NewDatabaseUtility()->ApplyCommandLine(*session, path);
    EXPECT_EQ(ErrorOf([&] { session->Open(); }), kErrLocked);
    EXPECT_NE(session->State(), kWorkspaceStateOpen);

    // Ending the transaction is not enough, as the exclusive mode still holds the lock. SQLite
    // gives it up only at the next access after the mode returns to NORMAL, hence all three
    // statements.
    runSql(other, QStringLiteral("COMMIT"));
    runSql(other, QStringLiteral("PRAGMA locking_mode = NORMAL"));
    runSql(other, QStringLiteral("SELECT count(*) FROM object")); // drops the exclusive lock
    // The session that was refused tries again without being given its path anew.
    session->Open();
    EXPECT_EQ(session->State(), kWorkspaceStateOpen);
}

TEST_F(SessionTest, ComponentsRefuseSessionsThatAreNotOpenOrNotTheirs)
{
    const QString path = FixturePath();
    std::unique_ptr<WorkspaceSession> closed = m_components.NewWorkspaceSession();
    // Implements the session interface without being one of this library's own sessions, so
    // components cannot reach a database through it.
    MockWorkspaceSession foreign;
    std::unique_ptr<ObjectDataTransfer> transfer = m_components.NewObjectDataTransfer();
    std::unique_ptr<CaseManager> cases = m_components.NewCaseManager();
    std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
    QString text;

    // The casts give both pointers one type, which a braced list in a range loop needs.
    for (WorkspaceSession *workspace : {static_cast<WorkspaceSession *>(closed.get()),
                                        static_cast<WorkspaceSession *>(&foreign)}) {
        const qint32 expected = workspace == &foreign ? kErrForeignSession : kErrNotOpen;
        EXPECT_EQ(ErrorOf([&] {
                      transfer->GetViewObjects(*workspace, QStringLiteral("prog"),
                                               QStringLiteral("Results"), QStringLiteral("W"), -1,
                                               {});
                  }),
                  expected);
        EXPECT_EQ(ErrorOf([&] {
                      transfer->ReadViewData(*workspace, QStringLiteral("prog"),
                                             QStringLiteral("Input"), {}, FixtureWorkspace::kE1, 1,
                                             text);
                  }),
                  expected);
        EXPECT_EQ(ErrorOf([&] { cases->NewCase(*workspace, QStringLiteral("A"), 11); }), expected);
        EXPECT_EQ(ErrorOf([&] { browser->LoadCases(*workspace); }), expected);
    }
    // Only the foreign session is tried here, since a closed session of the library's own is just
    // what SelectWorkspace is meant to take.
    bool ok = false;
    EXPECT_EQ(
        ErrorOf([&] { m_components.NewDatabaseUtility()->SelectWorkspace(foreign, nullptr, ok); }),
        kErrForeignSession);
}

TEST_F(SessionTest, TwoSessionsOnOneFileSeeEachOthersChanges)
{
    const QString path = FixturePath();
    std::unique_ptr<WorkspaceSession> a = OpenSession(path);
    std::unique_ptr<WorkspaceSession> b = OpenSession(path);
    std::unique_ptr<CaseManager> cases = m_components.NewCaseManager();

    const qint32 id = cases->NewCase(*a, QStringLiteral("Shared view"), FixtureWorkspace::kE2);
    std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
    browser->SetObjectId(FixtureWorkspace::kE2);
    browser->SetShowAllCases(true);
    browser->LoadCases(*b);
    // The fixture's one case of kE2 plus the new one. Browser positions count from 1, so position
    // 2 is the case that session a added and session b now sees.
    ASSERT_EQ(browser->Count(), 2);
    EXPECT_EQ(browser->CaseId(2), id);

    // While another connection holds the write lock, a change fails and changes nothing.
    QSqlDatabase other = RawConnection(path);
    // Takes SQLite's write lock without changing anything, so both calls below fail on the lock
    // alone.
    runSql(other, QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(
        ErrorOf([&] { cases->NewCase(*a, QStringLiteral("Blocked"), FixtureWorkspace::kE2); }),
        kErrLocked);
    EXPECT_EQ(ErrorOf([&] {
                  cases->DeleteCase(*b, FixtureWorkspace::kE2, QStringLiteral("Shared view"));
              }),
              kErrLocked);
    runSql(other, QStringLiteral("ROLLBACK"));

    // Still two cases, the second being "Shared view": neither the blocked addition nor the
    // blocked deletion left a trace.
    browser->LoadCases(*a);
    ASSERT_EQ(browser->Count(), 2);
    EXPECT_EQ(browser->CaseName(2), QStringLiteral("Shared view"));
    // The same deletion that was refused now goes through, and it is made by the session that did
    // not create the case.
    cases->DeleteCase(*b, FixtureWorkspace::kE2, QStringLiteral("Shared view"));
    browser->LoadCases(*a);
    EXPECT_EQ(browser->Count(), 1);
}
