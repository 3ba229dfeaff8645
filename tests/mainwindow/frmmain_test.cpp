/*
 * Tests the main window from its designed menus and controls through start-up, resizing and
 * closing. A test first prepares settings, registered programs, failures or a command line,
 * because Form_Load is the step that acts on them, and then reads the outcome from the widgets,
 * the recorded errors, the settings writes and the log text. The closing tests go on to close the
 * window and check what is saved and released, and in which order. StartUpOrderTest extends the
 * common fixture with one shared journal, so that calls to the database, the settings and the
 * workspace can be compared as a single sequence.
 */
#include "mainwindow/frmmain.h"
#include "platform/panelstatusbar.h"
#include "platform/twips.h"
#include "services/clogfile.h"
#include "exchange/designprogrammenus.h"
#include "support/exchangefakes.h"
#include "support/mainwindowfixture.h"
#include "support/workspacefake.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

class FrmMainTest : public ::testing::Test, public MainWindowFixture {
protected:
    // Finds an action by its object name and gives null when there is none, so callers assert on
    // the result before using it.
    QAction *action(const char *name) { return Form().findChild<QAction *>(QString::fromLatin1(name)); }
    // Reads a saved option back as text, so a number stored as 0 compares equal to "0".
    QString options(const char *name) const
    {
        return settings.Get(QStringLiteral("root/EquipmentDesign/Options"), QString::fromLatin1(name)).toString();
    }
};

struct MenuRow {
    // The object name used for the lookup, also printed when a check on the row fails.
    const char *name;
    const char *caption;
    // An empty string means the action has no shortcut.
    const char *shortcut;
    bool enabled;
};

TEST_F(FrmMainTest, MenusStandAsDesigned)
{
    // These are the states before Form_Load has run. Opening a workspace, the log options, the
    // help entries and Exit are available from the start, while the entries for closing,
    // refreshing, exporting, importing and cases begin disabled. The ampersand in a caption marks
    // the access key and is part of the compared text.
    const MenuRow rows[] = {
        {"mnuFileWgOpen", "Open &Workspace...", "", true},
        {"mnuFileWgClose", "Close Wor&kspace", "", false},
        {"mnuFileWgRefresh", "Refres&h Workspace", "F5", false},
        {"mnuFileExportList_0", "File...", "", false},
        {"mnuFileImportList_0", "File...", "", false},
        {"mnuFileExit", "E&xit", "", true},
        {"mnuObjectCaseCreate", "Crea&te Case...", "", false},
        {"mnuObjectCaseCopy", "Co&py Case...", "", false},
        {"mnuObjectCaseRemove", "&Remove Case", "", false},
        {"mnuOptionsLogStatus", "&Log Enabled", "", true},
        {"mnuOptionsLogFile", "Log &File...", "", true},
        {"mnuOptionsLogView", "&View Log", "", true},
        {"mnuHelpContents", "&Contents...", "F1", true},
        {"mnuHelpTraining", "&Training", "", true},
        {"mnuHelpProductSupport", "&Product Support on the Web", "", true},
        {"mnuHelpContactingSupport", "&Contacting Support", "", true},
        {"mnuHelpAbout", "&About Corvane Plantwise", "", true},
    };
    for (const MenuRow &row : rows) {
        QAction *a = action(row.name);
        // Ends the test on a missing action, since the checks below would dereference null.
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(row.shortcut)) << row.name;
        EXPECT_EQ(a->isEnabled(), row.enabled) << row.name;
    }
    EXPECT_TRUE(Form().mnuOptionsLogStatus->isChecked());

    QStringList top;
    for (QAction *a : Form().menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Object", "&Options", "&Help"}));

    // Separators are written as "-", so the comparison covers the grouping of the File menu as
    // well as the order of its entries.
    QStringList file;
    for (QAction *a : Form().mnuFile->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{"Open &Workspace...", "Close Wor&kspace", "-", "Refres&h Workspace",
                                 "-", "&Export To...", "&Import From...", "-", "E&xit"}));
}

TEST_F(FrmMainTest, ControlsAreReachableByName)
{
    for (const char *name : {"picMain", "picDrag", "picSplit", "lstItems", "stbItems", "stbCases",
                             "lvwCases", "stbStatusBar"})
        EXPECT_NE(Form().findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // Panels are numbered from 1, so the three panels of the main status bar are 1, 2 and 3.
    EXPECT_EQ(Form().stbItems->PanelText(1), QStringLiteral("Workspace Objects"));
    EXPECT_EQ(Form().stbCases->PanelText(1), QStringLiteral("Object Cases"));
    EXPECT_EQ(Form().stbStatusBar->PanelCount(), 3);
    EXPECT_EQ(Form().stbStatusBar->PanelToolTip(1), QStringLiteral("Message status bar"));
    EXPECT_EQ(Form().stbStatusBar->PanelToolTip(2), QStringLiteral("User name"));
    EXPECT_EQ(Form().stbStatusBar->PanelToolTip(3), QStringLiteral("Workspace name"));
    // Before Form_Load nothing is selected and neither the item collection nor a design server
    // exists.
    EXPECT_EQ(Form().Menus().m_nImportIndex, 0);
    EXPECT_EQ(Form().m_nCurrentOID, 0);
    EXPECT_FALSE(Form().m_objItems);
    EXPECT_FALSE(Form().m_importExport.m_objHXDesign);
}

TEST_F(FrmMainTest, CaptionComesFromTheDatabaseOrFallsBack)
{
    applicationTitle = QStringLiteral("Plantwise - Thermal Design");
    Form().Form_Load();
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Plantwise - Thermal Design"));

    // A second, separate fixture gives a window that has not yet taken a title, so the fallback
    // cannot be confused with the caption set above.
    MainWindowFixture failing;
    failing.titleFails = true;
    failing.Form().Form_Load();
    EXPECT_EQ(failing.Form().windowTitle(), QStringLiteral("Thermal Design"));
}

TEST_F(FrmMainTest, StartUpWithAnEmptyCommandLineEndsReady)
{
    // Start-up reports an error when no design program is registered, so one is needed for the
    // check that no errors were shown.
    RegisterProgram(QStringLiteral("A"), QStringLiteral("ruvedoru"), QStringLiteral("Sample.A"),
                    QStringLiteral("Corvane Shell && Tube"));
    Form().Form_Load();
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    // With no workspace open the panels show their labels with nothing after them.
    EXPECT_EQ(Form().stbStatusBar->PanelText(2), QStringLiteral("UserName: "));
    EXPECT_EQ(Form().stbStatusBar->PanelText(3), QStringLiteral("Server: "));
    EXPECT_TRUE(errors.isEmpty());
    // Only the fixed beginning is compared, because the start time follows it.
    EXPECT_TRUE(LogText().startsWith(QStringLiteral("Corvane Morvit Equipment Design started at ")))
        << LogText().toStdString();
    EXPECT_TRUE(LogText().endsWith(QStringLiteral("\r\n")));
}

TEST_F(FrmMainTest, AllFourColumnsStartAtHalfTheItemListWidth)
{
    // Half the item list's designed width: the layout that follows moves the list itself.
    const int half = Form().lstItems->width() / 2;
    Form().Form_Load();
    // Guards the test itself: if the layout left the width as it was, the checks below could not
    // tell whether the columns were sized before or after it.
    ASSERT_NE(Form().lstItems->width() / 2, half);
    ASSERT_EQ(Form().lstItems->columnCount(), 2);
    ASSERT_EQ(Form().lvwCases->columnCount(), 2);
    EXPECT_EQ(Form().lstItems->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(Form().lstItems->headerItem()->text(1), QStringLiteral("Class"));
    EXPECT_EQ(Form().lvwCases->headerItem()->text(0), QStringLiteral("Cases for Object"));
    EXPECT_EQ(Form().lvwCases->headerItem()->text(1), QStringLiteral("Case Type"));
    // The columns of the case list take half the width of the item list too, not half of their own
    // list.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Form().lstItems->header()->sectionSize(i), half);
        EXPECT_EQ(Form().lvwCases->header()->sectionSize(i), half);
    }
}

TEST_F(FrmMainTest, SettingsThatCannotBeReachedStopTheStartUpAtTheLog)
{
    // Makes the settings unreachable from their root, so the log set-up is the step that fails.
    settings.FailingPaths << QStringLiteral("root");
    Form().Form_Load();
    // One failure must give one message, and the checks below read the first entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().Details.contains(QStringLiteral("Access is denied")));
    EXPECT_EQ(errors.front().Title, QStringLiteral("CM Thermal Design"));
    // The steps after the log set-up were skipped: no columns, no workspace panels.
    EXPECT_EQ(Form().lstItems->columnCount(), 0);
    EXPECT_EQ(Form().stbStatusBar->PanelText(3), QString());
    // The status line returns to Ready even though start-up was cut short.
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    // Either outcome will do, no log object or one that is not open. The left side is tested first
    // so that a null object is not dereferenced.
    EXPECT_FALSE(Form().m_objLogFile && Form().m_objLogFile->IsOpen());
}

TEST_F(FrmMainTest, ResizeSnapsBackToTheMinimumInEachDimension)
{
    Form().Form_Load();
    // The smallest size the window accepts, given in twips. At 96 dots per inch the 3000 twips of
    // height are 200 pixels.
    const int minWidth = Platform::TwipsToPixelsX(4000, &Form());
    const int minHeight = Platform::TwipsToPixelsY(3000, &Form());
    Form().resize(minWidth / 2, minHeight + 50);
    // Called directly, so the check does not depend on a resize event reaching the window.
    Form().Form_Resize();
    // Width and height are limited separately. With a minimum height of 200, a height of 250 stays
    // while the halved width is raised; in the second round 200 / 3 gives 66, which goes back to
    // 200 while the width keeps its extra 40.
    EXPECT_EQ(Form().width(), minWidth);
    EXPECT_EQ(Form().height(), minHeight + 50);
    Form().resize(minWidth + 40, minHeight / 3);
    Form().Form_Resize();
    EXPECT_EQ(Form().width(), minWidth + 40);
    EXPECT_EQ(Form().height(), minHeight);
}

TEST_F(FrmMainTest, ClosingSavesTheOptionsInOrderAndEndsTheLog)
{
    Form().Form_Load();
    Form().close();
    const QString options = QStringLiteral("root/EquipmentDesign/Options:");
    // Entries have the form path:name=value, in the order written. The log object is still there
    // after closing, so its file name can be read for the first entry.
    const QStringList expected{
        options + QStringLiteral("LogFileName=") + Form().m_objLogFile->LogFile(),
        options + QStringLiteral("LogData=1"),
        options + QStringLiteral("LogTrace=1"),
        options + QStringLiteral("LogInformation=1"),
        options + QStringLiteral("LogWarning=1"),
        options + QStringLiteral("LogError=1"),
    };
    // Compares the first six writes, so the log options must come before anything else saved on
    // closing.
    EXPECT_EQ(settings.Writes.mid(0, 6), expected);
    const QString log = LogText();
    // The first line break ends the previous line and the second leaves a blank line before the
    // closing entry. The search runs from the end to find the last such entry.
    const qsizetype end = log.lastIndexOf(QStringLiteral("\r\n\r\nCorvane Morvit Equipment Design ended at "));
    // A result of -1 means the entry is missing, and 0 would mean that nothing was logged before
    // it.
    ASSERT_GT(end, 0) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(Form().m_objLogFile->IsOpen());
}

TEST_F(FrmMainTest, ClosingWithLoggingOffWritesNothingAndSavesZeros)
{
    // Must be set before Form_Load, which takes the state of the log menu from it.
    settings.Set(QStringLiteral("root/EquipmentDesign/Options"), QStringLiteral("LogData"), 0);
    Form().Form_Load();
    EXPECT_FALSE(Form().mnuOptionsLogStatus->isChecked());
    Form().close();
    // Switching off LogData alone leads to zeros for the other kinds as well, because what is
    // saved follows the single log switch.
    EXPECT_EQ(options("LogData"), QStringLiteral("0"));
    EXPECT_EQ(options("LogTrace"), QStringLiteral("0"));
    EXPECT_EQ(options("LogError"), QStringLiteral("0"));
    // With logging off, neither the start line nor the end line is written.
    EXPECT_TRUE(LogText().isEmpty());
}

TEST_F(FrmMainTest, ClosingClosesTheWorkspaceBeforeSavingTheOptions)
{
    Form().Form_Load();
    auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
    // Ownership of the session moves into the window below, so the reference is what remains for
    // setting expectations on the mock.
    MockWorkspaceSession &mock = *session;
    QStringList order;
    // The session answers 3 until it is closed and 0 afterwards, so code that asks again sees the
    // change.
    ON_CALL(mock, State()).WillByDefault(Return(3));
    // WillOnce also makes a second Close fail the test. The check inside runs at the moment of
    // closing, when no option may have been written yet.
    EXPECT_CALL(mock, Close()).WillOnce([&] {
        order << QStringLiteral("close");
        EXPECT_TRUE(settings.Writes.isEmpty()) << "options saved before the workspace closed";
        ON_CALL(mock, State()).WillByDefault(Return(0));
    });
    Form().m_dbConnection.m_objWorkspace = std::move(session);
    Form().close();
    EXPECT_EQ(order, QStringList{QStringLiteral("close")});
    EXPECT_FALSE(Form().m_dbConnection.IsWorkspaceOpen());
    EXPECT_EQ(options("LogData"), QStringLiteral("1"));
}

TEST_F(FrmMainTest, UnloadShutsTheLoadedServerDown)
{
    // The farm stands in for design servers and records the calls made to them, so the shutdown
    // can be counted.
    FakeServerFarm farm(registry);
    farm.Serve(QStringLiteral("Fake.P"), QStringLiteral("P"));
    RegisterProgram(QStringLiteral("pee"), QStringLiteral("pee"), QStringLiteral("Fake.P"),
                    QStringLiteral("Program P"));
    Form().Form_Load();
    // Loads the program into the same member the window uses, so closing finds a live server to
    // shut down.
    Form().m_importExport.LoadDesignProgram(Form().Menus().m_objDesignPrograms,
                                            QStringLiteral("pee"), Form().m_importExport.m_objHXDesign);
    ASSERT_TRUE(Form().m_importExport.m_objHXDesign);
    Form().close();
    // Exactly one shutdown is expected: none would leave the server running, and two would mean
    // closing handled it twice.
    EXPECT_EQ(farm.Count(QStringLiteral("P.Shutdown")), 1);
    EXPECT_FALSE(Form().m_importExport.m_objHXDesign);
    // Closing releases the server object but leaves the program's entry in the list marked as
    // loaded.
    EXPECT_TRUE(Form().Menus().m_objDesignPrograms.Item(QStringLiteral("pee"))->Loaded);
}

TEST_F(FrmMainTest, UnloadBeforeTheLogExistsDoesNothing)
{
    // Runs the unload without a preceding Form_Load, so there is no log object whose options could
    // be saved.
    Form().Form_Unload();
    EXPECT_TRUE(settings.Writes.isEmpty());
}

} // namespace

namespace {

TEST_F(FrmMainTest, ClosingAfterAFailedLogSetUpLeavesTheSavedOptionsAlone)
{
    const QString path = QStringLiteral("root/EquipmentDesign/Options");
    // Values that differ from the defaults, so an overwrite on closing would show.
    settings.Set(path, QStringLiteral("LogFileName"), QStringLiteral("/plant/logs/thermal.log"));
    settings.Set(path, QStringLiteral("LogData"), 0);
    // Blocks only the options key, unlike the earlier test that blocks the root.
    settings.FailingPaths << path;
    Form().Form_Load();
    ASSERT_EQ(errors.size(), 1);
    // The key is reachable again before closing. If it still failed, the missing writes would
    // prove nothing, since they would have been refused anyway.
    settings.FailingPaths.clear();
    Form().close();
    EXPECT_EQ(settings.Get(path, QStringLiteral("LogFileName")).toString(),
              QStringLiteral("/plant/logs/thermal.log"));
    EXPECT_EQ(settings.Get(path, QStringLiteral("LogData")).toInt(), 0);
    // Written entries begin with their key's path, so this catches any option saved under it, not
    // just the two read back above.
    for (const QString &write : settings.Writes)
        EXPECT_FALSE(write.startsWith(path)) << write.toStdString();
}

} // namespace

namespace {

// Records the start-up's calls into the database, in the order they come: the title,
// each settings key made, and the workspace's own calls.
class StartUpOrderTest : public FrmMainTest {
protected:
    StartUpOrderTest()
    {
        workspace.Install(components);
        // Adds a journal entry each time a settings key is made and still hands out the fixture's
        // own settings, so start-up behaves as in the other tests.
        components.MakeKey = [this] {
            journal() << QStringLiteral("settings");
            return settings.Root();
        };
    }

    // Takes the fixture's utility and adds the journal to it. The cast relies on the base method
    // returning a MockDatabaseUtility.
    std::unique_ptr<DatabaseUtility> makeUtility() override
    {
        using ::testing::_;
        auto utility = MainWindowFixture::makeUtility();
        auto *mock = static_cast<MockDatabaseUtility *>(utility.get());
        workspace.InstallOn(*mock);
        ON_CALL(*mock, GetApplicationTitle(_, _)).WillByDefault([this](const QVariant &, const QVariant &) {
            journal() << QStringLiteral("title");
            // Notes whether the log already had text at the moment the title was asked for.
            startLineBeforeTitle = !LogText().isEmpty();
            return QStringLiteral("Thermal Design");
        });
        return utility;
    }

    // This is the workspace fake's own call list. Writing the title and settings entries into it
    // keeps them in one order with the workspace's calls.
    QStringList &journal() { return workspace.Calls; }

    FakeWorkspace workspace;
    // Starts as true, so the test also fails if the title is not asked for at all.
    bool startLineBeforeTitle = true;
};

TEST_F(StartUpOrderTest, StepsRunInTheirOrder)
{
    RegisterProgram(QStringLiteral("A"), QStringLiteral("ruvedoru"), QStringLiteral("Sample.A"),
                    QStringLiteral("Corvane Shell && Tube"));
    RegisterProgram(QStringLiteral("B"), QStringLiteral("lamixplus"), QStringLiteral("Sample.B"),
                    QStringLiteral("Corvane Plate"));
    // The path holds a space and is therefore quoted. The expected apply entry shows that the
    // quotes are passed on untouched.
    context.CommandLine = QStringLiteral("\"/plant/units/crude unit.pwx\"");
    Form().Form_Load();
    // Title, log set-up, saved layout, registered programs, the command-line workspace,
    // its listing.
    EXPECT_EQ(journal(), (QStringList{"title", "settings", "settings", "settings",
                                      "apply:\"/plant/units/crude unit.pwx\"", "open",
                                      "view:ruvedoru", "view:lamixplus"}));
    EXPECT_FALSE(startLineBeforeTitle);
    EXPECT_TRUE(LogText().startsWith(QStringLiteral("Corvane Morvit Equipment Design started at ")));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(Form().stbStatusBar->PanelText(3), QStringLiteral("Server: Plant A "));
    EXPECT_EQ(Form().stbStatusBar->PanelText(2), QStringLiteral("UserName: engineer "));
}

TEST_F(StartUpOrderTest, WithNoRegisteredProgramTheCommandLineWorkspaceIsNotOpened)
{
    context.CommandLine = QStringLiteral("/plant/units/crude.pwx");
    Form().Form_Load();
    // The sequence ends with the third settings key, the one for registered programs: nothing is
    // applied, opened or viewed after it.
    EXPECT_EQ(journal(), (QStringList{"title", "settings", "settings", "settings"}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front().Message, QStringLiteral("Failed to retrieve registered design programs for Plantwise"));
    // The failure is shown once but stands in the log twice.
    EXPECT_EQ(LogText().count(QStringLiteral("Error:Failed to retrieve registered design programs for Plantwise\r\n")), 2);
    // Both lists keep their single first entry when there are no programs to fill them.
    EXPECT_EQ(Form().Menus().mnuFileExportList.size(), 1);
    EXPECT_EQ(Form().Menus().mnuFileImportList.size(), 1);
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
}

} // namespace
