#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Morvit {

class WorkspaceDatabase;

struct CaseRecord {
    qint32 Id = 0;
    QString Name;
    bool operator==(const CaseRecord &) const = default;
};

// The design cases of a workspace's objects. Global cases (ids above 0) are shared by
// the workspace and an object takes part in them; restricted cases (ids of 0 and below,
// never -1) belong to one object. Names are compared exactly; an object's case names are
// unique. Every change is one transaction.
class CaseStore {
public:
    explicit CaseStore(WorkspaceDatabase &workspace) : m_workspace(workspace) { }

    // The object's cases in the order they were added to it; globalOnly leaves out its
    // restricted cases. Raises kErrNoSuchObject for an unknown object.
    QList<CaseRecord> Cases(qint32 oid, bool globalOnly = false);
    std::optional<CaseRecord> FindCase(qint32 oid, const QString &name);
    std::optional<CaseRecord> FindCase(qint32 oid, qint32 caseId);

    // The id of the case the object gets under that name: the global case of that name,
    // which the object now takes part in, or a new restricted case. -1 when none was
    // created: an empty name, or a name the object already has.
    qint32 NewCase(qint32 oid, const QString &name);
    // A restricted case goes with its data; from a global case only this object's data
    // and part are removed.
    void DeleteCase(qint32 oid, const QString &name);
    // The target ends up holding exactly the source's values for the object.
    void CopyCaseData(qint32 oid, const QString &sourceName, const QString &targetName);

    void RequireObject(qint32 oid);
    CaseRecord RequireCase(qint32 oid, const QString &name); // raises "no such case"

private:
    qint32 nextRestrictedId();

    WorkspaceDatabase &m_workspace;
};

} // namespace Morvit
