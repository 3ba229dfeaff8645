#include "transfercommands.h"

#include "itransferhost.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"

TransferCommands::TransferCommands(AppContext &context, ITransferHost &host,
                                   DesignProgramMenus &menus, ImportExport::Module &importExport)
    : m_context(context), m_host(host), m_menus(menus), m_importExport(importExport)
{
}

// Every road's end: the default pointer, then "Ready". Never throws.
void TransferCommands::endCommand()
{
    Platform::ResumeNext next;
    next([&] { m_host.SetMousePointer(Platform::vbDefault); });
    next([&] { m_host.SetStatusMessage(QStringLiteral("Ready")); });
}
