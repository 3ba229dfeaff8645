/*
 * Opens or makes a workspace file and hands it out only once it has passed the checks in validate.
 * Open tests the path, connects, validates and then configures. Create clears old files away,
 * connects, configures, builds the schema in one transaction and validates last. The case index
 * and the native statements are made on demand on the same connection and must be gone before it
 * closes.
 */
#include "workspacedatabase.h"

#include "caseindex.h"
#include "checkedfiles.h"
#include "morviterror.h"
#include "sqlitestatement.h"
#include "sqlstatement.h"
#include "workspaceschema.h"
#include "writetransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>

#include <atomic>

namespace Morvit {

namespace {
// Qt keeps connections by name for the whole process, and adding a name again replaces the old
// connection. The count gives each object a name of its own, whichever thread makes it.
std::atomic<quint64> g_connections{0};
}

WorkspaceDatabase::WorkspaceDatabase(QString path, int busyTimeoutMs)
    : m_path(std::move(path)),
      m_connection(QStringLiteral("morvit-workspace-%1").arg(++g_connections))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(m_path);
    // A negative timeout counts as 0, which means not waiting for a lock.
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, busyTimeoutMs)));
}

WorkspaceDatabase::~WorkspaceDatabase()
{
    // What runs on the connection goes first, then the connection itself. m_db is emptied before
    // removeDatabase because Qt warns of a connection still in use while a QSqlDatabase refers to
    // it.
    m_cases.reset();
    m_native.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

std::unique_ptr<WorkspaceDatabase> WorkspaceDatabase::Open(const QString &path, int busyTimeoutMs)
{
    if (path.isEmpty())
        Fail(kErrNoWorkspace, QStringLiteral("No workspace has been chosen."));
    // Tested before connecting, because SQLite would make an empty database where the file is
    // missing.
    const QFileInfo info(path);
    if (!info.exists())
        Fail(kErrFileNotFound,
             QStringLiteral("The workspace file %1 does not exist.").arg(Quote(path)));
    if (!info.isFile())
        Fail(kErrCannotOpen, QStringLiteral("%1 is not a workspace file.").arg(Quote(path)));

    std::unique_ptr<WorkspaceDatabase> workspace(
        new WorkspaceDatabase(QDir::cleanPath(info.absoluteFilePath()), busyTimeoutMs));
    if (!workspace->m_db.open())
        Fail(kErrCannotOpen,
             QStringLiteral("The workspace file %1 cannot be opened: %2")
                 .arg(Quote(path), workspace->m_db.lastError().text()));
    workspace->validate();
    workspace->configure();
    return workspace;
}

std::unique_ptr<WorkspaceDatabase> WorkspaceDatabase::Create(const QString &path,
                                                             const QString &name, int busyTimeoutMs)
{
    if (path.isEmpty())
        Fail(kErrNoWorkspace, QStringLiteral("No workspace file has been named."));
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // SQLite's side files go with the old database: a journal or write-ahead log left behind could
    // be taken for the new file's own. A missing file is passed over, while one that cannot be
    // removed ends the call.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString file = absolute + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            Fail(kErrCannotOpen,
                 QStringLiteral("The file %1 cannot be replaced.").arg(Quote(file)));
    }
    if (!QDir().mkpath(QFileInfo(absolute).absolutePath()))
        Fail(kErrCannotOpen,
             QStringLiteral("The folder of %1 cannot be made.").arg(Quote(absolute)));

    std::unique_ptr<WorkspaceDatabase> workspace(new WorkspaceDatabase(absolute, busyTimeoutMs));
    if (!workspace->m_db.open())
        Fail(kErrCannotOpen,
             QStringLiteral("The workspace file %1 cannot be made: %2")
                 .arg(Quote(path), workspace->m_db.lastError().text()));
    // Done before the transaction starts, since SQLite ignores a change of foreign_keys inside
    // one.
    workspace->configure();
    {
        const QString what = QStringLiteral("Making the workspace");
        WriteTransaction transaction(workspace->m_db, what);
        for (const QString &statement : WorkspaceSchema::CreateStatements())
            SqlStatement(workspace->m_db, statement, what).Exec();
        SqlStatement(workspace->m_db,
                     QStringLiteral("INSERT INTO workspace (id, name) VALUES (1, ?)"), what)
            .BindText(name)
            .Exec();
        transaction.Commit();
    }
    // The new file is held to the rules that Open applies, so the schema statements must satisfy
    // them.
    workspace->validate();
    return workspace;
}

void WorkspaceDatabase::validate()
{
    const QString what = QStringLiteral("Reading the workspace file");
    const qint64 applicationId =
        SqlStatement(m_db, QStringLiteral("PRAGMA application_id"), what).Scalar(0).toLongLong();
    if (applicationId != WorkspaceSchema::kApplicationId)
        Fail(kErrNotWorkspace,
             QStringLiteral("%1 is not a Plantwise workspace.").arg(Quote(m_path)));

    const qint64 version =
        SqlStatement(m_db, QStringLiteral("PRAGMA user_version"), what).Scalar(0).toLongLong();
    // Older and newer formats are refused alike; nothing is converted.
    if (version != WorkspaceSchema::kVersion)
        Fail(kErrSchemaVersion,
             QStringLiteral("The workspace %1 has the format version %2; this product reads "
                            "version %3 only.")
                 .arg(Quote(m_path), QString::number(version),
                      QString::number(WorkspaceSchema::kVersion)));

    // A damaged page shows here already, before the first real use. The check reads the
    // whole file, so it runs once per state of the file: a file that was checked and has
    // not been written since, by anyone, is the file that passed. The look is taken before
    // the check, so that a write during the check makes it stale rather than trusted.
    const std::optional<CheckedFiles::Look> look = CheckedFiles::LookAt(m_path);
    // When no look can be taken, the check runs and its result is not remembered. The counter
    // rises only after a check that ran and passed.
    if (!look || !CheckedFiles::Passed(m_path, *look)) {
        SqlStatement check(m_db, QStringLiteral("PRAGMA quick_check(1)"), what);
        const QString verdict = check.Scalar(QStringLiteral("ok")).toString();
        if (verdict != QLatin1String("ok"))
            Fail(kErrCorrupt, QStringLiteral("The workspace file %1 is damaged (%2).")
                                  .arg(Quote(m_path), verdict));
        ++m_fullChecks;
        if (look)
            CheckedFiles::Remember(m_path, *look);
    }

    QSet<QString> tables;
    SqlStatement list(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                      what);
    list.Exec();
    while (list.Next())
        tables.insert(list.Text(0));
    for (const QString &table : WorkspaceSchema::RequiredTables())
        if (!tables.contains(table))
            Fail(kErrCorrupt,
                 QStringLiteral("The workspace file %1 is damaged: its table %2 is missing.")
                     .arg(Quote(m_path), Quote(table)));
    SqlStatement row(m_db, QStringLiteral("SELECT count(*) FROM workspace WHERE id = 1"), what);
    // Exactly one row must be there, since Name and the builder's Commit address the record by the
    // id 1.
    if (row.Scalar(0).toLongLong() != 1)
        Fail(kErrCorrupt,
             QStringLiteral("The workspace file %1 is damaged: it holds no workspace "
                            "record.")
                 .arg(Quote(m_path)));
}

void WorkspaceDatabase::configure()
{
    const QString what = QStringLiteral("Setting up the workspace connection");
    // This setting holds for the connection and is not kept in the file, so both Open and Create
    // have to make it.
    SqlStatement(m_db, QStringLiteral("PRAGMA foreign_keys = ON"), what).Exec();
    // A listing reads the object, case and class tables and their indexes several times
    // over (once per program, then the cases); with SQLite's default cache of 2 MB a
    // plant's pages drop out between those reads and are read from the file again. The
    // cache takes memory only as pages are read.
    SqlStatement(m_db, QStringLiteral("PRAGMA cache_size = -16384"), what).Exec();
}

QString WorkspaceDatabase::Name()
{
    return SqlStatement(m_db, QStringLiteral("SELECT name FROM workspace WHERE id = 1"),
                        QStringLiteral("Reading the workspace name"))
        .Scalar(QString())
        .toString();
}

CaseIndex &WorkspaceDatabase::Cases()
{
    // Made on first use and kept, so the reference stays valid until the workspace is destroyed.
    if (!m_cases)
        m_cases = std::make_unique<CaseIndex>(m_db, m_path);
    return *m_cases;
}

SqliteStatement *WorkspaceDatabase::Native(const QString &sql, const QString &what)
{
    sqlite3 *handle = SqliteStatement::Handle(m_db);
    // Statements belong to the handle they were made on, so a different handle, or none, empties
    // the cache. Without a handle the result is null, and SortedViewObjects then falls back to
    // SqlStatement.
    if (handle != m_nativeHandle) {
        m_native.clear();
        m_nativeHandle = handle;
    }
    if (!handle)
        return nullptr;
    // The key is the exact SQL text, and the first call for a text also fixes its what. The cache
    // keeps ownership: callers with the same text share one statement and must not hold the
    // pointer past a change of handle.
    std::unique_ptr<SqliteStatement> &statement = m_native[sql];
    if (!statement)
        statement = std::make_unique<SqliteStatement>(handle, sql, what);
    return statement.get();
}

} // namespace Morvit
