#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace Morvit {

// The text read last from one column, and the bytes it was read from.
struct SharedTextCache {
    QByteArray Utf8;
    QString Text;
};

// A statement stepped through SQLite itself on a QtSql connection's own handle, for the
// reads that go over every row of a plant: QtSql turns each value into a QVariant first,
// which costs as much as the reading. Prepared once and kept; values are always bound.
// Failures become the same numbered errors as SqlStatement's.
class SqliteStatement {
public:
    // The connection's SQLite handle; nothing when the connection is not open through
    // the SQLite driver (or the native reads are switched off for a test).
    static sqlite3 *Handle(QSqlDatabase &db);
    // Switches the native reads off (and on again) for the whole process, so that tests
    // can prove that the plain QtSql reads give the same answers.
    static void SetNativeReads(bool on);

    SqliteStatement(sqlite3 *db, const QString &sql, QString what);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Starts a run: forgets the last run's values and rows.
    SqliteStatement &Start();
    SqliteStatement &Bind(int position, qint64 value); // positions count from 1
    SqliteStatement &BindText(int position, const QString &text); // null binds ''
    bool Next(); // the next row; false at the end (a failing step raises)
    // Ends the run, so that the statement holds no read lock between runs.
    void Finish();

    qint64 Integer(int column) const;
    QString Text(int column) const; // NULL reads as a null text, as through QtSql
    // The column's text as the file holds it (UTF-8), valid until the next step; a null
    // view for NULL.
    QByteArrayView Bytes(int column) const;
    // The same text as the one read last from this column, when it is equal: a list's
    // class names recur for every object, and shared copies save an allocation each.
    QString SharedText(int column, SharedTextCache &last) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    QString m_what;
};

// Finishes a run however the reading ends.
class SqliteRun {
public:
    explicit SqliteRun(SqliteStatement &statement) : m_statement(statement) { m_statement.Start(); }
    ~SqliteRun() { m_statement.Finish(); }
    SqliteRun(const SqliteRun &) = delete;
    SqliteRun &operator=(const SqliteRun &) = delete;

private:
    SqliteStatement &m_statement;
};

} // namespace Morvit
