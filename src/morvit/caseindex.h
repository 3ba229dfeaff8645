#pragma once

#include "casestore.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace Morvit {

// The file change counter in a workspace file's header, read from a shared mapping of the
// header. SQLite moves it on every commit in rollback-journal mode and checks its own page
// cache by it, so it tells a change without taking the file lock that a statement takes.
class FileChangeCounter {
public:
    explicit FileChangeCounter(const QString &path);
    ~FileChangeCounter();
    FileChangeCounter(const FileChangeCounter &) = delete;
    FileChangeCounter &operator=(const FileChangeCounter &) = delete;

    // Nothing when the header could not be mapped, or when the file is in WAL mode, where
    // the counter does not move.
    std::optional<quint32> Value() const;

private:
    const unsigned char *m_header = nullptr;
};

// Every object's cases, read in one read transaction and kept for the session until the
// workspace changes. A listing asks for each object's cases in turn; reading them object by object
// costs a statement, a file lock and a transaction each. Before every answer a stamp tells
// whether anything was committed since the read: the file change counter (any connection,
// any process), and the process's write transactions. Where the counter cannot be read,
// PRAGMA data_version and total_changes() stand in for it at the cost of a statement.
class CaseIndex {
public:
    CaseIndex(QSqlDatabase &db, const QString &path);
    ~CaseIndex();
    CaseIndex(const CaseIndex &) = delete;
    CaseIndex &operator=(const CaseIndex &) = delete;

    // The object's cases in the order they were added to it; empty when the workspace
    // holds none for it (the caller tells an unknown object from one without cases).
    // globalOnly leaves out its restricted cases.
    QList<CaseRecord> Cases(qint32 oid, bool globalOnly);

    // Whether the workspace holds the object, from the same reading; nothing inside a change
    // of this connection, where the caller asks the file.
    std::optional<bool> Holds(qint32 oid);

    // How many times all cases were read from the file; for tests of when that happens.
    quint64 Reads() const { return m_reads; }

private:
    struct Stamp {
        quint64 Writes = 0;
        std::optional<quint32> Counter;
        qint64 DataVersion = -1; // with OwnChanges, only where there is no counter
        qint64 OwnChanges = -1;
        bool operator==(const Stamp &) const = default;
    };
    struct Native;
    // A case's name is an index into m_names: a few names recur for most objects.
    struct Row {
        qint32 Oid;
        qint32 Id;
        qint32 Name;
    };

    Stamp currentStamp();
    void readVersion(Stamp &stamp);
    bool reload(); // false inside a transaction of this connection: nothing is kept
    QList<CaseRecord> readOne(qint32 oid, bool globalOnly);

    QSqlDatabase &m_db;
    FileChangeCounter m_counter;
    QSqlQuery m_version; // prepared once
    std::unique_ptr<Native> m_native; // the case read's statements, where SQLite's own
    std::optional<Stamp> m_loaded;
    // All cases ordered by object, then in the object's order; the cases of m_oids[i]
    // begin at m_starts[i].
    std::vector<Row> m_rows;
    std::vector<QString> m_names; // each distinct name once
    std::vector<qint32> m_oids;
    std::vector<qsizetype> m_starts;
    std::vector<qint32> m_objects; // every object's id, ascending
    quint64 m_reads = 0;
};

} // namespace Morvit
