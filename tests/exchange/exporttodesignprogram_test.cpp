/*
 * Checks an export to a running design program from the menu click to the completion notice. The
 * click checks the selection, loads the server, reads the input view and hands the data over with
 * the mode taken from the entry's tag. A failure on the way becomes one dialog and a log line,
 * suppresses the notice and still ends with the status and pointer restored. An export can arm an
 * Import From entry even when it then fails, and the parameterized suite at the end checks which
 * entry that is. Mock servers pin down single calls and their arguments, while the farm's servers
 * keep a journal.
 */
#include "transfertestfixture.h"

#include "platform/messagebox.h"
#include "platform/mousepointer.h"
#include "support/mockcomponents.h"

#include <gmock/gmock.h>

using ::testing::_;
using ::testing::Eq;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Ref;
using ::testing::Return;
using ::testing::StrictMock;
using ::testing::Throw;

namespace {

const QString kWithErrors = QStringLiteral("Operation completed with errors and/or warnings.");
const QString kClean = QStringLiteral("Operation completed with no errors or warnings.");

// The transfer fixture with the two programs registered without file prompts: exports to
// the running programs need none.
class ExportTest : public TransferTest {
protected:
    // Export To: 1 "ruvedoru|Design", 2 "ruvedoru|Rating", 3 "hexa";
    // Import From: 1 "ruvedoru", 2 "hexa".
    void RegisterPrograms() override
    {
        Register("ruvedoru", "Corvane Shell && Tube", "Design|Rating");
        Register("hexa", "Hexa Designer");
    }

    FakeDesignServer *Served() const
    {
        // The pointer is borrowed from the farm and is null until a first server has been made.
        return farm.Made->isEmpty() ? nullptr : farm.Made->last().data();
    }

    // The ExportData calls the fake servers were given: "<server> <mode>".
    QStringList Exports() const
    {
        QStringList calls;
        // The result joins the text before the first dot and the last word of the entry, so an
        // export by server R in mode 1 becomes "R 1". This relies on the mode standing last in the
        // entry and on server names without dots.
        for (const QString &entry : *farm.Journal)
            if (entry.contains(".ExportData "))
                calls << entry.section('.', 0, 0) + ' ' + entry.section(' ', -1);
        return calls;
    }
};

TEST_F(ExportTest, AnExportReadsTheInputNamesTheServerExportsAndGivesTheNotice)
{
    // A StrictMock fails the test on a call that has no expectation, so the server may get just
    // the three calls listed below.
    auto &server = LoadMock<StrictMock<MockDesignServer>>("ruvedoru");
    messageBox.Answers = {Platform::vbNo};
    const QString logBefore = LogText();
    QString statusWhileReading;
    {
        // Ties the expectations of this block to their written order: the view is read before the
        // server is asked for its kind, named and given the data.
        InSequence order;
        EXPECT_CALL(*transfer, ReadViewData(Ref(*host.connection.m_objWorkspace),
                                            QString("ruvedoru"), QString("Input"), QString(""),
                                            101, 7, _, QVariant()))
            .WillOnce(Invoke([&](auto &&...) {
                // Looked at from inside the call, because the status has changed again by the time
                // the click returns.
                statusWhileReading = host.GetStatusMessage();
                EXPECT_TRUE(messageBox.Calls.isEmpty());
                return data;
            }));
        // Kind 1 is what leads to the display name; the next test answers 2 and expects none.
        EXPECT_CALL(server, ServerKind()).WillOnce(Return(1));
        EXPECT_CALL(server, SetDisplayName(QVariant(QStringLiteral("Kivo+"))));
        // The mode is 1 for Rating. The log file is cast to the interface that the server
        // receives, so both sides of the comparison are pointers of one type.
        EXPECT_CALL(server, ExportData(QString(""), Eq(1),
                                       static_cast<ICMCThermalDesignLogging *>(
                                           host.m_objLogFile.get()),
                                       data))
            .WillOnce(Invoke([&](auto &&...) { EXPECT_TRUE(messageBox.Calls.isEmpty()); }));
    }

    // Going through trigger() needs an enabled entry; the other tests call the click handler
    // directly.
    menus.mnuFileExportList.at(2)->setEnabled(true);
    menus.mnuFileExportList.at(2)->trigger(); // "Corvane Shell && Tube - Rating"

    EXPECT_EQ(statusWhileReading, "Exporting to ruvedoru");
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_EQ(messageBox.Calls.at(0).Prompt, kClean + "\r\nSee log file for details?");
    // An empty line opens the export's part of the log; the notice closes it.
    EXPECT_EQ(LogText(), logBefore + "\r\n" + kClean + "\r\n");
    // Entry 2 of the exports is the second mode of ruvedoru, whose single import entry is 1.
    EXPECT_EQ(menus.m_nImportIndex, 1);
    EXPECT_TRUE(errors.isEmpty());
    ExpectEndedCleanly("export");
}

TEST_F(ExportTest, AServerOfAnotherKindGetsNoDisplayName)
{
    auto &server = LoadMock<StrictMock<MockDesignServer>>("ruvedoru");
    messageBox.Answers = {Platform::vbNo};
    // No expectation for SetDisplayName is set, so the StrictMock would fail the test if the name
    // were sent.
    EXPECT_CALL(server, ServerKind()).WillOnce(Return(2));
    EXPECT_CALL(server, ExportData(QString(""), Eq(0), _, data));
    menus.mnuFileExportList_Click(1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ExportTest, TheModeComesFromTheTagsModePart)
{
    farm.Serve("Fake.ruvedoru", "R");
    const QString warning = QStringLiteral(
        "Warning: No modes defined in registry for ruvedoru, defaulting to mode Design\r\n");
    struct Row {
        const char *tag;
        const char *mode;
    };
    // Spaces around the mode are dropped, so "  Rating  " gives 1, but a tab is kept and letter
    // case counts, so "\tRating" and "rating" do not match. An unrecognised or empty mode gives 0
    // without a warning; only a tag with no bar at all is warned about.
    const Row rows[] = {
        {"ruvedoru|Design", "0"},     {"ruvedoru|Rating", "1"},
        {"ruvedoru|  Rating  ", "1"}, {"ruvedoru|rating", "0"},
        {"ruvedoru|", "0"},           {"ruvedoru|Simulation", "2"},
        {"ruvedoru|Thermosyphon", "3"}, {"ruvedoru|\tRating", "0"},
        {"ruvedoru|Cooling", "0"},
        {"ruvedoru", "0"}, // last: its warning counts towards every later notice
    };
    for (const Row &row : rows) {
        const bool noModePart = !QString(row.tag).contains('|');
        messageBox.Calls.clear();
        messageBox.Answers = {Platform::vbNo};
        // The click reads the tag at that moment, so one entry can be given a new tag for each
        // row.
        menus.mnuFileExportList.at(1)->setData(QString(row.tag));

        menus.mnuFileExportList_Click(1);

        EXPECT_EQ(Exports().last(), QStringLiteral("R ") + row.mode) << row.tag;
        EXPECT_EQ(LogText().count(warning), noModePart ? 1 : 0) << row.tag;
        ASSERT_EQ(messageBox.Calls.size(), 1) << row.tag;
        EXPECT_TRUE(messageBox.Calls.at(0).Prompt.startsWith(noModePart ? kWithErrors : kClean))
            << row.tag;
        EXPECT_TRUE(errors.isEmpty()) << row.tag;
    }
    // Ten exports make a single server: once loaded, it is kept for further exports to the same
    // program.
    EXPECT_EQ(farm.Count("create R"), 1);
}

TEST_F(ExportTest, AFailureOnTheWayIsShownAndLoggedAndGivesNoNotice)
{
    farm.Serve("Fake.ruvedoru", "R");
    // Loaded up front so that the rows have a live server to set Failing on; the exports below
    // then use that same object.
    importExport.LoadDesignProgram(menus.m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                   importExport.m_objHXDesign);
    ASSERT_NE(Served(), nullptr);
    struct Row {
        const char *label;
        std::function<void()> arrange;
        QString description;
    };
    const Row rows[] = {
        {"ServerKind", [&] { Served()->Failing = {"ServerKind"}; }, "ServerKind failed in R"},
        {"SetDisplayName", [&] { Served()->Failing = {"SetDisplayName"}; },
         "SetDisplayName failed in R"},
        {"ExportData", [&] { Served()->Failing = {"ExportData"}; }, "ExportData failed in R"},
        {"ReadViewData",
         [&] {
             // The expectation allows a single call, so a row placed after this one would exceed
             // it and fail the test. That is why this row stands last.
             EXPECT_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _))
                 .WillOnce(Throw(Platform::Error(-2147217900, "No Input view for case 7")));
         },
         "No Input view for case 7"},
    };
    for (const Row &row : rows) {
        // Clears what the previous row set up; otherwise its failure would strike again and hide
        // the one under test.
        Served()->Failing.clear();
        errors.clear();
        messageBox.Calls.clear();
        row.arrange();

        EXPECT_NO_THROW(menus.mnuFileExportList_Click(2)) << row.label;

        ASSERT_EQ(errors.size(), 1) << row.label;
        EXPECT_EQ(errors.at(0).Message, row.description) << row.label;
        // The error line being last also shows that no completion text was written after it.
        EXPECT_TRUE(LogText().endsWith("Error:" + row.description + "\r\n")) << row.label;
        EXPECT_TRUE(messageBox.Calls.isEmpty()) << row.label;
        EXPECT_EQ(menus.m_nImportIndex, 1) << row.label; // armed all the same
        EXPECT_TRUE(importExport.m_objHXDesign) << row.label;
        ExpectEndedCleanly(row.label);
    }
}

TEST_F(ExportTest, WithoutAnOpenWorkspaceTheReadIsAFailure)
{
    farm.Serve("Fake.ruvedoru", "R");
    // With both gone the read raises, and ExportData is not reached.
    host.connection.m_objDataTransfer.reset();
    host.connection.m_objWorkspace.reset();
    menus.mnuFileExportList_Click(1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).Message, "Object required");
    EXPECT_TRUE(Exports().isEmpty());
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    ExpectEndedCleanly("no workspace");
}

TEST_F(ExportTest, AServerThatDoesNotLoadEndsWithTheLoadersMessageAlone)
{
    // Loading comes before reading, so a server that cannot be loaded must leave the view data
    // unread.
    EXPECT_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _)).Times(0);
    host.SetStatusMessage("Busy");
    menus.mnuFileExportList_Click(3); // hexa: nothing serves it
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).Message.contains("Failed to load Morvit hexa interface Fake.hexa"));
    EXPECT_EQ(LogText().count("Error:"), 1);
    EXPECT_FALSE(LogText().contains("\r\n\r\n")); // the export never began
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    // hexa is entry 3 among the exports but 2 among the imports, and it is armed although its
    // server never loaded.
    EXPECT_EQ(menus.m_nImportIndex, 2);
    ExpectEndedCleanly("no server");
}

TEST_F(ExportTest, WithoutTheSelectionNothingHappensButTheEnding)
{
    farm.Serve("Fake.ruvedoru", "R");
    struct Row {
        const char *label;
        std::function<void()> arrange;
    };
    // A current item is not enough, it must also be selected. These cases count as nothing to do,
    // not as errors.
    const Row rows[] = {
        {"no items", [&] { host.lstItems->clear(); }},
        {"item current but not selected",
         [&] { host.lstItems->currentItem()->setSelected(false); }},
        {"no cases", [&] { host.lvwCases->clear(); }},
    };
    for (const Row &row : rows) {
        // Restores the rows that the previous case removed or deselected.
        FillLists();
        errors.clear();
        row.arrange();
        host.SetStatusMessage("Busy");
        host.SetMousePointer(Platform::vbHourglass);

        menus.mnuFileExportList_Click(1);

        // Together with the index of -1 below, this shows that the command stops before it arms an
        // entry or calls a server.
        EXPECT_TRUE(farm.Journal->isEmpty()) << row.label;
        EXPECT_TRUE(errors.isEmpty()) << row.label;
        EXPECT_EQ(menus.m_nImportIndex, -1) << row.label;
        ExpectEndedCleanly(row.label);
    }
}

TEST_F(ExportTest, RowsThatCannotBeReadAreFailuresOfTheCommand)
{
    farm.Serve("Fake.ruvedoru", "R");
    struct Row {
        const char *label;
        std::function<void()> arrange;
        const char *description;
    };
    // Here the selection exists but cannot be used, which is an error instead of a quiet end. The
    // texts "E-101" and "Base" do not convert to numbers. An empty case list ends silently,
    // whereas a filled one without a current row raises "Object required".
    const Row rows[] = {
        {"item tag no number",
         [&] { host.lstItems->currentItem()->setData(0, Qt::UserRole, "E-101"); },
         "Type mismatch"},
        {"case tag no number",
         [&] { host.lvwCases->currentItem()->setData(0, Qt::UserRole, "Base"); },
         "Type mismatch"},
        {"no current case row", [&] { host.lvwCases->setCurrentItem(nullptr); },
         "Object required"},
    };
    for (const Row &row : rows) {
        FillLists();
        errors.clear();
        row.arrange();
        messageBox.Calls.clear();

        menus.mnuFileExportList_Click(1);

        ASSERT_EQ(errors.size(), 1) << row.label;
        EXPECT_EQ(errors.at(0).Message, row.description) << row.label;
        EXPECT_TRUE(messageBox.Calls.isEmpty()) << row.label;
        ExpectEndedCleanly(row.label);
    }
    // Checked once for all rows: none of them got as far as handing data to the server.
    EXPECT_TRUE(Exports().isEmpty());
}

// Which Import From entry an export arms: by prompt, else by tag.
struct ArmingRow {
    const char *name;
    QList<QStringList> programs; // key, prompt[, modes]
    // The position clicked in the Export To list. The field after it is the import position
    // expected to be armed, or -1 for none; both lists count File... as 0.
    int exportIndex;
    int armed;
    // Changes the built menus just before the click; left empty where the menus are used as they
    // were built.
    std::function<void(DesignProgramMenus &)> tweak = {};
};

// GoogleTest finds this overload by argument lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const ArmingRow &row, std::ostream *os) { *os << row.name; }

// Registers the programs of its own row in place of the two from ExportTest, so the menus are
// built anew for each row.
class ArmingSearchTest : public ExportTest, public ::testing::WithParamInterface<ArmingRow> {
protected:
    void RegisterPrograms() override
    {
        // value(2) gives an empty string for a row that names no modes, where at(2) would be out
        // of range.
        for (const QStringList &program : GetParam().programs)
            Register(program.at(0), program.at(1), program.value(2));
    }
};

TEST_P(ArmingSearchTest, ArmsTheEntryOfTheExportedProgram)
{
    // Calling an empty std::function throws, hence the check.
    if (GetParam().tweak)
        GetParam().tweak(menus);
    // Only the armed position matters here; whether the export itself succeeds is not checked.
    menus.mnuFileExportList_Click(GetParam().exportIndex);
    EXPECT_EQ(menus.m_nImportIndex, GetParam().armed);
}

// Programs are searched in order for one whose prompt equals, in any letter case, the prompt
// paired with the exported key or the key itself. The import entry with exactly that program's
// caption is armed; if none is found, the entry tagged with the key is used. Exporting ruvedoru
// while alpha has the prompt "CORVANE SHELL && TUBE" thus arms alpha's entry 1, not ruvedoru's own
// entry 2. The key hexa has no paired prompt, so with the prompt "Hexa Designer" it is found by
// its tag.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArmingSearchTest,
    ::testing::Values(
        ArmingRow{"known_key_by_its_paired_prompt", {{"ruvedoru", "Corvane Shell && Tube"}}, 1, 1},
        ArmingRow{"paired_prompt_of_an_earlier_program_wins_over_the_own_tag",
                  {{"alpha", "CORVANE SHELL && TUBE"}, {"ruvedoru", "Kivo Designer"}}, 2, 1},
        ArmingRow{"prompt_equal_to_the_key_in_another_case",
                  {{"zed", "Zed Tool"}, {"hexa", "HEXA"}}, 2, 2},
        ArmingRow{"two_qualify_the_earlier_wins",
                  {{"a", "Corvane Shell && Tube"}, {"ruvedoru", "corvane shell && tube"}}, 2, 1},
        ArmingRow{"outside_the_table_by_tag", {{"zed", "Zed Tool"}, {"hexa", "Hexa Designer"}},
                  2, 2},
        ArmingRow{"outside_the_table_with_modes_by_tag",
                  {{"zed", "Zed Tool"}, {"hexa", "Hexa Designer", "Design|Rating"}}, 3, 2},
        ArmingRow{"a_qualifying_program_without_its_caption_does_not_end_the_search",
                  {{"a", "Corvane Shell && Tube"}, {"ruvedoru", "Kivo"}}, 2, 2,
                  [](DesignProgramMenus &m) { m.mnuFileImportList.at(1)->setText("Renamed"); }},
        ArmingRow{"caption_compared_exactly",
                  {{"a", "Corvane Shell && Tube"}, {"ruvedoru", "Kivo"}}, 2, 2,
                  [](DesignProgramMenus &m) {
                      // The caption now differs from the prompt of program a in letter case only.
                      // The exact comparison finds no entry for it, so the search ends at
                      // ruvedoru's own tag, position 2.
                      m.mnuFileImportList.at(1)->setText("corvane shell && tube");
                  }},
        ArmingRow{"no_entry_for_the_key", {{"ruvedoru", "Kivo"}}, 1, -1,
                  [](DesignProgramMenus &m) { m.mnuFileExportList.at(1)->setData("ghost"); }}),
    [](const ::testing::TestParamInfo<ArmingRow> &info) { return std::string(info.param.name); });

} // namespace
