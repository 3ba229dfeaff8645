/*
 * Builds the file dialog's filters from the registered programs, shows the dialog and turns the
 * answer into a file, a mode and a program. The filter text and the Values list grow in step,
 * which is what lets the dialog's filter number find its program again. For a file ending in "RVQ"
 * the item's class picks the program instead, through the table of known programs. The dialog and
 * the evaluation of its answer run in one trap, so a cancel and a failure both end in the empty
 * choice.
 */
#include "transferfiledialog.h"

#include "cdesignprograms.h"
#include "knowndesignprograms.h"

#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/trap.h"
#include "services/utils.h"
#include "workspace/dbobject.h"

#include <QSet>

namespace {

const QLatin1Char kBar('|');

// The settings hold one description and one pattern per prompt. Anything else would
// shift every later filter in the dialog's list away from its number.
bool isOnePair(const QString &prompt)
{
    // "Text|*.txt" gives two parts and passes; "A|*.a|B|*.b" gives four and is refused, as is "
    // |*.txt", whose description is blank.
    const QStringList parts = prompt.split(kBar);
    return parts.size() == 2 && !parts.at(0).trimmed().isEmpty()
        && !parts.at(1).trimmed().isEmpty();
}

// The registered program for an item class, by the known programs' pairs of class and
// key; nullptr when the class has none.
const CDesignProgram *programForClass(const CDesignPrograms &programs, const QString &cls)
{
    // Trimmed and lower-cased first, because ByClass compares exactly with lower-case texts. The
    // pointer returned below belongs to the collection and is good only while the collection keeps
    // that record.
    const QString c = Utils::TrimSpaces(cls).toLower();
    const KnownDesignProgram *known = KnownDesignPrograms::ByClass(c);
    if (!known)
        return nullptr;
    for (const CDesignProgramRef &program : programs)
        if (Utils::TrimSpaces(program->ProgramName).toLower() == known->ProgramKey)
            return program.get();
    return nullptr;
}

} // namespace

std::optional<TransferFileFilters> BuildTransferFileFilters(bool bImport,
                                                           const CDesignPrograms &programs)
{
    TransferFileFilters filters;
    // Adds to both lists at once, so that filter number n in the dialog is always Values[n - 1].
    auto append = [&filters](const QString &text, const QString &mode, const QString &program) {
        filters.Filter = filters.Filter.isEmpty() ? text : filters.Filter + kBar + text;
        filters.Values.append({text, mode, program});
    };

    QSet<QString> prompts;
    for (const CDesignProgramRef &program : programs) {
        const QString prompt = bImport ? program->ResultsPrompt : program->SaveAsPrompt;
        if (prompts.contains(prompt))
            continue;
        // Remembered before its form is checked, so a malformed prompt shared by several programs
        // is examined once.
        prompts.insert(prompt);
        if (!isOnePair(prompt))
            continue;
        // An import makes one filter per prompt even for a program with modes; the program's name
        // then stands in for the mode.
        if (bImport || program->Modes.isEmpty()) {
            append(prompt, program->ProgramName, program->ProgramName);
            continue;
        }
        const qsizetype p = prompt.indexOf(QLatin1Char('('));
        if (p < 0)
            return std::nullopt;
        // The mode goes in front of the bracket. With the prompt "Data (*.x)|*.x" and the modes
        // "Rating|Design", p is 5 and the filters become "Data Rating (*.x)|*.x" and "Data Design
        // (*.x)|*.x".
        for (const QString &mode : program->Modes.split(kBar))
            append(prompt.left(p) + mode + QLatin1Char(' ') + prompt.mid(p), mode,
                   program->ProgramName);
    }
    return filters;
}

TransferFileChoice SelectTransferFile(bool bImport, const CDesignPrograms &programs,
                                      Platform::CommonDialog &dlg, Platform::IMessageBox &box,
                                      const QString &strItemText, const QString &strCaseText,
                                      const DbObject *pItemRecord, QWidget *owner)
{
    using namespace Platform;
    if (programs.Count() == 0)
        return {};

    // The dialog object is shared with other commands, so the fields used here are set anew each
    // time. These flags serve the import; an export replaces them just before the dialog is shown.
    dlg.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlg.Filter.clear();
    const std::optional<TransferFileFilters> filters = BuildTransferFileFilters(bImport, programs);
    // With no filter at all there is nothing the answer could be matched with.
    if (!filters || filters->Values.isEmpty())
        return {};
    dlg.Filter = filters->Filter;
    dlg.FilterIndex = 1;
    dlg.FileName.clear();
    dlg.DialogTitle = (bImport ? QStringLiteral("Import from ") : QStringLiteral("Export to "))
        + QStringLiteral("file - Item ") + strItemText + QStringLiteral(" Case - ") + strCaseText;
    // Makes a cancel arrive as an error, which the trap below catches, so no separate test for it
    // is needed.
    dlg.CancelError = true;

    TransferFileChoice choice;
    const auto failure = Try([&] {
        if (bImport) {
            dlg.ShowOpen();
        } else {
            dlg.Flags = cdlOFNOverwritePrompt;
            dlg.ShowSave();
        }
        // The filter selected when the dialog closed decides, not the extension typed.
        const qsizetype number = dlg.FilterIndex;
        // The dialog counts from 1 and the list from 0: with three filters, 1 to 3 are accepted,
        // while 0 and 4 raise.
        if (number < 1 || number > filters->Values.size())
            Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        const TransferFileFilter &value = filters->Values.at(number - 1);
        choice.Mode = value.Mode;
        choice.FileName = dlg.FileName;

        // Looks at the last three characters in any case and not at a dot, so "a.rvq" matches and
        // so does "arvq".
        if (choice.FileName.right(3).toUpper() != QLatin1String("RVQ")) {
            choice.ProgramName = value.ProgramName;
            return;
        }
        // A design file can belong to several programs: the item's class decides.
        if (!pItemRecord)
            return;
        const CDesignProgram *program = programForClass(programs, pItemRecord->Class());
        if (!program) {
            MsgBox(box, owner,
                   QStringLiteral("Failed to find registered design program for ")
                       + pItemRecord->Class(),
                   vbOKOnly);
            // FileName and Mode are already filled at this point. Raising makes the trap fail, so
            // the caller gets the empty choice and not a file without a program.
            Raise(kProgramError, QStringLiteral("No registered design program for the class"));
        }
        choice.ProgramName = program->ProgramName;
    });
    if (failure)
        return {};
    return choice;
}
