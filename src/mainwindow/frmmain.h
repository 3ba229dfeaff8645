#pragma once

#include "exchange/importexport.h"
#include "exchange/itransferhost.h"
#include "platform/commondialog.h"
#include "platform/keyedcollection.h"
#include "workspace/dbconnection.h"
#include "workspace/dbobject.h"

#include <QList>
#include <QMainWindow>

#include <memory>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class CaseCommands;
class CLogFile;
class CVSplit;
class DesignProgramMenus;
class HelpCommands;
class SettingsKey;
class ICMCThermalDesignLogging;
class StatusLogFrontEnd;
class TransferCommands;
class frmReport;
struct AppContext;
namespace Platform {
class Error;
class PanelStatusBar;
}

// The program's one main window. Its controls, menus and state are public so that its
// collaborators and the tests reach them by their names. The design-program exchange
// sees it only as an ITransferHost.
class frmMain : public QMainWindow, public ITransferHost {
    Q_OBJECT
public:
    explicit frmMain(AppContext &context, QWidget *parent = nullptr);
    ~frmMain() override;

    // IMainWindow: the public status and log operations.
    void SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser) override;
    void SetStatusMessage(const QString &strStatus) override;
    QString GetStatusMessage() const override;
    void WriteToLog(const QString &strMsg, qint16 nSeverity) override;
    void SetMousePointer(int pointer) override;
    int MousePointer() const override;
    QWidget *hWnd() override { return this; }

    // ITransferHost: what the design-program exchange reads and calls.
    std::optional<TransferRow> CurrentItemRow() override;
    std::optional<TransferRow> CurrentCaseRow() override;
    int CaseRowCount() override;
    const DbObjectCollection *Items() override { return m_objItems.get(); }
    bool FindObject(const QString &strKey, DbObjectRef &record) override;
    Platform::CommonDialog &ImportExportDialog() override { return dlgImportExport; }
    DbConnection::Module &Connection() override { return m_dbConnection; }
    std::shared_ptr<CLogFile> LogFile() override { return m_objLogFile; }
    ICMCThermalDesignLogging *Logger() override { return m_objLogger; }
    bool LogEnabled() override;
    frmReport &Report() override { return *m_frmReport; }

    void SetProgramName(ICMCThermalDesign *obj, const QVariant &name);

    // Event handlers. Form_Load runs the start-up; the window is shown afterwards.
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();

    // Workspace commands.
    void mnuFileWgOpen_Click();
    void mnuFileWgClose_Click();
    void mnuFileWgRefresh_Click();
    void mnuFileExit_Click();
    void EnableWorkspaceMenus(bool bOpen);
    void ClearLists();

    // Item and case lists.
    void LoadWorkspaceObjects() override;
    void FillObjectList();
    void AddObjectListItem(const DbObjectRef &record, bool bShowCases);
    void FillCaseList(const DbObjectRef &record, bool bShow);
    static bool FindObject(const QString &strKey, const DbObjectCollection *collection,
                           DbObjectRef &record);
    using ITransferHost::FindObject;
    void UpdateSelectionState() override;
    void EnableCaseMenus(bool bEnabled);
    void lstItems_Click();
    void lvwCases_Click();
    // The common trap: the error shown and its description logged at severity 2; never
    // throws. TrapEnding adds the ending of the list commands: "Ready" and the selection.
    void ReportFailure(const Platform::Error &failure) override;
    void TrapEnding(const Platform::Error &failure);

    // Row tags (Qt::UserRole of column 0): an item row's is the decimal text of its OID,
    // a case row's the case id itself.
    static QString ItemRowTag(const QTreeWidgetItem *row);
    // Whether a row of the list shows selected. The selection model says so, not the row's
    // own flag, which lags behind a selection made while the list's key event is forwarded.
    static bool IsRowSelected(const QTreeWidget *list, const QTreeWidgetItem *row);
    static qint32 CaseRowTag(const QTreeWidgetItem *row);

    AppContext &Context() { return m_context; }

    // The splitter, made on first use; the case and help commands.
    CVSplit &Splitter();
    CaseCommands &Cases() { return *m_caseCommands; }
    HelpCommands &Help() { return *m_helpCommands; }
    // The saved layout: applied once at start-up, written at unload.
    void RestoreWindowLayout();
    void SaveWindowLayout(SettingsKey &equipmentDesign);

    // Controls, by their names.
    QWidget *picMain = nullptr;
    QWidget *picDrag = nullptr;
    QWidget *picSplit = nullptr;
    QTreeWidget *lstItems = nullptr;
    Platform::PanelStatusBar *stbItems = nullptr;
    Platform::PanelStatusBar *stbCases = nullptr;
    QTreeWidget *lvwCases = nullptr;
    Platform::PanelStatusBar *stbStatusBar = nullptr;
    Platform::CommonDialog dlgImportExport;

    // Menus.
    QMenu *mnuFile = nullptr;
    QAction *mnuFileWgOpen = nullptr;
    QAction *mnuFileWgClose = nullptr;
    QAction *mnuFileWgRefresh = nullptr;
    QMenu *mnuFileExport = nullptr; // its array: Menus().mnuFileExportList
    QMenu *mnuFileImport = nullptr; // its array: Menus().mnuFileImportList
    QAction *mnuFileExit = nullptr;
    QMenu *mnuObject = nullptr;
    QAction *mnuObjectCaseCreate = nullptr;
    QAction *mnuObjectCaseCopy = nullptr;
    QAction *mnuObjectCaseRemove = nullptr;
    QMenu *mnuOptions = nullptr;
    QAction *mnuOptionsLogStatus = nullptr;
    QAction *mnuOptionsLogFile = nullptr;
    QAction *mnuOptionsLogView = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpTraining = nullptr;
    QAction *mnuHelpProductSupport = nullptr;
    QAction *mnuHelpContactingSupport = nullptr;
    QAction *mnuHelpAbout = nullptr;

    // State owned by the window for its life. The registered programs, the menu arrays
    // and the import arming are the menus' (Menus()), the loaded server the loader's
    // (m_importExport.m_objHXDesign).
    std::shared_ptr<DbObjectCollection> m_objItems;
    std::shared_ptr<CLogFile> m_objLogFile;
    ICMCThermalDesignLogging *m_objLogger = nullptr;
    qint32 m_nCurrentOID = 0;
    // While the item list fills: its rows, put in all at once at the end.
    QList<QTreeWidgetItem *> *m_pendingItemRows = nullptr;
    std::unique_ptr<CVSplit> m_objSplitter;

    // Module state held for the run.
    DbConnection::Module m_dbConnection;
    ImportExport::Module m_importExport;

    StatusLogFrontEnd &StatusLog() { return *m_status; }
    DesignProgramMenus &Menus() { return *m_menus; }
    TransferCommands &Commands() { return *m_commands; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void SetFormTitle();
    void InitPanes();
    void wireListEvents();
    void setRemoveCaption(const QTreeWidgetItem *caseRow);

    AppContext &m_context;
    std::unique_ptr<StatusLogFrontEnd> m_status;
    std::unique_ptr<frmReport> m_frmReport;
    std::unique_ptr<DesignProgramMenus> m_menus;
    std::unique_ptr<TransferCommands> m_commands;
    std::unique_ptr<CaseCommands> m_caseCommands;
    std::unique_ptr<HelpCommands> m_helpCommands;
    bool m_unloaded = false;
};
