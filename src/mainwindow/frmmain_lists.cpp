// The workspace commands and the item and case lists of the main window.
#include "frmmain.h"

#include <QTreeWidget>

#include "platform/panelstatusbar.h"

void frmMain::mnuFileWgOpen_Click() {}

void frmMain::mnuFileWgClose_Click() {}

void frmMain::mnuFileWgRefresh_Click() {}

void frmMain::mnuFileExit_Click() { close(); }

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
    stbCases->SetPanelText(1, QStringLiteral("Object Cases"));
}

void frmMain::LoadWorkspaceObjects() {}

void frmMain::FillObjectList() {}

void frmMain::AddObjectListItem(const DbObjectRef &, bool) {}

void frmMain::FillCaseList(const DbObjectRef &, bool) {}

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

void frmMain::UpdateSelectionState() {}

void frmMain::EnableCaseMenus(bool bEnabled)
{
    mnuObjectCaseCreate->setEnabled(bEnabled);
    mnuObjectCaseRemove->setEnabled(bEnabled);
    mnuObjectCaseCopy->setEnabled(bEnabled);
}

void frmMain::lstItems_Click() {}

void frmMain::lvwCases_Click() {}
