// Import From: results from the running design program or from a file, written into
// the workspace and shown in the transfer report.
#include "transfercommands.h"

#include "cdesignprograms.h"
#include "completionnotice.h"
#include "designprogrammenus.h"
#include "importexport.h"
#include "itransferhost.h"
#include "transferfiledialog.h"
#include "transferfiles.h"
#include "transferreportsink.h"
#include "platform/error.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "services/utils.h"
#include "workspace/components.h"
#include "workspace/dbconnection.h"
#include "workspace/interface.h"

#include <optional>

namespace {

const QString kReportDirectory = QStringLiteral("ReportDirectory");

// The selected item and case rows as numbers; the case list must have a current row.
std::pair<qint32, qint32> SelectedIds(ITransferHost &host, const TransferRow &itemRow)
{
    // Both ids come from row tags, not from row positions.
    const qint32 objectId = TransferFiles::TagNumber(itemRow.Tag);
    const std::optional<TransferRow> caseRow = host.CurrentCaseRow();
    if (!caseRow)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"));
    return {objectId, TransferFiles::TagNumber(caseRow->Tag)};
}

// The log line of a results write that failed: what the report's failure entry says.
QString FailedWriteLine(const Platform::Error &failure)
{
    QString line = QStringLiteral("Failed to transfer object results");
    if (!failure.Description().isEmpty())
        line += QStringLiteral("\r\n") + failure.Description();
    return line;
}

} // namespace

// Imports from the server that is already held, using the program key stored as the menu entry's
// tag. The selection is checked before the trap, and every path ends in endCommand.
void TransferCommands::ImportFromDesignProgram(const QString &strProgramKey)
{
    const std::optional<TransferRow> itemRow = SelectedItemWithCases();
    if (!itemRow) {
        endCommand();
        return;
    }

    if (auto failure = Platform::Try([&] {
            // Nothing is loaded here. The results belong to the running program, and a newly made
            // server would not hold them.
            if (!m_importExport.m_objHXDesign)
                Platform::Raise(
                    Platform::kProgramError,
                    QStringLiteral("The selected Design Program is no longer running."));
            m_host.SetMousePointer(Platform::vbHourglass);
            const auto [objectId, caseId] = SelectedIds(m_host, *itemRow);
            const CDesignProgramRef program = m_menus.m_objDesignPrograms.Item(strProgramKey);
            ImportCase(objectId, caseId, *program, QString());
        })) {
        m_host.ReportFailure(*failure);
    }
    endCommand();
}

void TransferCommands::ImportFromFile()
{
    const auto started = StartFileTransfer(true);
    if (!started)
        return;
    const auto &[itemRow, choice] = *started;

    if (auto failure = Platform::Try([&] {
            m_host.SetMousePointer(Platform::vbHourglass);
            TransferFiles::RequireRegularFile(choice.FileName);
            if (!LoadServer(choice.ProgramName))
                return;
            const auto [objectId, caseId] = SelectedIds(m_host, itemRow);
            const CDesignProgramRef program =
                m_menus.m_objDesignPrograms.Item(choice.ProgramName);
            ImportCase(objectId, caseId, *program, choice.FileName);
        })) {
        m_host.ReportFailure(*failure);
    }
    endCommand();
}

void TransferCommands::ImportCase(qint32 nObjectId, qint32 nCaseId, const CDesignProgram &program,
                                  const QString &strFileName)
{
    m_host.WriteToLog(QString(), 0);
    m_host.SetStatusMessage(QStringLiteral("Importing from ") + program.ProgramName
                            + QStringLiteral(" file..."));

    DbConnection::Module &connection = m_host.Connection();
    const DesignServer &server = m_importExport.m_objHXDesign;
    if (!server)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("ImportCase"));
    const auto requireWorkspace = [&connection] {
        if (!connection.m_objDataTransfer || !connection.m_objWorkspace)
            Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                            QStringLiteral("ImportCase"));
    };

    if (server->ServerKind() == 1) {
        requireWorkspace();
        const QVariant view = Interface::GetTransferData(
            *connection.m_objDataTransfer, *connection.m_objWorkspace, nObjectId,
            program.ProgramName, QStringLiteral("Results"), QString(), nCaseId);
        server->SetResultsView(view);
        ImportExport::SetProgramName(server.Interface, program.ProgramName);
    }

    const QVariant results = server->ImportResults(strFileName, m_host.Logger());

    frmReport &report = m_host.Report();
    report.ClearXMLErrorText();
    report.SetFormTitleLabel(QStringLiteral("Thermal design results transferred"));

    // Without a workspace the write cannot happen: that too ends as the report's
    // failure entry, as any failed write does.
    std::optional<Platform::Error> writeFailure;
    {
        FrmReportSink sink(report);
        if (connection.m_objDataTransfer && connection.m_objWorkspace) {
            writeFailure = Interface::PutTransferResults(
                *connection.m_objDataTransfer, *connection.m_objWorkspace, nObjectId,
                program.ProgramName, QStringLiteral("Results"), QString(), nCaseId, results,
                sink);
        } else {
            writeFailure = Platform::Try([] {
                Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                                QStringLiteral("ImportCase"));
            });
            Platform::Try([&] {
                sink.FormatXMLError(QString(), writeFailure, QStringLiteral("WriteView"),
                                    QString::number(nObjectId), program.ProgramName,
                                    QStringLiteral("Failed to transfer object results"));
            });
        }
    }
    // The report shows the failure; the log keeps it as an error line, which the
    // completion notice then counts.
    if (writeFailure)
        m_host.WriteToLog(FailedWriteLine(*writeFailure), 2);

    const std::unique_ptr<SettingsKey> options =
        Utils::GetEquipmentDesignKey(m_context)->OpenSubKey(QStringLiteral("Options"));
    report.SetReportDirectory(options->GetStringValue(kReportDirectory));

    if (report.LoadXMLErrors(false))
        report.Show(true);

    options->SetStringValue(kReportDirectory, QVariant(), report.ReportDirectory());

    ReportOperationStatus(m_context, m_host);
}
