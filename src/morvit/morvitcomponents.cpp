#include "morvitcomponents.h"

#include "platform/error.h"

namespace Morvit {

namespace {
[[noreturn]] void notInstalled(const char *component)
{
    Platform::Raise(Platform::kErrCannotCreateObject,
                    QStringLiteral("The Morvit component %1 is not installed").arg(QLatin1String(component)),
                    QStringLiteral("Morvit"));
}
} // namespace

std::unique_ptr<WorkspaceSession> MorvitComponents::NewWorkspaceSession() { notInstalled("WorkspaceSession"); }
std::unique_ptr<ObjectDataTransfer> MorvitComponents::NewObjectDataTransfer() { notInstalled("ObjectDataTransfer"); }
std::unique_ptr<CaseManager> MorvitComponents::NewCaseManager() { notInstalled("CaseManager"); }
std::unique_ptr<DatabaseUtility> MorvitComponents::NewDatabaseUtility() { notInstalled("DatabaseUtility"); }
std::unique_ptr<CaseBrowser> MorvitComponents::NewCaseBrowser() { notInstalled("CaseBrowser"); }
std::unique_ptr<SettingsKey> MorvitComponents::NewSettingsKey() { notInstalled("SettingsKey"); }

} // namespace Morvit
