#pragma once

// The database product's six client components, as the system calls them. Every
// operation reports a failure by raising a Platform::Error; the calling code says
// where it is caught. Dialogs are modal and owned by the window passed in.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QWidget;

class WorkspaceSession {
public:
    virtual ~WorkspaceSession() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual qint32 State() = 0; // 3 = open
    virtual QString WorkspaceName() = 0;
    virtual QString UserName() = 0;
};

inline constexpr qint32 kWorkspaceStateOpen = 3;

class ObjectDataTransfer {
public:
    virtual ~ObjectDataTransfer() = default;
    // A Platform::VariantMatrix in a variant: first index the field (1 object id,
    // 2 class name, 3 object name, 7 class display name), second the object.
    virtual QVariant GetViewObjects(WorkspaceSession &workspace, const QString &programName,
                                    const QString &viewName, const QString &w, qint32 objectId,
                                    const QString &extra, const QVariant &optional = {}) = 0;
    virtual QVariant ReadViewData(WorkspaceSession &workspace, const QString &programName,
                                  const QString &viewName, const QString &extra, qint32 objectId,
                                  qint32 caseId, QString &text, const QVariant &optional = {}) = 0;
    // Fills report with a transfer report fragment; returns the object id from then on.
    virtual qint32 WriteViewData(WorkspaceSession &workspace, const QString &programName,
                                 const QString &viewName, const QString &extra, qint32 objectId,
                                 qint32 caseId, const QVariant &results, QString &report) = 0;
};

class CaseManager {
public:
    virtual ~CaseManager() = default;
    // -1 when no case was created.
    virtual qint32 NewCase(WorkspaceSession &workspace, const QString &caseName,
                           const QVariant &objectId) = 0;
    virtual void DeleteCase(WorkspaceSession &workspace, qint32 objectId, const QString &caseName) = 0;
    virtual void CopyCaseData(WorkspaceSession &workspace, qint32 objectId, const QString &extra,
                              const QString &sourceCaseName, const QString &targetCaseName) = 0;
};

class DatabaseUtility {
public:
    virtual ~DatabaseUtility() = default;
    virtual void SelectWorkspace(WorkspaceSession &workspace, QWidget *owner, bool &ok) = 0;
    virtual void ApplyCommandLine(WorkspaceSession &workspace, const QString &commandLine) = 0;
    virtual QString GetSettingsRoot() = 0;
    virtual void ShowErrorDialog(const QString &details, const QVariant &message,
                                 const QVariant &title, QWidget *owner) = 0;
    virtual QString GetApplicationTitle(const QVariant &name, const QVariant &optional = {}) = 0;
    virtual void ShowAbout(QWidget *owner) = 0;
};

class CaseBrowser {
public:
    virtual ~CaseBrowser() = default;
    virtual void SetObjectId(qint32 objectId) = 0;
    virtual void SetShowAllCases(bool showAll) = 0;
    virtual void SetMultiSelect(bool multiSelect) = 0;
    virtual void SetTitle(const QString &title) = 0;
    virtual void LoadCases(WorkspaceSession &workspace) = 0;
    virtual qint32 Count() = 0;
    virtual qint32 CaseId(qint32 index) = 0;      // 1 .. Count
    virtual QString CaseName(qint32 index) = 0;   // 1 .. Count
    virtual bool ShowDialog(WorkspaceSession &workspace, QWidget *owner) = 0;
    virtual QString SelectedCaseName(qint32 index) = 0; // 1 = the first chosen case
};

class SettingsKey {
public:
    virtual ~SettingsKey() = default;
    // A name, or the root path from DatabaseUtility::GetSettingsRoot. Opening a key that
    // does not exist yet succeeds; writes through it create it.
    virtual std::unique_ptr<SettingsKey> OpenSubKey(const QString &name) = 0;
    // Missing values read as "" and 0; *found, when given, is true only when the value exists.
    virtual QString GetStringValue(const QString &name, bool *found = nullptr) = 0;
    virtual qint32 GetLongValue(const QString &name, bool *found = nullptr) = 0;
    virtual void SetStringValue(const QString &name, const QVariant &optional, const QString &value) = 0;
    virtual void SetLongValue(const QString &name, const QVariant &optional, qint32 value) = 0;
    // Each sub key once, in the store's order.
    virtual std::vector<std::unique_ptr<SettingsKey>> SubKeys() = 0;
};

// Creates the components ("New WorkspaceSession" ...). Creation fails with a numbered
// error when the product is not installed.
class DatabaseComponents {
public:
    virtual ~DatabaseComponents() = default;
    virtual std::unique_ptr<WorkspaceSession> NewWorkspaceSession() = 0;
    virtual std::unique_ptr<ObjectDataTransfer> NewObjectDataTransfer() = 0;
    virtual std::unique_ptr<CaseManager> NewCaseManager() = 0;
    virtual std::unique_ptr<DatabaseUtility> NewDatabaseUtility() = 0;
    virtual std::unique_ptr<CaseBrowser> NewCaseBrowser() = 0;
    virtual std::unique_ptr<SettingsKey> NewSettingsKey() = 0;
};
