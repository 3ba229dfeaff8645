// Export To, File...: to an export file chosen in the transfer file dialog.
#include "transfercommands.h"

#include "cdesignprograms.h"
#include "completionnotice.h"
#include "designprogrammenus.h"
#include "importexport.h"
#include "itransferhost.h"
#include "transferfiledialog.h"
#include "transferfiles.h"
#include "services/utils.h"
#include "platform/error.h"
#include "platform/messagebox.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"
#include "workspace/appcontext.h"

#include <QAction>

#include <optional>

namespace {

const QString kNoTemplate = QStringLiteral(
    "Path to blank RVQ file for initializing new export file must be defined with "
    "TemplateName in EqiupmentDesign\\DesignPrograms.");

} // namespace

void TransferCommands::ExportToFile()
{
    const auto started = StartFileTransfer(false);
    if (!started)
        return;
    const auto &[itemRow, choice] = *started;

    if (auto failure = Platform::Try([&] {
            m_host.SetMousePointer(Platform::vbHourglass);
            TransferFiles::RequireRegularFile(choice.FileName);
            DesignServer *loaded = LoadServer(choice.ProgramName);
            if (!loaded)
                return;
            DesignServer &server = *loaded;

            const qint32 mode = TransferFiles::ExportFileModeOf(choice.Mode);
            const qint32 objectId = TransferFiles::TagNumber(itemRow.Tag);
            const std::optional<TransferRow> caseRow = m_host.CurrentCaseRow();
            if (!caseRow)
                Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"));
            const qint32 caseId = TransferFiles::TagNumber(caseRow->Tag);

            // A file the user had stays as it was unless the export into it succeeds.
            bool exportIt = true;
            TransferFiles::KeepContentUnlessDone(choice.FileName, [&](bool bHadContent) {
                if (server->RequiresTemplateFile() != 0) {
                    // A design file with content is the server's to update; a missing or
                    // empty one starts as a copy of the program's blank file.
                    if (!bHadContent) {
                        const QString strTemplate = Utils::TrimSpaces(
                            m_menus.m_objDesignPrograms.Item(choice.ProgramName)->Template);
                        if (!strTemplate.isEmpty()
                            && strTemplate.toLower().contains(QLatin1String(".rvq"))) {
                            TransferFiles::CopyFile(strTemplate, choice.FileName);
                        } else {
                            Platform::MsgBox(m_context.MessageBox, m_host.hWnd(), kNoTemplate,
                                             Platform::vbExclamation | Platform::vbOKOnly);
                            exportIt = false;
                        }
                    }
                    const QList<QAction *> &imports = m_menus.mnuFileImportList;
                    const QString key = choice.ProgramName.toLower();
                    for (qsizetype i = 1; i < imports.size(); ++i)
                        if (DesignProgramMenus::Tag(imports.at(i)).toLower() == key) {
                            m_menus.m_nImportIndex = int(i);
                            break;
                        }
                } else {
                    TransferFiles::CreateEmptyFile(choice.FileName);
                }

                if (exportIt)
                    SendCase(objectId, caseId, mode,
                             *m_menus.m_objDesignPrograms.Item(choice.ProgramName),
                             choice.FileName);
            });
            if (exportIt)
                ReportOperationStatus(m_context, m_host);
        })) {
        m_host.ReportFailure(*failure);
    }
    endCommand();
}
