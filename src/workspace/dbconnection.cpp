/*
 * Opens and closes the one workspace and passes object and case calls on to the database
 * components. OpenWorkspace makes the three held objects together, and releaseObjects drops them
 * together after a cancel, a failed open or a completed close. The object and case calls need a
 * successful open first: they raise "Object required" when what they use is not held. Progress and
 * the workspace's name go to the main window, which also owns the dialogs.
 */
#include "dbconnection.h"

#include "platform/error.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"
#include "workspace/appcontext.h"
#include "workspace/imainwindow.h"
#include "workspace/interface.h"

namespace DbConnection {

namespace {

// Marked noreturn because callers go straight on to dereference the pointer they have just tested.
[[noreturn]] void RaiseNotSet()
{
    Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                    QStringLiteral("DbConnection"));
}

} // namespace

Module::Module(AppContext &context, IMainWindow &mainWindow)
    : m_context(context), m_mainWindow(mainWindow)
{
}

void Module::OpenCommandLineWorkspace(const QString &strCommandLine)
{
    // An empty text must stop here, since OpenWorkspace would take it as a request for the
    // selection dialog.
    if (strCommandLine.isEmpty())
        return;
    OpenWorkspace(strCommandLine);
}

void Module::OpenWorkspace(const QString &strWorkspace)
{
    bool success = false;
    bool cancelled = false;
    // Failures are held back here so that the status text, pointer and objects are put right
    // before the error goes on to the caller.
    const std::optional<Platform::Error> failure = Platform::Try([&] {
        // Each replaces, and so releases, what was held before.
        m_objWorkspace = m_context.Components.NewWorkspaceSession();
        m_objDataTransfer = m_context.Components.NewObjectDataTransfer();
        m_objCaseManager = m_context.Components.NewCaseManager();

        std::unique_ptr<DatabaseUtility> utility = m_context.Components.NewDatabaseUtility();
        if (!strWorkspace.isEmpty()) {
            utility->ApplyCommandLine(*m_objWorkspace, strWorkspace);
        } else {
            bool ok = false;
            utility->SelectWorkspace(*m_objWorkspace, m_mainWindow.hWnd(), ok);
            if (!ok) {
                cancelled = true;
                // Leaves only the lambda. The hourglass and status text are not set yet, so a
                // cancel has nothing to restore.
                return;
            }
        }

        m_mainWindow.SetMousePointer(Platform::vbHourglass);
        m_mainWindow.SetStatusMessage(QStringLiteral("Opening workspace...Please wait"));
        m_objWorkspace->Open();
        const QString name = m_objWorkspace->WorkspaceName();
        const QString user = m_objWorkspace->UserName();
        m_mainWindow.SetStatusWorkspace(name, user);
        // Set last: a failure in reading the names or updating the status panel also counts as a
        // failed open, and the objects are released.
        success = true;
    });

    if (cancelled && !failure) {
        // The user changed their mind: nothing to report and nothing shown.
        releaseObjects();
        return;
    }

    Platform::ResumeNext ending;
    // Both resets run after a success as well as a failure.
    ending([&] { m_mainWindow.SetStatusMessage(QString()); });
    ending([&] { m_mainWindow.SetMousePointer(Platform::vbDefault); });
    if (!success) {
        releaseObjects();
        if (failure)
            throw *failure;
    }
}

void Module::CloseWorkspace()
{
    if (m_objWorkspace) {
        // A session that is held but not open is released without Close. When Close raises, the
        // release and the clearing of the status panel below are both skipped.
        if (IsWorkspaceOpen())
            m_objWorkspace->Close();
        releaseObjects();
    }
    m_mainWindow.SetStatusWorkspace(QString(), QString());
}

bool Module::IsWorkspaceOpen()
{
    return m_objWorkspace && m_objWorkspace->State() == kWorkspaceStateOpen;
}

DbObjectCollection Module::GetWorkspaceObjects(qint32 nObjectId, const QString &strProgramName)
{
    if (!m_objDataTransfer)
        RaiseNotSet();
    return Interface::GetTransferObjects(*m_objDataTransfer, workspace(), strProgramName,
                                         QStringLiteral("Results"), nObjectId);
}

std::shared_ptr<CaseList> Module::GetObjectCases(qint32 nObjectId)
{
    // Fetched first, so that a missing workspace raises before a browser is created.
    WorkspaceSession &session = workspace();
    std::unique_ptr<CaseBrowser> browser = m_context.Components.NewCaseBrowser();
    browser->SetObjectId(nObjectId);
    browser->SetShowAllCases(true);
    browser->LoadCases(session);

    auto cases = std::make_shared<CaseList>();
    const qint32 count = browser->Count();
    // Each case takes two entries, id then name: cases 5 "Base" and -2 "Trial" give a list of
    // four. DbObject::AddCase relies on this layout when it steps by two.
    if (count > 0)
        cases->reserve(qsizetype(count) * 2);
    // The 64-bit counter can pass the largest 32-bit count, so the loop ends even there.
    for (qint64 i = 1; i <= count; ++i) {
        cases->append(QVariant::fromValue<qint32>(browser->CaseId(qint32(i))));
        cases->append(browser->CaseName(qint32(i)));
    }
    return cases;
}

qint32 Module::CreateCase(qint32 nObjectId, const QString &strCaseName)
{
    WorkspaceSession &session = workspace();
    if (!m_objCaseManager)
        RaiseNotSet();
    return m_objCaseManager->NewCase(session, strCaseName, QVariant::fromValue<qint32>(nObjectId));
}

void Module::RemoveCase(qint32 nObjectId, const QString &strCaseName)
{
    WorkspaceSession &session = workspace();
    if (!m_objCaseManager)
        RaiseNotSet();
    m_objCaseManager->DeleteCase(session, nObjectId, strCaseName);
}

void Module::CopyCase(qint32 nObjectId, const QString &strTargetCaseName)
{
    WorkspaceSession &session = workspace();
    if (!m_objCaseManager)
        RaiseNotSet();
    std::unique_ptr<CaseBrowser> browser = m_context.Components.NewCaseBrowser();
    browser->SetObjectId(nObjectId);
    browser->SetShowAllCases(true);
    // With a single choice, entry 1 below is the whole selection.
    browser->SetMultiSelect(false);
    browser->SetTitle(QStringLiteral("Select Source Case"));
    browser->LoadCases(session);
    if (!browser->ShowDialog(session, m_mainWindow.hWnd()))
        return;
    const QString source = browser->SelectedCaseName(1);
    // The comparison is case-sensitive, so names differing only in case count as different.
    if (source == strTargetCaseName)
        return;
    m_objCaseManager->CopyCaseData(session, nObjectId, QString(), source, strTargetCaseName);
}

void Module::releaseObjects()
{
    // The last made goes first: nothing outlives the workspace it was made for.
    m_objCaseManager.reset();
    m_objDataTransfer.reset();
    m_objWorkspace.reset();
}

WorkspaceSession &Module::workspace() const
{
    // Tests only that a session is held, not that it is open; IsWorkspaceOpen answers that.
    if (!m_objWorkspace)
        RaiseNotSet();
    return *m_objWorkspace;
}

} // namespace DbConnection
