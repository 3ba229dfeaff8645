#include "morvitfixture.h"

#include "exchange/designprogrammenus.h"
#include "mainwindow/frmmain.h"
#include "morvit/caseindex.h"
#include "morvit/morviterror.h"
#include "morvit/morvitsession.h"
#include "morvit/sqlstatement.h"
#include "morvit/workspacedatabase.h"
#include "morvit/writetransaction.h"
#include "platform/componentregistry.h"
#include "platform/variantmatrix.h"
#include "workspace/appcontext.h"

#include <QApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

using namespace Morvit;

namespace {

// Who changes the workspace while a session keeps listing it.
enum class Writer {
    ListingSession, // the listing session itself
    OtherSession, // another session of this program
    OtherConnection, // SQL on a connection of its own, as a tool would
    OtherConnectionWal, // the same, with the file switched to WAL mode first
    OtherProgram, // another process, through the components
};

// GoogleTest appends this text to the test's name, so each writer needs a distinct name made of
// letters, digits or underscores.
std::string WriterName(const ::testing::TestParamInfo<Writer> &info)
{
    switch (info.param) {
    case Writer::ListingSession: return "ListingSession";
    case Writer::OtherSession: return "OtherSession";
    case Writer::OtherConnection: return "OtherConnection";
    case Writer::OtherConnectionWal: return "OtherConnectionWal";
    case Writer::OtherProgram: return "OtherProgram";
    }
    return "Unknown";
}

// Runs one statement, binding the values to its question marks from left to right. A failed ASSERT
// leaves only this function, so the calling test records the failure and goes on. The query ends
// with the call, so no open statement stays behind on the connection.
void RunSql(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    ASSERT_TRUE(query.prepare(sql)) << sql.toStdString();
    for (const QVariant &value : values)
        query.addBindValue(value);
    ASSERT_TRUE(query.exec()) << sql.toStdString() << ": "
                              << query.lastError().text().toStdString();
}

} // namespace

class ListingTest : public MorvitTest {
protected:
    // The listing as the main window asks for it: the program's objects, then each one's
    // cases; the pump, which the program does not take, by its id.
    QStringList listing(WorkspaceSession &session)
    {
        // In the returned matrix the second dimension runs over the objects; row 1 holds the id
        // and row 3 the name.
        const QVariant objects = m_components.NewObjectDataTransfer()->GetViewObjects(
            session, QStringLiteral("prog"), QStringLiteral("Results"), QStringLiteral("W"), -1,
            QString());
        const auto matrix = objects.value<Platform::VariantMatrix>();
        QList<QPair<qint32, QString>> listed;
        for (int i = matrix.LBound(2); i <= matrix.UBound(2); ++i)
            listed.append({matrix(1, i).toInt(), matrix(3, i).toString()});
        listed.append({FixtureWorkspace::kPump, QStringLiteral("P-1")});
        QStringList lines;
        for (const auto &[oid, name] : listed) {
            // A new browser for each object, so nothing carries over from the one before. The
            // object and the show-all flag have to be set before LoadCases, which works from them.
            std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
            browser->SetObjectId(oid);
            browser->SetShowAllCases(true);
            browser->LoadCases(session);
            QStringList cases;
            // The browser numbers its cases from 1 up to and including Count(). A line comes out
            // as "e-2: 1 Design": the object, then id and name of each case.
            for (qint32 c = 1; c <= browser->Count(); ++c)
                cases << QStringLiteral("%1 %2").arg(browser->CaseId(c)).arg(browser->CaseName(c));
            lines << name + QStringLiteral(": ") + cases.join(QStringLiteral(", "));
        }
        return lines;
    }

    // The same listing by a session opened afresh, which has read nothing before.
    QStringList freshListing()
    {
        std::unique_ptr<WorkspaceSession> fresh = OpenSession(FixturePath());
        return listing(*fresh);
    }

    // The case names of each listed object, without ids.
    static QStringList names(const QStringList &lines)
    {
        // Turns "e-2: 1 Design, -4 Revamp" into "e-2: Design, Revamp". New cases get ids that
        // depend on the writer, so expected lists are written without them.
        QStringList out;
        for (const QString &line : lines) {
            QStringList cases;
            // Skipping empty parts keeps an object without cases as "name: " with nothing after
            // it. Cutting at the first space only keeps a case name with spaces whole, but a name
            // containing a comma and a space would be split in two, so the tests must not use one.
            for (const QString &c : line.section(QStringLiteral(": "), 1)
                                        .split(QStringLiteral(", "), Qt::SkipEmptyParts))
                cases << c.section(QLatin1Char(' '), 1);
            out << line.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ")
                    + cases.join(QStringLiteral(", "));
        }
        return out;
    }

    // The counter belongs to the case index of this session's own database, so reads by other
    // sessions do not show in it. Comparing it around a listing tells a kept result from a new
    // read.
    static quint64 reads(WorkspaceSession &session)
    {
        return MorvitSession::From(session).Database().Cases().Reads();
    }

    // One input value of E-1 in its case Local, fetched through the given session. If the data is
    // missing, value() yields an invalid variant that converts to 0, so the comparison fails
    // instead of the test crashing.
    QVariant localFlow(WorkspaceSession &session)
    {
        QString text;
        const QVariantList data = m_components.NewObjectDataTransfer()
                                      ->ReadViewData(session, QStringLiteral("prog"),
                                                     QStringLiteral("Input"), {},
                                                     FixtureWorkspace::kE1, m_fixture->Local, text)
                                      .toList();
        return data.value(1).toList().value(2);
    }

    // Runs the writer program with a workspace path, a verb, an object id and case names. It
    // blocks until the process has ended, so the change is complete before the next listing.
    static void runWriter(const QStringList &arguments)
    {
        QProcess writer;
        writer.start(QStringLiteral(MORVIT_CASE_WRITER), arguments);
        ASSERT_TRUE(writer.waitForFinished(30000));
        // The exit code means something only after a normal exit, so a crash is checked for
        // separately.
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }
};

// Runs the same scenario for each Writer. newCase, deleteCase and copyCase hide who makes the
// change, so the test body needs no branches; a new Writer needs a branch in each of them.
class ListingStalenessTest : public ListingTest, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override
    {
        // The listing session opens before any other connection does, so in the WAL case the
        // journal mode changes under a session that is already open.
        m_listing = OpenSession(FixturePath());
        switch (GetParam()) {
        case Writer::OtherSession: m_other = OpenSession(FixturePath()); break;
        case Writer::OtherConnectionWal:
            m_raw = RawConnection(FixturePath());
            // WAL mode is stored in the file, so it holds for the listing session and later fresh
            // ones as well. Commits then go to a separate log first, and a change need not touch
            // the main file at once.
            RunSql(m_raw, QStringLiteral("PRAGMA journal_mode = WAL"));
            break;
        case Writer::OtherConnection: m_raw = RawConnection(FixturePath()); break;
        default: break;
        }
        // SQLite keeps this setting per connection, so the raw connection has to ask for it
        // itself. For the other writers m_raw is never assigned and stays invalid.
        if (m_raw.isValid())
            RunSql(m_raw, QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    // Adds a case that belongs to one object, not a global one.
    void newCase(qint32 oid, const QString &name)
    {
        switch (GetParam()) {
        case Writer::ListingSession:
        case Writer::OtherSession:
            EXPECT_NE(m_components.NewCaseManager()->NewCase(writer(), name, oid), -1);
            break;
        case Writer::OtherConnection:
        case Writer::OtherConnectionWal:
            // The new id is one below the smallest id or below -1, whichever is lower: with 1 as
            // the smallest it is min(1, -1) - 1 = -2, and with -2 it is -3.
            RunSql(m_raw,
                   QStringLiteral("INSERT INTO design_case (id, name, owner_oid) "
                                  "SELECT min(min(id), -1) - 1, ?, ? FROM design_case"),
                   {name, oid});
            // The case is listed through its object_case row, so the link is needed as well. The
            // id was worked out inside the first statement, so the row is found again by owner and
            // name.
            RunSql(m_raw,
                   QStringLiteral("INSERT INTO object_case (oid, case_id) "
                                  "SELECT owner_oid, id FROM design_case "
                                  "WHERE owner_oid = ? AND name = ?"),
                   {oid, name});
            break;
        case Writer::OtherProgram:
            runWriter({FixturePath(), QStringLiteral("new"), QString::number(oid), name});
            break;
        }
    }

    void deleteCase(qint32 oid, const QString &name)
    {
        switch (GetParam()) {
        case Writer::ListingSession:
        case Writer::OtherSession:
            m_components.NewCaseManager()->DeleteCase(writer(), oid, name);
            break;
        case Writer::OtherConnection:
        case Writer::OtherConnectionWal:
            // The link goes first: its subquery finds the case by name in design_case, and would
            // find nothing once that row was gone.
            RunSql(m_raw,
                   QStringLiteral("DELETE FROM object_case WHERE oid = ? AND case_id IN "
                                  "(SELECT id FROM design_case WHERE name = ?)"),
                   {oid, name});
            // The owner condition spares global cases. Deleting Design from e-2 removes only the
            // link above, and E-1 and P-1 go on listing it.
            RunSql(m_raw, QStringLiteral("DELETE FROM design_case WHERE owner_oid = ? AND name = ?"),
                   {oid, name});
            break;
        case Writer::OtherProgram:
            runWriter({FixturePath(), QStringLiteral("delete"), QString::number(oid), name});
            break;
        }
    }

    // Replaces the target case's values for one object with those of the source; both cases have
    // to exist already.
    void copyCase(qint32 oid, const QString &source, const QString &target)
    {
        switch (GetParam()) {
        case Writer::ListingSession:
        case Writer::OtherSession:
            m_components.NewCaseManager()->CopyCaseData(writer(), oid, QString(), source, target);
            break;
        case Writer::OtherConnection:
        case Writer::OtherConnectionWal: {
            // Looks up a case id by object and case name. Each use of this text adds two question
            // marks, so the value lists below have to supply the object id and the name at each
            // place it appears.
            const QString caseOf = QStringLiteral(
                "(SELECT c.id FROM object_case oc JOIN design_case c ON c.id = oc.case_id "
                "WHERE oc.oid = ? AND c.name = ?)");
            // The target is emptied first, so an attribute the source lacks does not linger there.
            RunSql(m_raw,
                   QStringLiteral("DELETE FROM case_value WHERE oid = ? AND case_id = ") + caseOf,
                   {oid, oid, target});
            // The values follow the question marks: object and target for the new case id, the
            // object for the row filter, then object and source for the case to read from.
            RunSql(m_raw,
                   QStringLiteral("INSERT INTO case_value (oid, case_id, attribute, value) "
                                  "SELECT oid, ")
                       + caseOf
                       + QStringLiteral(", attribute, value FROM case_value "
                                        "WHERE oid = ? AND case_id = ")
                       + caseOf,
                   {oid, target, oid, oid, source});
            break;
        }
        case Writer::OtherProgram:
            runWriter({FixturePath(), QStringLiteral("copy"), QString::number(oid), source, target});
            break;
        }
    }

    // Called only for the two writers that work through a session; m_other is set only for
    // OtherSession.
    WorkspaceSession &writer()
    {
        return GetParam() == Writer::OtherSession ? *m_other : *m_listing;
    }

    // Kept open for the whole test, so it can hold on to earlier listings.
    std::unique_ptr<WorkspaceSession> m_listing;
    std::unique_ptr<WorkspaceSession> m_other;
    QSqlDatabase m_raw;
};

// After most steps the names are compared with a written list and the full lines with a fresh
// session. The first shows that the change took effect, the second that the ids agree as well.
TEST_P(ListingStalenessTest, EveryChangeShowsAtTheNextListingAsInAFreshSession)
{
    const qint32 e1 = FixtureWorkspace::kE1;
    const qint32 e2 = FixtureWorkspace::kE2;
    // This first listing also gives the session something to remember; without it the next one
    // could not be out of date.
    ASSERT_EQ(names(listing(*m_listing)),
              (QStringList{"E-1: Design, Local", "e-2: Design", "P-1: Design"}));

    newCase(e2, QStringLiteral("Revamp"));
    EXPECT_EQ(names(listing(*m_listing)),
              (QStringList{"E-1: Design, Local", "e-2: Design, Revamp", "P-1: Design"}));
    EXPECT_EQ(listing(*m_listing), freshListing()) << "ids as a fresh session reads them";

    // A copy changes no list, but the listing session reads the copied data.
    EXPECT_EQ(localFlow(*m_listing).toDouble(), 900.0);
    copyCase(e1, QStringLiteral("Design"), QStringLiteral("Local"));
    EXPECT_EQ(localFlow(*m_listing).toDouble(), 1250.5);
    EXPECT_EQ(listing(*m_listing), freshListing());

    deleteCase(e1, QStringLiteral("Local"));
    EXPECT_EQ(names(listing(*m_listing)),
              (QStringList{"E-1: Design", "e-2: Design, Revamp", "P-1: Design"}));
    EXPECT_EQ(listing(*m_listing), freshListing());

    // A global case loses this object's part only.
    deleteCase(e2, QStringLiteral("Design"));
    EXPECT_EQ(names(listing(*m_listing)),
              (QStringList{"E-1: Design", "e-2: Revamp", "P-1: Design"}));
    EXPECT_EQ(listing(*m_listing), freshListing());

    // Two changes in a row, the second undoing the first: the listing is not fooled.
    newCase(e1, QStringLiteral("Brief"));
    deleteCase(e1, QStringLiteral("Brief"));
    EXPECT_EQ(names(listing(*m_listing)),
              (QStringList{"E-1: Design", "e-2: Revamp", "P-1: Design"}));
    // With raw SQL the new Brief gets the id the deleted one had, because the smallest remaining
    // id is the same again. The listing must show it all the same.
    newCase(e1, QStringLiteral("Brief"));
    EXPECT_EQ(names(listing(*m_listing)),
              (QStringList{"E-1: Design, Brief", "e-2: Revamp", "P-1: Design"}));
}

// A new Writer value runs only once it is added to this list.
INSTANTIATE_TEST_SUITE_P(Writers, ListingStalenessTest,
                         ::testing::Values(Writer::ListingSession, Writer::OtherSession,
                                           Writer::OtherConnection, Writer::OtherConnectionWal,
                                           Writer::OtherProgram),
                         WriterName);

TEST_F(ListingTest, AListingReadsTheCasesOnceAndAgainOnlyAfterAChange)
{
    std::unique_ptr<WorkspaceSession> session = OpenSession(FixturePath());
    const QStringList first = listing(*session);
    EXPECT_EQ(reads(*session), 1u) << "one read serves every object of the listing";
    EXPECT_EQ(listing(*session), first);
    EXPECT_EQ(reads(*session), 1u) << "nothing changed: nothing is read again";

    QSqlDatabase other = RawConnection(FixturePath());
    // Case 1 is the global one that all three objects share, so renaming a single row changes all
    // three lines.
    RunSql(other, QStringLiteral("UPDATE design_case SET name = 'Base' WHERE id = 1"));
    EXPECT_EQ(names(listing(*session)),
              (QStringList{"E-1: Base, Local", "e-2: Base", "P-1: Base"}));
    EXPECT_EQ(reads(*session), 2u);

    // A change that failed and was rolled back changes nothing, but is no reason for doubt
    // either way: what is listed is what a fresh session lists.
    RunSql(other, QStringLiteral("BEGIN IMMEDIATE"));
    RunSql(other, QStringLiteral("UPDATE design_case SET name = 'Gone' WHERE id = 1"));
    RunSql(other, QStringLiteral("ROLLBACK"));
    // The read count is left unchecked here, so both a kept result and a new read pass as long as
    // the content is right.
    EXPECT_EQ(listing(*session), freshListing());
    EXPECT_EQ(names(listing(*session)),
              (QStringList{"E-1: Base, Local", "e-2: Base", "P-1: Base"}));

    // Unknown objects are still refused, and the global-only list still leaves out the rest.
    std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
    browser->SetObjectId(999);
    browser->SetShowAllCases(true);
    EXPECT_EQ(ErrorOf([&] { browser->LoadCases(*session); }), kErrNoSuchObject);
    browser->SetObjectId(FixtureWorkspace::kE1);
    // Without show-all only global cases remain: Local drops out and Base stays.
    browser->SetShowAllCases(false);
    browser->LoadCases(*session);
    ASSERT_EQ(browser->Count(), 1);
    EXPECT_EQ(browser->CaseName(1), QStringLiteral("Base"));
}

// Objects without cases (a plant's new items) are listed from the same reading as the
// rest; an object the workspace does not hold is still refused, as every change shows.
TEST_F(ListingTest, AnObjectWithoutCasesIsListedEmptyAndAnUnknownOneIsRefused)
{
    std::unique_ptr<WorkspaceSession> session = OpenSession(FixturePath());
    QSqlDatabase other = RawConnection(FixturePath());
    RunSql(other, QStringLiteral("PRAGMA foreign_keys = ON"));
    // Returns the number of cases as text, or "error" with the code. An empty list ("0") and a
    // refused object can thus be told apart in one comparison.
    const auto casesOf = [&](qint32 oid) {
        std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
        browser->SetObjectId(oid);
        browser->SetShowAllCases(true);
        qint32 count = -1;
        const qint32 error = ErrorOf([&] {
            browser->LoadCases(*session);
            count = browser->Count();
        });
        return error ? QStringLiteral("error %1").arg(error) : QString::number(count);
    };
    const QString refused = QStringLiteral("error %1").arg(kErrNoSuchObject);

    // Only the links go; the object's own row stays, so the object is known but has no cases.
    RunSql(other, QStringLiteral("DELETE FROM object_case WHERE oid = ?"), {FixtureWorkspace::kE2});
    EXPECT_EQ(casesOf(FixtureWorkspace::kE2), QStringLiteral("0"));
    EXPECT_EQ(casesOf(999), refused);
    // Object 30 is asked for before it exists, so the later checks also show that a refusal is not
    // remembered once the object is added.
    EXPECT_EQ(casesOf(30), refused);

    RunSql(other, QStringLiteral("INSERT INTO object (oid, class, name) VALUES (30, 'Exchanger', 'E-30')"));
    EXPECT_EQ(casesOf(30), QStringLiteral("0"));
    RunSql(other, QStringLiteral("DELETE FROM object WHERE oid = 30"));
    EXPECT_EQ(casesOf(30), refused);

    // Inside a change of the session's own the file is asked, and sees the change.
    MorvitSession &morvit = MorvitSession::From(*session);
    {
        // The transaction runs on the session's own connection, which is why casesOf, using the
        // same session, can see the uncommitted object 31.
        WriteTransaction change(morvit.Database().Db(), QStringLiteral("Testing"));
        SqlStatement(morvit.Database().Db(),
                     QStringLiteral("INSERT INTO object (oid, class, name) VALUES (31, 'Exchanger', 'E-31')"),
                     QStringLiteral("Testing"))
            .Exec();
        EXPECT_EQ(casesOf(31), QStringLiteral("0"));
    } // rolled back
    // The answer given inside the transaction must not outlive it.
    EXPECT_EQ(casesOf(31), refused);
    EXPECT_EQ(casesOf(FixtureWorkspace::kE1), QStringLiteral("2"));
}

// Works on the database directly, without a session, and asks for the cases of e-2 before, during
// and after a change that is rolled back.
TEST_F(ListingTest, InsideAChangeTheCasesAreReadAsTheChangeSeesThemAndNothingIsKept)
{
    std::unique_ptr<WorkspaceDatabase> database = WorkspaceDatabase::Open(FixturePath(), 50);
    const auto caseNames = [&] {
        QStringList out;
        for (const CaseRecord &c : database->Cases().Cases(FixtureWorkspace::kE2, false))
            out << c.Name;
        return out;
    };
    EXPECT_EQ(caseNames(), QStringList{"Design"});
    {
        WriteTransaction change(database->Db(), QStringLiteral("Testing"));
        // The id is written out so that the second statement can link to the same case; it must
        // not be one the workspace already uses.
        SqlStatement(database->Db(),
                     QStringLiteral("INSERT INTO design_case (id, name, owner_oid) "
                                    "VALUES (-7, 'Pending', ?)"),
                     QStringLiteral("Testing"))
            .Bind(FixtureWorkspace::kE2)
            .Exec();
        SqlStatement(database->Db(),
                     QStringLiteral("INSERT INTO object_case (oid, case_id) VALUES (?, -7)"),
                     QStringLiteral("Testing"))
            .Bind(FixtureWorkspace::kE2)
            .Exec();
        // A list kept from before the change would lack Pending here.
        EXPECT_EQ(caseNames(), (QStringList{"Design", "Pending"}));
    } // rolled back
    // A list kept from inside the change would still show Pending here.
    EXPECT_EQ(caseNames(), QStringList{"Design"});
}

// The window's Refresh (F5) after another program changed the selected item's cases.
TEST_F(ListingTest, RefreshShowsWhatAnotherProgramChanged)
{
    FakeMessageBox messages;
    Platform::ComponentRegistry registry{QStringList{}};
    AppContext context{m_components, registry, messages, m_fileDialogs, QString()};
    frmMain form(context);
    form.Menus().m_objDesignPrograms.Add(QStringLiteral("Sample.prog"), QStringLiteral("prog"),
                                 QStringLiteral("prog"), {}, {}, {}, {});
    form.m_dbConnection.OpenWorkspace(FixturePath());
    form.LoadWorkspaceObjects();
    form.show();
    // Qt triggers a window's shortcuts only while that window is active, so the test waits for
    // this before it sends F5.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Each row reads as "name|kind", for example "Local|Restricted" for a case that belongs to E-1
    // alone.
    const auto cases = [&] {
        QStringList rows;
        for (int i = 0; i < form.lvwCases->topLevelItemCount(); ++i)
            rows << form.lvwCases->topLevelItem(i)->text(0) + QLatin1Char('|')
                    + form.lvwCases->topLevelItem(i)->text(1);
        return rows;
    };
    // The rows checked below are those of E-1, so it has to be the first item in the list.
    ASSERT_EQ(form.lstItems->topLevelItem(0)->text(0), QStringLiteral("E-1"));
    EXPECT_EQ(cases(), (QStringList{"Design|Global", "Local|Restricted"}));

    const QString e1 = QString::number(FixtureWorkspace::kE1);
    // The writer has exited before the key is sent, so its change is already in the file when the
    // window refreshes.
    runWriter({FixturePath(), QStringLiteral("new"), e1, QStringLiteral("Revamp")});
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_EQ(cases(), (QStringList{"Design|Global", "Local|Restricted", "Revamp|Restricted"}));

    // Two changes before one refresh: the case E-1 owns and its link to the global one both go,
    // leaving only Revamp.
    runWriter({FixturePath(), QStringLiteral("delete"), e1, QStringLiteral("Local")});
    runWriter({FixturePath(), QStringLiteral("delete"), e1, QStringLiteral("Design")});
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_EQ(cases(), QStringList{"Revamp|Restricted"});
    // Checked at the end, so it covers loading the workspace and both refreshes.
    EXPECT_TRUE(messages.Calls.isEmpty());
    EXPECT_TRUE(m_dialogs.Shown.isEmpty()) << "no error dialog";
}
