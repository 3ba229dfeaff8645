/*
 * Makes the product's components, each a new object that the caller owns. The options given at
 * construction choose the dialogs, the lock wait and the settings file, and are handed on as a
 * component is made. The utility keeps references to the dialogs, so this object, or the services
 * set in its options, must outlive it.
 */
#include "morvitcomponents.h"

#include "morvitcasebrowser.h"
#include "morvitcasemanager.h"
#include "morvitdatatransfer.h"
#include "morvitsession.h"
#include "morvitsettingskey.h"
#include "morvitutility.h"

namespace Morvit {

MorvitComponents::MorvitComponents() = default;

MorvitComponents::MorvitComponents(Options options) : m_options(std::move(options))
{ }

// Both dialog getters prefer the service from the options, which is borrowed and not freed here.
Platform::IFileDialogService &MorvitComponents::fileDialogs()
{
    return m_options.FileDialogs ? *m_options.FileDialogs : m_toolkitFileDialogs;
}

DialogRunner &MorvitComponents::dialogs()
{
    return m_options.Dialogs ? *m_options.Dialogs : m_modalDialogs;
}

std::unique_ptr<WorkspaceSession> MorvitComponents::NewWorkspaceSession()
{
    return std::make_unique<MorvitSession>(m_options.BusyTimeoutMs);
}

std::unique_ptr<ObjectDataTransfer> MorvitComponents::NewObjectDataTransfer()
{
    return std::make_unique<MorvitDataTransfer>();
}

std::unique_ptr<CaseManager> MorvitComponents::NewCaseManager()
{
    return std::make_unique<MorvitCaseManager>();
}

std::unique_ptr<DatabaseUtility> MorvitComponents::NewDatabaseUtility()
{
    return std::make_unique<MorvitUtility>(fileDialogs(), dialogs());
}

std::unique_ptr<CaseBrowser> MorvitComponents::NewCaseBrowser()
{
    return std::make_unique<MorvitCaseBrowser>(dialogs());
}

std::unique_ptr<SettingsKey> MorvitComponents::NewSettingsKey()
{
    return std::make_unique<MorvitSettingsKey>(m_options.SettingsFile);
}

} // namespace Morvit
