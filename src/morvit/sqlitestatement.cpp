#include "sqlitestatement.h"

#include "morviterror.h"
#include "wellformedtext.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace Morvit {

namespace {
std::atomic<bool> g_nativeReads{true};
}

sqlite3 *SqliteStatement::Handle(QSqlDatabase &db)
{
    if (!g_nativeReads.load() || !db.isOpen() || !db.driver())
        return nullptr;
    // The driver hands its handle out typed by name; any other driver's, or none, is
    // not a SQLite handle. The driver and this library share the system's SQLite.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void SqliteStatement::SetNativeReads(bool on)
{
    g_nativeReads.store(on);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql, QString what)
    : m_db(db), m_what(std::move(what))
{
    const int code = sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                          SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        fail(code);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::fail(int code) const
{
    // The same mapping as every other statement's: the primary code picks the number.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    FailSql(QSqlError(reason, reason, QSqlError::StatementError, QString::number(code)), m_what);
}

SqliteStatement &SqliteStatement::Start()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    return *this;
}

SqliteStatement &SqliteStatement::Bind(int position, qint64 value)
{
    const int code = sqlite3_bind_int64(m_statement, position, value);
    if (code != SQLITE_OK)
        fail(code);
    return *this;
}

SqliteStatement &SqliteStatement::BindText(int position, const QString &text)
{
    const QString bound = WellFormedText(text);
    const int code =
        sqlite3_bind_text16(m_statement, position,
                            bound.isNull() ? static_cast<const void *>(u"") : bound.utf16(),
                            int(bound.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    if (code != SQLITE_OK)
        fail(code);
    return *this;
}

bool SqliteStatement::Next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The error is read before the reset, which would report it again and clear it.
    fail(code);
}

void SqliteStatement::Finish()
{
    sqlite3_reset(m_statement);
}

qint64 SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

// Read as UTF-8, as the file holds the texts: SQLite's own UTF-16 conversion allocates a
// copy per value, Qt's decoder writes straight into the string.
QString SqliteStatement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView SqliteStatement::Bytes(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text)
        return {};
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

QString SqliteStatement::SharedText(int column, SharedTextCache &last) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text)
        return QString();
    const QByteArrayView read(text, sqlite3_column_bytes(m_statement, column));
    if (last.Text.isNull() || read != QByteArrayView(last.Utf8)) {
        // Into the same buffer: a column of texts that mostly differ would cost an
        // allocation per row otherwise.
        last.Utf8.resize(read.size());
        std::memcpy(last.Utf8.data(), read.data(), size_t(read.size()));
        last.Text = QString::fromUtf8(read);
    }
    return last.Text;
}

} // namespace Morvit
