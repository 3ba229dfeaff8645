/*
 * Creates, removes and copies the cases of the selected item. Each command runs inside trap, which
 * reports a failure and then restores the pointer, the status and the selection state whichever
 * way the command ended. The database is changed first; create and remove then bring the item's
 * record in line and after it the case list, so the list follows what was stored. A return inside
 * a command leaves only its lambda, so the ending still runs.
 */
#include "casecommands.h"

#include "frmcase.h"
#include "frmmain.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"
#include "rounding.h"

#include <QTreeWidget>

namespace {

const QString kSource = QStringLiteral("frmMain");

// The item row that a command works on: the current one, when it is selected.
QTreeWidgetItem *selectedItemRow(const QTreeWidget *list)
{
    QTreeWidgetItem *row = list->currentItem();
    return frmMain::IsRowSelected(list, row) ? row : nullptr;
}

QTreeWidgetItem *currentCaseRow(const QTreeWidget *list)
{
    // A list with rows can still have no current row. Raising here lets callers use the result
    // without a null test.
    QTreeWidgetItem *row = list->currentItem();
    if (!row)
        Platform::Raise(MainWindow::kErrObjectNotSet,
                        QStringLiteral("Object variable or With block variable not set"), kSource);
    return row;
}

qint32 itemOid(const QTreeWidgetItem *row)
{
    bool ok = false;
    // toInt gives 0 for a text that is not a number, so the flag is needed to keep such a tag from
    // passing as OID 0.
    const qint32 oid = frmMain::ItemRowTag(row).toInt(&ok);
    if (!ok)
        Platform::Raise(13, QStringLiteral("Type mismatch"), kSource);
    return oid;
}

[[noreturn]] void raiseNotFound(qint32 oid)
{
    Platform::Raise(Platform::kProgramError, QStringLiteral("Failed to find object ") + QString::number(oid),
                    kSource);
}

} // namespace

// The lambda captures this object's address and runs only when a create command asks for a name,
// so m_form is bound by then.
CaseCommands::CaseCommands(frmMain &form) : AskCaseName([this] { return showCaseDialog(); }), m_form(form) {}

QString CaseCommands::showCaseDialog()
{
    // Form_Load is called by hand and must come before exec. The result of exec is not used: the
    // text left in the dialog decides, and an empty one means no case is created.
    frmCase dialog(m_form.Context(), &m_form);
    dialog.Form_Load();
    dialog.exec();
    return dialog.TypedText();
}

void CaseCommands::ending()
{
    // Each step runs even if an earlier one failed, so a pointer that cannot be reset does not
    // leave the menus out of date.
    Platform::ResumeNext next;
    next([&] { m_form.SetMousePointer(Platform::vbDefault); });
    next([&] { m_form.SetStatusMessage(QStringLiteral("Ready")); });
    next([&] { m_form.UpdateSelectionState(); });
}

void CaseCommands::trap(const std::function<void()> &command)
{
    if (auto failure = Platform::Try(command))
        m_form.ReportFailure(*failure);
    ending();
}

void CaseCommands::mnuObjectCaseCreate_Click()
{
    trap([&] {
        const QTreeWidgetItem *itemRow = selectedItemRow(m_form.lstItems);
        // Having no selected item is not an error: the command ends quietly, before the pointer
        // and the status change.
        if (!itemRow)
            return;
        const qint32 oid = itemOid(itemRow);
        m_form.SetMousePointer(Platform::vbHourglass);
        m_form.SetStatusMessage(QStringLiteral("Creating case for ") + itemRow->text(0)
                                + QStringLiteral("..."));
        const QString name = AskCaseName();
        if (name.isEmpty())
            return;
        const qint32 caseId = m_form.m_dbConnection.CreateCase(oid, name);
        // No id means that nothing was stored, so neither the record nor the list may gain a case.
        if (caseId == kNoCaseCreated)
            return;
        DbObjectRef record;
        if (!frmMain::FindObject(QString::number(oid), m_form.m_objItems.get(), record))
            raiseNotFound(oid);
        // A case that the record does not take gets no row, which keeps the list from showing more
        // than the record holds.
        if (!record->AddCase(caseId, name))
            return;
        // Constructing the row with the list as its parent appends it and hands it over to the
        // list, so it is not deleted here.
        auto *caseRow = new QTreeWidgetItem(m_form.lvwCases);
        caseRow->setText(0, name);
        caseRow->setText(1, CaseKindText(caseId));
        caseRow->setData(0, Qt::UserRole, QVariant::fromValue<qint32>(caseId));
        // Makes the new row both current and the only one selected, replacing the earlier
        // selection.
        m_form.lvwCases->setCurrentItem(caseRow, 0, QItemSelectionModel::ClearAndSelect);
    });
}

void CaseCommands::mnuObjectCaseRemove_Click()
{
    trap([&] {
        const QTreeWidgetItem *itemRow = selectedItemRow(m_form.lstItems);
        if (m_form.lvwCases->topLevelItemCount() == 0 || !itemRow)
            return;
        const QString item = itemRow->text(0);
        const qint32 oid = itemOid(itemRow);
        const QTreeWidgetItem *caseRow = currentCaseRow(m_form.lvwCases);
        // Name and id are copied out of the row now, because refilling the list at the end may
        // leave the row pointer dangling.
        const QString caseName = caseRow->text(0);
        const qint32 caseId = frmMain::CaseRowTag(caseRow);
        // The kind of case changes only the status text; the removal itself goes by item and case
        // name for both kinds.
        const QString status = CaseKindOf(caseId) == CaseKind::Global
                                   ? QStringLiteral("Removing global case data from ")
                                   : QStringLiteral("Removing local case from ");
        m_form.SetMousePointer(Platform::vbHourglass);
        m_form.SetStatusMessage(status + item + QStringLiteral("..."));
        m_form.m_dbConnection.RemoveCase(oid, caseName);
        DbObjectRef record;
        if (!frmMain::FindObject(QString::number(oid), m_form.m_objItems.get(), record))
            raiseNotFound(oid);
        // The cases are read back from the database and not struck from the record one by one, so
        // the record and the refilled list show what is really left.
        record->SetCases(m_form.m_dbConnection.GetObjectCases(oid));
        m_form.FillCaseList(record, true);
    });
}

void CaseCommands::mnuObjectCaseCopy_Click()
{
    trap([&] {
        const QTreeWidgetItem *itemRow = selectedItemRow(m_form.lstItems);
        if (m_form.lvwCases->topLevelItemCount() == 0 || !itemRow)
            return;
        const qint32 oid = itemOid(itemRow);
        // The current case is the destination of the copy, not its source, and is passed on by
        // name.
        const QString target = currentCaseRow(m_form.lvwCases)->text(0);
        m_form.SetMousePointer(Platform::vbHourglass);
        m_form.SetStatusMessage(QStringLiteral("Copying to ") + target + QStringLiteral(" case..."));
        // The case list shows no data, so it stays as it is.
        m_form.m_dbConnection.CopyCase(oid, target);
    });
}
