#pragma once

#include "workspace/components.h"

namespace Platform {
class IFileDialogService;
}

namespace Morvit {

class DialogRunner;

// The product's utility component: its dialogs, its settings root and its title.
class MorvitUtility : public DatabaseUtility {
public:
    MorvitUtility(Platform::IFileDialogService &fileDialogs, DialogRunner &dialogs);

    // The open-workspace dialog: a file chooser for workspace files (*.pwx).
    void SelectWorkspace(WorkspaceSession &workspace, QWidget *owner, bool &ok) override;
    // The whole command line is the workspace's path; quotes around it are allowed.
    void ApplyCommandLine(WorkspaceSession &workspace, const QString &commandLine) override;
    // The top of the settings store: EquipmentDesign is a key of the store itself.
    QString GetSettingsRoot() override { return QString(QLatin1String("")); }
    void ShowErrorDialog(const QString &details, const QVariant &message, const QVariant &title,
                         QWidget *owner) override;
    // "Corvane Plantwise " followed by the name.
    QString GetApplicationTitle(const QVariant &name, const QVariant &optional = {}) override;
    void ShowAbout(QWidget *owner) override;

    // The workspace path a command line names ("" when it names none).
    static QString WorkspacePath(const QString &commandLine);

    static inline const QString kDialogTitle = QStringLiteral("Open Workspace");
    static inline const QString kFilter =
        QStringLiteral("Plantwise Workspaces (*.pwx)|*.pwx|All Files (*.*)|*.*");

private:
    Platform::IFileDialogService &m_fileDialogs;
    DialogRunner &m_dialogs;
};

} // namespace Morvit
