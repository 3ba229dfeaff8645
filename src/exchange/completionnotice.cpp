#include "completionnotice.h"

#include "itransferhost.h"
#include "platform/error.h"
#include "platform/messagebox.h"
#include "workspace/appcontext.h"
#include "services/clogfile.h"
#include "services/frmtextfile.h"

void ReportOperationStatus(AppContext &context, ITransferHost &host)
{
    if (!host.LogEnabled())
        return;

    // The shared pointer keeps the log file object alive while the question box and the viewer are
    // open.
    const std::shared_ptr<CLogFile> logFile = host.LogFile();
    ICMCThermalDesignLogging *logger = host.Logger();
    if (!logFile || !logger)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("ReportOperationStatus"));

    // The counts run from the last opening of the log, not from this operation's start.
    const QString text = logFile->Errors()
        ? QStringLiteral("Operation completed with errors and/or warnings.")
        : QStringLiteral("Operation completed with no errors or warnings.");
    host.SetStatusMessage(text);
    host.WriteToLog(text, 0);

    const int answer = Platform::MsgBox(context.MessageBox, host.hWnd(),
                                        text + QStringLiteral("\r\nSee log file for details?"),
                                        Platform::vbYesNo | Platform::vbQuestion,
                                        QStringLiteral("View Log File"));
    // Only vbNo leaves here. The log then stays open and its counts run on into the next
    // operation.
    if (answer == Platform::vbNo)
        return;

    // The viewer shows the file closed; reopening starts the counts afresh.
    logger->CloseLogFile();
    ShowTextFile(context, host.hWnd(), logFile->LogFile());
    logger->OpenLogFile();
}
