/*
 * Drives the main form's handlers for opening, closing, refreshing and exiting against a scripted
 * workspace, then checks what the user is left with: menus, lists, status panels, messages and
 * log. SetUp fills the fake workspace first, a test then calls Start, and only after that touches
 * the form. Failures are injected by setting an error member such as OpenFailure on the fake and
 * lifted by resetting it, after which the same form is expected to open a workspace normally. The
 * fake's Calls list shows which requests reached it.
 */
#include "listsfixture.h"

#include <QApplication>

namespace {

class WorkspaceCommandsTest : public ListsTest {
protected:
    void SetUp() override
    {
        // The first argument equals the one the tests hand to Start. The numbers come back as the
        // last column of the list, as in "E-101|Shell and Tube|7".
        workspace.Add(QStringLiteral("ruvedoru"), 7, QStringLiteral("E-101"));
        workspace.Add(QStringLiteral("ruvedoru"), 9, QStringLiteral("E-102"));
        // Only object 7 is given a case. The refresh test later swaps this entry to see whether
        // cases are read again.
        workspace.Cases[7] = {{-1, QStringLiteral("Design")}};
    }

    // Joins panel 3 and then panel 2, so one comparison covers both; with nothing open it gives
    // "Server: |UserName: ".
    QString Panels() const
    {
        return form->stbStatusBar->PanelText(3) + QLatin1Char('|') + form->stbStatusBar->PanelText(2);
    }
};

TEST_F(WorkspaceCommandsTest, CancelledOpenLeavesEverythingAsItWas)
{
    Start({QStringLiteral("ruvedoru")});
    workspace.DialogChooses = false;
    // A different text is set beforehand, so finding Ready afterwards shows that the handler put
    // it there.
    Form().SetStatusMessage(QStringLiteral("busy"));
    Form().mnuFileWgOpen_Click();
    // The select call is the dialog itself; a cancelled dialog must not be followed by any other
    // request.
    EXPECT_EQ(workspace.Calls, QStringList{QStringLiteral("select")});
    EXPECT_FALSE(Form().m_dbConnection.m_objWorkspace);
    // 100 is the pattern expected with no workspace open and 011 the one with a workspace open.
    // The case menus go between 000 and 111 in the same way.
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("100"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 0);
    EXPECT_EQ(Panels(), QStringLiteral("Server: |UserName: "));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(Form().MousePointer(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// One way an open can fail: title labels the trace, number and description make up the injected
// error, and shown is the message the user should get.
struct OpenFailure {
    const char *title;
    qint32 number;
    // Kept whole in the message's Details and in the log, even when it is a CMError element and
    // the user sees only its Desc text.
    const char *description;
    const char *shown;
};

// Workspaces the product cannot open: its error is shown and logged, the window stays
// as it was and usable, and nothing is written.
TEST_F(WorkspaceCommandsTest, FailedOpenIsShownAndLoggedAndChangesNothing)
{
    // The first and third rows wrap their text in a CMError element and the second is plain, so
    // both taking out Desc and passing plain text through are covered.
    const OpenFailure rows[] = {
        {"missing-file", -2147217843, "<CMError Desc=\"Workspace file not found: /data/x.pwx\"/>",
         "Workspace file not found: /data/x.pwx"},
        {"not-a-workspace", -2147217842, "File is not a Morvit workspace",
         "File is not a Morvit workspace"},
        {"locked", -2147217841, "<CMError Desc=\"Workspace is locked by another user\"/>",
         "Workspace is locked by another user"},
    };
    for (const OpenFailure &row : rows) {
        SCOPED_TRACE(row.title);
        // Each row gets a new window and an empty call list; calls left from the row before would
        // spoil the checks on ViewCalls and Changed.
        form.reset();
        workspace.Calls.clear();
        workspace.OpenFailure = Platform::Error(row.number, QString::fromUtf8(row.description));
        Start({QStringLiteral("ruvedoru")});
        Form().mnuFileWgOpen_Click();

        // An ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.front().Message, QString::fromUtf8(row.shown));
        EXPECT_EQ(errors.front().Details, QString::fromUtf8(row.description));
        EXPECT_EQ(LogText().count(QStringLiteral("Error:") + QString::fromUtf8(row.description)), 1);
        EXPECT_FALSE(Form().m_dbConnection.m_objWorkspace);
        EXPECT_FALSE(Form().m_dbConnection.m_objDataTransfer);
        EXPECT_EQ(workspace.ViewCalls(), 0);
        EXPECT_FALSE(workspace.Changed());
        EXPECT_EQ(WorkspaceMenus(), QStringLiteral("100"));
        EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
        EXPECT_EQ(Panels(), QStringLiteral("Server: |UserName: "));
        EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
        EXPECT_EQ(Form().MousePointer(), 0);
    }
    // And the next open works.
    workspace.OpenFailure.reset();
    // The reset has to come first, or this open would meet the last row's error again. The two
    // rows expected are those from SetUp.
    Open();
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 2);
}

TEST_F(WorkspaceCommandsTest, CommandLineWorkspaceThatFailsLeavesTheWindowUsable)
{
    // The path contains a blank and is quoted. The recorded apply call below shows that the quotes
    // reach the workspace unstripped.
    context.CommandLine = QStringLiteral("\"/data/plant a.pwx\"");
    workspace.ApplyFailure =
        Platform::Error(-2147217843, QStringLiteral("Cannot open /data/plant a.pwx"));
    Start({QStringLiteral("ruvedoru")});
    // A command line goes through apply alone; no select appears, so no dialog was asked for.
    EXPECT_EQ(workspace.Calls, QStringList{QStringLiteral("apply:\"/data/plant a.pwx\"")});
    EXPECT_FALSE(Form().m_dbConnection.m_objWorkspace);
    EXPECT_TRUE(LogText().contains(QStringLiteral("Error:Cannot open /data/plant a.pwx")));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("100"));
    workspace.ApplyFailure.reset();
    Open();
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 2);
}

TEST_F(WorkspaceCommandsTest, CloseEmptiesTheListsAndTurnsTheMenus)
{
    Start({QStringLiteral("ruvedoru")});
    Open();
    ASSERT_EQ(Form().lstItems->topLevelItemCount(), 2);
    Form().mnuFileWgClose_Click();
    EXPECT_EQ(workspace.Calls.last(), QStringLiteral("close"));
    EXPECT_FALSE(Form().m_dbConnection.m_objWorkspace);
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 0);
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), 0);
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases"));
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("100"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
    EXPECT_EQ(Panels(), QStringLiteral("Server: |UserName: "));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    // The records stay held until the next listing replaces them.
    EXPECT_EQ(Form().m_objItems->Count(), 2);
}

TEST_F(WorkspaceCommandsTest, FailedCloseTurnsTheMenusButKeepsTheLists)
{
    Start({QStringLiteral("ruvedoru")});
    Open();
    // Set after Open, so that only the close meets it.
    workspace.CloseFailure = Platform::Error(-2147467259, QStringLiteral("Workspace is busy"));
    Form().mnuFileWgClose_Click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front().Message, QStringLiteral("Workspace is busy"));
    EXPECT_EQ(LogText().count(QStringLiteral("Error:Workspace is busy")), 1);
    EXPECT_TRUE(Form().m_dbConnection.m_objWorkspace) << "a failed close keeps the objects";
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 2);
    // The workspace menus turn as if the close had worked, while the lists stay filled and the
    // case menus stay on; hence 100 together with 111.
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("100"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("111"));
    EXPECT_EQ(Panels(), QStringLiteral("Server: |UserName: "));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));

    // A later open replaces the held objects.
    workspace.CloseFailure.reset();
    Form().mnuFileWgOpen_Click();
    EXPECT_TRUE(Form().m_dbConnection.IsWorkspaceOpen());
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
}

TEST_F(WorkspaceCommandsTest, RefreshRereadsTheWorkspace)
{
    Start({QStringLiteral("ruvedoru")});
    Open();
    // Changed without telling the form, so the new row can appear only if refresh asks the
    // workspace again.
    workspace.Add(QStringLiteral("ruvedoru"), 11, QStringLiteral("E-103"));
    workspace.Cases[7] = {{4, QStringLiteral("Global")}};
    Form().mnuFileWgRefresh_Click();
    EXPECT_EQ(Rows(Form().lstItems),
              (QStringList{"E-101|Shell and Tube|7", "E-102|Shell and Tube|9",
                           "E-103|Shell and Tube|11"}));
    EXPECT_EQ(Rows(Form().lvwCases), QStringList{"Global|Global|4"});
    // One listing from Open and one from the refresh.
    EXPECT_EQ(workspace.ViewCalls(), 2);
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("111"));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));

    // A workspace that no longer returns objects: both lists empty, the menus still open.
    workspace.Views.clear();
    // The workspace itself is still open, so its menus keep 011, but with no objects left the case
    // menus fall to 000.
    Form().mnuFileWgRefresh_Click();
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 0);
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), 0);
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
}

TEST_F(WorkspaceCommandsTest, F5RefreshesOnlyWhileRefreshIsEnabled)
{
    Start({QStringLiteral("ruvedoru")});
    Form().show();
    // A Qt shortcut fires only in the active window. Without waiting for that, the zero below
    // could hold for the wrong reason.
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QTest::keyClick(&Form(), Qt::Key_F5);
    EXPECT_EQ(workspace.ViewCalls(), 0);

    Open();
    QTest::keyClick(&Form(), Qt::Key_F5);
    // One listing from Open and one from F5; the earlier key press added none.
    EXPECT_EQ(workspace.ViewCalls(), 2);
}

TEST_F(WorkspaceCommandsTest, ExitClosesTheWorkspaceBeforeTheWindowUnloads)
{
    Start({QStringLiteral("ruvedoru")});
    Open();
    // Shown first, so that isVisible being false later is the work of the exit.
    Form().show();
    Form().mnuFileExit_Click();
    // Exactly one: the unload that follows the close must not close the workspace a second time.
    EXPECT_EQ(workspace.Calls.count(QStringLiteral("close")), 1);
    EXPECT_FALSE(Form().m_dbConnection.m_objWorkspace);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_TRUE(LogText().contains(QStringLiteral("Corvane Morvit Equipment Design ended at ")));
}

TEST_F(WorkspaceCommandsTest, ExitGoesEvenWhenTheCloseFails)
{
    Start({QStringLiteral("ruvedoru")});
    Open();
    Form().show();
    workspace.CloseFailure = Platform::Error(-2147467259, QStringLiteral("Workspace is busy"));
    Form().mnuFileExit_Click();
    EXPECT_FALSE(Form().isVisible());
    // Unlike the close command, which shows this same error, exit shows no message and goes on.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(LogText().contains(QStringLiteral("Corvane Morvit Equipment Design ended at ")));
}

} // namespace
