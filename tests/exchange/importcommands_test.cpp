/*
 * Drives the import commands, both from a running design program and from a chosen file, and
 * follows the results from the server into the workspace, the report, the settings and the log.
 * The steps have a fixed order: hand over the view, fetch the results, write them, read the report
 * folder, show the report, store the folder, show the notice. The tests break the chain at
 * different points and check what was done before and what is left out after. The report is modal,
 * so CloseNextReport has to be called before the click that brings one up.
 */
#include "transfertestfixture.h"

#include "platform/messagebox.h"

#include <QDir>

#include <gmock/gmock.h>

using ::testing::_;
using ::testing::DoAll;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Ref;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;
using ::testing::Throw;

namespace {

const QString kClean = QStringLiteral("Operation completed with no errors or warnings.");
const QString kNotRunning = QStringLiteral("The selected Design Program is no longer running.");
// The result text of a successful write. It carries an error on one attribute, yet the completion
// notice still says "no errors or warnings": such an error belongs to the report and is not
// counted by the log.
const QString kWritten = QStringLiteral(
    "<WriteView Name=\"E-101\" OID=\"101\"><Att Name=\"Duty\" Type=\"Real\" Value=\"4850\"/>"
    "<Att Name=\"Status\" Type=\"Enum\" Value=\"Maybe\"><CMError Desc=\"Not one of the "
    "choices\"/></Att></WriteView>");

class ImportTest : public TransferTest {
protected:
    // The base class goes first because the mock used below comes from its setup. Argument indexes
    // count from zero, so 7 is the eighth parameter of WriteViewData, the text it hands back by
    // reference. 101 is the item's number.
    void SetUp() override
    {
        TransferTest::SetUp();
        using ::testing::_;
        ON_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _))
            .WillByDefault(DoAll(SetArgReferee<7>(kWritten), Return(101)));
    }

    // Import From's entries: 0 File..., 1 ruvedoru, 2 hexa.
    void ClickImport(int index)
    {
        // trigger() does nothing on a disabled action, so the entry is enabled first. Without this
        // a test could pass because nothing ran at all.
        menus.mnuFileImportList.at(index)->setEnabled(true);
        menus.mnuFileImportList.at(index)->trigger();
    }

    // Duty has no value in the view and 4850 in the results. The two therefore compare as
    // different, and a mock that expects one does not accept the other.
    const QVariant view = QVariantList{QVariantList{"Object", 101, "E-101", "ShellAndTube", 7,
                                                    "Base case", "Results"},
                                       QVariantList{"Duty", "Real", QVariant()}};
    const QVariant results = QVariantList{QVariantList{"Object"},
                                          QVariantList{"Duty", "Real", 4850.0}};
};

TEST_F(ImportTest, AnImportHandsTheViewOverThenWritesTheResultsAndShowsTheReport)
{
    auto &server = LoadMock<StrictMock<MockDesignServer>>("ruvedoru");
    settings.Set("root/EquipmentDesign/Options", "ReportDirectory", env.Path());
    // Text from an earlier report. It must be gone when the new report is built, or old errors
    // would show up next to the new results.
    host.report.AddXMLErrorText("<Stale/>");
    messageBox.Answers = {Platform::vbNo};
    QString statusWhileImporting;
    {
        // One sequence over server and transfer: the server needs the Results view before it is
        // asked to import, and the write comes last because it stores what ImportResults returned.
        InSequence order;
        EXPECT_CALL(server, ServerKind()).WillOnce(Return(1));
        EXPECT_CALL(*transfer, ReadViewData(Ref(*host.connection.m_objWorkspace),
                                            QString("ruvedoru"), QString("Results"), QString(),
                                            101, 7, _, _))
            .WillOnce(Return(view));
        EXPECT_CALL(server, SetResultsView(view));
        EXPECT_CALL(server, SetDisplayName(QVariant(QStringLiteral("Kivo+"))));
        // An empty file name asks the server for the results it holds itself. An import from a
        // file passes the path here.
        EXPECT_CALL(server, ImportResults(QString(""), static_cast<ICMCThermalDesignLogging *>(
                                                          host.m_objLogFile.get())))
            .WillOnce(Invoke([&](auto &&...) {
                // Read during the call because the text describes work in progress and is not
                // expected to outlast the import.
                statusWhileImporting = host.GetStatusMessage();
                return results;
            }));
        EXPECT_CALL(*transfer, WriteViewData(Ref(*host.connection.m_objWorkspace),
                                             QString("ruvedoru"), QString("Results"), QString(),
                                             101, 7, results, _))
            .WillOnce(DoAll(SetArgReferee<7>(kWritten), Return(101)));
    }
    // The checks run while the report is open. After the click the notice has been recorded as
    // well, and which of the two came first could not be seen.
    const auto shown = CloseNextReport([&] {
        // The report comes before the notice, the folder was read before it came up.
        EXPECT_TRUE(messageBox.Calls.isEmpty());
        EXPECT_EQ(host.report.ReportDirectory(), env.Path());
    });
    const QString logBefore = LogText();

    ClickImport(1);

    EXPECT_EQ(statusWhileImporting, "Importing from ruvedoru file...");
    EXPECT_TRUE(shown->Shown);
    EXPECT_TRUE(shown->Modal);
    EXPECT_EQ(shown->Title, "Thermal design results transferred");
    EXPECT_TRUE(shown->Nodes.contains("E-101")) << shown->Nodes.join('|').toStdString();
    EXPECT_FALSE(host.report.XMLErrorText().contains("Stale"));
    EXPECT_EQ(Options("ReportDirectory"), env.Path());
    ASSERT_EQ(messageBox.Calls.size(), 1);
    // The prompt is the line that also goes to the log, followed by the question on a line of its
    // own.
    EXPECT_EQ(messageBox.Calls.at(0).Prompt, kClean + "\r\nSee log file for details?");
    EXPECT_EQ(LogText(), logBefore + "\r\n" + kClean + "\r\n");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(importExport.m_objHXDesign); // the server stays loaded
    ExpectEndedCleanly("import");
}

// A server of kind 0 is asked for its results straight away. The Results view is not even read,
// and the strict mock would fail on SetResultsView or SetDisplayName. The write still takes place
// with what the server returned.
TEST_F(ImportTest, AServerOfAnotherKindIsNotShownTheResultsView)
{
    auto &server = LoadMock<StrictMock<MockDesignServer>>("ruvedoru");
    messageBox.Answers = {Platform::vbNo};
    EXPECT_CALL(server, ServerKind()).WillOnce(Return(0));
    EXPECT_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _)).Times(0);
    EXPECT_CALL(server, ImportResults(QString(""), _)).WillOnce(Return(results));
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, 101, 7, results, _));
    const auto shown = CloseNextReport();

    ClickImport(1);

    EXPECT_TRUE(shown->Shown);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ImportTest, WithNoServerLoadedTheProgramIsNoLongerRunning)
{
    // Without a server there are no results, and a write at this point would put something into
    // the workspace that no program supplied.
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _)).Times(0);
    ClickImport(1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).Message, kNotRunning);
    EXPECT_TRUE(LogText().endsWith("Error:" + kNotRunning + "\r\n"));
    EXPECT_FALSE(LogText().contains("\r\n\r\n")); // the import never began
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    // The folder is stored after a report, so an import that fails this early must not create the
    // value.
    EXPECT_FALSE(HasOption("ReportDirectory"));
    ExpectEndedCleanly("not running");
}

TEST_F(ImportTest, AFailureBeforeTheWriteLeavesWorkspaceReportAndSettingsAlone)
{
    farm.Serve("Fake.ruvedoru", "R", [this](FakeDesignServer &s) { s.Results = results; });
    importExport.LoadDesignProgram(menus.m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                   importExport.m_objHXDesign);
    FakeDesignServer *server = farm.Made->last().data();
    ASSERT_NE(server, nullptr);
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _)).Times(0);
    // The general answer for rows that do not care about the read. gMock tries the newest matching
    // expectation first, so the throwing one added by a single row wins once, retires, and leaves
    // this one in force again.
    EXPECT_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _)).WillRepeatedly(Return(view));
    struct Row {
        const char *label;
        std::function<void()> arrange;
        QString description;
    };
    // The rows follow the import up to the write: kind, view, handing the view over, display name,
    // results. The last one gives the menu entry a key that no program has.
    const Row rows[] = {
        {"ServerKind", [&] { server->Failing = {"ServerKind"}; }, "ServerKind failed in R"},
        {"ReadViewData",
         [&] {
             EXPECT_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _))
                 .WillOnce(Throw(Platform::Error(-2147213299, "No Results view for case 7")))
                 .RetiresOnSaturation();
         },
         "No Results view for case 7"},
        {"SetResultsView", [&] { server->Failing = {"SetResultsView"}; },
         "SetResultsView failed in R"},
        {"SetDisplayName", [&] { server->Failing = {"SetDisplayName"}; },
         "SetDisplayName failed in R"},
        {"ImportResults", [&] { server->Failing = {"ImportResults"}; },
         "ImportResults failed in R"},
        {"unknown program key", [&] { menus.mnuFileImportList.at(1)->setData("ghost"); },
         "Invalid procedure call or argument"},
    };
    for (const Row &row : rows) {
        server->Failing.clear();
        // The last row changes this tag and the failing calls are set row by row, so both are put
        // back before a row arranges its own fault.
        menus.mnuFileImportList.at(1)->setData("ruvedoru");
        errors.clear();
        host.report.ClearXMLErrorText();
        host.report.AddXMLErrorText("<Earlier/>");
        host.report.SetFormTitleLabel("Earlier title");
        row.arrange();

        EXPECT_NO_THROW(ClickImport(1)) << row.label;

        ASSERT_EQ(errors.size(), 1) << row.label;
        EXPECT_TRUE(errors.at(0).Message.startsWith(row.description))
            << row.label << ": " << errors.at(0).Message.toStdString();
        EXPECT_TRUE(LogText().endsWith("Error:" + errors.at(0).Message + "\r\n")) << row.label;
        // The report text is cleared once there are results to show. A failure before the write
        // therefore leaves the earlier report as it was.
        EXPECT_EQ(host.report.XMLErrorText(), "<Earlier/>") << row.label;
        EXPECT_EQ(host.report.ExistingWindow(), nullptr) << row.label;
        EXPECT_FALSE(HasOption("ReportDirectory")) << row.label;
        EXPECT_TRUE(messageBox.Calls.isEmpty()) << row.label;
        // A failed call does not unload the program, so the user can try the import again.
        EXPECT_TRUE(importExport.m_objHXDesign) << row.label;
        ExpectEndedCleanly(row.label);
    }
}

// A failed write is handled unlike the failures before it: the error goes into the report, the log
// and the notice, and the error dialog stays away. Text that is not XML, such as the message about
// the lock, has to reach the report as well.
TEST_F(ImportTest, AFailedOrEmptyWriteStillEndsInTheReport)
{
    farm.Serve("Fake.ruvedoru", "R", [this](FakeDesignServer &s) { s.Results = results; });
    importExport.LoadDesignProgram(menus.m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                   importExport.m_objHXDesign);
    struct Row {
        const char *label;
        std::function<void()> arrange;
        const char *desc;
        QString logged; // the error line's text
    };
    const QString kFailed = QStringLiteral("Failed to transfer object results");
    const QString kLocked = QStringLiteral("The workspace is locked by another user");
    const Row rows[] = {
        {"write fails half way",
         [&] {
             EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _))
                 .WillOnce(Throw(Platform::Error(
                     -2147213303, "<CMError Desc=\"disk I/O error; nothing was written\"/>")))
                 .RetiresOnSaturation();
         },
         "disk I/O error; nothing was written",
         kFailed + "\r\n<CMError Desc=\"disk I/O error; nothing was written\"/>"},
        {"workspace locked",
         [&] {
             EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _))
                 .WillOnce(Throw(Platform::Error(-2147213300, kLocked)))
                 .RetiresOnSaturation();
         },
         "The workspace is locked by another user", kFailed + "\r\n" + kLocked},
        {"write reports nothing",
         [&] {
             // Returns the item's number but leaves the result text unset. The import treats the
             // empty text as a failure, although nothing was thrown.
             EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _)).WillOnce(Return(101));
         },
         nullptr, kFailed},
    };
    for (const Row &row : rows) {
        row.arrange();
        messageBox.Calls.clear();
        messageBox.Answers = {Platform::vbNo};
        const auto shown = CloseNextReport();
        const QString logBefore = LogText();

        ClickImport(1);

        ASSERT_TRUE(shown->Shown) << row.label;
        // The report is built from a fixed frame with the item's number 101 and the program's key
        // as the name. It is the same for all rows; the reason for the failure comes in addition
        // to it.
        EXPECT_TRUE(host.report.XMLErrorText().contains(
            "<WriteView OID=\"101\" Name=\"ruvedoru\"><Att Type=\"Object\" Name=\"ruvedoru\">"
            "<CMError Desc=\"Failed to transfer object results\"/>"))
            << row.label << host.report.XMLErrorText().toStdString();
        if (row.desc) {
            EXPECT_TRUE(shown->Nodes.join('|').contains(row.desc))
                << row.label << shown->Nodes.join('|').toStdString();
        }
        EXPECT_TRUE(errors.isEmpty()) << row.label; // the report says it, not a dialog
        EXPECT_TRUE(HasOption("ReportDirectory")) << row.label;
        // The log keeps the failure as an error line, and the notice counts it.
        const QString notice = "Operation completed with errors and/or warnings.";
        // The log grows by a blank line, the error entry and the notice. For the locked workspace
        // the entry is "Error:Failed to transfer object results", with the reason on the next
        // line.
        EXPECT_EQ(LogText(), logBefore + "\r\nError:" + row.logged + "\r\n" + notice + "\r\n")
            << row.label;
        ASSERT_EQ(messageBox.Calls.size(), 1) << row.label;
        EXPECT_EQ(messageBox.Calls.at(0).Prompt, notice + "\r\nSee log file for details?")
            << row.label;
        ExpectEndedCleanly(row.label);
    }
}

TEST_F(ImportTest, TheReportFolderIsReadBeforeAndWrittenAfterEveryReport)
{
    LoadMock<::testing::NiceMock<MockDesignServer>>("ruvedoru");
    const QString saved = QDir(env.Path()).filePath("reports");
    QDir().mkpath(saved);

    // Absent before the first import: an empty folder, and afterwards the value exists.
    messageBox.Answers = {Platform::vbNo};
    // Checked while the report is up: a value that does not exist is read as an empty folder and
    // is not an error.
    CloseNextReport([&] { EXPECT_EQ(host.report.ReportDirectory(), ""); });
    ClickImport(1);
    ASSERT_TRUE(HasOption("ReportDirectory"));
    EXPECT_EQ(Options("ReportDirectory"), "");

    // The user saves the report: that folder is stored.
    messageBox.Answers = {Platform::vbNo};
    // Two answers are used in this round: the path goes to the report's save dialog and No to the
    // completion notice.
    fileDialogs.Answer(QDir(saved).filePath("E-101 report.xml"));
    CloseNextReport([&] { host.report.SaveButton_Click(); });
    ClickImport(1);
    // The stored path may use the platform's own separators, so it is converted before it is
    // compared with Qt's form.
    EXPECT_EQ(QDir::fromNativeSeparators(Options("ReportDirectory")), saved);

    // The next report's save dialog opens there.
    messageBox.Answers = {Platform::vbNo};
    // Cancelling the second save must keep the folder stored before, and not replace it with an
    // empty one.
    fileDialogs.Cancel();
    CloseNextReport([&] { host.report.SaveButton_Click(); });
    ClickImport(1);
    // The first report opened no save dialog, so the two requests come from the second and third.
    // Index 1 is the one that should start in the saved folder.
    ASSERT_EQ(fileDialogs.Requests.size(), 2);
    EXPECT_EQ(QDir::fromNativeSeparators(fileDialogs.Requests.at(1).InitDir), saved);
    EXPECT_EQ(QDir::fromNativeSeparators(Options("ReportDirectory")), saved);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ImportTest, AReportThatDoesNotLoadIsNotShownButTheFolderAndNoticeFollow)
{
    LoadMock<::testing::NiceMock<MockDesignServer>>("ruvedoru");
    // Absent before: only the write-back can make the value.
    ASSERT_FALSE(HasOption("ReportDirectory"));
    // The text breaks off inside a tag and cannot be parsed. The write itself succeeded, so this
    // is a fault of the display and not of the transfer.
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _))
        .WillOnce(DoAll(SetArgReferee<7>(QString("<WriteView Name=\"E-101\"><Att")), Return(101)));
    messageBox.Answers = {Platform::vbNo};
    const auto shown = CloseNextReport();

    ClickImport(1);

    // The armed closer was not used, which shows that no window came up for the broken text.
    EXPECT_FALSE(shown->Shown);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).Message.startsWith("Failed to load XML data report"));
    EXPECT_FALSE(LogText().contains("Error:")); // shown, not logged
    ASSERT_TRUE(HasOption("ReportDirectory"));
    EXPECT_EQ(Options("ReportDirectory"), "");
    EXPECT_EQ(messageBox.Calls.size(), 1); // the notice
    ExpectEndedCleanly("report not loaded");
}

TEST_F(ImportTest, SettingsThatCannotBeReachedEndTheImportAfterTheWrite)
{
    LoadMock<::testing::NiceMock<MockDesignServer>>("ruvedoru");
    // Expected once for the first click, so the results must have been written even though the
    // import ends with an error right after.
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, 101, 7, _, _))
        .WillOnce(DoAll(SetArgReferee<7>(kWritten), Return(101)));

    // Reading the folder fails: results written, no report, no notice.
    settings.FailingPaths = {"root/EquipmentDesign/Options"};
    ClickImport(1);
    EXPECT_EQ(host.report.ExistingWindow(), nullptr);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    ExpectEndedCleanly("settings unreadable");

    // Writing it back fails: the report was shown, the notice is skipped.
    settings.FailingPaths.clear();
    errors.clear();
    messageBox.Answers = {Platform::vbNo}; // were a notice shown: not the viewer
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, 101, 7, _, _))
        .WillOnce(DoAll(SetArgReferee<7>(kWritten), Return(101)));
    // The settings fail from the moment the report is open. The read before it has succeeded by
    // then, so the one thing left to fail is storing the folder.
    const auto shownAgain =
        CloseNextReport([&] { settings.FailingPaths = {"root/EquipmentDesign/Options"}; });
    ClickImport(1);
    EXPECT_TRUE(shownAgain->Shown);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    ExpectEndedCleanly("settings unwritable");
}

TEST_F(ImportTest, WithoutTheSelectionNothingHappens)
{
    LoadMock<StrictMock<MockDesignServer>>("ruvedoru"); // any call would fail the test
    const std::function<void()> rows[] = {
        [&] { host.lstItems->clear(); },
        [&] { host.lstItems->currentItem()->setSelected(false); },
        [&] { host.lvwCases->clear(); },
    };
    for (const auto &arrange : rows) {
        FillLists();
        arrange();
        host.SetMousePointer(Platform::vbHourglass);
        // Both ways in are tried, from the running program and from a file, because both need a
        // selected item and a case.
        menus.mnuFileImportList_Click(1);
        menus.mnuFileImportList_Click(0);
        EXPECT_TRUE(fileDialogs.Requests.isEmpty());
        EXPECT_TRUE(errors.isEmpty());
        ExpectEndedCleanly("precondition");
    }
}

class ImportFromFileTest : public ImportTest {};

TEST_F(ImportFromFileTest, AFileOfAnotherProgramSwitchesTheServerAndKeepsTheNewOne)
{
    farm.Serve("Fake.ruvedoru", "R");
    farm.Serve("Fake.hexa", "H", [this](FakeDesignServer &s) {
        s.Results = results;
        // With kind 0 no view is read or handed over, which keeps the expected journal below
        // short.
        s.ServerKindValue = 0;
    });
    importExport.LoadDesignProgram(menus.m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                   importExport.m_objHXDesign);
    // Marks ruvedoru as the entry that is waiting for an import, so the -1 at the end is a real
    // change and not the starting value.
    menus.m_nImportIndex = 1;
    const QString file = env.FilePath("E-101.hxo");
    fileDialogs.Answer(file, 2); // "Hexa Results (*.hxo)"
    messageBox.Answers = {Platform::vbNo};
    EXPECT_CALL(*transfer, WriteViewData(_, QString("hexa"), QString("Results"), _, 101, 7,
                                         results, _));
    const auto shown = CloseNextReport();

    ClickImport(0);

    ASSERT_EQ(fileDialogs.Requests.size(), 1);
    const Platform::FileDialogRequest &request = fileDialogs.Requests.at(0);
    EXPECT_FALSE(request.Save);
    EXPECT_EQ(request.DialogTitle, "Import from file - Item E-101 Case - Base case");
    EXPECT_EQ(request.Flags, Platform::cdlOFNFileMustExist | Platform::cdlOFNHideReadOnly);
    // The exact order matters: the old server is shut down and destroyed before the new one is
    // created, so two design programs are not alive at once.
    EXPECT_EQ(*farm.Journal, (QStringList{"create R", "R.Shutdown", "R destroyed", "create H",
                                          "H.ServerKind", "H.ImportResults " + file}));
    EXPECT_TRUE(shown->Shown);
    EXPECT_TRUE(menus.m_objDesignPrograms.Item(QStringLiteral("hexa"))->Loaded);
    EXPECT_FALSE(menus.m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Loaded);
    EXPECT_EQ(menus.m_nImportIndex, -1); // an import from a file arms nothing
    EXPECT_TRUE(errors.isEmpty());
    ExpectEndedCleanly("switched");
}

TEST_F(ImportFromFileTest, AFileOfTheLoadedProgramReusesItsServer)
{
    farm.Serve("Fake.ruvedoru", "R", [this](FakeDesignServer &s) { s.Results = results; });
    importExport.LoadDesignProgram(menus.m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                   importExport.m_objHXDesign);
    // A design file is given to the program the item's class calls for.
    const QString file = env.FilePath("E-101.Rvq");
    // Filter 2 is the hexa entry, yet the file ends in ".Rvq" and goes to ruvedoru. The extension
    // outweighs the filter, and its case is ignored.
    fileDialogs.Answer(file, 2);
    messageBox.Answers = {Platform::vbNo};
    CloseNextReport();

    ClickImport(0);

    // A count of 1 covers the load at the start of the test, so the import itself created no
    // second server.
    EXPECT_EQ(farm.Count("create R"), 1);
    EXPECT_EQ(farm.Count("R.ImportResults " + file), 1);
    EXPECT_EQ(farm.Count("R.SetDisplayName Kivo+"), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ImportFromFileTest, ACancelledDialogOrAServerThatDoesNotLoadEndsQuietly)
{
    // Covers both halves of the test: neither a cancelled dialog nor a program that cannot be
    // loaded may reach the workspace.
    EXPECT_CALL(*transfer, WriteViewData(_, _, _, _, _, _, _, _)).Times(0);
    fileDialogs.Cancel();
    const QString logBefore = LogText();
    ClickImport(0);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(LogText(), logBefore);
    ExpectEndedCleanly("cancelled");

    // Nothing serves hexa: the loader's own message and log line only.
    fileDialogs.Answer(env.FilePath("E-101.hxo"), 2);
    ClickImport(0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).Message.contains("Failed to load Morvit hexa interface Fake.hexa"));
    EXPECT_EQ(LogText().count("Error:"), 1);
    // After a failed load the reference stays empty, so a later import is not given a server that
    // does not work.
    EXPECT_FALSE(importExport.m_objHXDesign);
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    ExpectEndedCleanly("no server");
}

class ImportPlateItemTest : public ImportTest {
protected:
    // Changes the class of the fixture's item and nothing else. The class decides which program
    // gets a design file, and none is registered for this one.
    QString ItemClass() const override { return QStringLiteral("PlateHeatExchanger"); }
};

TEST_F(ImportPlateItemTest, ADesignFileForAClassWithoutItsProgramShowsTheMessageOnly)
{
    // The program could be loaded and filter 1 is its own entry, so the refusal comes from the
    // class of the item. The empty journal shows that the class is looked up before any server is
    // created.
    farm.Serve("Fake.ruvedoru", "R");
    fileDialogs.Answer(env.FilePath("E-101.rvq"), 1);
    messageBox.Answers = {Platform::vbOK};
    ClickImport(0);
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_EQ(messageBox.Calls.at(0).Prompt,
              "Failed to find registered design program for PlateHeatExchanger");
    EXPECT_TRUE(farm.Journal->isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(LogText().contains("Error:"));
    ExpectEndedCleanly("no program for the class");
}

} // namespace
