/*
 * Checks the Export To and Import From menus: how entries are built from the registered programs,
 * which ones the selected item's class enables, and how a single import entry is armed after an
 * export. The fixtures build on one another, adding first programs and items, then a served
 * program with a plate item selected. An entry's tag carries the program key and, for exports with
 * modes, the mode; m_nImportIndex holds the armed import position or -1. Arming shows only when
 * the File menu is opened and needs a loaded server, and a change of the selected class drops it.
 */
#include "exchangetestfixture.h"

#include "exchange/itransfercommands.h"
#include "platform/mousepointer.h"

#include <QMenu>

namespace {

class DesignProgramMenusTest : public ExchangeTest {
protected:
    QList<QAction *> &Exports() { return menus.mnuFileExportList; }
    QList<QAction *> &Imports() { return menus.mnuFileImportList; }
};

TEST_F(DesignProgramMenusTest, ProgramsWithAndWithoutModesGiveEntriesInOrder)
{
    // A program with modes gets one export entry per mode but a single import entry, so positions
    // in the two lists drift apart: C is 4 among the exports and 3 among the imports.
    Register("A", "Program &A");
    Register("B", "Program B", "Design|Rating");
    Register("C", "Program C");
    Start();

    EXPECT_EQ(Captions(Exports()), (QStringList{"File...", "Program &A", "Program B - Design",
                                                "Program B - Rating", "Program C"}));
    EXPECT_EQ(Tags(Exports()), (QStringList{"", "A", "B|Design", "B|Rating", "C"}));
    EXPECT_EQ(Captions(Imports()),
              (QStringList{"File...", "Program &A", "Program B", "Program C"}));
    EXPECT_EQ(Tags(Imports()), (QStringList{"", "A", "B", "C"}));
    // Built disabled; only the selection enables them.
    EXPECT_TRUE(Enabled(Exports()).isEmpty());
    EXPECT_TRUE(Enabled(Imports()).isEmpty());
    for (const QAction *entry : Exports())
        EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(host.mnuFileExport->actions(), Exports());
    EXPECT_EQ(host.mnuFileImport->actions(), Imports());
}

TEST_F(DesignProgramMenusTest, EmptyPromptsGetNoEntriesAndModesSplitExactly)
{
    // The modes text is split at the bars with nothing trimmed or dropped: " Design |Rating|"
    // gives " Design ", "Rating" and an empty third mode, hence three export entries and a last
    // tag of "first|".
    Register("first", "Corvane Shell && Tube", " Design |Rating|");
    Register("hidden", "", "Design");
    Register("single", "Single", "Design");
    Start();

    EXPECT_EQ(Captions(Exports()), (QStringList{"File...", "Corvane Shell && Tube -  Design ",
                                                "Corvane Shell && Tube - Rating",
                                                "Corvane Shell && Tube - ", "Single - Design"}));
    EXPECT_EQ(Tags(Exports()),
              (QStringList{"", "first| Design ", "first|Rating", "first|", "single|Design"}));
    EXPECT_EQ(Tags(Imports()), (QStringList{"", "first", "single"}));
    // A doubled ampersand is a menu caption's way of showing one.
    EXPECT_EQ(Imports().at(1)->iconText(), "Corvane Shell & Tube");
    // The record without a prompt is registered all the same.
    EXPECT_EQ(menus.m_objDesignPrograms.Item(QStringLiteral("HIDDEN"))->Modes, "Design");
}

TEST_F(DesignProgramMenusTest, NoRegisteredProgramIsShownAndLoggedTwiceAndBuildsNothing)
{
    Start();
    // The list of errors holds dialogs only, so it has one entry although the log has the same
    // message twice.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).Message, "Failed to retrieve registered design programs for Plantwise");
    EXPECT_EQ(
        LogText().count("Error:Failed to retrieve registered design programs for Plantwise\r\n"),
        2);
    EXPECT_EQ(Captions(Exports()), QStringList{"File..."});
    EXPECT_EQ(Captions(Imports()), QStringList{"File..."});
    EXPECT_EQ(host.GetStatusMessage(), "Ready");
}

TEST_F(DesignProgramMenusTest, DuplicateProgramNameStopsTheBuildWithTheCollectionsError)
{
    Register("alpha", "Alpha");
    // The subkeys differ, so the clash lies in the program name alone, compared without regard to
    // case. The first record stays in the collection, yet it gets no menu entry either, because
    // the build stops before entries are added.
    RegisterProgram("second", "ALPHA", "Fake.Other", "Other");
    Start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).Message,
              "This key is already associated with an element of this collection");
    EXPECT_EQ(menus.m_objDesignPrograms.Count(), 1);
    EXPECT_EQ(Captions(Exports()), QStringList{"File..."});
    EXPECT_EQ(Captions(Imports()), QStringList{"File..."});
}

// Enabling of the Export To entries by the selected item's class.
class EnablingTest : public DesignProgramMenusTest {
protected:
    // Programs must be registered before Start, which builds the menus from the settings. The
    // exports come out as 1 lamixplus, 2 revazuda, 3 and 4 the two ruvedoru modes, 5 hexa and 6
    // LamixPlusXL; among the imports ruvedoru is 3, hexa 4 and LamixPlusXL 5.
    void SetUp() override
    {
        Register("lamixplus", "Corvane Plate");
        Register("revazuda", "Corvane Air Cooled");
        Register("ruvedoru", "Corvane Shell && Tube", "Design|Rating");
        Register("hexa", "Hexa Designer");
        Register("LamixPlusXL", "Lamix XL");
        Start();
        AddItem(1, "PlateHeatExchanger");
        AddItem(2, "aircooledexchanger");
        // Classes are compared trimmed and lower-cased, so neither the padding nor the capitals
        // keep this item from counting as shell and tube.
        AddItem(3, "  ShellAndTubeHeatExchanger ");
        AddItem(4, "FiredHeater");
        AddItem(5, "");
        AddItem(6, "PlateHeatExchanger", /*withRecord=*/false);
    }
};

struct EnablingRow {
    const char *label;
    qint32 selected; // 0: no row selected
    // The argument given to UpdateDesignProgramMenus; the field after it lists the export entries
    // expected to be enabled.
    bool enabled;
    QStringList exports;
};

TEST_F(EnablingTest, ExportEntriesFollowTheSelectedClass)
{
    const QStringList all{"File...", "lamixplus", "revazuda", "ruvedoru|Design", "ruvedoru|Rating",
                          "hexa", "LamixPlusXL"};
    // A plate item takes LamixPlusXL as well as lamixplus, since both keys hold that name in some
    // letter case, and shell and tube leaves both out. An empty class or a missing record means no
    // filter, so all seven entries are enabled. A false argument outweighs the class and disables
    // even File....
    const EnablingRow rows[] = {
        {"plate", 1, true, {"File...", "lamixplus", "LamixPlusXL"}},
        {"air cooled", 2, true, {"File...", "revazuda"}},
        {"shell and tube takes every program but plate and air cooled", 3, true,
         {"File...", "ruvedoru|Design", "ruvedoru|Rating", "hexa"}},
        {"other class", 4, true, {"File..."}},
        {"empty class", 5, true, all},
        {"record not found", 6, true, all},
        {"no cases", 1, false, {}},
        {"no cases, empty class", 5, false, {}},
    };
    for (const EnablingRow &row : rows) {
        Select(row.selected);
        Menus().UpdateDesignProgramMenus(row.enabled);
        EXPECT_EQ(Enabled(Exports()), row.exports) << row.label;
        // Nothing has been exported in these rows, so no program entry is armed and File... is the
        // only import entry that may be enabled.
        EXPECT_EQ(Enabled(Imports()), row.enabled ? QStringList{"File..."} : QStringList{})
            << row.label;
        EXPECT_EQ(menus.m_nImportIndex, -1) << row.label;
    }
}

TEST_F(EnablingTest, WithoutASelectedRowEveryEntryTakesTheArgument)
{
    // Without a current row there is no class to filter by, so exports follow the argument alone.
    host.lstItems->setCurrentItem(nullptr);
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_EQ(Enabled(Exports()).size(), Exports().size());
    Menus().UpdateDesignProgramMenus(false);
    EXPECT_TRUE(Enabled(Exports()).isEmpty());
    EXPECT_TRUE(Enabled(Imports()).isEmpty());
}

TEST_F(EnablingTest, LastClassIsTheTrimmedLowerCasedClassOfAFoundItem)
{
    Select(3);
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_EQ(menus.m_strLastClass, "shellandtubeheatexchanger");
    Select(6); // not found: kept
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_EQ(menus.m_strLastClass, "shellandtubeheatexchanger");
    // Unlike a missing record, a found record with an empty class does overwrite the remembered
    // one.
    Select(5);
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_EQ(menus.m_strLastClass, "");
}

// Arming of the Import From entry that the last export left, and the two arrays' clicks.
class ArmingTest : public EnablingTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it builds the menus and items used below.
        EnablingTest::SetUp();
        AddItem(7, "plateheatexchanger");
        // The callback runs when a server is made, not here, so a test has to set status and
        // statusFails before the load.
        farm.Serve("Fake.lamixplus", "lamix", [this](FakeDesignServer &server) {
            server.StatusValue = status;
            if (statusFails)
                server.Failing << "Status";
        });
        Select(1);
        Menus().UpdateDesignProgramMenus(true);
    }

    // What an export to the plate program leaves: its server loaded, its entry armed.
    void ExportToPlateProgram()
    {
        // Set by hand in place of a real export; lamixplus is entry 1 of the import list.
        menus.m_nImportIndex = 1;
        importExport.LoadDesignProgram(menus.m_objDesignPrograms,
                                                QStringLiteral("lamixplus"), importExport.m_objHXDesign);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(importExport.m_objHXDesign);
    }

    void OpenFileMenu() { menus.mnuFile_Click(); }

    bool Armed() { return Imports().at(1)->isEnabled(); }

    qint32 status = 0;
    bool statusFails = false;
};

TEST_F(ArmingTest, OpeningTheFileMenuEnablesTheArmedEntryByStatus)
{
    struct Row {
        const char *label;
        qint32 status;
        bool fails;
        bool armed;
    };
    const Row rows[] = {
        {"status 0", 0, false, true},
        {"status 1", 1, false, false},
        {"failing status counts as 0", 1, true, true},
    };
    for (const Row &row : rows) {
        status = row.status;
        statusFails = row.fails;
        // Dropping the handle and clearing Loaded forces a new server, and only a new one picks up
        // this row's status. Without this, the second row would still see the first row's server.
        importExport.m_objHXDesign.Reset();
        menus.m_objDesignPrograms.Item(QStringLiteral("lamixplus"))->Loaded = false;
        ExportToPlateProgram();
        OpenFileMenu();
        EXPECT_EQ(Armed(), row.armed) << row.label;
        EXPECT_EQ(farm.Made->last()->Name, "lamix");
    }
}

TEST_F(ArmingTest, ArmedEntryWithoutALoadedServerIsDisabled)
{
    // Enabled by hand first, so that the disabled state seen at the end is the work of opening the
    // menu.
    Imports().at(1)->setEnabled(true);
    menus.m_nImportIndex = 1;
    OpenFileMenu();
    EXPECT_FALSE(Armed());
}

TEST_F(ArmingTest, SameClassKeepsTheArmingAnotherClassDropsIt)
{
    ExportToPlateProgram();
    OpenFileMenu();
    ASSERT_TRUE(Armed());

    // Item 7 writes its class in lower case, which equals the class of item 1 after normalising,
    // so the update sees no change of class and keeps both the index and the enabled state.
    Select(7); // another plate item
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_TRUE(Armed());
    EXPECT_EQ(menus.m_nImportIndex, 1);

    Select(2);
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(menus.m_nImportIndex, -1);
    // Opening the menu again must not revive the entry: the plate server is still loaded, but the
    // index is gone.
    OpenFileMenu();
    EXPECT_FALSE(Armed());
}

TEST_F(ArmingTest, NoSelectedRowDropsTheArming)
{
    ExportToPlateProgram();
    OpenFileMenu();
    // With no row there is no class that could match the remembered one, so the arming goes even
    // though the argument is true.
    host.lstItems->setCurrentItem(nullptr);
    Menus().UpdateDesignProgramMenus(true);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(menus.m_nImportIndex, -1);
}

TEST_F(ArmingTest, ExportClickDisarmsAndDisablesImportClickOnlyDisarms)
{
    ExportToPlateProgram();
    OpenFileMenu();
    Menus().mnuFileImportList_Click(1);
    EXPECT_EQ(menus.m_nImportIndex, -1);
    EXPECT_TRUE(Armed());

    // The import click has already cleared the index, so it is put back to give the export click
    // something to disarm.
    menus.m_nImportIndex = 1;
    Menus().mnuFileExportList_Click(1);
    EXPECT_EQ(menus.m_nImportIndex, -1);
    EXPECT_FALSE(Armed());
}

TEST_F(ArmingTest, AnIndexNamingNoEntryChangesNothing)
{
    ExportToPlateProgram();
    Imports().at(1)->setEnabled(true);
    // 99 lies past the last import entry. Opening the menu then neither asks the server for its
    // status nor touches entry 1, and the export click finds nothing to disable but still resets
    // the index to -1.
    menus.m_nImportIndex = 99;
    const qsizetype statusCalls = farm.Count("lamix.Status");
    OpenFileMenu();
    Menus().mnuFileExportList_Click(2);
    EXPECT_TRUE(Armed());
    EXPECT_EQ(farm.Count("lamix.Status"), statusCalls);
    EXPECT_EQ(menus.m_nImportIndex, -1);
}

// Notes the calls as text in the order they arrive. With Throw set, ImportFromDesignProgram fails
// after noting itself; the other commands do not look at the flag.
class RecordingCommands : public ITransferCommands {
public:
    void ExportToFile() override { Calls << "ExportToFile"; }
    void ExportToDesignProgram(int nIndex) override
    {
        Calls << QStringLiteral("ExportToDesignProgram %1").arg(nIndex);
    }
    void ImportFromFile() override { Calls << "ImportFromFile"; }
    void ImportFromDesignProgram(const QString &strProgramKey) override
    {
        Calls << QStringLiteral("ImportFromDesignProgram ") + strProgramKey;
        if (Throw)
            throw std::runtime_error("unexpected");
    }
    QStringList Calls;
    bool Throw = false;
};

TEST_F(ArmingTest, ClicksStartTheCommandBehindTheEntry)
{
    RecordingCommands commands;
    Menus().SetTransferCommands(&commands);
    Exports().at(0)->trigger();
    // Qt ignores trigger() on a disabled action, and with a plate item selected this revazuda
    // entry is off.
    Exports().at(2)->setEnabled(true);
    Exports().at(2)->trigger();
    Imports().at(0)->trigger();
    Imports().at(3)->setEnabled(true);
    Imports().at(3)->trigger();
    // An export hands over its position in the list, an import the program key: position 3 of the
    // imports is ruvedoru.
    EXPECT_EQ(commands.Calls,
              (QStringList{"ExportToFile", "ExportToDesignProgram 2", "ImportFromFile",
                            "ImportFromDesignProgram ruvedoru"}));
    // The recorder is a local and the fixture's menus outlive it, so the pointer is taken back
    // before the test ends.
    Menus().SetTransferCommands(nullptr);
}

TEST_F(ArmingTest, WithoutCommandsAClickEndsCleanly)
{
    // A busy status and pointer are set first, so that the ending has something to undo.
    host.SetStatusMessage("Busy");
    host.SetMousePointer(Platform::vbHourglass);
    Menus().mnuFileExportList_Click(1);
    EXPECT_EQ(host.GetStatusMessage(), "Ready");
    EXPECT_EQ(host.MousePointer(), Platform::vbDefault);
}

TEST_F(ArmingTest, AFailureThatEscapesACommandIsShownAndLoggedNotThrown)
{
    RecordingCommands commands;
    commands.Throw = true;
    Menus().SetTransferCommands(&commands);
    // Qt does not support exceptions that leave a slot, so the click handler has to turn even a
    // plain std::runtime_error into a dialog and a log line and still restore the status.
    EXPECT_NO_THROW(Menus().mnuFileImportList_Click(2));
    Menus().SetTransferCommands(nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).Message, "unexpected");
    EXPECT_TRUE(LogText().contains("Error:unexpected\r\n"));
    EXPECT_EQ(host.GetStatusMessage(), "Ready");
}

} // namespace
