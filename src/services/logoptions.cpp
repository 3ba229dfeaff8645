// The Options menu of the main window: Log Enabled, Log File... and View Log.
#include "statuslogfrontend.h"

#include "appcontext.h"
#include "clogfile.h"
#include "frmtextfile.h"
#include "platform/commondialog.h"
#include "platform/trap.h"

#include <QAction>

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
    Platform::Try([&] {
        dialog.ShowOpen();
        if (dialog.FileName.isEmpty())
            return;
        m_objLogger->CloseLogFile();
        m_objLogFile->SetLogFile(dialog.FileName);
        m_bLogFileNameKnown = true;
        m_objLogger->OpenLogFile();
    });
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
