#include "writetransaction.h"

#include "sqlstatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Morvit {

WriteTransaction::WriteTransaction(QSqlDatabase &db, QString what)
    : m_db(db), m_what(std::move(what))
{
    SqlStatement(m_db, QStringLiteral("BEGIN IMMEDIATE"), m_what).Exec();
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (m_open) {
        QSqlQuery rollback(m_db);
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
}

void WriteTransaction::Commit()
{
    SqlStatement(m_db, QStringLiteral("COMMIT"), m_what).Exec();
    m_open = false;
}

} // namespace Morvit
