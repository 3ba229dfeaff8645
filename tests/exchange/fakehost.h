/*
 * Keeps its state in public members, so a test arranges a situation by changing a control or
 * pointer directly and reads the outcome the same way. Requests to reload the workspace or refresh
 * the selection do no work and are merely counted.
 */
#pragma once

// The main window as the exchange sees it, on real controls but without the window: the
// two lists, the status bar and Log Enabled, the log set up from the settings, the
// workspace connection and the report.

#include "exchange/itransferhost.h"
#include "platform/commondialog.h"
#include "platform/panelstatusbar.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "services/clogfile.h"
#include "services/statuslogfrontend.h"
#include "workspace/dbconnection.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <QWidget>

#include <memory>

class FakeTransferHost : public ITransferHost {
public:
    explicit FakeTransferHost(AppContext &context);
    ~FakeTransferHost() override;

    // IMainWindow
    void SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser) override;
    void SetStatusMessage(const QString &strStatus) override;
    QString GetStatusMessage() const override;
    void WriteToLog(const QString &strMsg, qint16 nSeverity) override;
    void SetMousePointer(int pointer) override;
    int MousePointer() const override;
    QWidget *hWnd() override { return &window; }

    // ITransferHost
    std::optional<TransferRow> CurrentItemRow() override;
    std::optional<TransferRow> CurrentCaseRow() override;
    // Counts rows whether or not one is current, so it can be above zero while CurrentCaseRow
    // returns nothing.
    int CaseRowCount() override { return lvwCases->topLevelItemCount(); }
    // Null until a collection has been assigned to m_objItems; the pointer stays owned by the
    // host.
    const DbObjectCollection *Items() override { return m_objItems.get(); }
    bool FindObject(const QString &strKey, DbObjectRef &record) override;
    Platform::CommonDialog &ImportExportDialog() override { return dlgImportExport; }
    DbConnection::Module &Connection() override { return connection; }
    std::shared_ptr<CLogFile> LogFile() override { return m_objLogFile; }
    ICMCThermalDesignLogging *Logger() override { return m_objLogger; }
    bool LogEnabled() override { return mnuOptionsLogStatus->isChecked(); }
    void ReportFailure(const Platform::Error &failure) override;
    void LoadWorkspaceObjects() override { ++Listings; }
    void UpdateSelectionState() override { ++SelectionUpdates; }
    frmReport &Report() override { return report; }

    AppContext &context;
    // Parent of the controls below, which it deletes, so their plain pointers must not be deleted
    // separately. It has to be declared before them because their construction uses it.
    QWidget window;
    QTreeWidget *lstItems;
    QTreeWidget *lvwCases;
    Platform::PanelStatusBar *stbStatusBar;
    QMenu *mnuFileExport;
    QMenu *mnuFileImport;
    QAction *mnuOptionsLogStatus;
    Platform::CommonDialog dlgImportExport;
    std::shared_ptr<CLogFile> m_objLogFile;
    // Not owned: whoever sets it must keep the logger alive for as long as the host may use it.
    ICMCThermalDesignLogging *m_objLogger = nullptr;
    std::shared_ptr<DbObjectCollection> m_objItems;
    // Built from the status bar, the log action, the dialog and the two log pointers. Members are
    // initialised in the order of declaration, so this one has to stay below them.
    StatusLogFrontEnd status;
    DbConnection::Module connection;
    frmReport report;

    int Listings = 0;
    int SelectionUpdates = 0;
};
