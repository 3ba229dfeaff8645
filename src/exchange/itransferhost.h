#pragma once

#include "workspace/imainwindow.h"
#include "workspace/dbobject.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class CLogFile;
class ICMCThermalDesignLogging;
class frmReport;
namespace DbConnection {
class Module;
}
namespace Platform {
class CommonDialog;
class Error;
} // namespace Platform

// One row of the item or case list as the transfers read it: its text and its tag (an
// item row's is the decimal text of the OID, a case row's the case id itself).
struct TransferRow {
    QString Text;
    QVariant Tag;
    bool Selected = false; // shown selected, not merely current
};

// What the design-program exchange sees of the main window. The window implements it;
// tests put a small fake in its place.
class ITransferHost : public IMainWindow {
public:
    // The current rows; none when the list has no rows or no current row.
    virtual std::optional<TransferRow> CurrentItemRow() = 0;
    virtual std::optional<TransferRow> CurrentCaseRow() = 0;
    virtual int CaseRowCount() = 0;

    // The records of the listed items, keyed by the decimal text of their OID; null before
    // the first listing. FindObject stores the found record into an empty record only.
    virtual const DbObjectCollection *Items() = 0;
    virtual bool FindObject(const QString &strKey, DbObjectRef &record) = 0;

    // The common file dialog, shared with Options, Log File...
    virtual Platform::CommonDialog &ImportExportDialog() = 0;
    // The workspace connection the transfers read and write through.
    virtual DbConnection::Module &Connection() = 0;

    // The log object, handed to design programs as their logger, and the check mark of
    // Options, Log Enabled.
    virtual std::shared_ptr<CLogFile> LogFile() = 0;
    virtual ICMCThermalDesignLogging *Logger() = 0;
    virtual bool LogEnabled() = 0;

    // The common trap: the error shown and its description logged at severity 2; never
    // throws.
    virtual void ReportFailure(const Platform::Error &failure) = 0;

    // Lists the workspace's items afresh (after an import changed it); reports its own
    // failures.
    virtual void LoadWorkspaceObjects() = 0;
    // Brings the selections and the menus in line.
    virtual void UpdateSelectionState() = 0;

    // The transfer report, one for the run.
    virtual frmReport &Report() = 0;
};
