/*
 * Checks what ReportOperationStatus does when an operation ends: it picks one of two texts by the
 * severities counted since the log was opened, writes it to the status line and the log, and asks
 * whether to show the log. The queued messageBox answers steer the path taken. No leaves the log
 * and its counts alone; Yes closes the log, shows it in a modal viewer and reopens it for
 * appending with the counts at zero. With logging switched off, nothing is done.
 */
#include "exchangetestfixture.h"

#include "exchange/completionnotice.h"
#include "platform/messagebox.h"
#include "viewerwatch.h"

namespace {

const QString kWithErrors = QStringLiteral("Operation completed with errors and/or warnings.");
const QString kClean = QStringLiteral("Operation completed with no errors or warnings.");

class CompletionNoticeTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        Register("ruvedoru", "Corvane Shell && Tube");
        Start();
    }

    void Notice() { ReportOperationStatus(context, host); }
};

TEST_F(CompletionNoticeTest, TheTextFollowsWhatWasLoggedSinceTheLogWasOpened)
{
    struct Row {
        const char *label;
        qint32 severity; // what was logged before; 0: nothing counted
        QString text;
    };
    const Row rows[] = {
        {"information only", 0, kClean},
        {"a warning", 1, kWithErrors},
        {"an error", 2, kWithErrors},
    };
    for (const Row &row : rows) {
        host.m_objLogger->OpenLogFile(); // counts from zero
        host.m_objLogger->WriteString(QStringLiteral("earlier line"), row.severity);
        // The rows share one message box, so earlier calls are dropped to make the count of
        // exactly one hold for this row.
        messageBox.Calls.clear();
        messageBox.Answers = {Platform::vbNo};

        Notice();

        EXPECT_EQ(host.GetStatusMessage(), row.text) << row.label;
        EXPECT_TRUE(LogText().endsWith(row.text + "\r\n")) << row.label;
        ASSERT_EQ(messageBox.Calls.size(), 1) << row.label;
        EXPECT_EQ(messageBox.Calls.at(0).Prompt, row.text + "\r\nSee log file for details?")
            << row.label;
        EXPECT_EQ(messageBox.Calls.at(0).Style, 36) << row.label;
        EXPECT_EQ(messageBox.Calls.at(0).Title, "View Log File") << row.label;
    }
}

TEST_F(CompletionNoticeTest, WithoutLogEnabledNothingHappens)
{
    // An error is already counted, so there is something to report; the unchecked menu item alone
    // must hold the notice back.
    host.WriteToLog(QStringLiteral("trouble"), 2);
    host.mnuOptionsLogStatus->setChecked(false);
    host.SetStatusMessage(QStringLiteral("Exporting to ruvedoru"));
    const QString before = LogText();

    Notice();

    EXPECT_TRUE(messageBox.Calls.isEmpty());
    EXPECT_EQ(host.GetStatusMessage(), "Exporting to ruvedoru");
    EXPECT_EQ(LogText(), before);
}

TEST_F(CompletionNoticeTest, NoKeepsTheLogOpenAndTheCountsRunning)
{
    host.WriteToLog(QStringLiteral("careful"), 1);
    messageBox.Answers = {Platform::vbNo, Platform::vbNo};
    const auto viewer = CloseNextViewer();
    Notice();
    EXPECT_TRUE(host.m_objLogFile->IsOpen());

    // The next operation's notice still reports the earlier warning.
    Notice();
    EXPECT_EQ(messageBox.Calls.at(1).Prompt, kWithErrors + "\r\nSee log file for details?");
    // Lets a viewer that was merely queued on the event loop appear before the flag is checked.
    QApplication::processEvents();
    EXPECT_FALSE(*viewer);
}

TEST_F(CompletionNoticeTest, YesShowsTheClosedLogAndReopensItWithFreshCounts)
{
    host.WriteToLog(QStringLiteral("careful"), 1);
    messageBox.Answers = {Platform::vbYes, Platform::vbNo};
    bool openWhileShown = true;
    QString shownText;
    // The callback runs while Notice() is still waiting on the viewer, the only moment at which
    // the closed state of the log can be seen.
    const auto viewer = CloseNextViewer([&](frmTextFile &shown) {
        openWhileShown = host.m_objLogFile->IsOpen();
        shownText = shown.txtBox->toPlainText();
        EXPECT_TRUE(shown.isModal());
    });

    Notice();

    EXPECT_TRUE(*viewer);
    EXPECT_FALSE(openWhileShown);
    // The text box gives bare line feeds where the file has CR LF. The notice's own line is there
    // because it is written before the log is closed.
    EXPECT_TRUE(shownText.contains("Warning: careful\n" + kWithErrors + "\n"));
    EXPECT_TRUE(host.m_objLogFile->IsOpen());
    // Appending, not truncating.
    host.WriteToLog(QStringLiteral("after"), 0);
    EXPECT_TRUE(LogText().endsWith(kWithErrors + "\r\nafter\r\n"));

    Notice();
    // Had the reopening kept the counts, the earlier warning would still put kWithErrors here.
    EXPECT_EQ(messageBox.Calls.at(1).Prompt, kClean + "\r\nSee log file for details?");
}

TEST_F(CompletionNoticeTest, LogSwitchedOffAndOnLosesItsLineUntilYesReopens)
{
    host.status.mnuOptionsLogStatus_Click(); // off: the log is closed
    host.status.mnuOptionsLogStatus_Click(); // on: it stays closed
    ASSERT_TRUE(host.LogEnabled());
    ASSERT_FALSE(host.m_objLogFile->IsOpen());
    const QString before = LogText();
    host.WriteToLog(QStringLiteral("trouble"), 2); // neither written nor counted
    messageBox.Answers = {Platform::vbYes};
    const auto viewer = CloseNextViewer();

    Notice();

    // The error met a closed file and was not counted, so the count is still zero and the clean
    // text is used.
    EXPECT_EQ(messageBox.Calls.at(0).Prompt, kClean + "\r\nSee log file for details?");
    EXPECT_EQ(LogText(), before);
    EXPECT_TRUE(*viewer);
    EXPECT_TRUE(host.m_objLogFile->IsOpen());
}

} // namespace
