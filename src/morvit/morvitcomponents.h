#pragma once

#include "dialogrunner.h"
#include "platform/commondialog.h"
#include "workspace/components.h"
#include "workspacedatabase.h"

namespace Morvit {

// The database product's components, made by class. Tests hand in their own file
// dialogs and dialog runner, and a short lock wait.
class MorvitComponents : public DatabaseComponents {
public:
    struct Options {
        Platform::IFileDialogService *FileDialogs = nullptr; // nullptr: the toolkit's dialogs
        DialogRunner *Dialogs = nullptr; // nullptr: modal exec()
        int BusyTimeoutMs = WorkspaceDatabase::kDefaultBusyTimeoutMs;
        QString SettingsFile; // empty: the product's own store
    };

    MorvitComponents();
    explicit MorvitComponents(Options options);

    std::unique_ptr<WorkspaceSession> NewWorkspaceSession() override;
    std::unique_ptr<ObjectDataTransfer> NewObjectDataTransfer() override;
    std::unique_ptr<CaseManager> NewCaseManager() override;
    std::unique_ptr<DatabaseUtility> NewDatabaseUtility() override;
    std::unique_ptr<CaseBrowser> NewCaseBrowser() override;
    // The top of the settings store.
    std::unique_ptr<SettingsKey> NewSettingsKey() override;

private:
    Platform::IFileDialogService &fileDialogs();
    DialogRunner &dialogs();

    Options m_options;
    Platform::QtFileDialogService m_toolkitFileDialogs;
    ModalDialogRunner m_modalDialogs;
};

} // namespace Morvit
