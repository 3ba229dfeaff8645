/*
 * Keeps a snapshot of one object's cases and the names last chosen from it. LoadCases() takes the
 * snapshot through a short-lived CaseStore; the index lookups and ShowDialog() then work on that
 * copy until the next load.
 */
#include "morvitcasebrowser.h"

#include "casepickerdialog.h"
#include "dialogrunner.h"
#include "morviterror.h"
#include "morvitsession.h"

namespace Morvit {

MorvitCaseBrowser::MorvitCaseBrowser(DialogRunner &dialogs) : m_dialogs(dialogs)
{ }

void MorvitCaseBrowser::LoadCases(WorkspaceSession &workspace)
{
    // Should Cases() raise for an unknown object, the earlier list and choice both remain.
    m_cases = CaseStore(MorvitSession::OpenDatabase(workspace)).Cases(m_objectId, !m_showAll);
    m_selected.clear();
}

const CaseRecord &MorvitCaseBrowser::at(qint32 index) const
{
    // With three cases loaded, 1 to 3 map to positions 0 to 2, while 0 and 4 fail.
    if (index < 1 || index > m_cases.size())
        Fail(kErrIndexOutOfRange,
             QStringLiteral("There is no case %1; %2 cases are loaded.")
                 .arg(QString::number(index), QString::number(m_cases.size())));
    return m_cases.at(index - 1);
}

qint32 MorvitCaseBrowser::CaseId(qint32 index)
{
    return at(index).Id;
}

QString MorvitCaseBrowser::CaseName(qint32 index)
{
    return at(index).Name;
}

bool MorvitCaseBrowser::ShowDialog(WorkspaceSession &workspace, QWidget *owner)
{
    MorvitSession::OpenDatabase(workspace);
    // Cleared before the dialog runs, so after a cancel no earlier choice can be read.
    m_selected.clear();
    CasePickerDialog picker(owner, m_title, m_cases, m_multiSelect);
    if (m_dialogs.Exec(picker) != QDialog::Accepted)
        return false;
    m_selected = picker.SelectedNames();
    if (!m_multiSelect && m_selected.size() > 1)
        m_selected = m_selected.mid(0, 1);
    return !m_selected.isEmpty();
}

QString MorvitCaseBrowser::SelectedCaseName(qint32 index)
{
    if (index < 1 || index > m_selected.size())
        Fail(kErrIndexOutOfRange,
             QStringLiteral("There is no chosen case %1; %2 cases were chosen.")
                 .arg(QString::number(index), QString::number(m_selected.size())));
    return m_selected.at(index - 1);
}

} // namespace Morvit
