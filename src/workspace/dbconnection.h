#pragma once

#include "workspace/components.h"

#include <QString>

#include <memory>

struct AppContext;
class IMainWindow;

namespace DbConnection {

// The connection to the one open workspace: the three database objects, held from a
// successful open until the close.
class Module {
public:
    Module(AppContext &context, IMainWindow &mainWindow);

    std::unique_ptr<WorkspaceSession> m_objWorkspace;
    std::unique_ptr<ObjectDataTransfer> m_objDataTransfer;
    std::unique_ptr<CaseManager> m_objCaseManager;

    void OpenCommandLineWorkspace(const QString &commandLine);
    void OpenWorkspace(const QString &workspace);
    void CloseWorkspace();
    bool IsWorkspaceOpen();

private:
    AppContext &m_context;
    IMainWindow &m_mainWindow;
};

} // namespace DbConnection
