#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

class QSqlDatabase;

namespace Morvit {

// One prepared statement with bound values; every failure becomes a numbered error.
// Values are always bound, never spliced into the text.
class SqlStatement {
public:
    // what names the step in error messages ("reading the cases").
    SqlStatement(QSqlDatabase &db, const QString &sql, QString what);

    SqlStatement &Bind(const QVariant &value);
    SqlStatement &BindText(const QString &text); // a null text binds '' (never NULL)
    SqlStatement &BindNull();

    // Runs with the values bound so far, then forgets them for the next run.
    SqlStatement &Exec();
    bool Next(); // the next row; false at the end (a failing step raises)
    QVariant Value(int column) const { return m_query.value(column); }
    QString Text(int column) const { return m_query.value(column).toString(); }
    qint64 Integer(int column) const { return m_query.value(column).toLongLong(); }
    int RowsAffected() const { return m_query.numRowsAffected(); }

    // Runs a statement that yields one value; defaultValue when it yields no row.
    QVariant Scalar(const QVariant &defaultValue = {});

private:
    QSqlQuery m_query;
    QString m_what;
};

} // namespace Morvit
