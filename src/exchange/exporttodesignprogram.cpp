// Export To, a program entry: the selected case to the running design program; and the
// export step that both export roads share.
#include "transfercommands.h"

#include "cdesignprograms.h"
#include "completionnotice.h"
#include "designprogrammenus.h"
#include "importexport.h"
#include "itransferhost.h"
#include "knowndesignprograms.h"
#include "platform/error.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"
#include "transferfiles.h"
#include "services/utils.h"
#include "workspace/dbconnection.h"
#include "workspace/interface.h"

#include <QAction>

#include <optional>

using TransferFiles::TagNumber;
using Utils::TrimSpaces;

// Matches whole words with case, after trimming: " Rating " gives Rating, while "rating" falls
// through to Design.
qint32 TransferCommands::ExportModeOf(const QString &strModePart)
{
    const QString mode = TrimSpaces(strModePart);
    if (mode == QLatin1String("Rating"))
        return qint32(ExportMode::Rating);
    if (mode == QLatin1String("Simulation"))
        return qint32(ExportMode::Simulation);
    if (mode == QLatin1String("Thermosyphon"))
        return qint32(ExportMode::Thermosyphon);
    // "Design", and any other text, the empty one included.
    return qint32(ExportMode::Design);
}

// Looks for the import entry in two passes, first through the programs' prompts and then through
// the entries' tags, ignoring case in the key. The tag pass starts at 1, because element 0 has an
// empty tag and would match an empty key. Returns -1 when neither pass finds an entry.
int TransferCommands::FindImportEntry(const QString &strKey) const
{
    const QList<QAction *> &imports = m_menus.mnuFileImportList;
    const QString key = strKey.toLower();

    // By prompt: a program whose prompt is the key, or the paired prompt of a known key.
    if (!key.isEmpty()) {
        const KnownDesignProgram *known = KnownDesignPrograms::ByKey(key);
        for (const CDesignProgramRef &program : m_menus.m_objDesignPrograms) {
            const QString prompt = program->InputPrompt.toLower();
            if (prompt != key && !(known && prompt == known->InputPrompt))
                continue;
            // Entry texts were set from InputPrompt, so this comparison can be exact. A program
            // that matched but has no entry does not end the search; the next program is tried.
            for (qsizetype i = 0; i < imports.size(); ++i)
                if (imports.at(i)->text() == program->InputPrompt)
                    return int(i);
        }
    }

    // By tag.
    for (qsizetype i = 1; i < imports.size(); ++i)
        if (DesignProgramMenus::Tag(imports.at(i)).toLower() == key)
            return int(i);
    return -1;
}

// Exports the selected case through the entry at nIndex. All work after the selection check runs
// inside one trap, so endCommand is reached after success, failure and early return alike.
void TransferCommands::ExportToDesignProgram(int nIndex)
{
    const std::optional<TransferRow> itemRow = SelectedItemWithCases();
    if (!itemRow) {
        endCommand();
        return;
    }

    if (auto failure = Platform::Try([&] {
            m_host.SetMousePointer(Platform::vbHourglass);

            if (nIndex < 0 || nIndex >= m_menus.mnuFileExportList.size())
                Platform::Raise(Platform::kErrSubscriptOutOfRange,
                                QStringLiteral("Subscript out of range"));
            // The tag "ABC|Rating" gives the key "ABC" and the mode part "Rating", and the tag
            // "ABC" only the key. Even an empty tag splits into one part, so at(0) is valid.
            const QStringList parts =
                DesignProgramMenus::Tag(m_menus.mnuFileExportList.at(nIndex))
                    .split(QLatin1Char('|'));
            const QString key = parts.at(0);

            // Armed before loading: it stays armed when the load or the export fails.
            const int importIndex = FindImportEntry(key);
            // A result of -1 leaves the index alone, so a program without an import entry arms
            // nothing new.
            if (importIndex >= 0)
                m_menus.m_nImportIndex = importIndex;

            // This return leaves only the lambda; the pointer and the status text are still reset
            // below.
            if (!LoadServer(key))
                return;

            qint32 mode = qint32(ExportMode::Design);
            if (parts.size() < 2)
                m_host.WriteToLog(QStringLiteral("No modes defined in registry for ") + key
                                      + QStringLiteral(", defaulting to mode Design"),
                                  1);
            else
                mode = ExportModeOf(parts.at(1));

            const qint32 objectId = TagNumber(itemRow->Tag);
            const std::optional<TransferRow> caseRow = m_host.CurrentCaseRow();
            if (!caseRow)
                Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"));
            const qint32 caseId = TagNumber(caseRow->Tag);

            const CDesignProgramRef program = m_menus.m_objDesignPrograms.Item(key);
            // The empty file name is what sets this export apart from one to a file, which passes
            // the chosen path to the same method.
            ExportCase(objectId, caseId, mode, *program, QString());
        })) {
        m_host.ReportFailure(*failure);
    }
    endCommand();
}

void TransferCommands::ExportCase(qint32 nObjectId, qint32 nCaseId, qint32 nMode,
                                  const CDesignProgram &program, const QString &strFileName)
{
    SendCase(nObjectId, nCaseId, nMode, program, strFileName);
    ReportOperationStatus(m_context, m_host);
}

void TransferCommands::SendCase(qint32 nObjectId, qint32 nCaseId, qint32 nMode,
                                const CDesignProgram &program, const QString &strFileName)
{
    m_host.WriteToLog(QString(), 0);
    m_host.SetStatusMessage(QStringLiteral("Exporting to ") + program.ProgramName);

    DbConnection::Module &connection = m_host.Connection();
    if (!connection.m_objDataTransfer || !connection.m_objWorkspace)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("ExportCase"));
    const QVariant data = Interface::GetTransferData(
        *connection.m_objDataTransfer, *connection.m_objWorkspace, nObjectId,
        program.ProgramName, QStringLiteral("Input"), QString(), nCaseId);

    const DesignServer &server = m_importExport.m_objHXDesign;
    if (!server)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("ExportCase"));
    if (server->ServerKind() == 1)
        ImportExport::SetProgramName(server.Interface, program.ProgramName);

    // What the server writes back into the mode is not used.
    qint32 mode = nMode;
    server->ExportData(strFileName, mode, m_host.Logger(), data);
}
