#include "importexport.h"

#include "platform/trap.h"

namespace ImportExport {

Module::Module(AppContext &context, IMainWindow &mainWindow)
    : m_context(context), m_mainWindow(mainWindow)
{
}

void Module::LoadDesignProgram(CDesignPrograms &, const QVariant &, DesignServer &) {}

void Module::ReleaseDesignProgram(DesignServer &server)
{
    if (server.Interface)
        Platform::Try([&] { server.Interface->Shutdown(); });
    server.Reset();
}

void SetProgramName(ICMCThermalDesign *, const QVariant &) {}

} // namespace ImportExport
