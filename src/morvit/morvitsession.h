#pragma once

#include "workspace/components.h"
#include "workspacedatabase.h"

#include <memory>

namespace Morvit {

// The session on one workspace file: pointed at the file by the open-workspace dialog or
// the command line, then opened and closed.
class MorvitSession : public WorkspaceSession {
public:
    static constexpr qint32 kStateClosed = 0; // no workspace chosen
    static constexpr qint32 kStateChosen = 1; // a workspace chosen, not open

    explicit MorvitSession(int busyTimeoutMs = WorkspaceDatabase::kDefaultBusyTimeoutMs);

    void Open() override;
    void Close() override;
    qint32 State() override;
    QString WorkspaceName() override;
    QString UserName() override;

    // Points the session at a workspace file; an open workspace is closed first.
    void SetPath(const QString &path);
    const QString &Path() const { return m_path; }

    // The open workspace; kErrNotOpen when it is not open.
    WorkspaceDatabase &Database();

    // The product's own session behind the interface; kErrForeignSession otherwise.
    static MorvitSession &From(WorkspaceSession &workspace);
    static WorkspaceDatabase &OpenDatabase(WorkspaceSession &workspace)
    {
        return From(workspace).Database();
    }

    // The operating system's name for the user running the program.
    static QString SystemUserName();

private:
    QString m_path;
    int m_busyTimeoutMs;
    std::unique_ptr<WorkspaceDatabase> m_database;
};

} // namespace Morvit
