#pragma once

#include "mainwindow/frmmain.h"

#include <QString>

class QAction;
class ITransferCommands;

// The Export To and Import From menus of the main window: built from the registered
// design programs, enabled by the selected item's class, and the arming of the one
// Import From entry that belongs to the last export (frmMain::m_nImportIndex).
//
// An entry's Tag is its QAction::data() as text: the ProgramName, or for an Export To
// entry of a program with modes the ProgramName, "|" and the mode name. Element 0
// ("File...") has an empty Tag.
class DesignProgramMenus {
public:
    explicit DesignProgramMenus(frmMain &form);

    // Start-up, once: reads the registered programs and makes one entry per program (and
    // mode). Raises when no program is registered or the registration cannot be read.
    void BuildDesignProgramMenus();
    void AddDesignProgramMenuItem(const QString &caption, frmMain::MenuArray array, int index,
                                  const QString &tag);
    // After every change of the lists or the selection; enabled: the case list has rows.
    // No trap: a failure passes to the caller.
    void UpdateDesignProgramMenus(bool enabled);

    // Event handlers; none lets a failure escape.
    void mnuFile_Click();
    void mnuFileExportList_Click(int index);
    void mnuFileImportList_Click(int index);

    // The commands the two arrays start; without them a click only ends cleanly.
    void SetTransferCommands(ITransferCommands *commands) { m_commands = commands; }

    static QString Tag(const QAction *entry);

private:
    bool RetrieveDesignPrograms();
    void endCommand();
    template <class F>
    void runHandler(F &&handler);

    frmMain &m_form;
    ITransferCommands *m_commands = nullptr;
};
