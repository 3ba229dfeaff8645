#pragma once

#include "cdesignprograms.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;
class ITransferCommands;
class ITransferHost;
struct AppContext;
namespace ImportExport {
class Module;
}

// The Export To and Import From menus of the main window: built from the registered
// design programs, enabled by the selected item's class, and the arming of the one
// Import From entry that belongs to the last export (m_nImportIndex).
//
// An entry's Tag is its QAction::data() as text: the ProgramName, or for an Export To
// entry of a program with modes the ProgramName, "|" and the mode name. Element 0
// ("File...") has an empty Tag.
class DesignProgramMenus {
public:
    // The two sub menus hold the arrays; element 0 of each is made here.
    DesignProgramMenus(AppContext &context, ITransferHost &host,
                       ImportExport::Module &importExport, QMenu *mnuFileExport,
                       QMenu *mnuFileImport);

    // Start-up, once: reads the registered programs and makes one entry per program (and
    // mode). Raises when no program is registered or the registration cannot be read.
    void BuildDesignProgramMenus();
    enum class MenuArray { Export, Import };
    void AddDesignProgramMenuItem(const QString &caption, MenuArray array, int index,
                                  const QString &tag);
    // The element at index, made (and wired to the array's Click handler) when it does
    // not exist yet.
    QAction *LoadMenuElement(MenuArray array, int index);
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

    // The registered programs, filled once at start-up.
    CDesignPrograms m_objDesignPrograms;
    // The menu arrays, indexed from 0.
    QList<QAction *> mnuFileExportList;
    QList<QAction *> mnuFileImportList;
    // Index of the Import From entry armed by the last export; -1 or 0: none.
    int m_nImportIndex = 0;
    QString m_strLastClass;

private:
    bool RetrieveDesignPrograms();
    void endCommand();
    template <class F>
    void runHandler(F &&handler);

    AppContext &m_context;
    ITransferHost &m_host;
    ImportExport::Module &m_importExport;
    QMenu *m_exportMenu;
    QMenu *m_importMenu;
    ITransferCommands *m_commands = nullptr;
};
