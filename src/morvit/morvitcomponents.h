#pragma once

#include "workspace/components.h"

namespace Morvit {

// The database product's components, made by class.
class MorvitComponents : public DatabaseComponents {
public:
    std::unique_ptr<WorkspaceSession> NewWorkspaceSession() override;
    std::unique_ptr<ObjectDataTransfer> NewObjectDataTransfer() override;
    std::unique_ptr<CaseManager> NewCaseManager() override;
    std::unique_ptr<DatabaseUtility> NewDatabaseUtility() override;
    std::unique_ptr<CaseBrowser> NewCaseBrowser() override;
    std::unique_ptr<SettingsKey> NewSettingsKey() override;
};

} // namespace Morvit
