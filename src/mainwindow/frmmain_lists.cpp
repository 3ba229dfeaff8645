// The workspace commands and the item and case lists of the main window.
#include "frmmain.h"

#include "exchange/designprogrammenus.h"
#include "itemlistrow.h"
#include "listclickfilter.h"
#include "platform/error.h"
#include "platform/mousepointer.h"
#include "platform/panelstatusbar.h"
#include "platform/trap.h"
#include "services/utils.h"

#include <QScopeGuard>
#include <QTreeWidget>

namespace {

const QString kReady = QStringLiteral("Ready");
const QString kObjectCases = QStringLiteral("Object Cases");
const QString kObjectCasesFor = QStringLiteral("Object Cases for ");

// The list's current row, or none when it has no rows.
QTreeWidgetItem *CurrentRow(const QTreeWidget *list)
{
    if (list->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem *row = list->currentItem();
    if (!row)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("frmMain"));
    return row;
}

} // namespace

QString frmMain::ItemRowTag(const QTreeWidgetItem *row)
{
    return row ? row->data(0, Qt::UserRole).toString() : QString();
}

qint32 frmMain::CaseRowTag(const QTreeWidgetItem *row)
{
    return row ? row->data(0, Qt::UserRole).value<qint32>() : 0;
}

bool frmMain::IsRowSelected(const QTreeWidget *list, const QTreeWidgetItem *row)
{
    return row && list->selectedItems().contains(row);
}

namespace {

std::optional<TransferRow> TransferRowOf(const QTreeWidget *list)
{
    if (list->topLevelItemCount() == 0)
        return std::nullopt;
    const QTreeWidgetItem *row = list->currentItem();
    if (!row)
        return std::nullopt;
    return TransferRow{row->text(0), row->data(0, Qt::UserRole), frmMain::IsRowSelected(list, row)};
}

} // namespace

std::optional<TransferRow> frmMain::CurrentItemRow() { return TransferRowOf(lstItems); }

std::optional<TransferRow> frmMain::CurrentCaseRow() { return TransferRowOf(lvwCases); }

int frmMain::CaseRowCount() { return lvwCases->topLevelItemCount(); }

bool frmMain::FindObject(const QString &strKey, DbObjectRef &record)
{
    return FindObject(strKey, m_objItems.get(), record);
}

bool frmMain::LogEnabled() { return mnuOptionsLogStatus->isChecked(); }

void frmMain::wireListEvents()
{
    new ListClickFilter(lstItems, [this] { lstItems_Click(); });
    new ListClickFilter(lvwCases, [this] { lvwCases_Click(); });
}

// The common ending of a command's trap: shown, and its description logged as an error.
// The trap's own steps must not fail the handler either.
void frmMain::ReportFailure(const Platform::Error &failure)
{
    Platform::ResumeNext next;
    next([&] { Utils::ShowError(m_context, failure); });
    next([&] { WriteToLog(failure.Description(), 2); });
}

void frmMain::TrapEnding(const Platform::Error &failure)
{
    ReportFailure(failure);
    Platform::ResumeNext next;
    next([&] { SetStatusMessage(kReady); });
    next([&] { UpdateSelectionState(); });
}

// Workspace commands.

void frmMain::mnuFileWgOpen_Click()
{
    if (auto failure = Platform::Try([&] {
            m_dbConnection.OpenWorkspace(QString());
            if (m_dbConnection.IsWorkspaceOpen())
                LoadWorkspaceObjects();
            SetStatusMessage(kReady);
            UpdateSelectionState();
        })) {
        TrapEnding(*failure);
    }
}

void frmMain::mnuFileWgClose_Click()
{
    const auto ending = [this] {
        SetStatusWorkspace(QString(), QString());
        EnableWorkspaceMenus(false);
        SetStatusMessage(kReady);
        UpdateSelectionState();
    };
    if (auto failure = Platform::Try([&] {
            if (m_dbConnection.IsWorkspaceOpen())
                m_dbConnection.CloseWorkspace();
            ClearLists();
            ending();
        })) {
        // A failed close leaves the lists as they were.
        ReportFailure(*failure);
        Platform::ResumeNext next;
        next([&] { SetStatusWorkspace(QString(), QString()); });
        next([&] { EnableWorkspaceMenus(false); });
        next([&] { SetStatusMessage(kReady); });
        next([&] { UpdateSelectionState(); });
    }
}

void frmMain::mnuFileWgRefresh_Click()
{
    // The listing reports its own failures; only the selection state can fail here.
    if (auto failure = Platform::Try([&] {
            LoadWorkspaceObjects();
            UpdateSelectionState();
        })) {
        ReportFailure(*failure);
        Platform::Try([&] { SetStatusMessage(kReady); });
    }
}

void frmMain::mnuFileExit_Click()
{
    // The window goes whatever fails on the way.
    Platform::ResumeNext next;
    next([&] {
        if (m_dbConnection.IsWorkspaceOpen())
            m_dbConnection.CloseWorkspace();
    });
    next([&] { close(); });
}

void frmMain::EnableWorkspaceMenus(bool bOpen)
{
    mnuFileWgOpen->setEnabled(!bOpen);
    mnuFileWgClose->setEnabled(bOpen);
    mnuFileWgRefresh->setEnabled(bOpen);
}

void frmMain::ClearLists()
{
    lstItems->clear();
    lvwCases->clear();
    stbCases->SetPanelText(1, kObjectCases);
}

// Item and case lists.

void frmMain::LoadWorkspaceObjects()
{
    ClearLists();
    if (auto failure = Platform::Try([&] {
            SetMousePointer(Platform::vbHourglass);
            SetStatusMessage(QStringLiteral("Retrieving database exchangers..."));
            m_objItems = std::make_shared<DbObjectCollection>();
            // Every program in registration order; an item that several list is held once,
            // with the record of the first, and its cases are read once.
            for (const CDesignProgramRef &program : m_menus->m_objDesignPrograms) {
                const DbObjectCollection records =
                    m_dbConnection.GetWorkspaceObjects(-1, program->ProgramName);
                m_objItems->Reserve(qsizetype(m_objItems->Count()) + records.Count());
                for (const DbObjectRef &record : records) {
                    const QString key = QString::number(record->OID());
                    DbObjectRef held;
                    if (FindObject(key, m_objItems.get(), held))
                        continue;
                    record->SetCases(m_dbConnection.GetObjectCases(record->OID()));
                    m_objItems->Add(record, key);
                }
            }
            FillObjectList();
        }))
        ReportFailure(*failure);

    Platform::ResumeNext ending;
    ending([&] { SetMousePointer(Platform::vbDefault); });
    ending([&] { EnableWorkspaceMenus(true); });
    ending([&] { SetStatusMessage(kReady); });
}

void frmMain::FillObjectList()
{
    if (!m_objItems)
        return;
    // The rows go into the list in one insertion rather than one each, and repainting
    // resumes, with the rows made so far in the list, however the filling ends.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_objItems->Count());
    const bool wasEmpty = lstItems->topLevelItemCount() == 0;
    m_pendingItemRows = &rows;
    const auto insert = qScopeGuard([&] {
        m_pendingItemRows = nullptr;
        lstItems->addTopLevelItems(rows);
        if (wasEmpty && !rows.isEmpty())
            lstItems->setCurrentItem(rows.front(), 0, QItemSelectionModel::NoUpdate);
        lstItems->setUpdatesEnabled(true);
    });
    lstItems->setUpdatesEnabled(false);
    bool first = true;
    for (const DbObjectRef &record : *m_objItems) {
        AddObjectListItem(record, first);
        if (first) {
            first = false;
            stbCases->SetPanelText(1, kObjectCasesFor + record->DatabaseName());
        }
    }
}

void frmMain::AddObjectListItem(const DbObjectRef &record, bool bShowCases)
{
    auto *row = new ItemListRow;
    // Held by the list (or the batch that goes into it) from the start.
    const bool wasEmpty = lstItems->topLevelItemCount() == 0;
    if (m_pendingItemRows)
        m_pendingItemRows->append(row);
    else
        lstItems->addTopLevelItem(row);
    row->setText(0, record->DatabaseName());
    row->setText(1, record->ClassDisplayName());
    FillCaseList(record, bShowCases);
    row->setData(0, Qt::UserRole, QString::number(record->OID()));
    // The first row of a list becomes its current row; it is highlighted when the
    // selection state is brought in line.
    if (wasEmpty && !m_pendingItemRows)
        lstItems->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
}

void frmMain::FillCaseList(const DbObjectRef &record, bool bShow)
{
    if (!bShow)
        return;
    m_nCurrentOID = record->OID();
    lvwCases->clear();
    const std::shared_ptr<CaseList> cases = record->Cases();
    if (!cases || cases->isEmpty())
        return;
    QList<QTreeWidgetItem *> rows;
    rows.reserve(cases->size() / 2);
    // Pairs of id and name; a dangling id without its name is not shown.
    for (qsizetype i = 0; i + 1 < cases->size(); i += 2) {
        const qint32 caseId = cases->at(i).value<qint32>();
        auto *row = new QTreeWidgetItem;
        row->setText(0, cases->at(i + 1).toString());
        row->setText(1, CaseKindText(caseId));
        row->setData(0, Qt::UserRole, QVariant::fromValue<qint32>(caseId));
        rows << row;
    }
    lvwCases->addTopLevelItems(rows);
    if (!rows.isEmpty())
        lvwCases->setCurrentItem(rows.front(), 0, QItemSelectionModel::NoUpdate);
}

bool frmMain::FindObject(const QString &strKey, const DbObjectCollection *collection,
                         DbObjectRef &record)
{
    if (!collection)
        return false;
    const auto found = collection->Find(strKey);
    if (!found)
        return false;
    if (!record)
        record = *found;
    return true;
}

void frmMain::setRemoveCaption(const QTreeWidgetItem *caseRow)
{
    mnuObjectCaseRemove->setText(QStringLiteral("Remove Case"));
    // Removing a global case removes this item's data from it.
    if (CaseKindOf(CaseRowTag(caseRow)) == CaseKind::Global)
        mnuObjectCaseRemove->setText(QStringLiteral("Remove Case Data"));
}

void frmMain::UpdateSelectionState()
{
    if (lstItems->topLevelItemCount() > 0) {
        // Selected anew by its position, so that it shows highlighted.
        const int position = lstItems->indexOfTopLevelItem(lstItems->currentItem());
        QTreeWidgetItem *row = lstItems->topLevelItem(position < 0 ? 0 : position);
        lstItems->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    }
    if (lvwCases->topLevelItemCount() > 0) {
        if (lvwCases->selectedItems().isEmpty())
            lvwCases->setCurrentItem(lvwCases->topLevelItem(0), 0,
                                     QItemSelectionModel::ClearAndSelect);
        setRemoveCaption(lvwCases->currentItem());
        Menus().UpdateDesignProgramMenus(true);
        EnableCaseMenus(true);
    } else {
        Menus().UpdateDesignProgramMenus(false);
        EnableCaseMenus(false);
        // A case can be created for an item that has none.
        if (lstItems->topLevelItemCount() > 0)
            mnuObjectCaseCreate->setEnabled(true);
    }
}

void frmMain::EnableCaseMenus(bool bEnabled)
{
    mnuObjectCaseCreate->setEnabled(bEnabled);
    mnuObjectCaseRemove->setEnabled(bEnabled);
    mnuObjectCaseCopy->setEnabled(bEnabled);
}

void frmMain::lstItems_Click()
{
    if (auto failure = Platform::Try([&] {
            if (const QTreeWidgetItem *row = CurrentRow(lstItems)) {
                bool ok = false;
                const qint32 oid = ItemRowTag(row).toInt(&ok);
                if (!ok)
                    Platform::Raise(13, QStringLiteral("Type mismatch"), QStringLiteral("frmMain"));
                DbObjectRef record;
                if (!FindObject(QString::number(oid), m_objItems.get(), record))
                    Platform::Raise(Platform::kProgramError,
                                    QStringLiteral("Failed to find object ") + QString::number(oid),
                                    QStringLiteral("frmMain"));
                // Switching items refills from the held cases: no database call.
                if (oid != m_nCurrentOID) {
                    FillCaseList(record, true);
                    m_nCurrentOID = oid;
                }
                stbCases->SetPanelText(1, kObjectCasesFor + row->text(0));
                SetStatusMessage(QStringLiteral("Equipment item ") + row->text(0)
                                 + QStringLiteral(" selected"));
            }
            SetStatusMessage(kReady);
            UpdateSelectionState();
        })) {
        TrapEnding(*failure);
    }
}

void frmMain::lvwCases_Click()
{
    // An event handler: a failure is shown and logged rather than left to escape.
    if (auto failure = Platform::Try([&] {
            const QTreeWidgetItem *row = lvwCases->currentItem();
            if (lvwCases->topLevelItemCount() > 0 && IsRowSelected(lvwCases, row))
                setRemoveCaption(row);
            UpdateSelectionState();
        })) {
        ReportFailure(*failure);
        Platform::Try([&] { SetStatusMessage(kReady); });
    }
}
