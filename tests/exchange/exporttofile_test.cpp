/*
 * Drives the export-to-file menu command from click to finish, with queued dialog answers, queued
 * message box answers and fake or mocked design servers, and then checks the file on disk, the
 * log, the recorded messages and the calls the server got. A typical test serves a program, queues
 * a path with a filter number, clicks the entry and ends with ExpectEndedCleanly. The filter
 * number picks both the program and its mode, so the tests depend on the order in which the
 * filters are built. Dialog answers, message answers and the farm's journal are shared fixture
 * state, so tests that loop over rows refill or clear what their checks depend on before the next
 * click.
 */
#include "transfertestfixture.h"

#include "exchange/transferfiles.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::_;
using ::testing::Eq;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::StrictMock;
using ::testing::Throw;

namespace {

// Compared for equality with the message box prompt, so it has to match the shown text character
// for character. The doubled backslash stands for a single one.
const QString kNoTemplate = QStringLiteral(
    "Path to blank RVQ file for initializing new export file must be defined with "
    "TemplateName in EqiupmentDesign\\DesignPrograms.");
// The bytes of the template. They differ from what the tests put into a user's file, so finding
// them at the destination proves that the template was copied there.
const QByteArray kBlank = "SampleDesignFile\t1\nKind\tBlank\n";

class ExportToFileTest : public TransferTest {
protected:
    // The assertion leaves just this helper, not the calling test: a failed open marks the test as
    // failed but the caller runs on. Truncate drops longer earlier content, which matters when a
    // short text is written over a full design file.
    void WriteFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The ExportData calls the fake servers were given: "<file> <mode>".
    QStringList Exports() const
    {
        QStringList calls;
        for (const QString &entry : *farm.Journal)
            if (entry.contains(".ExportData "))
                calls << entry.section(".ExportData ", 1);
        return calls;
    }

    // Registers the template of ruvedoru and serves it as needing one.
    void ServeTemplateProgram(const QString &templateName, qint32 requiresTemplate = 1)
    {
        // The template goes into both the settings and the program entry that already exists in
        // the menus. Tests that vary the template afterwards change the entry alone, and the
        // export follows it.
        settings.Set("root/EquipmentDesign/DesignPrograms/ruvedoru", "TemplateName",
                     templateName);
        menus.m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Template = templateName;
        // The setup function takes the server as its argument and so outlives this call until one
        // is made. It therefore captures the number by value; a reference to the parameter would
        // dangle.
        farm.Serve("Fake.ruvedoru", "R",
                   [requiresTemplate](FakeDesignServer &s) {
                       s.RequiresTemplateValue = requiresTemplate;
                   });
    }

    // Keeps the log lines that start with "Error:" and joins them, so an empty result means that
    // no error was logged. Of a message that spans several lines just the first one is returned.
    QString LogErrorLines() const
    {
        QStringList lines;
        for (const QString &line : LogText().split("\r\n"))
            if (line.startsWith("Error:"))
                lines << line;
        return lines.join('\n');
    }
};

TEST_F(ExportToFileTest, TheCaseGoesToTheChosenFileInTheOrderTheServerNeeds)
{
    // A strict mock fails on any call without an expectation, so the list below is the complete
    // set of calls the server may get as well as their order.
    auto &server = LoadMock<StrictMock<MockDesignServer>>("ruvedoru");
    const QString file = env.FilePath("E-101.rvq");
    WriteFile(file, "a design file the program wrote before");
    fileDialogs.Answer(file, 2); // "Kivo+ Input File Rating (*.rvq)"
    messageBox.Answers = {Platform::vbNo};
    {
        InSequence order;
        // The sequence spans two mocks. The server is asked about the template before the view
        // data is read, and it gets the display name before the export, so moving the read or the
        // naming fails here.
        EXPECT_CALL(server, RequiresTemplateFile()).WillOnce(Return(1));
        // 101 and 7 identify the item and the case selected in the lists. The view asked for is
        // "Input", where an import asks for "Results".
        EXPECT_CALL(*transfer, ReadViewData(_, QString("ruvedoru"), QString("Input"), QString(),
                                            101, 7, _, _))
            .WillOnce(Return(data));
        EXPECT_CALL(server, ServerKind()).WillOnce(Return(1));
        // Kind 1 is followed by the display name. A server that answers 2 gets no such call, as
        // the strict mock in the hexa test shows.
        EXPECT_CALL(server, SetDisplayName(QVariant(QStringLiteral("Kivo+"))));
        // Filter 2 is this program's rating entry, and rating exports with mode 1. The host's log
        // file object is handed over as the server's logging interface, so the server's messages
        // land in the same log.
        EXPECT_CALL(server, ExportData(file, Eq(1),
                                       static_cast<ICMCThermalDesignLogging *>(
                                           host.m_objLogFile.get()),
                                       data))
            .WillOnce(Invoke([&](auto &&...) {
                // A design file with content is the server's: nothing was written to it.
                EXPECT_EQ(TempEnv::ReadBytes(file), "a design file the program wrote before");
                // Checked inside the call, because the notice has been recorded by the time the
                // click returns and its position could no longer be told.
                EXPECT_TRUE(messageBox.Calls.isEmpty());
            }));
    }

    // Triggering the action also covers its connection to the handler, which the tests that call
    // mnuFileExportList_Click directly leave out.
    menus.mnuFileExportList.at(0)->trigger();

    // Asserted and not just expected, since at(0) on an empty list would abort the whole test
    // program.
    ASSERT_EQ(fileDialogs.Requests.size(), 1);
    const Platform::FileDialogRequest &request = fileDialogs.Requests.at(0);
    EXPECT_TRUE(request.Save);
    EXPECT_EQ(request.DialogTitle, "Export to file - Item E-101 Case - Base case");
    EXPECT_EQ(request.Flags, Platform::cdlOFNOverwritePrompt);
    ASSERT_EQ(messageBox.Calls.size(), 1); // the completion notice
    EXPECT_EQ(messageBox.Calls.at(0).Title, "View Log File");
    EXPECT_EQ(menus.m_nImportIndex, 1); // the ruvedoru entry, by its tag
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(LogErrorLines(), "");
    ExpectEndedCleanly("export to file");
}

// What the template branch does with the chosen file, by its state and the template.
TEST_F(ExportToFileTest, TheTemplateBranchKeepsCopiesOrRefuses)
{
    // The capitals in the extension matter: the rows that use this template succeed only if the
    // test for ".rvq" ignores case.
    const QString blank = env.FilePath("Blank.RVQ");
    WriteFile(blank, kBlank);
    QDir().mkpath(env.FilePath("templates.rvq.d"));
    // The file itself ends in ".dat" and ".rvq" stands in the folder's name, so this row is
    // accepted only if the test looks at the whole path and not at the extension.
    const QString inFolder = env.FilePath("templates.rvq.d/blank.dat");
    WriteFile(inFolder, kBlank);

    enum class Before { Missing, Empty, Content };
    enum class After { Missing, Empty, Content, Template };
    struct Row {
        const char *label;
        Before before;
        QString templateName;
        After after;
        bool exported;
    };
    // The chosen file's content is looked at first: with content the template does not matter,
    // even when it is blank. Otherwise the template is trimmed and must contain ".rvq". The last
    // row names a file that was not created, yet gets the template message and not a file error,
    // so the name is judged before the disk is touched.
    const Row rows[] = {
        {"content kept, no copy", Before::Content, blank, After::Content, true},
        {"content kept, even without a template", Before::Content, "", After::Content, true},
        {"missing file copied", Before::Missing, blank, After::Template, true},
        {"empty file replaced by the copy", Before::Empty, blank, After::Template, true},
        {"template with spaces and capitals", Before::Missing, "  " + blank + "  ",
         After::Template, true},
        {".rvq inside a folder name", Before::Empty, inFolder, After::Template, true},
        {"no template: missing stays missing", Before::Missing, "", After::Missing, false},
        {"blank template: empty stays empty", Before::Empty, "   ", After::Empty, false},
        {"template without .rvq", Before::Missing, env.FilePath("blank.dat"), After::Missing,
         false},
    };
    // Served with RequiresTemplateFile answering 1, which sends every row down the template
    // branch. The blank template set here is replaced in each row.
    ServeTemplateProgram(QString());
    int n = 0;
    for (const Row &row : rows) {
        // A new name for each row, case1.rvq, case2.rvq and so on, so the state left by one row
        // cannot decide the next.
        const QString file = env.FilePath(QStringLiteral("case%1.rvq").arg(++n));
        if (row.before == Before::Empty)
            WriteFile(file, "");
        if (row.before == Before::Content)
            WriteFile(file, "kept");
        menus.m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Template = row.templateName;
        messageBox.Calls.clear();
        // The template message takes OK; a notice takes No (Yes would open the viewer).
        messageBox.Answers = {row.exported ? Platform::vbNo : Platform::vbOK};
        // Without this the list from Exports() would still hold the calls of earlier rows, and the
        // comparison with a single entry would fail.
        farm.Journal->clear();
        fileDialogs.Answer(file, 1);
        const QString logBefore = LogText();

        menus.mnuFileExportList_Click(0);

        switch (row.after) {
        case After::Missing: EXPECT_FALSE(QFile::exists(file)) << row.label; break;
        case After::Empty: EXPECT_EQ(TempEnv::ReadBytes(file), "") << row.label; break;
        case After::Content: EXPECT_EQ(TempEnv::ReadBytes(file), "kept") << row.label; break;
        case After::Template: EXPECT_EQ(TempEnv::ReadBytes(file), kBlank) << row.label; break;
        }
        // Filter 1 is the design entry, so the mode is 0 and the first row expects
        // "<folder>/case1.rvq 0". A refused row expects an empty list: the server was asked about
        // the template but was not told to export.
        EXPECT_EQ(Exports(), row.exported ? QStringList{file + " 0"} : QStringList{})
            << row.label;
        ASSERT_FALSE(messageBox.Calls.isEmpty()) << row.label;
        if (row.exported) {
            EXPECT_EQ(messageBox.Calls.at(0).Title, "View Log File") << row.label;
        } else {
            // The message alone: no error display, no log line, no notice.
            ASSERT_EQ(messageBox.Calls.size(), 1) << row.label;
            EXPECT_EQ(messageBox.Calls.at(0).Prompt, kNoTemplate) << row.label;
            EXPECT_EQ(messageBox.Calls.at(0).Style, Platform::vbExclamation) << row.label;
            EXPECT_EQ(messageBox.Calls.at(0).Title, Platform::kApplicationTitle) << row.label;
            EXPECT_EQ(LogText(), logBefore) << row.label;
        }
        // Armed in every case of the branch.
        EXPECT_EQ(menus.m_nImportIndex, 1) << row.label;
        EXPECT_TRUE(errors.isEmpty()) << row.label;
        ExpectEndedCleanly(row.label);
    }
}

// The counterpart of the template branch: a server that answers 0 gets an empty file, whatever the
// file held before. The import index stays at -1, where the template branch sets it to the
// program's entry.
TEST_F(ExportToFileTest, WithoutATemplateTheExportFileIsMadeEmptyAndNothingIsArmed)
{
    auto &server = LoadMock<StrictMock<MockDesignServer>>("hexa");
    const QString file = env.FilePath("E-101.hxi");
    WriteFile(file, "an earlier export");
    fileDialogs.Answer(file, 3); // "Hexa Input (*.hxi)"
    messageBox.Answers = {Platform::vbNo};
    EXPECT_CALL(server, RequiresTemplateFile()).WillOnce(Return(0));
    EXPECT_CALL(server, ServerKind()).WillOnce(Return(2));
    // The size is read inside the call because the order is the point. After the click an empty
    // file would not show whether it was emptied before or after the server ran.
    EXPECT_CALL(server, ExportData(file, Eq(0), _, data)).WillOnce(Invoke([&](auto &&...) {
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(QFileInfo(file).size(), 0); // cut to zero before the server writes
    }));

    menus.mnuFileExportList_Click(0);

    EXPECT_EQ(menus.m_nImportIndex, -1);
    EXPECT_TRUE(errors.isEmpty());
    ExpectEndedCleanly("empty export file");
}

TEST_F(ExportToFileTest, TheFiltersModeGivesTheExportModeByTheFilesOwnRule)
{
    // Every mode name stands in Modes as the filter will carry it; "simulation" is also
    // a program without modes, whose filter's mode is its key.
    Register("thermo", "Thermo", "Design| Rating |RATING|0|Thermosyphon|rating2|");
    SetPrompts("thermo", "Thermo File (*.thm)|*.thm", "Thermo Results (*.thr)|*.thr");
    Register("simulation", "Simulator");
    SetPrompts("simulation", "Sim File (*.sim)|*.sim", "Sim Results (*.sir)|*.sir");
    // The menus are built a second time here, so the program list and both action lists are
    // emptied first. Leftover entries would shift the filter numbers the rows rely on.
    menus.m_objDesignPrograms = CDesignPrograms();
    menus.mnuFileExportList.clear();
    menus.mnuFileImportList.clear();
    menus.BuildDesignProgramMenus();
    farm.Serve("Fake.thermo", "T");
    farm.Serve("Fake.simulation", "S");
    farm.Serve("Fake.hexa", "H");
    // Filters: 1-2 ruvedoru, 3 hexa, 4-10 thermo's modes, 11 simulation.
    struct Row {
        int filter;
        const char *mode;
    };
    // The modes of thermo split at the bars into seven parts, the last one empty. Filters 4 to 10
    // are thus "Design" 0, " Rating " 1, "RATING" 1, "0" 0, "Thermosyphon" 3, "rating2" 0 and the
    // empty part 0. Filter 3, hexa, gives 0, and filter 11 gives 2 because its mode text is the
    // key "simulation".
    const Row rows[] = {{4, "0"}, {5, "1"}, {6, "1"}, {7, "0"}, {8, "3"},
                        {9, "0"}, {10, "0"}, {3, "0"}, {11, "2"}};
    for (const Row &row : rows) {
        const QString file = env.FilePath(QStringLiteral("mode%1.txt").arg(row.filter));
        fileDialogs.Answer(file, row.filter);
        messageBox.Answers = {Platform::vbNo};
        const QString logBefore = LogText();

        menus.mnuFileExportList_Click(0);

        // The journal is not cleared between rows, so the row's own call is the last entry, and
        // the list has to be non-empty before last() may be called.
        ASSERT_FALSE(Exports().isEmpty()) << row.filter;
        EXPECT_EQ(Exports().last(), file + ' ' + row.mode) << row.filter;
        // Nothing but the transfer's empty line and the notice's line is logged.
        EXPECT_EQ(LogText(), logBefore + "\r\nOperation completed with no errors or warnings.\r\n")
            << row.filter;
    }
    EXPECT_TRUE(errors.isEmpty());
}

// The rule on its own, without menus or servers. Spaces around the word and its case do not count,
// but a tab does: "  Rating  " gives 1 and "\tRating" gives 0. Digits are not read as mode
// numbers, so "1" gives 0 like any other unknown word.
TEST_F(ExportToFileTest, TheFileModeRuleStandsAlone)
{
    const struct {
        const char *text;
        qint32 mode;
    } rows[] = {{"design", 0},        {"Rating", 1},   {"  Rating  ", 1}, {"RATING", 1},
                {"Simulation", 2},    {"thermosyphon", 3}, {"0", 0},      {"1", 0},
                {"\tRating", 0},      {"", 0},         {"ruvedoru", 0}};
    for (const auto &row : rows)
        EXPECT_EQ(TransferFiles::ExportFileModeOf(row.text), row.mode) << row.text;
}

TEST_F(ExportToFileTest, AFailureAfterTheLoadIsShownLoggedAndEndsTheExport)
{
    const QString blank = env.FilePath("blank.rvq");
    WriteFile(blank, kBlank);
    struct Row {
        const char *label;
        QString file;
        QString templateName;
        QStringList failing;
        QString description; // what the shown error holds
    };
    // The template of this row is good and the folder of the destination does not exist, so the
    // copy can fail only on the writing side. The row before it has the reverse: a good
    // destination and a template that is not there.
    const QString missingFolder = env.FilePath("no/such/folder/E-101.rvq");
    const QString missingTemplate = env.FilePath("gone.rvq");
    const Row rows[] = {
        {"template names no file", env.FilePath("a.rvq"), missingTemplate, {},
         "File not found: " + missingTemplate},
        {"destination cannot be written", missingFolder, blank, {},
         "Cannot write the file: " + missingFolder},
        {"RequiresTemplateFile fails", env.FilePath("b.rvq"), blank, {"RequiresTemplateFile"},
         "RequiresTemplateFile failed in R"},
        {"ExportData fails", env.FilePath("c.rvq"), blank, {"ExportData"},
         "ExportData failed in R"},
        {"ServerKind fails", env.FilePath("d.rvq"), blank, {"ServerKind"},
         "ServerKind failed in R"},
    };
    ServeTemplateProgram(blank);
    // Loading before the loop gives the test a pointer to the server that the exports reuse. The
    // pointer stays good because the rows keep to one program; switching to another would destroy
    // the server.
    importExport.LoadDesignProgram(menus.m_objDesignPrograms, QStringLiteral("ruvedoru"),
                                   importExport.m_objHXDesign);
    FakeDesignServer *server = farm.Made->last().data();
    ASSERT_NE(server, nullptr);
    for (const Row &row : rows) {
        menus.m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Template = row.templateName;
        // Assigned as a whole, so the failure of the row before is dropped. The first two rows
        // leave it empty because their failure comes from the files, not from the server.
        server->Failing = row.failing;
        errors.clear();
        messageBox.Calls.clear();
        fileDialogs.Answer(row.file, 1);

        // The handler has to turn the failure into one shown message and one log entry itself. An
        // exception that left it would pass through Qt's signal code, which does not support that.
        EXPECT_NO_THROW(menus.mnuFileExportList_Click(0)) << row.label;

        ASSERT_EQ(errors.size(), 1) << row.label;
        // Compared by its beginning, so a message may go on after the expected text, for example
        // with a reason from the system.
        EXPECT_TRUE(errors.at(0).Message.startsWith(row.description))
            << row.label << ": " << errors.at(0).Message.toStdString();
        EXPECT_TRUE(LogText().contains("\r\nError:" + row.description)) << row.label;
        EXPECT_TRUE(messageBox.Calls.isEmpty()) << row.label; // no notice
        ExpectEndedCleanly(row.label);
    }
    // The failed copy must not have created the missing folders on its way.
    EXPECT_FALSE(QFile::exists(missingFolder));
    // The copy made before the failed export stays on disk.
    EXPECT_EQ(TempEnv::ReadBytes(env.FilePath("c.rvq")), kBlank);
}

// A file the user had stays as it was, byte for byte, unless the export into it succeeds;
// only a file the export made itself (empty, or the template's copy) stays behind.
TEST_F(ExportToFileTest, AFailedExportLeavesTheUsersFileAsItWas)
{
    const QString blank = env.FilePath("blank.rvq");
    WriteFile(blank, kBlank);
    // The line ends are part of the check: a restore that went through text conversion would
    // change "\r\n" and fail the comparison of the bytes.
    const QByteArray kGood = "LamixDesign\t2\r\nPlates\t41\r\n";
    // Read fails while the view data is fetched, before the server is told to export. HalfWritten
    // fails after the server has itself overwritten the file, so leaving the file alone is not
    // enough and the old bytes must be put back.
    enum class Fails { Read, HalfWritten };
    struct Row {
        const char *label;
        QString program; // hexa makes its file empty, ruvedoru starts from the template
        int filter;
        bool hadContent;
        Fails fails;
        QByteArray after;
    };
    const Row rows[] = {
        {"emptied, then the class is refused", "hexa", 3, true, Fails::Read, kGood},
        {"emptied, then the server fails half way", "hexa", 3, true, Fails::HalfWritten, kGood},
        {"updated in place, the server fails half way", "ruvedoru", 1, true,
         Fails::HalfWritten, kGood},
        {"a new file stays empty", "hexa", 3, false, Fails::Read, ""},
        {"a new file keeps the template's copy", "ruvedoru", 1, false, Fails::Read, kBlank},
    };
    menus.m_objDesignPrograms.Item(QStringLiteral("ruvedoru"))->Template = blank;
    int n = 0;
    for (const Row &row : rows) {
        // A new server for every row, since the rows switch between programs and set their own
        // expectations. The nice mock lets calls such as ServerKind pass without a warning.
        auto &server = LoadMock<::testing::NiceMock<MockDesignServer>>(row.program);
        const QString file = env.FilePath(QStringLiteral("user%1.dat").arg(++n));
        if (row.hadContent)
            WriteFile(file, kGood);
        // hexa answers 0 and so has its file emptied before the export, while ruvedoru answers 1
        // and keeps the content or starts from the template.
        ON_CALL(server, RequiresTemplateFile()).WillByDefault(Return(row.program == "hexa" ? 0 : 1));
        if (row.fails == Fails::Read) {
            // One throw, after which the expectation retires. Expectations on the transfer are
            // also checked and cleared at the end of the row, because that mock is shared by all
            // rows.
            EXPECT_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _))
                .WillOnce(Throw(Platform::Error(-2147213298,
                                                "The design program 'hexa' does not take "
                                                "objects of the class 'ShellAndTube'")))
                .RetiresOnSaturation();
        } else {
            // The fake server replaces the content with a shorter text and then fails. A row that
            // had kGood must read kGood again afterwards, not "half a des".
            EXPECT_CALL(server, ExportData(file, _, _, _)).WillOnce(Invoke([&](auto &&...) {
                WriteFile(file, "half a des");
                throw Platform::Error(57, "Device I/O error");
            }));
        }
        errors.clear();
        fileDialogs.Answer(file, row.filter);

        menus.mnuFileExportList_Click(0);

        EXPECT_EQ(TempEnv::ReadBytes(file), row.after) << row.label;
        ASSERT_EQ(errors.size(), 1) << row.label;
        // Compared with the end of the log, so the error line must also be the last thing written:
        // no completion line may follow a failed export.
        EXPECT_TRUE(LogText().endsWith("Error:" + errors.at(0).Message + "\r\n")) << row.label;
        EXPECT_TRUE(messageBox.Calls.isEmpty()) << row.label; // no notice
        ExpectEndedCleanly(row.label);
        ::testing::Mock::VerifyAndClearExpectations(transfer);
    }
}

// A named pipe, a device or a folder is refused at once, before it is opened or handed to a
// design program: opening a pipe would wait for some other program to take part.
TEST_F(ExportToFileTest, ATransferFileThatIsNotARegularFileIsRefusedAtOnce)
{
    // A working server is on offer, so the empty journal below is due to the refusal and not to a
    // program that could not be loaded.
    farm.Serve("Fake.hexa", "H", [this](FakeDesignServer &s) { s.Results = data; });
    const QString pipe = env.FilePath("out.hxi");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Both ends held here: should the pipe be opened after all, nothing waits, and the
    // test fails rather than hangs.
    const int held = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    const QString folder = env.FilePath("folder.hxi");
    QDir().mkpath(folder);
    struct Row {
        QString path;
        const char *kind;
    };
    // The null device opens and takes writes without complaint, so it is refused only if the type
    // of the file is checked before it is used.
    const Row rows[] = {{pipe, "a named pipe"}, {"/dev/null", "a device"}, {folder, "a folder"}};
    for (const bool import : {false, true}) {
        for (const Row &row : rows) {
            const std::string label = (import ? "import " : "export ") + row.path.toStdString();
            errors.clear();
            farm.Journal->clear();
            // The numbers differ because ruvedoru has two export filters, one for each mode, but a
            // single import filter. That makes hexa the third entry for an export and the second
            // for an import.
            fileDialogs.Answer(row.path, import ? 2 : 3); // the hexa entries
            if (import)
                menus.mnuFileImportList_Click(0);
            else
                menus.mnuFileExportList_Click(0);

            ASSERT_EQ(errors.size(), 1) << label;
            EXPECT_EQ(errors.at(0).Message,
                      "Not a regular file: " + row.path + " (" + row.kind + ")")
                << label;
            EXPECT_TRUE(LogText().endsWith("Error:" + errors.at(0).Message + "\r\n")) << label;
            EXPECT_TRUE(farm.Journal->isEmpty()) << label; // no server was even loaded
            ExpectEndedCleanly(label);
        }
    }
    ::close(held);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The program loads and the failure comes when the empty file is made, so the export call is not
// reached. The message has to carry the full path, which is what tells the user where to look.
TEST_F(ExportToFileTest, AnEmptyExportFileInAFolderThatIsNotThereIsAFailureNamingThePath)
{
    farm.Serve("Fake.hexa", "H");
    const QString file = env.FilePath("missing/E-101.hxi");
    fileDialogs.Answer(file, 3);
    menus.mnuFileExportList_Click(0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).Message.startsWith("Cannot create the file: " + file));
    EXPECT_TRUE(Exports().isEmpty());
    ExpectEndedCleanly("no folder");
}

TEST_F(ExportToFileTest, AProgramWithoutAnImportEntryArmsNothing)
{
    Register("quiet", ""); // no InputPrompt: no menu entries
    SetPrompts("quiet", "Quiet File (*.qrv)|*.qrv", "Quiet Results (*.qro)|*.qro",
               env.FilePath("blank.rvq"));
    WriteFile(env.FilePath("blank.rvq"), kBlank);
    menus.m_objDesignPrograms = CDesignPrograms();
    menus.mnuFileExportList.clear();
    menus.mnuFileImportList.clear();
    menus.BuildDesignProgramMenus();
    farm.Serve("Fake.quiet", "Q", [](FakeDesignServer &s) { s.RequiresTemplateValue = 1; });
    // Filters 1 and 2 belong to ruvedoru and 3 to hexa, so the newly registered program gets 4. It
    // has a filter although it has no menu entry.
    fileDialogs.Answer(env.FilePath("q.qrv"), 4);
    messageBox.Answers = {Platform::vbNo};

    menus.mnuFileExportList_Click(0);

    EXPECT_EQ(Exports(), QStringList{env.FilePath("q.qrv") + " 0"});
    // The template branch is taken, which for ruvedoru sets the index to its entry. Here no import
    // entry carries the program's key, so the index has nothing to point to and stays at -1.
    EXPECT_EQ(menus.m_nImportIndex, -1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ExportToFileTest, ACancelOrAServerThatDoesNotLoadEndsQuietly)
{
    // Cancelled: nothing but the ending.
    fileDialogs.Cancel();
    host.SetStatusMessage("Busy");
    menus.mnuFileExportList_Click(0);
    // An empty journal shows that no server is loaded until the dialog has been answered.
    EXPECT_TRUE(farm.Journal->isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    ExpectEndedCleanly("cancelled");

    // Nothing serves hexa: the loader's message alone, and no file is made.
    const QString file = env.FilePath("E-101.hxi");
    fileDialogs.Answer(file, 3);
    menus.mnuFileExportList_Click(0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).Message.contains("Failed to load Morvit hexa interface Fake.hexa"));
    // The loader has already shown and logged its failure. A count of 2 would mean that the export
    // reported the same failure again.
    EXPECT_EQ(LogText().count("Error:"), 1);
    // The load comes before the file is touched, so a program that cannot start leaves no empty
    // file behind.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    ExpectEndedCleanly("no server");
}

TEST_F(ExportToFileTest, WithoutTheSelectionNoDialogIsShown)
{
    // Each function breaks one condition: no item in the list, a current item that is not
    // selected, or an empty case list.
    const std::function<void()> rows[] = {
        [&] { host.lstItems->clear(); },
        [&] { host.lstItems->currentItem()->setSelected(false); },
        [&] { host.lvwCases->clear(); },
    };
    for (const auto &arrange : rows) {
        // Fills the lists again, so that a row starts from a valid selection and breaks just its
        // own condition.
        FillLists();
        arrange();
        menus.mnuFileExportList_Click(0);
        EXPECT_TRUE(fileDialogs.Requests.isEmpty());
        ExpectEndedCleanly("precondition");
    }
}

TEST_F(ExportToFileTest, ACaseListWithoutACurrentRowIsAFailureAfterTheDialog)
{
    farm.Serve("Fake.hexa", "H");
    // The rows stay in the list and only the current one is taken away. That differs from an empty
    // list, which ends the command before the dialog.
    host.lvwCases->setCurrentItem(nullptr);
    fileDialogs.Answer(env.FilePath("x.hxi"), 3);
    menus.mnuFileExportList_Click(0);
    ASSERT_EQ(fileDialogs.Requests.size(), 1);
    // The case name is blank in the title, so the missing row does no harm until the case itself
    // is needed after the dialog.
    EXPECT_EQ(fileDialogs.Requests.at(0).DialogTitle, "Export to file - Item E-101 Case - ");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).Message, "Object required");
    EXPECT_TRUE(Exports().isEmpty());
    ExpectEndedCleanly("no current case");
}

} // namespace
