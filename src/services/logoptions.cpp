// The Options menu of the main window: Log Enabled, Log File... and View Log.
#include "statuslogfrontend.h"

#include "workspace/appcontext.h"
#include "clogfile.h"
#include "frmtextfile.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/trap.h"
#include "utils.h"

#include <QAction>
#include <QDir>

void StatusLogFrontEnd::mnuOptionsLogStatus_Click()
{
    // The handler owns the check mark: it reverses it, and the log follows it.
    QAction *check = m_controls.mnuOptionsLogStatus;
    check->setChecked(!check->isChecked());
    if (m_objLogFile) {
        m_objLogFile->SetLogMode(check->isChecked());
        m_bLogModeKnown = true;
    }
}

void StatusLogFrontEnd::mnuOptionsLogFile_Click()
{
    if (!m_objLogFile || !m_objLogger)
        return;
    Platform::CommonDialog &dialog = *m_controls.dlgImportExport;
    dialog.Flags = Platform::cdlOFNHideReadOnly; // the file need not exist yet
    dialog.Filter.clear();
    dialog.Filter = QStringLiteral("Log File (*.log)|*.log");
    dialog.FilterIndex = 1;
    dialog.DialogTitle = QStringLiteral("Specify the Log File");
    dialog.FileName.clear();
    dialog.FileName = m_objLogFile->LogFile();
    dialog.CancelError = true;

    // A cancel, or anything failing from here on, ends the command without a word.
    bool opened = false;
    Platform::Try([&] {
        dialog.ShowOpen();
        if (dialog.FileName.isEmpty())
            return;
        if (HoldsWorkspaceOrSettings(dialog.FileName)) {
            Platform::MsgBox(m_context.MessageBox, owner(),
                             QStringLiteral("%1 holds a workspace or the settings and cannot be "
                                            "the log file.")
                                 .arg(QDir::toNativeSeparators(dialog.FileName)),
                             Platform::vbExclamation);
            return;
        }
        m_objLogger->CloseLogFile();
        m_objLogFile->SetLogFile(dialog.FileName);
        m_bLogFileNameKnown = true;
        m_objLogger->OpenLogFile();
        opened = true;
    });

    // The log stays closed then; the user must not believe it is kept.
    qint32 enabled = 0, unused = 0;
    m_objLogFile->GetLogData(enabled, unused, unused, unused);
    if (opened && enabled == 1 && !m_objLogFile->IsOpen())
        Utils::ShowError(m_context,
                         Platform::Error(Platform::kErrPathFileAccess,
                                         QStringLiteral("The log file %1 cannot be opened; "
                                                        "nothing is logged until it can be.")
                                             .arg(QDir::toNativeSeparators(m_objLogFile->LogFile())),
                                         QStringLiteral("CLogFile")));
}

void StatusLogFrontEnd::mnuOptionsLogView_Click()
{
    if (!m_objLogFile || !m_objLogger)
        return;
    // Closed while the viewer reads it, so that everything written so far is in the file.
    m_objLogger->CloseLogFile();
    Platform::Try([&] { ShowTextFile(m_context, owner(), m_objLogFile->LogFile()); });
    m_objLogger->OpenLogFile();
}
