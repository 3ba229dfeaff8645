/*
 * Builds the two menus from the registered design programs and decides which entries can be
 * clicked. The constructor makes element 0 of each list, BuildDesignProgramMenus appends the
 * program entries, and UpdateDesignProgramMenus has to follow, because new entries start disabled.
 * A click goes to the ITransferCommands object with the entry's index or Tag. Selection changes
 * and clicks share m_nImportIndex: the export command sets it, and a click on an entry or a
 * selection of another class clears it.
 */
#include "designprogrammenus.h"

#include "importexport.h"
#include "itransfercommands.h"
#include "itransferhost.h"
#include "knowndesignprograms.h"
#include "retrievedesignprograms.h"
#include "platform/error.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kNoProgramsRegistered =
    QStringLiteral("Failed to retrieve registered design programs for Plantwise");

// Whether an item of the known class may be exported through the entry with this Tag
// (lower-cased, not trimmed).
bool classTakesEntry(const KnownDesignProgram &known, const QString &tag)
{
    // A prefix test, so a mode after the key does no harm: the key "abc" takes both "abc" and
    // "abc|rating".
    if (tag.startsWith(known.ProgramKey, Qt::CaseSensitive))
        return true;
    // The fallback covers programs outside the known table. A tag that begins with the key of a
    // different known program is refused even when TakesOtherPrograms is set.
    return known.TakesOtherPrograms && !KnownDesignPrograms::BeginsWithKnownKey(tag);
}

} // namespace

DesignProgramMenus::DesignProgramMenus(AppContext &context, ITransferHost &host,
                                       ImportExport::Module &importExport, QMenu *mnuFileExport,
                                       QMenu *mnuFileImport)
    : m_context(context), m_host(host), m_importExport(importExport),
      m_exportMenu(mnuFileExport), m_importMenu(mnuFileImport)
{
    // Element 0 must exist in both lists from the start: UpdateDesignProgramMenus reads it with
    // at(0) and does not check the size.
    LoadMenuElement(MenuArray::Export, 0)->setText(QStringLiteral("File..."));
    LoadMenuElement(MenuArray::Import, 0)->setText(QStringLiteral("File..."));
}

QString DesignProgramMenus::Tag(const QAction *entry) { return entry->data().toString(); }

bool DesignProgramMenus::RetrieveDesignPrograms()
{
    return ::RetrieveDesignPrograms(m_context, m_objDesignPrograms);
}

void DesignProgramMenus::BuildDesignProgramMenus()
{
    m_strLastClass.clear();
    if (!RetrieveDesignPrograms()) {
        // Logged here, shown (and logged again) by the start-up's trap.
        Platform::Try([&] { m_host.WriteToLog(kNoProgramsRegistered, 2); });
        Platform::Raise(Platform::kProgramError, kNoProgramsRegistered);
    }

    int exportCounter = 0;
    int importCounter = 0;
    // Each program runs as its own step, so one that fails loses its entries without stopping
    // those after it.
    Platform::ResumeNext next;
    for (const CDesignProgramRef &program : m_objDesignPrograms) {
        if (program->InputPrompt.isEmpty())
            continue;
        next([&] {
            const QString &prompt = program->InputPrompt;
            const QString &key = program->ProgramName;
            // Empty parts count; an empty Modes has none.
            const QStringList modes = program->Modes.isEmpty()
                ? QStringList()
                : program->Modes.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
            // The two counters drift apart. If the first program has the modes "Rating|Simulation"
            // and the second has none, the first takes export entries 1 and 2 and import entry 1,
            // the second export entry 3 and import entry 2. An export index therefore can't be
            // used to find the import entry.
            if (modes.isEmpty()) {
                ++exportCounter;
                AddDesignProgramMenuItem(prompt, MenuArray::Export, exportCounter, key);
            }
            for (const QString &mode : modes) {
                ++exportCounter;
                AddDesignProgramMenuItem(prompt + QStringLiteral(" - ") + mode,
                                         MenuArray::Export, exportCounter,
                                         key + QLatin1Char('|') + mode);
            }
            ++importCounter;
            AddDesignProgramMenuItem(prompt, MenuArray::Import, importCounter, key);
        });
    }
}

void DesignProgramMenus::AddDesignProgramMenuItem(const QString &caption, MenuArray array,
                                                  int index, const QString &tag)
{
    Platform::ResumeNext next;
    QAction *entry = nullptr;
    next([&] { entry = LoadMenuElement(array, index); });
    if (!entry)
        return;
    entry->setText(caption);
    entry->setVisible(true);
    entry->setEnabled(false);
    entry->setData(tag);
}

QAction *DesignProgramMenus::LoadMenuElement(MenuArray array, int index)
{
    QList<QAction *> &elements = array == MenuArray::Export ? mnuFileExportList : mnuFileImportList;
    QMenu *menu = array == MenuArray::Export ? m_exportMenu : m_importMenu;
    if (index < 0)
        Platform::Raise(Platform::kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // Fills the list up to the index: asking for 3 when only element 0 exists makes 1, 2 and 3.
    // Each handler captures its element number, so entries must only be appended, never moved or
    // removed.
    while (elements.size() <= index) {
        const int element = int(elements.size());
        QAction *a = menu->addAction(QString());
        a->setObjectName((array == MenuArray::Export ? QStringLiteral("mnuFileExportList_%1")
                                                     : QStringLiteral("mnuFileImportList_%1"))
                             .arg(element));
        a->setEnabled(false);
        // With the menu as context object, the connection ends when the menu is destroyed. The
        // handler also uses this object, which must live as long as entries can be triggered.
        if (array == MenuArray::Export)
            QObject::connect(a, &QAction::triggered, menu,
                             [this, element] { mnuFileExportList_Click(element); });
        else
            QObject::connect(a, &QAction::triggered, menu,
                             [this, element] { mnuFileImportList_Click(element); });
        elements << a;
    }
    return elements.at(index);
}

void DesignProgramMenus::UpdateDesignProgramMenus(bool enabled)
{
    const std::optional<TransferRow> row = m_host.CurrentItemRow();
    bool found = false;
    QString cls;
    if (row) {
        DbObjectRef record;
        found = m_host.FindObject(row->Tag.toString(), record);
        if (found)
            cls = record->Class().trimmed().toLower();
    }

    const QList<QAction *> &exports = mnuFileExportList;
    if (row && !cls.isEmpty()) {
        const KnownDesignProgram *known = KnownDesignPrograms::ByClass(cls);
        exports.at(0)->setEnabled(enabled);
        for (qsizetype i = 1; i < exports.size(); ++i) {
            // A class that is not in the known table gives a null pointer here, which disables
            // every program entry and leaves only "File..." available.
            const bool takes = known && classTakesEntry(*known, Tag(exports.at(i)).toLower());
            exports.at(i)->setEnabled(takes && enabled);
        }
    } else {
        for (QAction *entry : exports)
            entry->setEnabled(enabled);
    }

    // The armed entry survives only while items of the exported class stay selected.
    const QList<QAction *> &imports = mnuFileImportList;
    // If entry 2 was armed for class "x", selecting another "x" item leaves the import menu as it
    // is. Selecting a "y" item disables the entry and sets the index to -1, so going back to "x"
    // does not arm it again.
    if (!(row && m_nImportIndex > 0 && cls == m_strLastClass)) {
        imports.at(0)->setEnabled(enabled);
        for (qsizetype i = 1; i < imports.size(); ++i)
            imports.at(i)->setEnabled(false);
        m_nImportIndex = -1;
    }

    // Stored after the comparison above, which needs the class of the previous selection.
    if (row && found)
        m_strLastClass = cls;
}

void DesignProgramMenus::mnuFile_Click()
{
    Platform::Try([&] {
        const int index = m_nImportIndex;
        if (index <= 0 || index >= mnuFileImportList.size())
            return;
        QAction *armed = mnuFileImportList.at(index);
        if (!m_importExport.m_objHXDesign) {
            armed->setEnabled(false);
            return;
        }
        // A server that cannot answer is taken to be ready.
        qint32 status = 0;
        Platform::Try([&] { status = m_importExport.m_objHXDesign->Status(); });
        // A status other than 0 only greys the entry. The index stays set, so a later call can
        // enable the entry again once the server reports 0.
        armed->setEnabled(status == 0);
    });
}

void DesignProgramMenus::mnuFileExportList_Click(int index)
{
    runHandler([&] {
        const QList<QAction *> &imports = mnuFileImportList;
        if (m_nImportIndex > 0 && m_nImportIndex < imports.size())
            imports.at(m_nImportIndex)->setEnabled(false);
        // Cleared before the command starts, because the command may arm a new entry; clearing
        // afterwards would undo that.
        m_nImportIndex = -1;
        if (!m_commands)
            endCommand();
        else if (index == 0)
            m_commands->ExportToFile();
        else
            m_commands->ExportToDesignProgram(index);
    });
}

void DesignProgramMenus::mnuFileImportList_Click(int index)
{
    runHandler([&] {
        // The entry itself is not disabled here. The next UpdateDesignProgramMenus call finds no
        // armed index and does it.
        m_nImportIndex = -1;
        if (!m_commands)
            endCommand();
        else if (index == 0)
            m_commands->ImportFromFile();
        else
            m_commands->ImportFromDesignProgram(Tag(mnuFileImportList.at(index)));
    });
}

void DesignProgramMenus::endCommand()
{
    m_host.SetMousePointer(Platform::vbDefault);
    m_host.SetStatusMessage(QStringLiteral("Ready"));
}

// The commands trap their own failures; should one still get through, it is reported
// the common way instead of reaching the event loop.
template <class F>
void DesignProgramMenus::runHandler(F &&handler)
{
    // The failure is reported first. Pointer and status text are then reset in a separate trap, so
    // a second failure there is dropped.
    if (auto failure = Platform::Try(std::forward<F>(handler))) {
        m_host.ReportFailure(*failure);
        Platform::Try([&] { endCommand(); });
    }
}
