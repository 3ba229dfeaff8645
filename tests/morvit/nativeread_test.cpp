#include "morvitfixture.h"

#include "morvit/caseindex.h"
#include "morvit/morviterror.h"
#include "morvit/sqlitestatement.h"
#include "morvit/sqlstatement.h"
#include "morvit/workspacedatabase.h"
#include "morvit/writetransaction.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Morvit;

namespace {

void RunSql(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
}

// Every field of every listed object, then every object's cases.
QStringList everything(WorkspaceDatabase &database, qint32 oid = -1)
{
    QStringList lines;
    for (const WorkspaceObject &o :
         ViewStore(database).ViewObjects(QStringLiteral("prog"), QStringLiteral("Results"), oid)) {
        QStringList cases;
        for (const CaseRecord &c : database.Cases().Cases(o.Oid, false))
            cases << QString::number(c.Id) + QLatin1Char(' ') + c.Name;
        lines << QStringList{QString::number(o.Oid), o.Class, o.Name, o.Description, o.PlantArea,
                             o.Service, o.ClassDisplayName, cases.join(QLatin1Char(','))}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

// The listing's reads step SQLite directly where the connection has a SQLite handle and go
// through QtSql where it has not; both must answer alike, see uncommitted changes of their
// own connection and fail with the same numbered errors.
class ReadPathTest : public MorvitTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { SqliteStatement::SetNativeReads(GetParam()); }
    void TearDown() override { SqliteStatement::SetNativeReads(true); }
};

TEST_P(ReadPathTest, TheListingReadsEveryFieldAndSeesItsOwnConnectionsChange)
{
    std::unique_ptr<WorkspaceDatabase> database = WorkspaceDatabase::Open(FixturePath(), 50);
    EXPECT_EQ(SqliteStatement::Handle(database->Db()) != nullptr, GetParam())
        << "the native reads are in use on this platform exactly when switched on";

    const QStringList expected{
        "11|Exchanger|E-1|Feed preheater|Unit 1|Feed / steam|Heat Exchanger|1 Design,"
            + QString::number(m_fixture->Local) + " Local",
        "12|Exchanger|e-2||Unit 1|Feed / steam|Heat Exchanger|1 Design"};
    EXPECT_EQ(everything(*database), expected);
    EXPECT_EQ(everything(*database, FixtureWorkspace::kE2), expected.mid(1));
    EXPECT_TRUE(everything(*database, FixtureWorkspace::kPump).isEmpty())
        << "the program does not take pumps";
    EXPECT_EQ(everything(*database), expected) << "the kept statements run again";

    {
        // Written through QtSql, not yet committed: a read on the same connection sees it,
        // which it could not if the handle were another connection's or library's.
        WriteTransaction change(database->Db(), QStringLiteral("Testing"));
        SqlStatement(database->Db(),
                     QStringLiteral("INSERT INTO object (oid, class, name, description) "
                                    "VALUES (13, 'Exchanger', 'Ä-3 \U0001F525', '')"),
                     QStringLiteral("Testing"))
            .Exec();
        const QStringList listed = everything(*database);
        EXPECT_EQ(listed,
                  expected + QStringList{"13|Exchanger|Ä-3 \U0001F525||||Heat Exchanger|"});
    } // rolled back
    EXPECT_EQ(everything(*database), expected);

    // A change by another connection shows at the next read.
    QSqlDatabase other = RawConnection(FixturePath());
    RunSql(other, QStringLiteral("UPDATE object SET plant_area = 'Unit 2' WHERE oid = 12"));
    RunSql(other, QStringLiteral("UPDATE design_case SET name = 'Base' WHERE id = 1"));
    EXPECT_EQ(everything(*database),
              (QStringList{"11|Exchanger|E-1|Feed preheater|Unit 1|Feed / steam|Heat Exchanger|"
                           "1 Base,"
                               + QString::number(m_fixture->Local) + " Local",
                           "12|Exchanger|e-2||Unit 2|Feed / steam|Heat Exchanger|1 Base"}));
}

// Case ids near both ends of their range are too far apart for a table by id and are
// found by search; the same names on several objects are kept once. Either way each object
// lists exactly its own cases in the order they were added, and a new case of the dense
// kind shows after them.
TEST_P(ReadPathTest, CasesAreFoundByIdWhetherTheIdsLieCloseOrFarApart)
{
    QSqlDatabase other = RawConnection(FixturePath());
    RunSql(other, QStringLiteral("INSERT INTO design_case (id, name) VALUES (2147483647, 'Far')"));
    RunSql(other, QStringLiteral("INSERT INTO design_case (id, name, owner_oid) "
                                 "VALUES (-2147483648, 'Far low', 12)"));
    RunSql(other, QStringLiteral("INSERT INTO object_case (oid, case_id) VALUES (12, -2147483648)"));
    RunSql(other, QStringLiteral("INSERT INTO object_case (oid, case_id) VALUES (12, 2147483647)"));
    RunSql(other, QStringLiteral("INSERT INTO object_case (oid, case_id) VALUES (11, 2147483647)"));

    std::unique_ptr<WorkspaceDatabase> database = WorkspaceDatabase::Open(FixturePath(), 50);
    const QString local = QString::number(m_fixture->Local) + " Local";
    EXPECT_EQ(everything(*database),
              (QStringList{"11|Exchanger|E-1|Feed preheater|Unit 1|Feed / steam|Heat Exchanger|"
                           "1 Design,"
                               + local + ",2147483647 Far",
                           "12|Exchanger|e-2||Unit 1|Feed / steam|Heat Exchanger|1 Design,"
                           "-2147483648 Far low,2147483647 Far"}));
    EXPECT_EQ(database->Cases().Cases(12, true),
              (QList<CaseRecord>{{1, "Design"}, {2147483647, "Far"}}))
        << "the restricted case is left out";

    RunSql(other, QStringLiteral("DELETE FROM design_case WHERE id IN (2147483647, -2147483648)"));
    EXPECT_EQ(everything(*database),
              (QStringList{"11|Exchanger|E-1|Feed preheater|Unit 1|Feed / steam|Heat Exchanger|"
                           "1 Design,"
                               + local,
                           "12|Exchanger|e-2||Unit 1|Feed / steam|Heat Exchanger|1 Design"}))
        << "the ids lie close again";
}

TEST_P(ReadPathTest, AReadThatFailsRaisesTheNumberedErrorAndTheNextOneReadsAgain)
{
    std::unique_ptr<WorkspaceDatabase> database = WorkspaceDatabase::Open(FixturePath(), 50);
    const QStringList first = everything(*database); // statements prepared and kept
    QSqlDatabase other = RawConnection(FixturePath());

    // The kept statements name tables that are gone.
    RunSql(other, QStringLiteral("ALTER TABLE object_case RENAME TO object_case_old"));
    QString description;
    EXPECT_EQ(ErrorOf([&] { database->Cases().Cases(FixtureWorkspace::kE1, false); },
                      &description),
              kErrDatabase);
    EXPECT_TRUE(description.contains(QStringLiteral("Reading the object's cases failed")))
        << description.toStdString();
    RunSql(other, QStringLiteral("ALTER TABLE object_case_old RENAME TO object_case"));
    EXPECT_EQ(everything(*database), first) << "nothing was left half read or locked";

    RunSql(other, QStringLiteral("ALTER TABLE object RENAME TO object_old"));
    EXPECT_EQ(ErrorOf([&] {
                  ViewStore(*database).ViewObjects(QStringLiteral("prog"),
                                                   QStringLiteral("Results"), -1);
              },
                      &description),
              kErrDatabase);
    EXPECT_TRUE(description.contains(QStringLiteral("Listing the objects failed")))
        << description.toStdString();
    RunSql(other, QStringLiteral("ALTER TABLE object_old RENAME TO object"));
    EXPECT_EQ(everything(*database), first);
}

TEST_P(ReadPathTest, ObjectsComeInSQLitesCaseBlindOrderOfNamesThenIds)
{
    // Letters either side of the ASCII signs between the cases, accented letters, characters
    // either side of the surrogates, a prefix, an empty name and names equal but for case.
    const QStringList tricky{"b",  "B",      "a",  "ab",     "Ä",  "ä",      "z",    "Z-1",
                             "z-1", "[x",    "`",  "{",      "_",  "",       "\uFFFD",
                             "\uE000", "\U0001F525", "\u00E9", "E\u0301", "é-2", "A", "a"};
    QSqlDatabase other = RawConnection(FixturePath());
    int oid = 100;
    for (const QString &name : tricky) {
        QSqlQuery insert(other);
        ASSERT_TRUE(insert.prepare(
            QStringLiteral("INSERT INTO object (oid, class, name) VALUES (?, 'Exchanger', ?)")));
        insert.addBindValue(oid++);
        insert.addBindValue(name);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
    QStringList expected;
    QSqlQuery ordered(other);
    ASSERT_TRUE(ordered.exec(QStringLiteral("SELECT oid FROM object WHERE class = 'Exchanger' "
                                            "ORDER BY name COLLATE NOCASE, oid")));
    while (ordered.next())
        expected << ordered.value(0).toString();
    ASSERT_EQ(expected.size(), tricky.size() + 2);

    std::unique_ptr<WorkspaceDatabase> database = WorkspaceDatabase::Open(FixturePath(), 50);
    QStringList listed;
    for (const WorkspaceObject &o : ViewStore(*database).ViewObjects(
             QStringLiteral("prog"), QStringLiteral("Results"), -1))
        listed << QString::number(o.Oid);
    EXPECT_EQ(listed, expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadPathTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "SQLite" : "QtSql");
                         });

TEST_F(MorvitTest, AStatementSteppedThroughSQLiteMapsFailuresAndTexts)
{
    std::unique_ptr<WorkspaceDatabase> database = WorkspaceDatabase::Open(FixturePath(), 50);
    sqlite3 *handle = SqliteStatement::Handle(database->Db());
    ASSERT_NE(handle, nullptr);

    EXPECT_EQ(ErrorOf([&] { SqliteStatement(handle, QStringLiteral("SELEKT 1"), "Testing"); }),
              kErrDatabase);

    // Texts keep every character, a null text binds as '', and NULL reads as a null text.
    SqliteStatement texts(handle, QStringLiteral("SELECT ?, ? = '', NULL, ?"), "Testing");
    {
        SqliteRun run(texts);
        texts.BindText(1, QStringLiteral("Ä \U0001F525 x")).BindText(2, QString()).Bind(3, -7);
        ASSERT_TRUE(texts.Next());
        EXPECT_EQ(texts.Text(0), QStringLiteral("Ä \U0001F525 x"));
        EXPECT_EQ(texts.Integer(1), 1);
        EXPECT_TRUE(texts.Text(2).isNull());
        EXPECT_EQ(texts.Integer(3), -7);
        EXPECT_FALSE(texts.Next());
    }
    // A shared text is the same copy while the text stays the same.
    SqliteStatement rows(handle,
                         QStringLiteral("SELECT class FROM object ORDER BY oid"), "Testing");
    {
        SqliteRun run(rows);
        SharedTextCache last;
        ASSERT_TRUE(rows.Next());
        const QString a = rows.SharedText(0, last);
        ASSERT_TRUE(rows.Next());
        const QString b = rows.SharedText(0, last);
        ASSERT_TRUE(rows.Next());
        const QString c = rows.SharedText(0, last);
        EXPECT_EQ(a, QStringLiteral("Exchanger"));
        EXPECT_TRUE(a.isSharedWith(b));
        EXPECT_EQ(c, QStringLiteral("Pump"));
    }

    // Another connection's exclusive lock: the step raises the locked error; once the lock
    // is gone the same statement runs again.
    SqliteStatement count(handle, QStringLiteral("SELECT count(*) FROM object"),
                          "Counting the objects");
    QSqlDatabase other = RawConnection(FixturePath());
    RunSql(other, QStringLiteral("BEGIN EXCLUSIVE"));
    QString description;
    EXPECT_EQ(ErrorOf(
                  [&] {
                      SqliteRun run(count);
                      count.Next();
                  },
                  &description),
              kErrLocked);
    EXPECT_TRUE(description.contains(QStringLiteral("Counting the objects failed")))
        << description.toStdString();
    RunSql(other, QStringLiteral("ROLLBACK"));
    SqliteRun run(count);
    ASSERT_TRUE(count.Next());
    EXPECT_EQ(count.Integer(0), 3);
}
