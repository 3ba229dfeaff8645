#include "designprogrammenus.h"

#include "mainwindow/frmmain.h"

DesignProgramMenus::DesignProgramMenus(frmMain &form) : m_form(form) {}

void DesignProgramMenus::BuildDesignProgramMenus() {}

void DesignProgramMenus::UpdateDesignProgramMenus(bool) {}

void DesignProgramMenus::mnuFile_Click() {}

void DesignProgramMenus::mnuFileExportList_Click(int) {}

void DesignProgramMenus::mnuFileImportList_Click(int) {}
