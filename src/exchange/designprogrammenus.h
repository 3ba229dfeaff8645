#pragma once

class frmMain;

// The Export To and Import From menus of the main window: built from the registered
// design programs, enabled by the selected item's class, and the arming of the one
// Import From entry that belongs to the last export.
class DesignProgramMenus {
public:
    explicit DesignProgramMenus(frmMain &form);

    void BuildDesignProgramMenus();
    void UpdateDesignProgramMenus(bool enabled);

    void mnuFile_Click();
    void mnuFileExportList_Click(int index);
    void mnuFileImportList_Click(int index);

private:
    frmMain &m_form;
};
