#pragma once

#include <QString>

#include <atomic>

class QSqlDatabase;

namespace Morvit {

// One change to the workspace: BEGIN IMMEDIATE takes the write lock up front, so a busy
// workspace fails before anything is changed. Rolled back unless committed.
class WriteTransaction {
public:
    WriteTransaction(QSqlDatabase &db, QString what);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void Commit();

    // Moves whenever a change through this class begins or ends, in any workspace of the
    // process: what was read before is not known to hold any more.
    static quint64 Generation();

private:
    QSqlDatabase &m_db;
    QString m_what;
    bool m_open = false;
};

} // namespace Morvit
