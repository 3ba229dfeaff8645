/*
 * Exercises the three log commands of the options menu through the front end: switching logging on
 * or off, choosing a log file and viewing the log. The fixture first sets up a log and keeps its
 * start text, so later checks compare against that text plus the lines added. File dialogs are
 * answered by a fake whose answer is queued before the click. Viewing closes the log, shows the
 * file and reopens it, which also resets the counts. A command that meets an error must end
 * without raising it or showing a message box.
 */
#include "servicesfixture.h"

#include "platform/error.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFileInfo>

namespace {

class LogOptionsTest : public ServicesFixture {
protected:
    // A log set up from empty settings: on, at the default path, start line written.
    void SetUp() override
    {
        // Needed before the command tests, for the handlers do nothing without a log. The last
        // test covers that state.
        front.InitLogFile();
        ASSERT_TRUE(logFile->IsOpen());
        startText = LogText();
    }

    QString LogText() const { return TempEnv::ReadFile(DefaultLogPath()); }

    QString startText;
};

TEST_F(LogOptionsTest, LogEnabledReversesTheCheckMarkAndTheLogFollows)
{
    // The first click switches off and closes the file, the second switches on but leaves it
    // closed. Both lines written in between are lost, so the text still equals startText.
    front.mnuOptionsLogStatus_Click();
    EXPECT_FALSE(mnuOptionsLogStatus.isChecked());
    EXPECT_FALSE(logFile->IsOpen());
    front.WriteToLog(QStringLiteral("lost while off"), 0);

    front.mnuOptionsLogStatus_Click();
    EXPECT_TRUE(mnuOptionsLogStatus.isChecked());
    EXPECT_FALSE(logFile->IsOpen()) << "switching on does not reopen the log";
    front.WriteToLog(QStringLiteral("lost until reopened"), 0);
    EXPECT_EQ(LogText(), startText);
    EXPECT_TRUE(front.LogModeKnown());

    // Viewing the log reopens it when the mode is on, so this is what brings logging back after
    // the two clicks.
    RunWithViewerClosed([&] { front.mnuOptionsLogView_Click(); });
    front.WriteToLog(QStringLiteral("back"), 0);
    EXPECT_EQ(LogText(), startText + QStringLiteral("back\r\n"));
}

TEST_F(LogOptionsTest, LogFileAsksForALogFileStartingAtTheCurrentOne)
{
    dlgImportExport.InitDir = QStringLiteral("left by another command");
    // The fake records the request even when it is cancelled, so the dialog's settings can be
    // checked without a file being chosen.
    fileDialogs.Cancel();
    front.mnuOptionsLogFile_Click();
    ASSERT_EQ(fileDialogs.Requests.size(), 1);
    const Platform::FileDialogRequest &request = fileDialogs.Requests.front();
    EXPECT_FALSE(request.Save);
    EXPECT_EQ(request.Flags, Platform::cdlOFNHideReadOnly);
    EXPECT_EQ(request.Filter, QStringLiteral("Log File (*.log)|*.log"));
    EXPECT_EQ(request.FilterIndex, 1);
    EXPECT_EQ(request.DialogTitle, QStringLiteral("Specify the Log File"));
    EXPECT_EQ(request.FileName, logFile->LogFile());
    EXPECT_TRUE(dlgImportExport.CancelError);
}

TEST_F(LogOptionsTest, LogFileChoosingAnExistingFileAppendsToItAndRestartsTheCounts)
{
    const QString chosen = env.FilePath(QStringLiteral("chosen.log"));
    WriteFile(chosen, "earlier\r\n");
    // Puts a warning into the old log, so that the cleared count after the switch and the text
    // left in the old file can both be checked.
    front.WriteToLog(QStringLiteral("careful"), 1);
    ASSERT_TRUE(logFile->Errors());

    fileDialogs.Answer(QDir::toNativeSeparators(chosen));
    front.mnuOptionsLogFile_Click();
    EXPECT_EQ(logFile->LogFile(), QDir::toNativeSeparators(chosen));
    EXPECT_TRUE(logFile->IsOpen());
    EXPECT_FALSE(logFile->Errors());
    // Written to the chosen file behind its earlier line, which shows that the file is opened for
    // appending and not emptied.
    front.WriteToLog(QStringLiteral("later"), 2);
    EXPECT_EQ(TempEnv::ReadFile(chosen), QStringLiteral("earlier\r\nError:later\r\n"));
    EXPECT_EQ(LogText(), startText + QStringLiteral("Warning: careful\r\n"));
    EXPECT_TRUE(messageBox.Calls.isEmpty());
}

TEST_F(LogOptionsTest, LogFileCancelLeavesEverythingAsItWas)
{
    const QString before = logFile->LogFile();
    fileDialogs.Cancel();
    front.mnuOptionsLogFile_Click();
    EXPECT_EQ(logFile->LogFile(), before);
    EXPECT_TRUE(logFile->IsOpen());
    // A cancelled choice must not close the log in passing, so a line written now still lands in
    // the old file.
    front.WriteToLog(QStringLiteral("still logging"), 0);
    EXPECT_EQ(LogText(), startText + QStringLiteral("still logging\r\n"));
    EXPECT_TRUE(messageBox.Calls.isEmpty());
}

TEST_F(LogOptionsTest, LogFileWhileLoggingIsOffOnlyChangesThePath)
{
    // Switches logging off. The choice then stores the path without creating a file, and the name
    // counts as known from then on.
    front.mnuOptionsLogStatus_Click();
    const QString chosen = env.FilePath(QStringLiteral("new.log"));
    fileDialogs.Answer(chosen);
    front.mnuOptionsLogFile_Click();
    EXPECT_EQ(logFile->LogFile(), chosen);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_FALSE(logFile->IsOpen());
    EXPECT_TRUE(front.LogFileNameKnown());
}

TEST_F(LogOptionsTest, LogFileInAFolderThatCannotBeUsedLeavesTheLogClosed)
{
    // The folder is missing, so the reopening fails. The chosen path is kept all the same, and the
    // warning written below is neither stored nor counted.
    const QString chosen = env.FilePath(QStringLiteral("missing/folder/new.log"));
    fileDialogs.Answer(chosen);
    EXPECT_NO_THROW(front.mnuOptionsLogFile_Click());
    EXPECT_EQ(logFile->LogFile(), chosen); // what the shut-down will save
    EXPECT_FALSE(logFile->IsOpen());
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    front.WriteToLog(QStringLiteral("dropped"), 1);
    EXPECT_FALSE(logFile->Errors());
}

TEST_F(LogOptionsTest, LogFileEndsQuietlyWhenTheDialogFails)
{
    // Stands in for a dialog that fails with a real error, as opposed to a user's cancel, which
    // comes back as an answer of its own kind.
    class BrokenDialogs : public Platform::IFileDialogService {
    public:
        std::optional<Platform::FileDialogAnswer> Show(const Platform::FileDialogRequest &) override
        {
            throw Platform::Error(5, QStringLiteral("Invalid procedure call"));
        }
    } broken;
    Platform::CommonDialog failing(broken);
    // A second front end that differs in its dialog but shares the fixture's log, so the checks on
    // logFile below apply to it.
    StatusLogFrontEnd other(context, {&stbStatusBar, &mnuOptionsLogStatus, &failing}, logFile,
                            logger);
    const QString before = logFile->LogFile();
    EXPECT_NO_THROW(other.mnuOptionsLogFile_Click());
    EXPECT_EQ(logFile->LogFile(), before);
    EXPECT_TRUE(logFile->IsOpen());
}

TEST_F(LogOptionsTest, ViewLogShowsEverythingWrittenWithTheLogClosedThenReopens)
{
    front.WriteToLog(QStringLiteral("careful"), 1);
    // The result is recorded while the viewer is up, so LogOpen tells the state during viewing and
    // not after the handler has returned and reopened the log.
    const ViewerSeen seen = RunWithViewerClosed([&] { front.mnuOptionsLogView_Click(); });
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Title, QStringLiteral("CMThermal Design Messages"));
    EXPECT_FALSE(seen.LogOpen);
    QString expected = startText + QStringLiteral("Warning: careful\r\n");
    // The file holds \r\n, but the text box returns \n.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(seen.Text, expected);

    // Reopened for appending, with the counts back at zero.
    EXPECT_TRUE(logFile->IsOpen());
    EXPECT_FALSE(logFile->Errors());
    front.WriteToLog(QStringLiteral("after"), 0);
    EXPECT_EQ(LogText(), startText + QStringLiteral("Warning: careful\r\nafter\r\n"));
}

TEST_F(LogOptionsTest, ViewLogOfALogDeletedMeanwhileSaysSoAndStartsAFreshFile)
{
    // The file is removed while the log is still open. Viewing closes the log, fails to find the
    // file and then opens a new one at the same path, so the old start line is gone.
    ASSERT_TRUE(QFile::remove(DefaultLogPath()));
    const ViewerSeen seen = RunWithViewerClosed([&] { front.mnuOptionsLogView_Click(); });
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Text, QStringLiteral("Unable to open logfile ") + logFile->LogFile()
                             + QStringLiteral("\nError 53 : File not found"));
    EXPECT_TRUE(logFile->IsOpen());
    front.WriteToLog(QStringLiteral("fresh"), 0);
    EXPECT_EQ(LogText(), QStringLiteral("fresh\r\n"));
}

TEST_F(LogOptionsTest, ViewLogWithLoggingOffShowsTheFileAndLeavesTheLogClosed)
{
    front.mnuOptionsLogStatus_Click();
    // Dropped, as logging is off. Viewing must show the existing file but not open the log
    // afterwards, since reopening follows the mode.
    front.WriteToLog(QStringLiteral("w"), 1);
    const ViewerSeen seen = RunWithViewerClosed([&] { front.mnuOptionsLogView_Click(); });
    ASSERT_TRUE(seen.Shown);
    EXPECT_FALSE(logFile->IsOpen());
    EXPECT_TRUE(seen.Text.startsWith(QStringLiteral("Corvane Morvit Equipment Design started")));
}

TEST_F(LogOptionsTest, ViewLogResetsTheCountsSoALaterNoticeSeesOnlyWhatCameAfter)
{
    // The sequence goes from an error to a reset by viewing, then to an information line that
    // leaves Errors false, and last to a warning that sets it again.
    front.WriteToLog(QStringLiteral("bad"), 2);
    ASSERT_TRUE(logFile->Errors());
    RunWithViewerClosed([&] { front.mnuOptionsLogView_Click(); });
    EXPECT_FALSE(logFile->Errors());
    front.WriteToLog(QStringLiteral("note"), 0);
    EXPECT_FALSE(logFile->Errors());
    front.WriteToLog(QStringLiteral("bad again"), 1);
    EXPECT_TRUE(logFile->Errors());
}

TEST(LogOptionsBeforeSetUp, TheHandlersDoNothingHarmfulWithoutALog)
{
    // The test base class is abstract, so an empty TestBody is needed to create the fixture by
    // hand. Googletest does not run SetUp on such an object, and InitLogFile is not called here,
    // so the handlers meet a front end without a log.
    struct Bare : ServicesFixture {
        void TestBody() override {}
    } fixture;
    EXPECT_NO_THROW(fixture.front.mnuOptionsLogStatus_Click());
    EXPECT_FALSE(fixture.mnuOptionsLogStatus.isChecked());
    EXPECT_NO_THROW(fixture.front.mnuOptionsLogFile_Click());
    EXPECT_NO_THROW(fixture.front.mnuOptionsLogView_Click());
    // Even the file command asked for nothing: without a log it ends before a dialog is shown.
    EXPECT_TRUE(fixture.fileDialogs.Requests.isEmpty());
}

} // namespace
