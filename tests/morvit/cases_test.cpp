/*
 * Checks how an object's cases are made, deleted, copied, listed and picked in a workspace held in
 * an SQLite file. A global case is shared between objects, while a restricted one belongs to a
 * single object. Changes go through the case manager and are read back through a new browser or
 * the Input view, so the checks see what was stored. Raw connections to the same file prepare
 * unusual states or look at the tables directly. The final test runs the picker dialog alone,
 * without a workspace.
 */
#include "morvitfixture.h"

#include "morvit/casepickerdialog.h"
#include "morvit/morviterror.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>

using namespace Morvit;

class CasesTest : public MorvitTest {
protected:
    void SetUp() override
    {
        m_session = OpenSession(FixturePath());
        m_cases = m_components.NewCaseManager();
    }

    // The object's cases as "id name" texts, in the browser's order.
    QStringList casesOf(qint32 oid, bool all = true)
    {
        // A new browser for each call, so nothing is carried over from an earlier listing. The
        // object and the filter are set before LoadCases, which reads by them.
        std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
        browser->SetObjectId(oid);
        browser->SetShowAllCases(all);
        browser->LoadCases(*m_session);
        QStringList list;
        // The browser numbers its cases from 1, so Count() itself is a valid number and an empty
        // browser skips the loop.
        for (qint32 i = 1; i <= browser->Count(); ++i)
            list << QStringLiteral("%1 %2").arg(browser->CaseId(i)).arg(browser->CaseName(i));
        return list;
    }

    // Gives the value in one row of the Input view. Row 0 is the header, so 1 is Flow, 2 is Passes
    // and 3 is Fluid; column 2 follows the name and type. A value the case lacks comes back as an
    // invalid QVariant, while an unknown case raises an error.
    QVariant inputValue(qint32 oid, qint32 caseId, int row)
    {
        QString text;
        return m_components.NewObjectDataTransfer()
            ->ReadViewData(*m_session, QStringLiteral("prog"), QStringLiteral("Input"), {}, oid,
                           caseId, text)
            .toList()
            .at(row)
            .toList()
            .at(2);
    }

    qint32 caseId(qint32 oid, const QString &name)
    {
        for (const QString &c : casesOf(oid))
            if (c.section(QLatin1Char(' '), 1) == name)
                return c.section(QLatin1Char(' '), 0, 0).toInt();
        ADD_FAILURE() << "no case " << name.toStdString();
        return -1;
    }

    // Declared before the manager and therefore destroyed after it, since members go in reverse
    // order.
    std::unique_ptr<WorkspaceSession> m_session;
    std::unique_ptr<CaseManager> m_cases;
};

TEST_F(CasesTest, NewCasesAreRestrictedUnlessTheNameIsAGlobalCase)
{
    const qint32 e2 = FixtureWorkspace::kE2;
    EXPECT_EQ(casesOf(e2), QStringList{"1 Design"});
    const qint32 first = m_cases->NewCase(*m_session, QStringLiteral("Revamp"), e2);
    const qint32 second = m_cases->NewCase(*m_session, QStringLiteral("Turndown"), e2);
    // Restricted ids start at 0 or below and go down, while global ids such as 1 for Design are
    // positive. The value -1 is skipped because it stands for no case: after 0, the next id can be
    // -2 at the highest.
    EXPECT_LE(first, 0);
    EXPECT_LT(second, first);
    EXPECT_NE(first, -1);
    EXPECT_NE(second, -1) << "-1 means no case";
    EXPECT_EQ(casesOf(e2),
              (QStringList{"1 Design", QStringLiteral("%1 Revamp").arg(first),
                           QStringLiteral("%1 Turndown").arg(second)}));
    EXPECT_EQ(casesOf(e2, false), QStringList{"1 Design"}) << "global cases only";

    // A name the object has already, or no name: nothing is made.
    for (const QString &name :
         {QStringLiteral("Revamp"), QStringLiteral("Design"), QString(), QStringLiteral("   ")})
        EXPECT_EQ(m_cases->NewCase(*m_session, name, e2), -1) << name.toStdString();
    // Names are exact: another letter case is another case.
    EXPECT_NE(m_cases->NewCase(*m_session, QStringLiteral("revamp"), e2), -1);

    // The name of a global case the object has no part in joins it.
    const qint32 e1 = FixtureWorkspace::kE1;
    // E1 takes part in Design from the start, so its part is removed first. The global case itself
    // remains.
    m_cases->DeleteCase(*m_session, e1, QStringLiteral("Design"));
    // The id that comes back is the existing global one, not a new restricted id.
    EXPECT_EQ(m_cases->NewCase(*m_session, QStringLiteral("Design"), e1),
              FixtureWorkspace::kDesign);
    EXPECT_TRUE(casesOf(e1).contains(QStringLiteral("1 Design")));
}

TEST_F(CasesTest, NewCaseNeedsAnObject)
{
    // A number that names no object is told apart from a value that is no object number: 999 gives
    // kErrNoSuchObject, while a text and a null variant give kErrBadArgument.
    EXPECT_EQ(ErrorOf([&] { m_cases->NewCase(*m_session, QStringLiteral("A"), 999); }),
              kErrNoSuchObject);
    EXPECT_EQ(
        ErrorOf([&] { m_cases->NewCase(*m_session, QStringLiteral("A"), QStringLiteral("E-1")); }),
        kErrBadArgument);
    EXPECT_EQ(ErrorOf([&] { m_cases->NewCase(*m_session, QStringLiteral("A"), QVariant()); }),
              kErrBadArgument);
}

TEST_F(CasesTest, CaseIdsAreNeverGivenTwice)
{
    // A workspace whose case 0 was put in by hand, its counter left at the start.
    {
        // The counter is changed through a second connection while the session is open. The block
        // ends the query before the session writes.
        QSqlQuery reset(RawConnection(FixturePath()));
        ASSERT_TRUE(reset.exec(QStringLiteral("UPDATE workspace SET next_restricted_case_id = 0")));
    }
    const qint32 e2 = FixtureWorkspace::kE2;
    const qint32 a = m_cases->NewCase(*m_session, QStringLiteral("A"), e2);
    // The counter says 0, yet the new id must lie below that of the existing restricted case, so
    // ids already in use count as well as the counter.
    EXPECT_LT(a, m_fixture->Local);
    EXPECT_NE(a, -1) << "-1 means no case";
    m_cases->DeleteCase(*m_session, e2, QStringLiteral("A"));
    // If A had got -2, that number would be free again here, but B must still get -3 or lower.
    const qint32 b = m_cases->NewCase(*m_session, QStringLiteral("B"), e2);
    EXPECT_LT(b, a) << "the id of a removed case is not given again";
}

TEST_F(CasesTest, DeletingARestrictedCaseRemovesItAndItsData)
{
    const qint32 e1 = FixtureWorkspace::kE1;
    m_cases->DeleteCase(*m_session, e1, QStringLiteral("Local"));
    EXPECT_EQ(casesOf(e1), QStringList{"1 Design"});
    EXPECT_EQ(inputValue(e1, FixtureWorkspace::kDesign, 1), QVariant(1250.5));
    // Reading a removed case is an error; it does not look like a case without values.
    EXPECT_EQ(ErrorOf([&] { inputValue(e1, m_fixture->Local, 1); }), kErrNoSuchCase);
    // The table is queried directly, because the components refuse to read a case that is gone and
    // so could not reveal rows left behind.
    QSqlQuery left(RawConnection(FixturePath()));
    ASSERT_TRUE(left.exec(QStringLiteral("SELECT count(*) FROM case_value WHERE case_id = %1")
                              .arg(m_fixture->Local)));
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.value(0).toInt(), 0) << "the case's values went with it";
    // Ends the SELECT. A statement still active keeps SQLite's read lock, which could get in the
    // way of the next delete.
    left.finish();
    EXPECT_EQ(ErrorOf([&] { m_cases->DeleteCase(*m_session, e1, QStringLiteral("Local")); }),
              kErrNoSuchCase);
}

TEST_F(CasesTest, RemovingGlobalCaseDataLeavesTheCaseToTheOthers)
{
    const qint32 e1 = FixtureWorkspace::kE1;
    m_cases->DeleteCase(*m_session, e1, QStringLiteral("Design"));
    EXPECT_EQ(casesOf(e1), QStringList{QStringLiteral("%1 Local").arg(m_fixture->Local)});
    // Deleting a global case by name takes only the given object out of it; E2 still lists it.
    EXPECT_EQ(casesOf(FixtureWorkspace::kE2), QStringList{"1 Design"});

    // Taking part again starts from empty data.
    EXPECT_EQ(m_cases->NewCase(*m_session, QStringLiteral("Design"), e1), 1);
    // Row 1 is Flow, which was 1250.5 before the removal. An invalid value shows that the old data
    // did not come back with the case.
    EXPECT_FALSE(inputValue(e1, FixtureWorkspace::kDesign, 1).isValid());
}

TEST_F(CasesTest, CopyCaseDataMakesTheTargetACopyOfTheSource)
{
    const qint32 e1 = FixtureWorkspace::kE1;
    const qint32 copy =
        m_cases->NewCase(*m_session, QStringLiteral("design"), e1); // differs in case only
    m_cases->CopyCaseData(*m_session, e1, {}, QStringLiteral("Design"), QStringLiteral("design"));
    EXPECT_EQ(inputValue(e1, copy, 1), QVariant(1250.5));
    EXPECT_EQ(inputValue(e1, copy, 2), QVariant(2));
    EXPECT_EQ(inputValue(e1, copy, 3), QVariant(QStringLiteral("Water")));

    // Values the source lacks are gone from the target too.
    m_cases->CopyCaseData(*m_session, e1, {}, QStringLiteral("Local"), QStringLiteral("design"));
    EXPECT_EQ(inputValue(e1, copy, 1), QVariant(900.0));
    // The first copy put Water here and Local has no Fluid, so a copy that only overwrote matching
    // values would leave Water behind.
    EXPECT_FALSE(inputValue(e1, copy, 3).isValid());
    EXPECT_EQ(inputValue(e1, FixtureWorkspace::kDesign, 1), QVariant(1250.5))
        << "the source is untouched";

    // A missing source and a missing target give the same error; the copy does not create a target
    // by itself.
    EXPECT_EQ(ErrorOf([&] {
                  m_cases->CopyCaseData(*m_session, e1, {}, QStringLiteral("Nope"),
                                        QStringLiteral("design"));
              }),
              kErrNoSuchCase);
    EXPECT_EQ(ErrorOf([&] {
                  m_cases->CopyCaseData(*m_session, e1, {}, QStringLiteral("Local"),
                                        QStringLiteral("Nope"));
              }),
              kErrNoSuchCase);
}

TEST_F(CasesTest, AFailingCopyLeavesTheTargetAsItWas)
{
    const qint32 e1 = FixtureWorkspace::kE1;
    {
        QSqlDatabase raw = RawConnection(FixturePath());
        // The trigger aborts only the insert of Passes, a value Design has, so the copy breaks off
        // partway and other values may have been written by then.
        QSqlQuery(raw).exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON case_value WHEN NEW.attribute = 'Passes' "
            "BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    }
    EXPECT_EQ(ErrorOf([&] {
                  m_cases->CopyCaseData(*m_session, e1, {}, QStringLiteral("Design"),
                                        QStringLiteral("Local"));
              }),
              kErrDatabase);
    // Local's own Flow is 900.0 and Design's is 1250.5, so 900.0 here means that the whole copy
    // was undone.
    EXPECT_EQ(inputValue(e1, m_fixture->Local, 1), QVariant(900.0));
}

TEST_F(CasesTest, TheBrowserCountsFromOne)
{
    std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
    browser->SetObjectId(FixtureWorkspace::kE1);
    browser->SetShowAllCases(true);
    browser->LoadCases(*m_session);
    ASSERT_EQ(browser->Count(), 2);
    for (qint32 bad : {0, 3, -1})
        EXPECT_EQ(ErrorOf([&] { browser->CaseId(bad); }), kErrIndexOutOfRange) << bad;
    // Two cases are loaded but none is chosen. Chosen cases have a numbering of their own, so even
    // 1 is out of range.
    EXPECT_EQ(ErrorOf([&] { browser->SelectedCaseName(1); }), kErrIndexOutOfRange);
    // Setting an unknown id raises nothing; the error comes when the cases are loaded.
    browser->SetObjectId(999);
    EXPECT_EQ(ErrorOf([&] { browser->LoadCases(*m_session); }), kErrNoSuchObject);
}

TEST_F(CasesTest, ThePickerShowsTheLoadedCasesAndGivesTheChosenOne)
{
    std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
    browser->SetObjectId(FixtureWorkspace::kE1);
    browser->SetShowAllCases(true);
    browser->SetMultiSelect(false);
    browser->SetTitle(QStringLiteral("Select Source Case"));
    browser->LoadCases(*m_session);
    QWidget owner;

    QString title;
    QStringList shown;
    // Plays the user for one ShowDialog call: it inspects the dialog, picks a case and returns the
    // result code. What it collects is compared after the call returns.
    m_dialogs.Steps.push_back([&](QDialog &dialog) {
        title = dialog.windowTitle();
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("lstCases"));
        // If the list is not found, the loop is skipped, shown stays empty and the comparison
        // further down fails instead of the test crashing.
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0) + QLatin1Char('/')
                    + list->topLevelItem(i)->text(1);
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(static_cast<CasePickerDialog &>(dialog).SelectCase(QStringLiteral("Local")));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(browser->ShowDialog(*m_session, &owner));
    EXPECT_EQ(title, QStringLiteral("Select Source Case"));
    EXPECT_EQ(shown, (QStringList{"Design/Global", "Local/Restricted"}));
    EXPECT_EQ(browser->SelectedCaseName(1), QStringLiteral("Local"));

    // Cancelled: False, and nothing chosen.
    EXPECT_FALSE(browser->ShowDialog(*m_session, &owner));
    // Local was chosen in the first round; a cancelled second round must not leave that choice
    // standing.
    EXPECT_EQ(ErrorOf([&] { browser->SelectedCaseName(1); }), kErrIndexOutOfRange);
}

TEST(CasePickerDialogTest, RunsModallyAndAnswersOkAndCancel)
{
    const QList<CaseRecord> cases{{1, QStringLiteral("Design")}, {0, QStringLiteral("Local")}};
    for (const bool accept : {true, false}) {
        CasePickerDialog picker(nullptr, QStringLiteral("Pick"), cases, false);
        // exec() blocks in its own event loop, so the click has to be queued beforehand. The zero
        // timer fires once that loop is running, when the picker is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CasePickerDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->SelectCase(QStringLiteral("Local"));
            dialog
                ->findChild<QPushButton *>(accept ? QStringLiteral("btnOK")
                                                  : QStringLiteral("btnCancel"))
                ->click();
        });
        EXPECT_EQ(picker.exec(), accept ? QDialog::Accepted : QDialog::Rejected);
        // Holds for Cancel too: the picker keeps its selection, and only the result code says
        // whether it counts.
        EXPECT_EQ(picker.SelectedNames(), QStringList{"Local"});
    }

    CasePickerDialog empty(nullptr, QString(), {}, false);
    // With no cases there is nothing to choose, so OK is disabled and Cancel is the way out.
    EXPECT_FALSE(empty.findChild<QPushButton *>(QStringLiteral("btnOK"))->isEnabled());
}
