// The Object menu's case commands on the stand-in workspace: a real SQLite file behind the
// product's components, checked in the window and in the file.
#include "mainwindow/casecommands.h"
#include "mainwindow/frmcase.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/mousepointer.h"
#include "workspace/appcontext.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the product's dialogs: the case picker chooses the scripted case, or cancels.
class PickerDialogs : public Morvit::DialogRunner {
public:
    // Answers at once without running a modal loop, so a command gets its result in the same call.
    // Every dialog name is noted first, also for those rejected. Anything but the picker is
    // rejected, and so is the picker while Source is empty, which plays the user's Cancel.
    int Exec(QDialog &dialog) override
    {
        Shown << dialog.objectName();
        if (dialog.objectName() != QStringLiteral("CasePickerDialog") || Source.isEmpty())
            return QDialog::Rejected;
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("lstCases"));
        // A row the dialog preselected would otherwise stay selected beside the scripted one.
        if (list)
            list->clearSelection();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == Source)
                list->topLevelItem(i)->setSelected(true);
        // Accepted is returned even if no row matched Source. The picker then closes with nothing
        // selected, so a test must name a case that is listed.
        return QDialog::Accepted;
    }
    // Object names in the order the dialogs came up. It keeps growing until a test clears it.
    QStringList Shown;
    QString Source;
};

// Each test gets its own folder, workspace file and loaded main window. The tests trigger menu
// actions, then compare the window's lists with the file, which is read over a second connection.
class CaseCommandsTest : public ::testing::Test {
protected:
    // The order counts: the variables and both files must be in place before the components are
    // made and Form_Load runs, since the window is filled from them.
    CaseCommandsTest()
    {
        env.Set("TEMP", env.Path());
        env.Set("XDG_CONFIG_HOME", configFolder);
        QDir().mkpath(configFolder);
        Morvit::SampleWorkspace::WriteGenerated(workspace, 3, 3);
        Morvit::SampleWorkspace::WriteSettings(configFolder, QString());

        Morvit::MorvitComponents::Options options;
        options.FileDialogs = &fileDialogs;
        options.Dialogs = &dialogs;
        options.SettingsFile = configFolder + QStringLiteral("/Corvane/Plantwise.conf");
        components = std::make_unique<Morvit::MorvitComponents>(options);
        context = std::make_unique<AppContext>(
            AppContext{*components, registry, messageBox, fileDialogs, workspace});
        form = std::make_unique<frmMain>(*context);
        form->Form_Load();
        // The original function is kept before it is replaced. Taken afterwards, it would be the
        // lambda below, which would then call itself without end.
        defaultAsk = form->Cases().AskCaseName;
        // The real dialog, typed into: the text and Enter, or Cancel for no text.
        form->Cases().AskCaseName = [this] {
            // Status and pointer are noted while the command is under way. After trigger() returns
            // they are back at their resting values, as expectEnding checks.
            statusWhileAsking = form->GetStatusMessage();
            pointerWhileAsking = form->MousePointer();
            // The timer must be queued before defaultAsk() is called. That call blocks in the
            // dialog's own event loop, and the timer fires inside it to type the name and close
            // the dialog.
            QTimer::singleShot(0, [this] {
                auto *dialog = qobject_cast<frmCase *>(QApplication::activeModalWidget());
                // ASSERT leaves only this lambda, not the test that triggered the command.
                ASSERT_TRUE(dialog);
                // An empty text stands for Cancel here, so this hook can't press Enter on an empty
                // name.
                if (typed.isEmpty()) {
                    dialog->btnCancel->click();
                    return;
                }
                dialog->TextBox->setText(typed);
                // The key goes straight to the text box, so neither the focus nor an active window
                // is needed.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(dialog->TextBox, &enter);
            });
            return defaultAsk();
        };
    }
    // The window goes first, then the test's own connection. env is the first member and so is
    // destroyed last, when nothing here still holds the workspace file open.
    ~CaseCommandsTest() override
    {
        form.reset();
        QSqlDatabase::removeDatabase(connection);
    }

    // One string per row: name, kind and the id kept under UserRole, such as "Summer
    // rating|Restricted|-1". Comparing two such lists catches a changed order or id as well as an
    // added or lost row.
    QStringList caseRows() const
    {
        QStringList rows;
        for (int i = 0; i < form->lvwCases->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = form->lvwCases->topLevelItem(i);
            rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|')
                        + row->data(0, Qt::UserRole).toString();
        }
        return rows;
    }
    // A row that is current but not selected counts as none and gives an empty string.
    QString currentCase() const
    {
        const QTreeWidgetItem *row = form->lvwCases->currentItem();
        return frmMain::IsRowSelected(form->lvwCases, row) ? row->text(0) : QString();
    }
    // The id of the item the window works on after loading, as long as no test moves to another
    // one.
    qint32 firstOid() const { return frmMain::ItemRowTag(form->lstItems->topLevelItem(0)).toInt(); }

    // Straight from the file: the first item's case names, and one value of a case.
    QSqlQuery sql(const QString &statement)
    {
        // The connection is made on the first call and found by its name later. It is separate
        // from the product's own, so it sees only what the commands have committed to the file.
        QSqlDatabase db = QSqlDatabase::contains(connection)
                              ? QSqlDatabase::database(connection)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(workspace);
        // The connection is opened anew on each call, so read one query to its end before asking
        // for the next, as storedCases and storedValues do.
        db.open();
        QSqlQuery query(db);
        // A failed statement is reported but the query is still returned. Its next() then gives
        // false, and the helpers below return an empty list.
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        return query;
    }
    QStringList storedCases(qint32 oid)
    {
        // Sorted by seq, because the remove test compares this list directly with the rows in the
        // window.
        QSqlQuery query = sql(QStringLiteral("SELECT c.name FROM object_case oc JOIN design_case c "
                                             "ON c.id = oc.case_id WHERE oc.oid = %1 ORDER BY oc.seq")
                                  .arg(oid));
        QStringList names;
        while (query.next())
            names << query.value(0).toString();
        return names;
    }
    QStringList storedValues(qint32 oid, const QString &caseName)
    {
        // quote() keeps text, numbers and NULL apart: the text 1 reads '1', the number 1 reads 1.
        // It also keeps a NULL value from turning the whole joined string into NULL. The fixed
        // order lets two cases be compared by their values alone.
        QSqlQuery query = sql(QStringLiteral("SELECT v.attribute || '=' || quote(v.value) FROM case_value v "
                                             "JOIN design_case c ON c.id = v.case_id WHERE v.oid = %1 "
                                             "AND c.name = '%2' ORDER BY v.attribute")
                                  .arg(oid)
                                  .arg(caseName));
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    // Holds after a command that worked, was cancelled or failed alike, so a path that returns
    // early must put both back too.
    void expectEnding()
    {
        EXPECT_EQ(form->GetStatusMessage(), QStringLiteral("Ready"));
        EXPECT_EQ(form->MousePointer(), Platform::vbDefault);
    }

    // Keep this member first: the paths below are built from it, and the folder must outlive
    // everything that has files in it.
    TempEnv env;
    const QString configFolder = env.FilePath(QStringLiteral("config"));
    const QString workspace = env.FilePath(QStringLiteral("cases.pwx"));
    // Connection names are shared by the whole process, so each test takes a new one.
    const QString connection = QUuid::createUuid().toString();
    Platform::ComponentRegistry registry{QStringList{}};
    FakeMessageBox messageBox;
    FakeFileDialogService fileDialogs;
    PickerDialogs dialogs;
    // These three are destroyed in reverse order: the window before the context it was given, and
    // the context before the components.
    std::unique_ptr<Morvit::MorvitComponents> components;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<frmMain> form;
    std::function<QString()> defaultAsk;
    // Read when the name dialog is already up, so set it before triggering Create.
    QString typed;
    QString statusWhileAsking;
    // Stays -1 until Create has asked for a name.
    int pointerWhileAsking = -1;
};

TEST_F(CaseCommandsTest, CreateListsTheTrimmedNameAsANewCurrentRestrictedCase)
{
    ASSERT_GT(form->lstItems->topLevelItemCount(), 0);
    const QStringList before = caseRows();
    typed = QStringLiteral("  Summer  rating ");  // inner spaces stay
    form->mnuObjectCaseCreate->trigger();

    const QString item = form->lstItems->topLevelItem(0)->text(0);
    EXPECT_EQ(statusWhileAsking, QStringLiteral("Creating case for ") + item + QStringLiteral("..."));
    EXPECT_EQ(pointerWhileAsking, Platform::vbHourglass);
    const QStringList rows = caseRows();
    ASSERT_EQ(rows.size(), before.size() + 1);
    // The new case goes to the end, and the rows before it keep their order, kinds and ids.
    EXPECT_EQ(rows.mid(0, before.size()), before);
    // The new id isn't known beforehand, only that a case of the item's own has a negative one, so
    // the check stops at the minus sign.
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("Summer  rating|Restricted|-"))) << rows.last().toStdString();
    EXPECT_EQ(currentCase(), QStringLiteral("Summer  rating"));
    // The action's text follows the kind of the current case: this one for a restricted case,
    // "Remove Case Data" for a global one.
    EXPECT_EQ(form->mnuObjectCaseRemove->text(), QStringLiteral("Remove Case"));
    EXPECT_TRUE(storedCases(firstOid()).contains(QStringLiteral("Summer  rating")));
    expectEnding();
}

TEST_F(CaseCommandsTest, CreateUnderAGlobalNameJoinsThatCaseAsGlobal)
{
    // The second item's global case, removed from the first, is joined again by its name.
    const qint32 oid = firstOid();
    form->lvwCases->setCurrentItem(form->lvwCases->topLevelItem(0));
    ASSERT_EQ(form->lvwCases->currentItem()->text(1), QStringLiteral("Global"));
    // The name is copied out because Remove rebuilds the list, after which the row may no longer
    // be used.
    const QString global = form->lvwCases->currentItem()->text(0);
    form->mnuObjectCaseRemove->trigger();
    ASSERT_FALSE(storedCases(oid).contains(global));

    typed = global;
    form->mnuObjectCaseCreate->trigger();
    const QStringList rows = caseRows();
    ASSERT_FALSE(rows.isEmpty());
    // Global as the kind shows that the name led back to the shared case and made no restricted
    // one beside it.
    EXPECT_TRUE(rows.last().startsWith(global + QStringLiteral("|Global|"))) << rows.last().toStdString();
    EXPECT_EQ(currentCase(), global);
    EXPECT_EQ(form->mnuObjectCaseRemove->text(), QStringLiteral("Remove Case Data"));
}

TEST_F(CaseCommandsTest, NamesTheWorkspaceRefusesOrNoNameAddNoRow)
{
    const QStringList before = caseRows();
    const QStringList stored = storedCases(firstOid());
    ASSERT_FALSE(before.isEmpty());
    const QString existing = form->lvwCases->topLevelItem(0)->text(0);
    // Cancelled (empty), and a name the item already has: no case, no row, no message.
    for (const QString &name : {QString(), existing, QStringLiteral("  ") + existing}) {
        SCOPED_TRACE(name.toStdString());
        typed = name;
        form->mnuObjectCaseCreate->trigger();
        EXPECT_EQ(caseRows(), before);
        EXPECT_EQ(storedCases(firstOid()), stored);
        // The name dialog doesn't pass through the dialog runner, so an empty list means that no
        // other dialog, such as an error, came up.
        EXPECT_TRUE(dialogs.Shown.isEmpty());
        expectEnding();
    }
}

TEST_F(CaseCommandsTest, NamesOfAnyFormTheWorkspaceTakesAreListedAsTyped)
{
    // Markup, quotes, letters outside ASCII and 300 characters in a row. The names pile up on the
    // same item, so each is added beside those before it.
    for (const QString &name : {QStringLiteral("<b>Case & \"quoted\"</b>"), QStringLiteral("Fall \u00e9t\u00e9 \u65e5\u672c"),
                                QString(300, QLatin1Char('x'))}) {
        SCOPED_TRACE(name.left(40).toStdString());
        typed = name;
        form->mnuObjectCaseCreate->trigger();
        ASSERT_FALSE(caseRows().isEmpty());
        EXPECT_EQ(form->lvwCases->currentItem()->text(0), name);
        EXPECT_TRUE(storedCases(firstOid()).contains(name));
    }
}

TEST_F(CaseCommandsTest, AnIdTheItemAlreadyListsAddsNoRow)
{
    // The file loses the item's global case behind the window's back: creating it again
    // returns an id the held list still has.
    const qint32 oid = firstOid();
    const QTreeWidgetItem *global = form->lvwCases->topLevelItem(0);
    ASSERT_EQ(global->text(1), QStringLiteral("Global"));
    const QString name = global->text(0);
    sql(QStringLiteral("DELETE FROM object_case WHERE oid = %1 AND case_id = %2")
            .arg(oid)
            .arg(frmMain::CaseRowTag(global)));
    // Taken after the deletion and still holding the global case, because the window hasn't read
    // the file again.
    const QStringList before = caseRows();
    typed = name;
    form->mnuObjectCaseCreate->trigger();
    EXPECT_EQ(caseRows(), before);
    // The link is back in the file although the window gained no row: only the listing is skipped,
    // not the work in the workspace.
    EXPECT_TRUE(storedCases(oid).contains(name));
    expectEnding();
}

TEST_F(CaseCommandsTest, RemoveTakesAGlobalCasesDataOrTheLocalCase)
{
    const qint32 oid = firstOid();
    const qint32 second = frmMain::ItemRowTag(form->lstItems->topLevelItem(1)).toInt();
    ASSERT_GE(form->lvwCases->topLevelItemCount(), 2);
    const QTreeWidgetItem *global = form->lvwCases->topLevelItem(0);
    const QTreeWidgetItem *local = form->lvwCases->topLevelItem(1);
    // The sign of the id tells the kinds apart: above zero global, below zero the item's own.
    ASSERT_GT(frmMain::CaseRowTag(global), 0);
    ASSERT_LT(frmMain::CaseRowTag(local), 0);
    // Both names are copied now, since the first Remove rebuilds the list and the two row pointers
    // go with it.
    const QString globalName = global->text(0);
    const QString localName = local->text(0);
    ASSERT_TRUE(storedCases(second).contains(globalName));

    // The list is rebuilt from the file, with its first case current.
    for (const QString &name : {localName, globalName}) {
        SCOPED_TRACE(name.toStdString());
        // The row is looked up by name in each pass, as the rebuilt list holds new rows.
        for (int i = 0; i < form->lvwCases->topLevelItemCount(); ++i)
            if (form->lvwCases->topLevelItem(i)->text(0) == name)
                form->lvwCases->setCurrentItem(form->lvwCases->topLevelItem(i));
        // Worked out before the command runs: with A, B and C stored, removing B must leave A and
        // C in that order.
        const QStringList expected = [&] {
            QStringList left = storedCases(oid);
            left.removeAll(name);
            return left;
        }();
        form->mnuObjectCaseRemove->trigger();
        EXPECT_EQ(storedCases(oid), expected);
        QStringList listed;
        for (int i = 0; i < form->lvwCases->topLevelItemCount(); ++i)
            listed << form->lvwCases->topLevelItem(i)->text(0);
        EXPECT_EQ(listed, expected);
        // With no case left, value(0) is an empty string, which is also what currentCase gives
        // without a row.
        EXPECT_EQ(currentCase(), expected.value(0));
        expectEnding();
    }
    // Only the first item's part of the global case went.
    EXPECT_TRUE(storedCases(second).contains(globalName));
}

TEST_F(CaseCommandsTest, RemovingTheLastCaseLeavesOnlyCreateEnabled)
{
    while (form->lvwCases->topLevelItemCount() > 0) {
        const int before = form->lvwCases->topLevelItemCount();
        form->mnuObjectCaseRemove->trigger();
        // This also ends the loop: if Remove took nothing away, the test stops here instead of
        // running forever.
        ASSERT_EQ(form->lvwCases->topLevelItemCount(), before - 1);
    }
    EXPECT_TRUE(storedCases(firstOid()).isEmpty());
    EXPECT_TRUE(form->mnuObjectCaseCreate->isEnabled());
    EXPECT_FALSE(form->mnuObjectCaseRemove->isEnabled());
    EXPECT_FALSE(form->mnuObjectCaseCopy->isEnabled());
    // With no case rows, Remove and Copy only end.
    form->Cases().mnuObjectCaseRemove_Click();
    // The handlers are called directly, because a disabled action ignores trigger().
    form->Cases().mnuObjectCaseCopy_Click();
    EXPECT_TRUE(dialogs.Shown.isEmpty());
    expectEnding();
    // The item keeps its place: a case made now is its own.
    typed = QStringLiteral("After the last");
    form->mnuObjectCaseCreate->trigger();
    EXPECT_EQ(caseRows().size(), 1);
    EXPECT_EQ(storedCases(firstOid()), QStringList{QStringLiteral("After the last")});
}

// An item made current with the keyboard is the selected one for every case command, also
// once its last case is gone.
TEST_F(CaseCommandsTest, AnItemChosenWithTheKeyboardTakesTheCommands)
{
    form->show();
    form->lstItems->setFocus();
    QTest::keyClick(form->lstItems, Qt::Key_Down);
    const qint32 oid = frmMain::ItemRowTag(form->lstItems->currentItem()).toInt();
    // Without this check a key press that moved nothing would let the test pass on the first item.
    ASSERT_NE(oid, firstOid());
    for (int left = form->lvwCases->topLevelItemCount(); left > 0; --left) {
        form->mnuObjectCaseRemove->trigger();
        ASSERT_EQ(form->lvwCases->topLevelItemCount(), left - 1);
    }
    EXPECT_TRUE(storedCases(oid).isEmpty());
    typed = QStringLiteral("Made after the keys");
    form->mnuObjectCaseCreate->trigger();
    EXPECT_EQ(storedCases(oid), QStringList{QStringLiteral("Made after the keys")});
    EXPECT_EQ(caseRows().size(), 1);
}

TEST_F(CaseCommandsTest, CopyTakesThePickedSourceAndNothingWhenCancelledOrItself)
{
    const qint32 oid = firstOid();
    ASSERT_GE(form->lvwCases->topLevelItemCount(), 2);
    const QString source = form->lvwCases->topLevelItem(0)->text(0);
    const QString target = form->lvwCases->topLevelItem(1)->text(0);
    // Gives every value of the source the same new text. If source and target held equal values, a
    // copy couldn't be told from no copy.
    sql(QStringLiteral("UPDATE case_value SET value = 'picked' WHERE oid = %1 AND case_id = %2")
            .arg(oid)
            .arg(frmMain::CaseRowTag(form->lvwCases->topLevelItem(0))));
    const QStringList sourceValues = storedValues(oid, source);
    const QStringList targetValues = storedValues(oid, target);
    ASSERT_FALSE(sourceValues.isEmpty());
    ASSERT_NE(sourceValues, targetValues);
    const QStringList rows = caseRows();
    form->lvwCases->setCurrentItem(form->lvwCases->topLevelItem(1));

    struct Pick { QString source; bool copies; };
    // The two picks that must change nothing come first, since the real copy overwrites the target
    // for good.
    for (const Pick &pick : {Pick{QString(), false}, Pick{target, false}, Pick{source, true}}) {
        SCOPED_TRACE(pick.source.toStdString());
        dialogs.Source = pick.source;
        dialogs.Shown.clear();
        form->mnuObjectCaseCopy->trigger();
        EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("CasePickerDialog")});
        EXPECT_EQ(storedValues(oid, target), pick.copies ? sourceValues : targetValues);
        EXPECT_EQ(caseRows(), rows);
        EXPECT_EQ(currentCase(), target);
        expectEnding();
    }
}

TEST_F(CaseCommandsTest, AFailingWorkspaceIsShownLoggedAndLeavesTheListsAsTheyWere)
{
    const qint32 oid = firstOid();
    const QStringList rows = caseRows();
    ASSERT_GE(rows.size(), 2);
    const QString source = form->lvwCases->topLevelItem(0)->text(0);
    const qint32 target = frmMain::CaseRowTag(form->lvwCases->topLevelItem(1));
    ASSERT_LT(target, 0);
    form->lvwCases->setCurrentItem(form->lvwCases->topLevelItem(1));
    // A name and a source are needed to get past both dialogs; an empty one would cancel the
    // command before it reached the workspace.
    typed = QStringLiteral("New");
    dialogs.Source = source;
    struct Failing { const char *command; QString breakIt; std::function<void()> run; };
    // The rows build on each other, so their order counts. Damage done by one stays for the next,
    // which is why "remove" breaks nothing itself: the item is already gone.
    const std::vector<Failing> table{
        // The target case goes from the file behind the window's back.
        {"copy", QStringLiteral("DELETE FROM design_case WHERE id = %1").arg(target),
         [&] { form->mnuObjectCaseCopy->trigger(); }},
        // Then the item itself: every case call on it fails.
        {"create", QStringLiteral("DELETE FROM object WHERE oid = %1").arg(oid),
         [&] { form->mnuObjectCaseCreate->trigger(); }},
        {"remove", QString(), [&] { form->mnuObjectCaseRemove->trigger(); }},
    };
    int errors = 0;
    for (const Failing &row : table) {
        SCOPED_TRACE(row.command);
        if (!row.breakIt.isEmpty())
            sql(row.breakIt);
        dialogs.Shown.clear();
        row.run();
        // Copy shows its picker before it fails. With that name dropped, one dialog must remain
        // for each command, the error itself.
        dialogs.Shown.removeAll(QStringLiteral("CasePickerDialog"));
        EXPECT_EQ(dialogs.Shown.size(), 1);
        EXPECT_EQ(caseRows(), rows);
        expectEnding();
        ++errors;
        const QString log = TempEnv::ReadFile(env.FilePath(QStringLiteral("CMHXDesign.log")));
        // The log is never emptied between commands, so the count must go 1, 2, 3. A command that
        // logged twice or not at all shows up at its own row.
        EXPECT_EQ(log.count(QStringLiteral("\r\nError:")), errors) << log.toStdString();
    }
}

} // namespace
