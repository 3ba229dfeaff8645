#include "sqlstatement.h"

#include "morviterror.h"
#include "wellformedtext.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace Morvit {

SqlStatement::SqlStatement(QSqlDatabase &db, const QString &sql, QString what)
    : m_query(db), m_what(std::move(what))
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        FailSql(m_query.lastError(), m_what);
}

SqlStatement &SqlStatement::Bind(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return BindText(value.toString());
    m_query.addBindValue(value);
    return *this;
}

SqlStatement &SqlStatement::BindText(const QString &text)
{
    // The driver binds a null QString as NULL; an empty text must stay a text.
    m_query.addBindValue(text.isNull() ? QString(QLatin1String("")) : WellFormedText(text));
    return *this;
}

SqlStatement &SqlStatement::BindNull()
{
    m_query.addBindValue(QVariant());
    return *this;
}

SqlStatement &SqlStatement::Exec()
{
    const bool ok = m_query.exec();
    if (!ok)
        FailSql(m_query.lastError(), m_what);
    return *this;
}

bool SqlStatement::Next()
{
    if (m_query.next())
        return true;
    // QSqlQuery::next() returns false both past the last row and on a failed step; only the error
    // tells them apart.
    if (m_query.lastError().isValid())
        FailSql(m_query.lastError(), m_what);
    return false;
}

QVariant SqlStatement::Scalar(const QVariant &defaultValue)
{
    Exec();
    // A row holding NULL returns that null value; defaultValue stands in only for a missing row.
    return Next() ? Value(0) : defaultValue;
}

} // namespace Morvit
