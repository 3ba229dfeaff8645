#pragma once

#include "workspace/components.h"
#include "workspace/dbobject.h"

#include <QString>

#include <memory>

struct AppContext;
class IMainWindow;

namespace DbConnection {

// The connection to the one open workspace: the three database objects, held from a
// successful open until the close, and the object and case calls made through them.
class Module {
public:
    Module(AppContext &context, IMainWindow &mainWindow);

    std::unique_ptr<WorkspaceSession> m_objWorkspace;
    std::unique_ptr<ObjectDataTransfer> m_objDataTransfer;
    std::unique_ptr<CaseManager> m_objCaseManager;

    // Opens the workspace the command line names; an empty one opens nothing. Failures
    // pass to the caller.
    void OpenCommandLineWorkspace(const QString &strCommandLine);
    // A non-empty text goes whole to the product; an empty one shows its open dialog.
    // A cancelled dialog is no failure. A failure is raised again after the clean-up,
    // which leaves no objects held.
    void OpenWorkspace(const QString &strWorkspace);
    // Raises when Close fails; the objects then stay held.
    void CloseWorkspace();
    bool IsWorkspaceOpen();

    // The objects the named design program can take, keyed by unique display name.
    DbObjectCollection GetWorkspaceObjects(qint32 nObjectId, const QString &strProgramName);

    // The cases of an object, in the database's order; none of these traps a failure.
    std::shared_ptr<CaseList> GetObjectCases(qint32 nObjectId);
    qint32 CreateCase(qint32 nObjectId, const QString &strCaseName); // -1: none created
    void RemoveCase(qint32 nObjectId, const QString &strCaseName);
    // The user picks the source case; picking the target itself, or cancelling, copies nothing.
    void CopyCase(qint32 nObjectId, const QString &strTargetCaseName);

private:
    void releaseObjects();
    WorkspaceSession &workspace() const;

    AppContext &m_context;
    IMainWindow &m_mainWindow;
};

} // namespace DbConnection
