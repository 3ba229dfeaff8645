/*
 * Gives the transfer tests a host made of two tree lists, a status bar and menu objects under one
 * plain window. Status, log and pointer calls are passed on to the helpers that do the work, while
 * the current item and case are read from the lists on demand. A failure handed to the host goes
 * to the error display and to the log.
 */
#include "fakehost.h"

#include "platform/mousepointer.h"
#include "workspace/appcontext.h"
#include "platform/trap.h"
#include "report/reportwindow.h"
#include "services/utils.h"

namespace {

// Returns nothing for an empty list or one without a current row. A current row that is not
// selected is still returned, with its last field false, so a caller has to test both.
std::optional<TransferRow> RowOf(const QTreeWidget *list)
{
    const QTreeWidgetItem *row = list->topLevelItemCount() ? list->currentItem() : nullptr;
    if (!row)
        return std::nullopt;
    // The selection model, not the item's own flag, which lags behind a selection made
    // while the list's key event is being forwarded.
    return TransferRow{row->text(0), row->data(0, Qt::UserRole),
                       list->selectedItems().contains(row)};
}

} // namespace

// Members are set up in the order the class declares them, not in the order written here. The
// status helper takes the status bar, the action and the dialog's address, so those have to be
// declared before it.
FakeTransferHost::FakeTransferHost(AppContext &context)
    : context(context), lstItems(new QTreeWidget(&window)), lvwCases(new QTreeWidget(&window)),
      stbStatusBar(new Platform::PanelStatusBar(3, &window)),
      mnuFileExport(new QMenu(&window)), mnuFileImport(new QMenu(&window)),
      mnuOptionsLogStatus(new QAction(&window)), dlgImportExport(context.FileDialogs),
      status(context, {stbStatusBar, mnuOptionsLogStatus, &dlgImportExport}, m_objLogFile,
             m_objLogger),
      connection(context, *this), report(context, &window)
{
    mnuOptionsLogStatus->setCheckable(true);
    mnuOptionsLogStatus->setChecked(true);
    dlgImportExport.Owner = &window;
}

FakeTransferHost::~FakeTransferHost() = default;

void FakeTransferHost::SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser)
{
    status.SetStatusWorkspace(strWorkspaceName, strUser);
}

void FakeTransferHost::SetStatusMessage(const QString &strStatus)
{
    status.SetStatusMessage(strStatus);
}

QString FakeTransferHost::GetStatusMessage() const { return status.GetStatusMessage(); }

void FakeTransferHost::WriteToLog(const QString &strMsg, qint16 nSeverity)
{
    status.WriteToLog(strMsg, nSeverity);
}

void FakeTransferHost::SetMousePointer(int pointer) { Platform::SetMousePointer(&window, pointer); }

int FakeTransferHost::MousePointer() const { return Platform::MousePointer(&window); }

std::optional<TransferRow> FakeTransferHost::CurrentItemRow() { return RowOf(lstItems); }

std::optional<TransferRow> FakeTransferHost::CurrentCaseRow() { return RowOf(lvwCases); }

bool FakeTransferHost::FindObject(const QString &strKey, DbObjectRef &record)
{
    if (!m_objItems)
        return false;
    const auto found = m_objItems->Find(strKey);
    if (!found)
        return false;
    // A reference the caller has already filled is kept, and the result is still true because the
    // key was found.
    if (!record)
        record = *found;
    return true;
}

void FakeTransferHost::ReportFailure(const Platform::Error &failure)
{
    // Runs the two steps independently: if showing the error throws, the log entry is still
    // written.
    Platform::ResumeNext next;
    next([&] { Utils::ShowError(context, failure); });
    next([&] { WriteToLog(failure.Description(), 2); });
}
