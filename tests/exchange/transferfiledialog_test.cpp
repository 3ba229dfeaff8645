// Choosing the file of a transfer: the filters made from the registered prompts, the
// dialog's set-up, and which program and mode go with the chosen file.
#include "exchange/transferfiledialog.h"

#include "exchange/cdesignprograms.h"
#include "platform/commondialog.h"
#include "workspace/dbobject.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Platform;

// Found by argument-dependent lookup, so beside the type.
void PrintTo(const TransferFileChoice &c, std::ostream *os)
{
    *os << "{" << c.FileName.toStdString() << ", " << c.Mode.toStdString() << ", "
        << c.ProgramName.toStdString() << "}";
}

namespace {

// An empty Modes text stands for a program without modes, and an empty prompt for one that offers
// no filter in that direction.
struct Program {
    const char *Name;
    const char *ResultsPrompt;
    const char *SaveAsPrompt;
    const char *Modes;
};

// The order of the list is significant, because filters are numbered in registration order and the
// tests select them by number.
void registerAll(CDesignPrograms &programs, std::initializer_list<Program> list)
{
    for (const Program &p : list)
        programs.Add(QStringLiteral("Server.") + QString::fromUtf8(p.Name), QString::fromUtf8(p.Name),
                     QString::fromUtf8(p.Name), QString::fromUtf8(p.ResultsPrompt),
                     QString::fromUtf8(p.SaveAsPrompt), QString::fromUtf8(p.Modes), QString());
}

// "text => mode|program" for each filter, in number order.
QStringList describe(const TransferFileFilters &filters)
{
    QStringList lines;
    for (const TransferFileFilter &f : filters.Values)
        lines << f.Text + QStringLiteral(" => ") + f.Mode + QLatin1Char('|') + f.ProgramName;
    return lines;
}

class TransferFileDialogTest : public ::testing::Test {
protected:
    // Goes through the fixture's shared dialog and message box, so state left in them by one call
    // is still there for the next. The two fixed texts reappear in the dialog title.
    TransferFileChoice Select(bool bImport, const DbObject *record = nullptr)
    {
        return SelectTransferFile(bImport, programs, dlg, box, QStringLiteral("E-101"),
                                  QStringLiteral("Design"), record, nullptr);
    }

    // The class is what matters here: for rvq files it decides which program goes with the choice.
    static DbObject Item(const QString &cls)
    {
        DbObject record;
        record.SetOID(101);
        record.SetClass(cls);
        return record;
    }

    CDesignPrograms programs;
    // Must stay declared before dlg, which is constructed from it; members are initialised in
    // declaration order.
    FakeFileDialogService service;
    CommonDialog dlg{service};
    FakeMessageBox box;
};

TEST_F(TransferFileDialogTest, AProgramWithModesGivesOneFilterPerModeAndTheChosenOneDecides)
{
    registerAll(programs, {{"other", "", "Other file (*.oth)|*.oth", ""},
                           {"P", "", "Design file (*.rvq)|*.rvq", "Design|Rating"}});
    // Filter numbers count from 1 across all programs: the program without modes takes 1, Design
    // takes 2 and Rating takes 3. Answer 3 therefore yields mode Rating of program P, and the .dat
    // extension has no say in it.
    service.Answer(QStringLiteral("C:\\w\\a.dat"), 3);

    EXPECT_EQ(Select(false), (TransferFileChoice{"C:\\w\\a.dat", "Rating", "P"}));

    ASSERT_EQ(service.Requests.size(), 1);
    const FileDialogRequest &request = service.Requests.front();
    EXPECT_TRUE(request.Save);
    // The mode name is put in front of the parenthesis of the description, so "Design file
    // (*.rvq)" becomes "Design file Design (*.rvq)", while the pattern after the bar is unchanged.
    EXPECT_EQ(request.Filter, QStringLiteral("Other file (*.oth)|*.oth"
                                             "|Design file Design (*.rvq)|*.rvq"
                                             "|Design file Rating (*.rvq)|*.rvq"));
    EXPECT_EQ(request.FilterIndex, 1);
    EXPECT_TRUE(request.FileName.isEmpty());
    EXPECT_EQ(request.Flags, cdlOFNOverwritePrompt); // 2: the file need not exist
    EXPECT_EQ(request.DialogTitle, QStringLiteral("Export to file - Item E-101 Case - Design"));
    EXPECT_TRUE(box.Calls.isEmpty());
}

TEST_F(TransferFileDialogTest, TheImportDialogOpensAnExistingFileAndCancelIsAFailure)
{
    registerAll(programs, {{"P", "Results (*.res)|*.res", "Design file (*.rvq)|*.rvq", "Design"}});
    // Simulates a dialog object that was used earlier for something else. The checks below expect
    // the old file name to be dropped and the old folder to be kept.
    dlg.InitDir = QStringLiteral("/left/by/the/log/dialog");
    dlg.FileName = QStringLiteral("/stale/name.res");
    service.Answer(QStringLiteral("/w/run.res"), 1);

    // On an import the mode field carries the program's name, not the registered mode "Design".
    EXPECT_EQ(Select(true), (TransferFileChoice{"/w/run.res", "P", "P"}));
    const FileDialogRequest &request = service.Requests.front();
    EXPECT_FALSE(request.Save);
    EXPECT_EQ(request.Flags, 4100); // file must exist, read-only box hidden
    EXPECT_EQ(request.Filter, QStringLiteral("Results (*.res)|*.res"));
    EXPECT_TRUE(request.FileName.isEmpty());
    EXPECT_EQ(request.InitDir, QStringLiteral("/left/by/the/log/dialog")) << "no folder is set";
    EXPECT_EQ(request.DialogTitle, QStringLiteral("Import from file - Item E-101 Case - Design"));
    EXPECT_TRUE(dlg.CancelError);

    // With CancelError set, a cancelled dialog is reported as an error; the caller sees just the
    // empty choice and the user gets no message.
    service.Cancel();
    EXPECT_EQ(Select(true), TransferFileChoice{});
    EXPECT_TRUE(box.Calls.isEmpty());
}

TEST_F(TransferFileDialogTest, FiltersFollowThePromptsInRegistrationOrder)
{
    // An initializer_list does not own its elements. Initialising the rows in place keeps the
    // backing arrays alive as long as the rows; copying a Row out of this scope would leave it
    // pointing at dead storage.
    struct Row {
        const char *name;
        bool bImport;
        std::initializer_list<Program> programs;
        QStringList expected;
    };
    // Repeated prompts are recognised by an exact comparison of the registered text, before modes
    // are considered, which is why program k with mode Rating adds nothing after m. A usable
    // prompt splits at the bar into exactly two parts with a description that is not blank: "Out
    // (*.o)" gives one part, the A and B prompt gives four, and " |*.c" has a blank description.
    // In the row with three modes, m takes filters 1 to 3 and n becomes filter 4.
    const Row rows[] = {
        {"same results prompt: one filter, the first program's",
         true,
         {{"a", "Out (*.o)|*.o", "", ""}, {"b", "Out (*.o)|*.o", "", ""}},
         {"Out (*.o)|*.o => a|a"}},
        {"prompts differing only in letter case: two filters",
         true,
         {{"a", "Out (*.o)|*.o", "", ""}, {"b", "OUT (*.o)|*.o", "", ""}},
         {"Out (*.o)|*.o => a|a", "OUT (*.o)|*.o => b|b"}},
        {"an import ignores the modes",
         true,
         {{"a", "Out (*.o)|*.o", "In (*.i)|*.i", "Design|Rating"}},
         {"Out (*.o)|*.o => a|a"}},
        {"modes first, then a program without modes unchanged",
         false,
         {{"m", "", "Kivo file (*.rvq)|*.rvq", "Design|Rating|Simulation"},
          {"n", "", "Nubo file (*.nbi)|*.nbi", ""}},
         {"Kivo file Design (*.rvq)|*.rvq => Design|m", "Kivo file Rating (*.rvq)|*.rvq => Rating|m",
          "Kivo file Simulation (*.rvq)|*.rvq => Simulation|m", "Nubo file (*.nbi)|*.nbi => n|n"}},
        {"a blank after a bar stays in the mode name",
         false,
         {{"m", "", "Kivo file (*.rvq)|*.rvq", "Design| Rating"}},
         {"Kivo file Design (*.rvq)|*.rvq => Design|m",
          "Kivo file  Rating (*.rvq)|*.rvq =>  Rating|m"}},
        {"the same save prompt with other modes: the first program's modes only",
         false,
         {{"m", "", "Kivo file (*.rvq)|*.rvq", "Design"},
          {"k", "", "Kivo file (*.rvq)|*.rvq", "Rating"}},
         {"Kivo file Design (*.rvq)|*.rvq => Design|m"}},
        {"an empty prompt gets no filter",
         true,
         {{"a", "", "", ""}, {"b", "Out (*.o)|*.o", "", ""}},
         {"Out (*.o)|*.o => b|b"}},
        {"prompts that are not one description and one pattern get no filter",
         true,
         {{"a", "Out (*.o)", "", ""},
          {"b", "A (*.a)|*.a|B (*.b)|*.b", "", ""},
          {"c", " |*.c", "", ""},
          {"d", "Out (*.o)|*.o", "", ""}},
         {"Out (*.o)|*.o => d|d"}},
    };
    for (const Row &row : rows) {
        // Names such as "a" return in several rows, so each row needs a collection of its own.
        CDesignPrograms registered;
        registerAll(registered, row.programs);
        const auto filters = BuildTransferFileFilters(row.bImport, registered);
        // Ends the test here, because the next line dereferences the result.
        ASSERT_TRUE(filters) << row.name;
        EXPECT_EQ(describe(*filters), row.expected) << row.name;
        QStringList texts;
        for (const TransferFileFilter &f : filters->Values)
            texts << f.Text;
        // The dialog answers with a position in this joined text, and that position is looked up
        // in Values. The two must hold the same filters in the same order, or a choice would be
        // paired with the wrong program.
        EXPECT_EQ(filters->Filter, texts.join(QLatin1Char('|'))) << row.name;
    }
}

TEST_F(TransferFileDialogTest, NoProgramOrNoFilterTextShowsNoDialog)
{
    struct Row {
        const char *name;
        bool bImport;
        std::initializer_list<Program> programs;
    };
    // In the second row the first program would make a valid filter by itself, yet the missing
    // parenthesis in the other program's prompt stops the whole export: there is no place to
    // insert the mode name.
    const Row rows[] = {
        {"no program registered", false, {}},
        {"a save prompt without a parenthesis for a program with modes",
         false,
         {{"n", "", "Nubo file (*.nbi)|*.nbi", ""}, {"m", "", "Kivo file|*.rvq", "Design"}}},
        {"no prompt that makes a filter", true, {{"a", "", "", ""}}},
    };
    for (const Row &row : rows) {
        CDesignPrograms registered;
        registerAll(registered, row.programs);
        // Queued although no dialog is expected: if one did open, it would deliver a file and the
        // comparison with the empty choice would fail.
        service.Answer(QStringLiteral("/w/x.rvq"));
        EXPECT_EQ(SelectTransferFile(row.bImport, registered, dlg, box, {}, {}, nullptr, nullptr),
                  TransferFileChoice{})
            << row.name;
        EXPECT_TRUE(service.Requests.isEmpty()) << row.name;
        EXPECT_TRUE(box.Calls.isEmpty()) << row.name;
        // The unused answer is still queued and would otherwise pile up for the next row.
        service.Answers.clear();
    }
    CDesignPrograms modes;
    registerAll(modes, {{"m", "", "Kivo file|*.rvq", "Design"}});
    // The same program fails for an export and succeeds for an import. Its results prompt is
    // empty, so the import result exists but holds no filter; that differs from having no result,
    // even though neither leads to a dialog.
    EXPECT_FALSE(BuildTransferFileFilters(false, modes));
    EXPECT_TRUE(BuildTransferFileFilters(true, modes)) << "the import does not use the modes";
}

TEST_F(TransferFileDialogTest, TheProgramComesFromTheSelectedFilterOrForRvqFilesFromTheClass)
{
    // Registered in mixed letter case: a choice names the key as registered.
    registerAll(programs, {{"NuboPlus", "Nubo results (*.nbo)|*.nbo", "Nubo (*.nbi)|*.nbi", ""},
                           {"LamixPlus", "Lamix results (*.lxo)|*.lxo", "Lamix (*.lxi)|*.lxi", ""},
                           {"RuveDoru", "Kivo results (*.rvq)|*.rvq", "Kivo (*.rvq)|*.rvq",
                            "Design|Rating"}});
    const DbObject shellAndTube = Item(QStringLiteral("ShellAndTubeHeatExchanger"));
    // The surrounding blanks are deliberate input: the rows below still expect this class to lead
    // to LamixPlus, so the lookup has to ignore them.
    const DbObject plate = Item(QStringLiteral(" PlateHeatExchanger "));
    const DbObject airCooled = Item(QStringLiteral("AirCooledExchanger")); // no revazuda
    // Differs from passing no record at all. An empty class is looked up and fails with a message,
    // whereas a null record skips the lookup and leaves the program name empty.
    const DbObject empty = Item(QString());

    struct Row {
        const char *name;
        bool bImport;
        const char *fileName;
        int filterIndex;
        const DbObject *record;
        TransferFileChoice expected;
        QString message; // empty: no message box
    };
    // Imports number the filters NuboPlus 1, LamixPlus 2, RuveDoru 3; exports split the last one
    // into Design 3 and Rating 4. The mode comes from the chosen filter, and so does the program
    // unless the file name ends in the letters rvq, in which case the record's class decides. So
    // "/w/run.rvq" with filter 1 and the plate record gives mode NuboPlus but program LamixPlus,
    // while "/w/run.lxo" with filter 1 stays with NuboPlus for both. Filter numbers 0 and 7 match
    // no entry and give the empty choice without a message.
    const Row rows[] = {
        {"a typed extension of another filter", true, "/w/run.lxo", 1, &plate,
         {"/w/run.lxo", "NuboPlus", "NuboPlus"}, {}},
        {"the second filter", true, "/w/run.nbo", 2, &plate,
         {"/w/run.nbo", "LamixPlus", "LamixPlus"}, {}},
        {"an rvq file for a plate exchanger, whatever the filter", true, "/w/run.rvq", 1, &plate,
         {"/w/run.rvq", "NuboPlus", "LamixPlus"}, {}},
        {"RVQ in any letter case", true, "/w/run.Rvq", 3, &shellAndTube,
         {"/w/run.Rvq", "RuveDoru", "RuveDoru"}, {}},
        {"the three letters without a dot", true, "/w/designrvq", 2, &shellAndTube,
         {"/w/designrvq", "LamixPlus", "RuveDoru"}, {}},
        {"an export: the mode from the filter, the program from the class", false, "/w/a.RVQ", 1,
         &plate, {"/w/a.RVQ", "NuboPlus", "LamixPlus"}, {}},
        {"an export through a mode's filter", false, "/w/a.rvq", 4, &shellAndTube,
         {"/w/a.rvq", "Rating", "RuveDoru"}, {}},
        {"an item without a record keeps the file and mode", true, "/w/run.rvq", 3, nullptr,
         {"/w/run.rvq", "RuveDoru", ""}, {}},
        {"a class outside the table", true, "/w/run.rvq", 3, &empty, {},
         QStringLiteral("Failed to find registered design program for ")},
        {"a known class whose program is not registered", false, "/w/run.rvq", 3, &airCooled, {},
         QStringLiteral("Failed to find registered design program for AirCooledExchanger")},
        {"a filter number the table does not hold", true, "/w/run.nbo", 7, &plate, {}, {}},
        {"a filter number of 0", true, "/w/run.nbo", 0, &plate, {}, {}},
    };
    for (const Row &row : rows) {
        service.Answer(QString::fromUtf8(row.fileName), row.filterIndex);
        // The call count is checked per row, so boxes shown for earlier rows must not be counted
        // again.
        box.Calls.clear();
        // An answer is supplied just for the rows that expect a box.
        if (!row.message.isEmpty())
            box.Answers = {vbOK};
        EXPECT_EQ(Select(row.bImport, row.record), row.expected) << row.name;
        if (row.message.isEmpty()) {
            EXPECT_TRUE(box.Calls.isEmpty()) << row.name;
        } else {
            // Has to stop the test on a mismatch, since the checks after it read the first call.
            ASSERT_EQ(box.Calls.size(), 1) << row.name;
            EXPECT_EQ(box.Calls.front().Prompt, row.message) << row.name;
            EXPECT_EQ(box.Calls.front().Style, vbOKOnly) << row.name;
            EXPECT_EQ(box.Calls.front().Title, kApplicationTitle) << row.name;
        }
    }
}

TEST_F(TransferFileDialogTest, AFailingDialogGivesTheEmptyChoiceQuietly)
{
    // Stands in for a dialog that breaks instead of being cancelled. Show has no return statement
    // because Raise leaves it by throwing.
    class Broken : public IFileDialogService {
    public:
        std::optional<FileDialogAnswer> Show(const FileDialogRequest &) override
        {
            Raise(kErrPathFileAccess, QStringLiteral("Path/File access error"));
        }
    } broken;
    registerAll(programs, {{"P", "Results (*.res)|*.res", "", ""}});
    // The fixture's dlg is bound to the working fake service, so this case needs a dialog object
    // of its own.
    CommonDialog failing(broken);
    // The error does not escape: the caller gets the same empty choice as after a cancel and
    // cannot tell the two apart.
    EXPECT_EQ(SelectTransferFile(true, programs, failing, box, {}, {}, nullptr, nullptr),
              TransferFileChoice{});
    EXPECT_TRUE(box.Calls.isEmpty());
}

} // namespace
