/*
 * Ties a SQLite write transaction to an object's lifetime and moves one process-wide counter
 * around it, so that readers can tell when cached data may be stale.
 */
#include "writetransaction.h"

#include "sqlstatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Morvit {

namespace {
std::atomic<quint64> g_generation{0};
}

quint64 WriteTransaction::Generation()
{
    return g_generation.load();
}

WriteTransaction::WriteTransaction(QSqlDatabase &db, QString what)
    : m_db(db), m_what(std::move(what))
{
    // Counted before BEGIN, so an attempt that fails on the lock moves the generation too.
    ++g_generation;
    SqlStatement(m_db, QStringLiteral("BEGIN IMMEDIATE"), m_what).Exec();
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (m_open) {
        QSqlQuery rollback(m_db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        ++g_generation;
    }
}

void WriteTransaction::Commit()
{
    SqlStatement(m_db, QStringLiteral("COMMIT"), m_what).Exec();
    // If COMMIT throws, m_open stays true and the destructor rolls back.
    m_open = false;
    ++g_generation;
}

} // namespace Morvit
