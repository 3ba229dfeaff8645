#include "dbconnection.h"

#include "services/appcontext.h"
#include "services/imainwindow.h"

namespace DbConnection {

Module::Module(AppContext &context, IMainWindow &mainWindow)
    : m_context(context), m_mainWindow(mainWindow)
{
}

void Module::OpenCommandLineWorkspace(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return;
    OpenWorkspace(commandLine);
}

void Module::OpenWorkspace(const QString &) {}

void Module::CloseWorkspace() { m_mainWindow.SetStatusWorkspace(QString(), QString()); }

bool Module::IsWorkspaceOpen()
{
    return m_objWorkspace && m_objWorkspace->State() == kWorkspaceStateOpen;
}

} // namespace DbConnection
