// The Options menu of the main window: Log Enabled, Log File... and View Log.
#include "statuslogfrontend.h"

#include "clogfile.h"

#include <QAction>

void StatusLogFrontEnd::mnuOptionsLogStatus_Click()
{
    m_controls.mnuOptionsLogStatus->setChecked(!m_controls.mnuOptionsLogStatus->isChecked());
    m_objLogFile->SetLogMode(m_controls.mnuOptionsLogStatus->isChecked());
}

void StatusLogFrontEnd::mnuOptionsLogFile_Click() {}

void StatusLogFrontEnd::mnuOptionsLogView_Click() {}
