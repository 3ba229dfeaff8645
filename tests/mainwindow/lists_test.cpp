/*
 * Fills a fake workspace with design programs, items and cases, opens it through the real window,
 * and compares what the user would then see: the rows of both lists, the case caption, the menus,
 * the status text and the reported errors. The records must be in the fake before Open, because
 * opening triggers the listing, and Start must come before Open because the registered programs
 * decide which views are read. After that, clicks and keys go through the item list, whose current
 * row decides the case list, whose current row in turn decides the remove caption. The long-list
 * test skips the workspace and hands the window a collection directly. The last test needs no
 * window and checks the row type inside a bare tree widget.
 */
#include "listsfixture.h"

#include "mainwindow/itemlistrow.h"
#include "services/clogfile.h"

#include <QHeaderView>
#include <QSignalSpy>

namespace {

// Given as the class of the second program's items. The first program's items are added without a
// class, and the tests expect the shell and tube class for them.
const QString kAir = QStringLiteral("AirCooledExchanger");
// Tags, an ampersand, both kinds of quotes and a non-ASCII letter in one name: it must reach the
// row and the caption unchanged, so a place that reads it as rich text shows up as a difference.
const QString kMarkup = QString::fromUtf8("<b>E&103</b> \"\u00c4\" 'x'");

class ItemListTest : public ListsTest {
protected:
    // The captions of the enabled Export To entries.
    QStringList EnabledExports()
    {
        // The captions keep the order of the menu's entries, so comparisons with this list check
        // the order as well. It is empty when no entry is enabled.
        QStringList captions;
        for (const QAction *entry : Form().Menus().mnuFileExportList)
            if (entry->isEnabled())
                captions << entry->text();
        return captions;
    }

    // Two programs; item 9 is listed by both, under different names.
    void Workspace()
    {
        workspace.Add(QStringLiteral("ruvedoru"), 7, QStringLiteral("E-101"));
        workspace.Add(QStringLiteral("ruvedoru"), 9, QStringLiteral("E-102"));
        workspace.Add(QStringLiteral("ruvedoru"), 12, kMarkup);
        // The second record of item 9 differs in name and class, so a listing that took the later
        // record, or both, would be noticed.
        workspace.Add(QStringLiteral("revazuda"), 9, QStringLiteral("E-102 air"), kAir,
                      QStringLiteral("Air Cooled"));
        workspace.Add(QStringLiteral("revazuda"), 20, QStringLiteral("A-1"), kAir,
                      QStringLiteral("Air Cooled"));
        // An item without a name: the list is expected to show "<F-30>", made from its id 30.
        workspace.Add(QStringLiteral("revazuda"), 30, QString(), kAir, QStringLiteral("Air Cooled"));
        // Ids on both sides of zero: 1 is listed as Global, 0 and -5 as Restricted. Items 12 and
        // 30 get no entry here and so have no cases.
        workspace.Cases[7] = {{1, QStringLiteral("Design")}, {0, QStringLiteral("Local")},
                              {-5, QStringLiteral("Local 2")}};
        workspace.Cases[9] = {{-2, QStringLiteral("Rating")}};
        workspace.Cases[20] = {{3, QStringLiteral("Summer")}};
    }

    // The order of the two programs matters: with ruvedoru first, item 9 is shown as E-102 and not
    // as "E-102 air".
    void OpenWorkspace()
    {
        Workspace();
        Start({QStringLiteral("ruvedoru"), QStringLiteral("revazuda")});
        Open();
    }
};

TEST_F(ItemListTest, ListingHoldsEachItemOnceWithTheFirstProgramsRecord)
{
    OpenWorkspace();
    // One view per program, in the order of registration. A second read of either view would
    // lengthen this list and fail here.
    EXPECT_EQ(workspace.Calls, (QStringList{"select", "open", "view:ruvedoru", "view:revazuda"}));
    // Six records give five rows, in the order in which the ids first appear: 7, 9, 12 from the
    // first program, then 20 and 30 from the second, whose record of 9 adds no row.
    EXPECT_EQ(Rows(Form().lstItems),
              (QStringList{"E-101|Shell and Tube|7", "E-102|Shell and Tube|9",
                           kMarkup + QStringLiteral("|Shell and Tube|12"), "A-1|Air Cooled|20",
                           "<F-30>|Air Cooled|30"}));
    // Every item's cases were read once, while listing.
    EXPECT_EQ(workspace.CaseListReads, (QList<qint32>{7, 9, 12, 20, 30}));
    ASSERT_TRUE(Form().m_objItems);
    // Positions in the collection count from 1, so 2 is the second item, while the rows of the
    // list count from 0. The keys are the ids as text.
    EXPECT_EQ(Form().m_objItems->KeyAt(2), QStringLiteral("9"));
    EXPECT_EQ(Form().m_objItems->Item(QStringLiteral("9"))->Class(),
              QStringLiteral("ShellAndTubeHeatExchanger"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(workspace.Changed());
}

TEST_F(ItemListTest, AfterListingTheFirstItemAndItsCasesAreShown)
{
    OpenWorkspace();
    EXPECT_EQ(CurrentIndex(Form().lstItems), 0);
    EXPECT_EQ(SelectedIndex(Form().lstItems), 0);
    EXPECT_EQ(Rows(Form().lvwCases),
              (QStringList{"Design|Global|1", "Local|Restricted|0", "Local 2|Restricted|-5"}));
    // Rows() turns the tag into text, so it could not tell a number from the string "-5". The type
    // is checked separately.
    EXPECT_EQ(Form().lvwCases->topLevelItem(2)->data(0, Qt::UserRole).metaType(),
              QMetaType::fromType<qint32>());
    EXPECT_EQ(SelectedIndex(Form().lvwCases), 0);
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases for E-101"));
    EXPECT_EQ(Form().m_nCurrentOID, 7);
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(Form().MousePointer(), 0);
    EXPECT_TRUE(Form().stbStatusBar->PanelText(3).startsWith(QStringLiteral("Server: Plant A")));
    EXPECT_TRUE(Form().stbStatusBar->PanelText(2).startsWith(QStringLiteral("UserName: engineer")));
    // The digits stand for Open, Close and Refresh: with a workspace open, Open is off and the
    // other two are on.
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("111"));
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case Data"));
}

TEST_F(ItemListTest, SwitchingItemsRefillsFromTheHeldCasesWithoutTheDatabase)
{
    OpenWorkspace();
    // Copies taken after the opening. They are compared at the end, so a database call caused by
    // one of the clicks below makes the test fail.
    const QStringList calls = workspace.Calls;
    const QList<qint32> reads = workspace.CaseListReads;

    ClickRow(Form().lstItems, 1);
    EXPECT_EQ(Rows(Form().lvwCases), QStringList{"Rating|Restricted|-2"});
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases for E-102"));
    EXPECT_EQ(Form().m_nCurrentOID, 9);
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case"));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("111"));
    // Item 9 has the shell and tube class, so the first program's entry is on and the second's is
    // off, although the second program lists item 9 too.
    EXPECT_EQ(EnabledExports(), (QStringList{"File...", "ruvedoru input"}));

    // An item without cases: only a new case can be made for it.
    ClickRow(Form().lstItems, 2);
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), 0);
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases for ") + kMarkup);
    // Plain text keeps the tags in kMarkup visible as characters instead of turning them into bold
    // type.
    EXPECT_EQ(Form().stbCases->Panel(1)->textFormat(), Qt::PlainText);
    EXPECT_EQ(CaseMenus(), QStringLiteral("100"));
    // Without a case there is nothing to export, so even the File entry is off.
    EXPECT_EQ(EnabledExports(), QStringList{});

    ClickRow(Form().lstItems, 3);
    EXPECT_EQ(Rows(Form().lvwCases), QStringList{"Summer|Global|3"});
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case Data"));
    // The selected item's class picks the design programs it can go to.
    EXPECT_EQ(EnabledExports(), (QStringList{"File...", "revazuda input"}));

    EXPECT_EQ(workspace.Calls, calls);
    EXPECT_EQ(workspace.CaseListReads, reads);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ItemListTest, ClickingTheShownItemKeepsTheCaseListAndItsCurrentRow)
{
    OpenWorkspace();
    // The third case is made current because the first is what a refill would select. Staying on
    // the third shows that no refill took place.
    ClickRow(Form().lvwCases, 2);
    ASSERT_EQ(CurrentIndex(Form().lvwCases), 2);
    const QTreeWidgetItem *third = Form().lvwCases->topLevelItem(2);
    // The status text and the caption are spoiled on purpose: the click must write both again even
    // though the item, and so the case list, stays the same.
    Form().SetStatusMessage(QStringLiteral("something else"));
    Form().stbCases->SetPanelText(1, QString());

    ClickRow(Form().lstItems, 0);
    EXPECT_EQ(Form().lvwCases->topLevelItem(2), third) << "the case list was refilled";
    EXPECT_EQ(CurrentIndex(Form().lvwCases), 2);
    EXPECT_EQ(SelectedIndex(Form().lvwCases), 2);
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases for E-101"));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    // The caption still follows the third case, whose id is -5, and not the first one with id 1.
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case"));
}

TEST_F(ItemListTest, RemoveCaptionFollowsTheCurrentCase)
{
    OpenWorkspace();
    struct Step {
        int row;
        const char *caption;
    };
    // Ids 1, 0 and -5: only a global case (id above 0) has its data removed.
    for (const Step step : {Step{1, "Remove Case"}, Step{0, "Remove Case Data"},
                            Step{2, "Remove Case"}}) {
        // The steps begin at row 1 because row 0 is already current after the opening, so each
        // click really moves the current row.
        ClickRow(Form().lvwCases, step.row);
        EXPECT_EQ(SelectedIndex(Form().lvwCases), step.row);
        EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QString::fromLatin1(step.caption)) << step.row;
    }
    // A click below the rows leaves none selected: the first becomes the current one.
    ClickEmptyArea(Form().lvwCases);
    // Row 2 was current before this click, so index 0 means that the case list falls back to its
    // first row. The item list behaves differently and keeps its current row.
    EXPECT_EQ(CurrentIndex(Form().lvwCases), 0);
    EXPECT_EQ(SelectedIndex(Form().lvwCases), 0);
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case Data"));
}

TEST_F(ItemListTest, ClickOnTheEmptyAreaOfTheItemListSelectsTheCurrentRowAgain)
{
    OpenWorkspace();
    // Row 1 and not row 0, so that a fall back to the first row could not pass for keeping the
    // current one.
    ClickRow(Form().lstItems, 1);
    ClickEmptyArea(Form().lstItems);
    EXPECT_EQ(CurrentIndex(Form().lstItems), 1);
    EXPECT_EQ(SelectedIndex(Form().lstItems), 1);
    EXPECT_EQ(Rows(Form().lvwCases), QStringList{"Rating|Restricted|-2"});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ItemListTest, KeyboardMovesActAsClicks)
{
    OpenWorkspace();
    // No mouse is involved here: the change of the current row alone must refill the cases and set
    // the caption, the id and the status text.
    QTest::keyClick(Form().lstItems, Qt::Key_Down);
    EXPECT_EQ(CurrentIndex(Form().lstItems), 1);
    EXPECT_EQ(Rows(Form().lvwCases), QStringList{"Rating|Restricted|-2"});
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases for E-102"));
    EXPECT_EQ(Form().m_nCurrentOID, 9);
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));

    QTest::keyClick(Form().lstItems, Qt::Key_Up);
    EXPECT_EQ(Form().m_nCurrentOID, 7);
    QTest::keyClick(Form().lvwCases, Qt::Key_Down);
    EXPECT_EQ(CurrentIndex(Form().lvwCases), 1);
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case"));
    QTest::keyClick(Form().lvwCases, Qt::Key_Up);
    EXPECT_EQ(Form().mnuObjectCaseRemove->text(), QStringLiteral("Remove Case Data"));
    // Five reads are the ones made while listing, one for each item. The moves between items 7 and
    // 9 added none.
    EXPECT_EQ(workspace.CaseListReads.size(), 5);
}

TEST_F(ItemListTest, ItemRowWithoutARecordIsReportedAndChangesNothing)
{
    OpenWorkspace();
    const QStringList cases = Rows(Form().lvwCases);
    // The first row keeps its texts but now carries a key that the collection doesn't hold, so the
    // lookup by tag must fail.
    Form().lstItems->currentItem()->setData(0, Qt::UserRole, QStringLiteral("999"));
    // The handler is called directly, so the row stays the current one and the error comes from
    // the lookup alone.
    Form().lstItems_Click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front().Message, QStringLiteral("Failed to find object 999"));
    EXPECT_EQ(errors.front().Title, QStringLiteral("CM Thermal Design"));
    EXPECT_EQ(LogText().count(QStringLiteral("Error:Failed to find object 999\r\n")), 1)
        << LogText().toStdString();
    // The case list still shows the cases of item 7: a failed lookup must leave what was there
    // before.
    EXPECT_EQ(Rows(Form().lvwCases), cases);
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
}

// One way for the listing to break off. The title names the round in the test output.
struct ListingFailure {
    const char *title;
    bool viewFails; // else a case listing fails
};

TEST_F(ItemListTest, ListingThatFailsHalfWayIsReportedOnceAndShowsNothing)
{
    for (const ListingFailure failure :
         {ListingFailure{"second-program", true}, ListingFailure{"case-list", false}}) {
        SCOPED_TRACE(failure.title);
        // A new fake drops the failures and recorded calls of the previous round. The records must
        // therefore be added again before the window starts.
        workspace = FakeWorkspace{};
        Workspace();
        // Quotes and angle brackets in the description must come through unchanged in both the
        // message and the log.
        const Platform::Error error(-2147217900, QStringLiteral("Listing failed: \"disk\" <I/O>"));
        // Both failures come after part of the work is done: the view of the second program fails
        // after the first was read, and the cases of item 20 fail after those of 7, 9 and 12.
        // Still no row may appear.
        if (failure.viewFails)
            workspace.FailingViews.insert(QStringLiteral("revazuda"), error);
        else
            workspace.FailingCaseLists.insert(20, error);
        form.reset();
        Start({QStringLiteral("ruvedoru"), QStringLiteral("revazuda")});
        Open();

        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.front().Message, error.Description());
        EXPECT_EQ(LogText().count(QStringLiteral("Error:") + error.Description()), 1);
        EXPECT_EQ(Form().lstItems->topLevelItemCount(), 0);
        EXPECT_EQ(Form().lvwCases->topLevelItemCount(), 0);
        EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases"));
        EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
        EXPECT_EQ(Form().MousePointer(), 0);
        // The workspace itself did open, so Close and Refresh stay available. It is Refresh that
        // the recovery below depends on.
        EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
        EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
        EXPECT_FALSE(workspace.Changed());

        // The window stays usable: once the database answers, a refresh lists everything.
        workspace.FailingViews.clear();
        workspace.FailingCaseLists.clear();
        Form().mnuFileWgRefresh_Click();
        EXPECT_EQ(Form().lstItems->topLevelItemCount(), 5);
        EXPECT_EQ(CaseMenus(), QStringLiteral("111"));
        // Still the one error from the opening: the refresh reported nothing new.
        EXPECT_EQ(errors.size(), 1);
    }
}

TEST_F(ItemListTest, ListingWithoutRecordsLeavesTheCaseCommandsOff)
{
    // The program has a view that holds no records. This differs from having no program at all,
    // where no view is read.
    workspace.Views[QStringLiteral("ruvedoru")] = {};
    Start({QStringLiteral("ruvedoru")});
    Open();
    EXPECT_EQ(workspace.ViewCalls(), 1);
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 0);
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases"));
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
}

TEST_F(ItemListTest, WithoutRegisteredProgramsNothingIsListed)
{
    // The records are there but no program is registered to list them, so neither views nor cases
    // may be read.
    Workspace();
    Start({});
    Open();
    EXPECT_EQ(workspace.ViewCalls(), 0);
    EXPECT_TRUE(workspace.CaseListReads.isEmpty());
    EXPECT_EQ(Form().lstItems->topLevelItemCount(), 0);
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), 0);
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(WorkspaceMenus(), QStringLiteral("011"));
    EXPECT_EQ(CaseMenus(), QStringLiteral("000"));
    EXPECT_TRUE(errors.isEmpty());
}

// Lists longer than a 16-bit counter reaches: every row can be current, every case shown.
TEST_F(ItemListTest, LongListsAreShownAndReachedWhole)
{
    Start({QStringLiteral("ruvedoru")});
    auto items = std::make_shared<DbObjectCollection>();
    // A signed 16-bit counter ends at 32767, so rows past that point would be lost or reached
    // under a wrong index.
    for (qint32 oid = 1; oid <= 33000; ++oid) {
        auto record = std::make_shared<DbObject>();
        record->SetOID(oid);
        record->SetDatabaseName(QStringLiteral("E-%1").arg(oid));
        record->SetCases(std::make_shared<CaseList>());
        items->Add(record, QString::number(oid));
    }
    // A reference into the record that the collection holds, so the cases added below belong to
    // item 32900.
    auto &many = *items->Item(32900)->Cases();
    // The id and the name are appended one after the other, id first: -1, "Case 1", -2, "Case 2".
    // With 20000 cases that makes 40000 appended values, also past 32767.
    for (qint32 id = 1; id <= 20000; ++id)
        many << -id << QStringLiteral("Case %1").arg(id);
    Form().m_objItems = items;
    Form().FillObjectList();
    ASSERT_EQ(Form().lstItems->topLevelItemCount(), 33000);

    // Rows count from 0 and ids from 1, so item 32900 is in row 32899.
    Form().lstItems->setCurrentItem(Form().lstItems->topLevelItem(32899));
    Form().lstItems_Click();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(SelectedIndex(Form().lstItems), 32899);
    EXPECT_EQ(CasesTitle(), QStringLiteral("Object Cases for E-32900"));
    ASSERT_EQ(Form().lvwCases->topLevelItemCount(), 20000);
    EXPECT_EQ(Form().lvwCases->topLevelItem(19999)->text(0), QStringLiteral("Case 20000"));
    EXPECT_EQ(frmMain::CaseRowTag(Form().lvwCases->topLevelItem(19999)), -20000);
}

} // namespace

namespace {

// What the design-program exchange reads of the lists: the current rows, their texts and
// tags, and whether they show selected, however they became current.
TEST_F(ItemListTest, TheExchangeSeesTheCurrentRowsAsTheUserDoes)
{
    OpenWorkspace();
    std::optional<TransferRow> item = Form().CurrentItemRow();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Text, QStringLiteral("E-101"));
    // Item rows carry the key as text, case rows the id as a 32-bit number. The exchange relies on
    // these types, so both are compared as variants.
    EXPECT_EQ(item->Tag, QVariant(QStringLiteral("7")));
    EXPECT_TRUE(item->Selected);
    std::optional<TransferRow> caseRow = Form().CurrentCaseRow();
    ASSERT_TRUE(caseRow);
    EXPECT_EQ(caseRow->Tag, QVariant(qint32(1)));
    EXPECT_EQ(Form().CaseRowCount(), 3);

    // A row made current with the keyboard shows selected, and so counts as selected.
    QTest::keyClick(Form().lstItems, Qt::Key_Down);
    item = Form().CurrentItemRow();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Tag, QVariant(QStringLiteral("9")));
    EXPECT_TRUE(item->Selected);
    // Item 9 has one case, so End stays on row 0 and CaseRowCount() - 1 is 0.
    QTest::keyClick(Form().lvwCases, Qt::Key_End);
    caseRow = Form().CurrentCaseRow();
    ASSERT_TRUE(caseRow);
    EXPECT_EQ(caseRow->Text, Form().lvwCases->topLevelItem(Form().CaseRowCount() - 1)->text(0));
    EXPECT_TRUE(caseRow->Selected);

    DbObjectRef record;
    EXPECT_TRUE(Form().FindObject(QStringLiteral("9"), record));
    EXPECT_EQ(record->OID(), 9);
    // An unknown key is answered with false, and the record is handed out through the second
    // argument only for a key that is found.
    EXPECT_FALSE(Form().FindObject(QStringLiteral("404"), record));

    Form().ClearLists();
    // With the lists cleared there is no current row, and that is told by an empty optional, not
    // by a row with empty texts.
    EXPECT_FALSE(Form().CurrentItemRow());
    EXPECT_FALSE(Form().CurrentCaseRow());
}

} // namespace

// The item list's rows keep their texts and tag themselves; to the list and its model they
// are rows like any other.
TEST(ItemListRowTest, KeepsItsTextsAndTagAndTellsTheListOfEachChange)
{
    QTreeWidget list;
    list.setColumnCount(2);
    // The list takes ownership of the row when it is added and deletes it with itself, so the test
    // must not delete it.
    auto *row = new ItemListRow;
    list.addTopLevelItem(row);
    // Watching starts after the row was added, so the counts below hold only changes to its data.
    QSignalSpy changes(list.model(), &QAbstractItemModel::dataChanged);

    row->setText(0, QStringLiteral("E-101"));
    row->setText(1, QStringLiteral("Shell and tube"));
    row->setData(0, Qt::UserRole, QStringLiteral("7"));
    row->setToolTip(0, QStringLiteral("kept as any row keeps it"));
    row->setData(1, Qt::UserRole, 3);
    // One signal for each of the five calls above, whether the value is a text, a tag or a tool
    // tip and whichever column it goes to.
    EXPECT_EQ(changes.count(), 5);

    const QModelIndex first = list.model()->index(0, 0);
    const QModelIndex second = list.model()->index(0, 1);
    EXPECT_EQ(first.data().toString(), QStringLiteral("E-101"));
    // Set as display text and read back under the edit role: the two roles share one value, as in
    // a plain tree row.
    EXPECT_EQ(second.data(Qt::EditRole).toString(), QStringLiteral("Shell and tube"));
    EXPECT_EQ(first.data(Qt::UserRole), QVariant(QStringLiteral("7")));
    EXPECT_EQ(first.data(Qt::ToolTipRole).toString(), QStringLiteral("kept as any row keeps it"));
    EXPECT_EQ(second.data(Qt::UserRole).toInt(), 3);
    // A role that was never set gives an invalid variant, not an empty value of some type.
    EXPECT_FALSE(list.model()->index(0, 0).data(Qt::DecorationRole).isValid());

    // The same value again is no change; an equal value of another type is.
    row->setText(0, QStringLiteral("E-101"));
    EXPECT_EQ(changes.count(), 5);
    // The tag was the string "7" and becomes the number 7. Comparing by text alone would miss this
    // and leave the old type in place.
    row->setData(0, Qt::UserRole, 7);
    EXPECT_EQ(changes.count(), 6);
    EXPECT_EQ(row->data(0, Qt::UserRole).metaType(), QMetaType::fromType<int>());
    // The other direction: a write through the model must arrive in the row's own text and be told
    // once, like a write through the row.
    list.model()->setData(first, QStringLiteral("E-101A"));
    EXPECT_EQ(row->text(0), QStringLiteral("E-101A"));
    EXPECT_EQ(changes.count(), 7);
}
