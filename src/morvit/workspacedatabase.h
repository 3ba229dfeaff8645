#pragma once

#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>

struct sqlite3;

namespace Morvit {

class CaseIndex;
class SqliteStatement;

// One open workspace file: a SQLite connection of its own, checked to be a workspace of
// this product's schema version. Several may be open on one file at a time.
class WorkspaceDatabase {
public:
    // How long a statement waits for another connection's lock before failing.
    static constexpr int kDefaultBusyTimeoutMs = 3000;

    // Numbered errors for a missing file, a file that is not a workspace, a workspace of
    // another version, a damaged file and a file locked by another connection.
    static std::unique_ptr<WorkspaceDatabase> Open(const QString &path,
                                                   int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // A new, empty workspace; a file already at path is replaced.
    static std::unique_ptr<WorkspaceDatabase> Create(const QString &path, const QString &name,
                                                     int busyTimeoutMs = kDefaultBusyTimeoutMs);

    ~WorkspaceDatabase();
    WorkspaceDatabase(const WorkspaceDatabase &) = delete;
    WorkspaceDatabase &operator=(const WorkspaceDatabase &) = delete;

    QSqlDatabase &Db() { return m_db; }
    const QString &Path() const { return m_path; }
    QString Name();
    // Every object's cases, kept for this connection until the workspace changes.
    CaseIndex &Cases();
    // A statement stepped through SQLite itself, prepared on first use and kept for the
    // connection; nothing where the connection has no SQLite handle (the caller reads
    // through SqlStatement then).
    SqliteStatement *Native(const QString &sql, const QString &what);
    // How many whole-file checks this connection ran (0 or 1); for tests of when they run.
    int FullChecks() const { return m_fullChecks; }

private:
    WorkspaceDatabase(QString path, int busyTimeoutMs);
    void validate();
    void configure();

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    std::unique_ptr<CaseIndex> m_cases; // its statement goes before the connection
    sqlite3 *m_nativeHandle = nullptr;
    std::map<QString, std::unique_ptr<SqliteStatement>> m_native; // as do these
    int m_fullChecks = 0;
};

} // namespace Morvit
