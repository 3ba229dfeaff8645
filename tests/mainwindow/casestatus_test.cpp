// What the window shows while the workspace works on a case: the status text and the
// hourglass, seen from inside the case manager's calls.
#include "listsfixture.h"
#include "mainwindow/casecommands.h"
#include "platform/mousepointer.h"

namespace {

// The status text and pointer are back to normal once a command returns, so they can only be seen
// during the manager's call. The mock's actions write them into seen, and the tests compare those
// lines after the command.
class CaseStatusTest : public ListsTest {
protected:
    CaseStatusTest()
    {
        using ::testing::_;
        // The fake's own manager, with each change also noting what the window showed.
        auto make = components.MakeCaseManager;
        // The wrapper is installed before Start() and Open(), so managers the window asks for from
        // then on carry these actions.
        components.MakeCaseManager = [this, make] {
            std::unique_ptr<CaseManager> manager = make();
            auto &mock = static_cast<MockCaseManager &>(*manager);
            ON_CALL(mock, DeleteCase(_, _, _)).WillByDefault([this](WorkspaceSession &, qint32 id, const QString &name) {
                // A line reads as id and name, then status, then pointer: "delete 5 Local|Removing
                // local case from E-105...|11", where 11 is the hourglass.
                seen << QStringLiteral("delete %1 %2|%3|%4").arg(id).arg(name, Form().GetStatusMessage()).arg(Form().MousePointer());
                // The case is also taken out of the fake workspace, so a list read again after the
                // removal no longer has it.
                workspace.Cases[id].removeIf([&](const FakeWorkspace::Case &c) { return c.Name == name; });
            });
            ON_CALL(mock, CopyCaseData(_, _, _, _, _))
                .WillByDefault([this](WorkspaceSession &, qint32 id, const QString &, const QString &from, const QString &to) {
                    // Copying is only noted; no data of the fake changes.
                    seen << QStringLiteral("copy %1 %2>%3|%4|%5").arg(id).arg(from, to, Form().GetStatusMessage()).arg(Form().MousePointer());
                });
            ON_CALL(mock, NewCase(_, _, _)).WillByDefault([this](WorkspaceSession &, const QString &name, const QVariant &id) {
                seen << QStringLiteral("new %1 %2").arg(id.toInt()).arg(name);
                return newId;
            });
            return manager;
        };
        workspace.Add(QStringLiteral("ruvedoru"), 5, QStringLiteral("E-105"));
        // Item 5 starts with one case of each kind: the positive id 12 is listed as Global, the
        // negative -3 as Restricted.
        workspace.Cases[5] = {{12, QStringLiteral("Design")}, {-3, QStringLiteral("Local")}};
        Start({QStringLiteral("ruvedoru")});
        Open();
    }
    void selectCase(int row) { Form().lvwCases->setCurrentItem(Form().lvwCases->topLevelItem(row)); }

    QStringList seen;
    // The id that the next NewCase call returns. -1 stands for no case made and adds no row, while
    // another negative id such as -9 does.
    qint32 newId = -1;
};

TEST_F(CaseStatusTest, RemoveSaysWhichKindOfCaseGoesWhileItWorks)
{
    // The lower row goes first, so Design is still row 0 for the second removal.
    selectCase(1);
    Form().mnuObjectCaseRemove->trigger();
    selectCase(0);
    Form().mnuObjectCaseRemove->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("delete 5 Local|Removing local case from E-105...|11"),
                                 QStringLiteral("delete 5 Design|Removing global case data from E-105...|11")}));
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), 0);
    EXPECT_EQ(CaseMenus(), QStringLiteral("100"));
    EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
}

TEST_F(CaseStatusTest, CopyNamesItsTargetWhileItWorks)
{
    selectCase(1);
    // Added after the window has read its list. The rows checked at the end lack "Other", which
    // shows that a copy does not read the list again.
    workspace.Cases[5].append({-4, QStringLiteral("Other")});
    // The previous factory is captured by value before being replaced, so the wrapper calls that
    // one and not itself. The mock browser accepts at once and names "Design" as the source; the
    // target is the current row, "Local".
    components.MakeBrowser = [inner = components.MakeBrowser] {
        std::unique_ptr<CaseBrowser> browser = inner();
        auto &mock = static_cast<MockCaseBrowser &>(*browser);
        ON_CALL(mock, ShowDialog(::testing::_, ::testing::_)).WillByDefault(::testing::Return(true));
        ON_CALL(mock, SelectedCaseName(1)).WillByDefault(::testing::Return(QStringLiteral("Design")));
        return browser;
    };
    Form().mnuObjectCaseCopy->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("copy 5 Design>Local|Copying to Local case...|11")}));
    EXPECT_EQ(Rows(Form().lvwCases), (QStringList{"Design|Global|12", "Local|Restricted|-3"}));
}

TEST_F(CaseStatusTest, NewIdsShowTheirKindAndTheRemoveCaption)
{
    struct Case {
        qint32 id;
        QString row;
        QString caption;
    };
    // The script types each name; 12 is already listed, so no row is added for it.
    const Case cases[] = {{7, "N7|Global|7", "Remove Case Data"}, {0, "N0|Restricted|0", "Remove Case"},
                          {-9, "N-9|Restricted|-9", "Remove Case"}};
    for (const Case &c : cases) {
        newId = c.id;
        Form().Cases().AskCaseName = [&] { return QStringLiteral("N%1").arg(c.id); };
        Form().mnuObjectCaseCreate->trigger();
        EXPECT_EQ(Rows(Form().lvwCases).last(), c.row);
        EXPECT_EQ(Form().lvwCases->currentItem()->text(0), QStringLiteral("N%1").arg(c.id));
        EXPECT_EQ(Form().mnuObjectCaseRemove->text(), c.caption);
    }
    const int rows = Form().lvwCases->topLevelItemCount();
    newId = 12;
    Form().mnuObjectCaseCreate->trigger();
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), rows);
    // No case made is an ordinary outcome here: no row is added, and neither an error nor a
    // message box follows.
    newId = -1;
    Form().mnuObjectCaseCreate->trigger();
    EXPECT_EQ(Form().lvwCases->topLevelItemCount(), rows);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(messageBox.Calls.isEmpty());
}

TEST_F(CaseStatusTest, NoSelectedItemOnlyEnds)
{
    // Create has to notice the missing item before it asks for a name, so the prompt only records
    // whether it was reached.
    bool asked = false;
    Form().Cases().AskCaseName = [&] { asked = true; return QStringLiteral("X"); };
    CaseCommands &cases = Form().Cases();
    // The ending selects the current row again, so each command starts without one.
    for (void (CaseCommands::*command)() : {&CaseCommands::mnuObjectCaseCreate_Click,
                                            &CaseCommands::mnuObjectCaseRemove_Click,
                                            &CaseCommands::mnuObjectCaseCopy_Click}) {
        Form().lstItems->clearSelection();
        (cases.*command)();
        EXPECT_EQ(Form().GetStatusMessage(), QStringLiteral("Ready"));
        EXPECT_EQ(Form().MousePointer(), Platform::vbDefault);
    }
    EXPECT_FALSE(asked);
    // No manager call was noted and the fake workspace is unchanged, so none of the three commands
    // got as far as the data.
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(workspace.Changed());
}

} // namespace
