#pragma once

#include "viewstore.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace Morvit {

class SqlStatement;
class WorkspaceDatabase;
class WriteTransaction;

// Fills a new workspace in one transaction: classes, objects, design programs with their
// views, cases and values. For the sample, for test fixtures and benchmarks.
class WorkspaceBuilder {
public:
    // Makes the workspace file at path (replacing one there).
    WorkspaceBuilder(const QString &path, const QString &workspaceName);
    ~WorkspaceBuilder(); // what was not committed is rolled back

    void AddClass(const QString &name, const QString &displayName);
    void AddObject(const WorkspaceObject &object); // ClassDisplayName is the class's
    void AddProgram(const QString &name, const QStringList &classes);
    void AddView(const QString &program, const QString &view,
                 const QList<ViewAttribute> &attributes);
    qint32 AddGlobalCase(const QString &name); // ids 1, 2, ...
    void JoinCase(qint32 oid, qint32 globalCaseId);
    qint32 AddRestrictedCase(qint32 oid, const QString &name); // ids 0, -2, -3, ...
    // A value of the object in a case it has: a number, text, bool or QDate.
    void SetValue(qint32 oid, qint32 caseId, const QString &attribute, const QVariant &value);

    void Commit();
    WorkspaceDatabase &Database() { return *m_database; }

private:
    SqlStatement &statement(std::unique_ptr<SqlStatement> &slot, const char *sql);

    std::unique_ptr<WorkspaceDatabase> m_database;
    std::unique_ptr<WriteTransaction> m_transaction;
    std::unique_ptr<SqlStatement> m_insertObject, m_insertCase, m_insertPart, m_insertValue;
    qint32 m_nextGlobal = 1;
    qint32 m_nextRestricted = 0;
};

} // namespace Morvit
