/*
 * Starts the whole program in a private folder and takes it through a user's main paths: opening a
 * workspace, loading a design server from the plugin, exporting, exiting, and starting on a
 * workspace that does not exist. The tests call Launch, drive the window through its actions,
 * lists and members, then read the outcome from the widgets, the log file and the recorded
 * dialogs. Message box answers have to be queued before an action, because it runs to its end
 * inside trigger().
 */
#include "programfixture.h"
#include "exchange/designprogrammenus.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/panelstatusbar.h"
#include "workspace/appcontext.h"
#include "services/clogfile.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The sample set-up with the sample programs registered.
class ProgramTest : public ProgramFixture {
protected:
    // Runs after the fixture's constructor has made the settings folder and before a test calls
    // Launch, so the programs are registered when the window loads.
    ProgramTest() { Morvit::SampleWorkspace::WriteSettings(configFolder, templatePath); }
};

TEST_F(ProgramTest, OpensTheSampleListsItsItemsAndTheFirstItemsCases)
{
    auto form = Launch(workspace);
    // Stops the test on a short list, since the next line dereferences the first item.
    ASSERT_GT(form->lstItems->topLevelItemCount(), 3);
    const QString first = form->lstItems->topLevelItem(0)->text(0);
    EXPECT_EQ(form->stbCases->PanelText(1), QStringLiteral("Object Cases for ") + first);
    EXPECT_GT(form->lvwCases->topLevelItemCount(), 0);
    EXPECT_EQ(form->GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_TRUE(form->stbStatusBar->PanelText(3).startsWith(QStringLiteral("Server: ")));
    // Longer than the bare prefix, so a server name must follow it, whatever that name is.
    EXPECT_GT(form->stbStatusBar->PanelText(3).size(), QStringLiteral("Server: ").size());
    EXPECT_TRUE(form->mnuFileWgClose->isEnabled());
    EXPECT_FALSE(form->mnuFileWgOpen->isEnabled());
    // One Export To entry per program and mode beside File..., and the first item's
    // class enables what it should.
    EXPECT_EQ(form->Menus().mnuFileExportList.size(), 1 + 1 + 1 + 3);
    EXPECT_TRUE(form->Menus().mnuFileExportList.at(0)->isEnabled());
    EXPECT_TRUE(form->mnuObjectCaseCreate->isEnabled());
    EXPECT_TRUE(log().startsWith(QStringLiteral("Corvane Morvit Equipment Design started at ")));
}

TEST_F(ProgramTest, TheSampleServersAreCreatedFromTheBuiltPlugin)
{
    auto form = Launch(workspace);
    // The name is given in capitals here and in small letters in the lookup below: both must reach
    // the same program.
    form->m_importExport.LoadDesignProgram(form->Menus().m_objDesignPrograms, QStringLiteral("LAMIXPLUS"),
                                           form->m_importExport.m_objHXDesign);
    ASSERT_TRUE(form->m_importExport.m_objHXDesign);
    EXPECT_EQ(form->m_importExport.m_objHXDesign->Status(), 0);
    EXPECT_EQ(form->m_importExport.m_objHXDesign->ServerKind(), 1);
    EXPECT_TRUE(form->Menus().m_objDesignPrograms.Item(QStringLiteral("lamixplus"))->Loaded);
    EXPECT_EQ(form->GetStatusMessage(), QStringLiteral("Ready"));
}

TEST_F(ProgramTest, ExitClosesTheWorkspaceSavesTheOptionsAndEndsTheLog)
{
    auto form = Launch(workspace);
    form->m_importExport.LoadDesignProgram(form->Menus().m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                           form->m_importExport.m_objHXDesign);
    // Open and loaded first, so that what Exit leaves behind is Exit's doing.
    ASSERT_TRUE(form->m_dbConnection.IsWorkspaceOpen());
    ASSERT_TRUE(form->m_importExport.m_objHXDesign);
    ASSERT_TRUE(form->Menus().m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Loaded);
    ASSERT_TRUE(form->isVisible());
    // The slot runs inside this call, and the form object outlives its closing, so its members can
    // be read straight after.
    form->mnuFileExit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->m_dbConnection.IsWorkspaceOpen());
    EXPECT_FALSE(form->m_importExport.m_objHXDesign);

    const QString text = log();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Corvane Morvit Equipment Design started at ")));
    // lastIndexOf gives -1 when the end line is missing and 0 when nothing precedes it; above 0
    // means that the start line is still there.
    const qsizetype end = text.lastIndexOf(QStringLiteral("\r\n\r\nCorvane Morvit Equipment Design ended at "));
    ASSERT_GT(end, 0) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(QLatin1Char('\n')));

    QSettings saved(settingsFile, QSettings::IniFormat);
    saved.beginGroup(QStringLiteral("EquipmentDesign/Options"));
    EXPECT_EQ(saved.value(QStringLiteral("LogData")).toInt(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(saved.value(QStringLiteral("LogFileName")).toString()),
              QDir::fromNativeSeparators(env.FilePath(QStringLiteral("CMHXDesign.log"))));
}

// Export To, the sample program entry, on the item and case chosen with the keyboard.
TEST_F(ProgramTest, ExportToTheRunningSampleProgramHandsItTheChosenCase)
{
    auto form = Launch(workspace);
    form->lstItems->setFocus();
    // Typing a name's beginning moves the current row to the first item it begins.
    QTest::keyClicks(form->lstItems, QStringLiteral("E-103"));
    ASSERT_EQ(form->lstItems->currentItem()->text(0), QStringLiteral("E-103"));
    // Home first, so that Down lands on the second case whichever row was current before.
    QTest::keyClick(form->lvwCases, Qt::Key_Home);
    QTest::keyClick(form->lvwCases, Qt::Key_Down);
    ASSERT_EQ(form->lvwCases->currentItem()->text(0), QStringLiteral("Summer Operation"));

    // Position 0 is File..., 1 and 2 belong to the programs with a single entry, so the program
    // with three modes starts at 3 with Design. Its caption doubles the ampersand because a single
    // one would mark a shortcut key in a menu.
    QAction *entry = form->Menus().mnuFileExportList.at(3);
    ASSERT_EQ(entry->text(), QStringLiteral("Corvane Shell && Tube - Design"));
    ASSERT_TRUE(entry->isEnabled());
    messageBox.Answers = {Platform::vbNo};
    entry->trigger();

    const QStringList lines = log().split(QStringLiteral("\r\n"));
    // Splitting gives the start line at 0, the blank line at 1, the server's message at 2 and the
    // closing verdict at 3, hence at least four parts.
    ASSERT_GE(lines.size(), 4) << log().toStdString();
    EXPECT_EQ(lines.at(1), QString());
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Kivo+: received ")));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" values of E-103 for Design")));
    EXPECT_EQ(lines.at(3), QStringLiteral("Operation completed with no errors or warnings."));
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_EQ(messageBox.Calls.at(0).Title, QStringLiteral("View Log File"));
    EXPECT_EQ(form->GetStatusMessage(), QStringLiteral("Ready"));
    // This counts in the import list, which has one entry per program after File..., so 3 is the
    // third program and matches the export position only by chance.
    EXPECT_EQ(form->Menus().m_nImportIndex, 3);
    EXPECT_TRUE(form->Menus().m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Loaded);
}

TEST_F(ProgramTest, AWorkspaceThatIsNotThereIsShownAndTheWindowComesUpEmpty)
{
    auto form = Launch(env.FilePath(QStringLiteral("missing.pwx")));
    EXPECT_EQ(form->lstItems->topLevelItemCount(), 0);
    EXPECT_FALSE(form->m_dbConnection.IsWorkspaceOpen());
    EXPECT_EQ(form->GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_TRUE(form->mnuFileWgOpen->isEnabled());
    // Exactly one dialog; RecordingDialogs answers it as cancelled, so start-up goes on without a
    // user.
    EXPECT_EQ(dialogs.Shown.size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("\r\nError:")));
    // SQLite by default creates a database file that is missing, so a plain open would leave an
    // empty workspace behind under the mistyped name.
    EXPECT_FALSE(QFile::exists(env.FilePath(QStringLiteral("missing.pwx"))));
}

} // namespace
