/*
 * Checks Interface::GetTransferObjects, which turns a view's two-dimensional array into records
 * under unique display names. ObjectList builds such an array from rows, list sends it through a
 * mocked transfer, and shown flattens the result to "name/id" texts for comparison. The table test
 * fixes exact names and order, while the random test checks only that no object is lost and no
 * name repeated. The remaining tests cover array bounds, values that do not convert, database
 * errors and long lists.
 */
#include "workspace/interface.h"

#include "platform/error.h"
#include "platform/variantmatrix.h"
#include "support/mockcomponents.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <limits>
#include <random>

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Ref;
using ::testing::Return;

namespace {

// Id and Name come first so that tests can write {7, "Pump"} and leave the rest to the defaults.
// The array has another order: class in field 2, name in field 3.
struct Row {
    QVariant Id;
    QVariant Name;
    QVariant Class = QStringLiteral("ShellAndTubeHeatExchanger");
    QVariant Display = QStringLiteral("Shell and Tube");
};

// The object list array as the database hands it over: fields 1 to 7 (or from another
// lower bound), one object per second index.
QVariant ObjectList(const QList<Row> &rows, int lower1 = 1, int lower2 = 1, int upper1 = 7)
{
    // Two rows from lower bound 5 give the range 5 to 6; no rows give an upper bound one below the
    // lower, which is an empty range.
    Platform::VariantMatrix list(lower1, upper1, lower2, lower2 + int(rows.size()) - 1);
    for (int i = 0; i < rows.size(); ++i) {
        const int object = lower2 + i;
        const auto put = [&](int field, const QVariant &value) {
            // A field outside the bounds is left out, so upper1 = 3 makes an array without the
            // display name in field 7.
            if (field >= lower1 && field <= upper1)
                list(field, object) = value;
        };
        put(1, rows[i].Id);
        put(2, rows[i].Class);
        put(3, rows[i].Name);
        put(4, QStringLiteral("not read"));
        put(7, rows[i].Display);
    }
    return QVariant::fromValue(list);
}

class GetTransferObjectsTest : public ::testing::Test {
protected:
    DbObjectCollection list(const QVariant &objects)
    {
        // The program, the view and -1 come from the call below; "W" and the empty text must be
        // supplied by GetTransferObjects itself. Each call of list adds a new expectation, and
        // GoogleMock tries the newest first, so a test may call list repeatedly.
        EXPECT_CALL(transfer, GetViewObjects(Ref(session), QString("ruvedoru"), QString("Results"),
                                             QString("W"), -1, QString(), _))
            .WillOnce(Return(objects));
        return Interface::GetTransferObjects(transfer, session, QStringLiteral("ruvedoru"),
                                             QStringLiteral("Results"), -1);
    }

    // "name/oid" of each record, in collection order, checking that each stands under
    // its display name.
    static QStringList shown(const DbObjectCollection &records)
    {
        QStringList out;
        for (qint32 i = 1; i <= records.Count(); ++i) {
            const DbObjectRef &record = records.Item(i);
            // A rename has to change both the key and the record's own name; this catches one
            // changed without the other.
            EXPECT_EQ(records.KeyAt(i), record->DatabaseName());
            out << record->DatabaseName() + QLatin1Char('/') + QString::number(record->OID());
        }
        return out;
    }

    NiceMock<MockWorkspaceSession> session;
    NiceMock<MockObjectDataTransfer> transfer;
};

struct NamingCase {
    const char *title;
    QList<Row> rows;
    QStringList expected;
};

// When a name is already held by another object, both get their id as a suffix and the plain name
// is free again. Five rows "A" therefore pair up as 1 with 2 and 3 with 4, and 5 keeps the plain
// "A". The renamed record is put in again at the end: A/1, B/2, A/3 becomes B/2, A <F-1>/1, A
// <F-3>/3.
TEST_F(GetTransferObjectsTest, SharedNamesAreMadeUniqueInTheirOrder)
{
    const QString p = QStringLiteral("Pump");
    // Where a suffixed name is taken, the id decides. Held by the same object, the record is
    // dropped, which is why two equal rows 7 "Pump" leave a single "Pump <F-7>". Held by another,
    // counting starts at (2): with "A <F-1>" held by 5, object 1 becomes "A <F-1> (2)". Comparison
    // ignores letter case, so "a <f-1> (2)" pushes it on to (3).
    const NamingCase cases[] = {
        {"two-share-a-name", {{7, p}, {9, p}}, {"Pump <F-7>/7", "Pump <F-9>/9"}},
        {"case-differs-third-keeps-plain",
         {{7, "Pump"}, {9, "PUMP"}, {12, "pump"}},
         {"Pump <F-7>/7", "PUMP <F-9>/9", "pump/12"}},
        {"four-all-suffixed",
         {{1, "E-101"}, {2, "E-101"}, {3, "E-101"}, {4, "E-101"}},
         {"E-101 <F-1>/1", "E-101 <F-2>/2", "E-101 <F-3>/3", "E-101 <F-4>/4"}},
        {"odd-count-last-keeps-plain",
         {{1, "A"}, {2, "A"}, {3, "A"}, {4, "A"}, {5, "A"}},
         {"A <F-1>/1", "A <F-2>/2", "A <F-3>/3", "A <F-4>/4", "A/5"}},
        {"renamed-moves-to-the-end",
         {{1, "A"}, {2, "B"}, {3, "A"}},
         {"B/2", "A <F-1>/1", "A <F-3>/3"}},
        {"empty-name-shows-its-id", {{15, ""}}, {"<F-15>/15"}},
        {"two-empty-names", {{15, ""}, {16, ""}}, {"<F-15>/15", "<F-16>/16"}},
        {"null-name-is-empty", {{15, QVariant()}}, {"<F-15>/15"}},
        {"same-row-twice-is-dropped", {{7, "Pump"}, {7, "Pump"}}, {"Pump <F-7>/7"}},
        // Where the suffixed name is held by another object, the record takes the first
        // free "(n)" after it rather than vanishing.
        {"earlier-records-suffixed-name-taken",
         {{5, "A <F-1>"}, {1, "A"}, {2, "A"}},
         {"A <F-1>/5", "A <F-1> (2)/1", "A <F-2>/2"}},
        {"new-records-suffixed-name-taken",
         {{5, "A <F-2>"}, {1, "A"}, {2, "A"}},
         {"A <F-2>/5", "A <F-1>/1", "A <F-2> (2)/2"}},
        {"both-suffixed-names-taken",
         {{5, "A <F-1>"}, {6, "A <F-2>"}, {1, "A"}, {2, "A"}},
         {"A <F-1>/5", "A <F-2>/6", "A <F-1> (2)/1", "A <F-2> (2)/2"}},
        {"id-name-of-an-empty-name-taken",
         {{3, "<F-15>"}, {15, ""}},
         {"<F-15>/3", "<F-15> (2)/15"}},
        {"first-free-name-taken-in-another-case",
         {{5, "A <F-1>"}, {6, "a <f-1> (2)"}, {1, "A"}, {2, "A"}},
         {"A <F-1>/5", "a <f-1> (2)/6", "A <F-1> (3)/1", "A <F-2>/2"}},
        {"a-free-name-shared-later-follows-the-usual-rule",
         {{5, "A <F-1>"}, {1, "A"}, {2, "A"}, {9, "A <F-1> (2)"}},
         {"A <F-1>/5", "A <F-2>/2", "A <F-1> (2) <F-1>/1", "A <F-1> (2) <F-9>/9"}},
        {"second-free-name-for-one-taken-name",
         {{5, "A <F-1>"}, {1, "A"}, {2, "A"}, {1, "A"}, {3, "A"}},
         {"A <F-1>/5", "A <F-1> (2)/1", "A <F-2>/2", "A <F-1> (3)/1", "A <F-3>/3"}},
        // A name held by the same object is that object listed twice: it stays listed once.
        {"renamed-onto-a-row-of-the-same-object",
         {{1, "A <F-1>"}, {1, "A"}, {2, "A"}},
         {"A <F-1>/1", "A <F-2>/2"}},
        {"non-ascii-case-folds",
         {{1, QString::fromUtf8("W\u00e4rmetauscher")},
          {2, QString::fromUtf8("W\u00c4RMETAUSCHER")}},
         {QString::fromUtf8("W\u00e4rmetauscher <F-1>/1"),
          QString::fromUtf8("W\u00c4RMETAUSCHER <F-2>/2")}},
        {"markup-and-quotes-kept",
         {{1, "<E-1 & \"2\">"}, {2, "O'Brien's"}, {3, "  padded  "}},
         {"<E-1 & \"2\">/1", "O'Brien's/2", "  padded  /3"}},
        {"negative-ids", {{-4, "X"}, {-9, "x"}}, {"X <F--4>/-4", "x <F--9>/-9"}},
    };
    for (const NamingCase &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(shown(list(ObjectList(c.rows))), c.expected);
    }
}

TEST_F(GetTransferObjectsTest, EveryObjectIsListedOnceUnderAUniqueName)
{
    // Names drawn (from a fixed seed) to collide with the suffixed names of other objects,
    // in every order and letter case.
    constexpr int kObjects = 400;
    // The standard fixes this engine's output, and taking the remainder keeps the names equal on
    // each platform, which uniform_int_distribution would not promise.
    std::mt19937 draw(13);
    const auto pick = [&](int n) { return int(draw() % unsigned(n)); };
    QList<Row> rows;
    for (int id = 1; id <= kObjects; ++id) {
        // The number lies between 1 and 400, so the name refers to a real object, possibly the
        // row's own.
        const int other = 1 + pick(kObjects);
        const QString base = pick(2) ? QStringLiteral("A") : QStringLiteral("a");
        QString name;
        // For example, row 12 may be called "A <F-7>", the name that row 7 needs once its own "A"
        // is shared. Empty names and ready-made "(2)" names collide with the other two forms.
        switch (pick(5)) {
        case 0: name = base; break;
        case 1: name = QString(); break;
        case 2: name = QStringLiteral("<F-%1>").arg(other); break;
        case 3: name = base + QStringLiteral(" <F-%1> (2)").arg(other); break;
        default: name = base + QStringLiteral(" <F-%1>").arg(other); break;
        }
        rows.append({id, name});
    }
    // How shuffle uses the generator is up to the library, so the row order can differ between
    // platforms; the checks below hold for any order.
    std::shuffle(rows.begin(), rows.end(), draw);
    const DbObjectCollection records = list(ObjectList(rows));
    QSet<qint32> ids;
    QSet<QString> keys;
    for (qint32 i = 1; i <= records.Count(); ++i) {
        const DbObjectRef &record = records.Item(i);
        EXPECT_EQ(records.KeyAt(i), record->DatabaseName());
        EXPECT_FALSE(ids.contains(record->OID())) << record->OID();
        ids.insert(record->OID());
        // Keys ignore letter case, so names that differ only in case would count as the same name.
        const QString folded = record->DatabaseName().toCaseFolded();
        EXPECT_FALSE(keys.contains(folded)) << record->DatabaseName().toStdString();
        keys.insert(folded);
    }
    // Each row has its own id and no id was seen twice, so equal counts mean that no object was
    // dropped.
    EXPECT_EQ(ids.size(), rows.size());
}

TEST_F(GetTransferObjectsTest, RecordsCarryTheirFieldsAndSecondIndex)
{
    // Fields start at 0 here and objects at 5. The id is still read from field 1, not from the
    // first field of the array.
    const DbObjectCollection records = list(ObjectList(
        {{7, "E-1", "AirCooledExchanger", "Air Cooled"}, {9, "E-2", "PlateHeatExchanger", "Plate"}},
        0, 5));
    ASSERT_EQ(records.Count(), 2);
    const DbObjectRef &second = records.Item(2);
    EXPECT_EQ(second->OID(), 9);
    EXPECT_EQ(second->Class(), QStringLiteral("PlateHeatExchanger"));
    EXPECT_EQ(second->DatabaseName(), QStringLiteral("E-2"));
    EXPECT_EQ(second->ClassDisplayName(), QStringLiteral("Plate"));
    // DbIndex is the index in the database's array, not the place in the collection: the second
    // record stands at 5 + 1 = 6.
    EXPECT_EQ(second->DbIndex(), 6);
    EXPECT_EQ(records.Item(1)->DbIndex(), 5);
    EXPECT_FALSE(second->Cases());
    // Keys compare without regard to case.
    EXPECT_TRUE(records.Contains(QStringLiteral("e-1")));
}

TEST_F(GetTransferObjectsTest, NothingToListGivesAnEmptyCollectionWithoutError)
{
    // This array has all its fields but no objects, since its second range is 1 to 0.
    const QVariant noObjects = QVariant::fromValue(Platform::VariantMatrix(1, 7, 1, 0));
    // The reverse case: three objects, but only a field 0, so there is no id to read.
    const QVariant fieldsToZero = QVariant::fromValue(Platform::VariantMatrix(0, 0, 1, 3));
    for (const QVariant &objects :
         {QVariant(), QVariant(QStringLiteral("no array")), QVariant(QVariantList{1, 2}),
          fieldsToZero, noObjects}) {
        // An unset QVariant has no type name, and a null pointer must not go into the trace.
        SCOPED_TRACE(objects.typeName() ? objects.typeName() : "invalid");
        EXPECT_EQ(list(objects).Count(), 0);
    }
}

TEST_F(GetTransferObjectsTest, FieldsThatAreMissingOrDoNotConvert)
{
    // Only fields 1 to 3: no class display name.
    DbObjectCollection records = list(ObjectList({{7, "E-1"}}, 1, 1, 3));
    // The missing field 7 leaves the display name empty and does not cost the object its place.
    ASSERT_EQ(records.Count(), 1);
    EXPECT_EQ(records.Item(1)->ClassDisplayName(), QString());
    EXPECT_EQ(records.Item(1)->Class(), QStringLiteral("ShellAndTubeHeatExchanger"));

    // An id that is no 32-bit number leaves that object out; the others are listed.
    records = list(ObjectList({{QVariant(), "no id"},
                               {QStringLiteral("abc"), "text id"},
                               {qint64(std::numeric_limits<qint32>::max()) + 1, "too big"},
                               {QStringLiteral("12"), "text twelve"},
                               {7.0, "real seven"},
                               {2.5, "real two and a half"},
                               {8, QVariant(), QVariant(), QVariant()}}));
    // The empty id, "abc" and 2147483648, one above the 32-bit maximum, are left out. The text
    // "12" gives 12, 7.0 gives 7 and 2.5 gives 2. Object 8 has a null name and is listed under its
    // id.
    EXPECT_EQ(shown(records), (QStringList{"text twelve/12", "real seven/7",
                                           "real two and a half/2", "<F-8>/8"}));
    EXPECT_EQ(records.Item(4)->Class(), QString());
}

TEST_F(GetTransferObjectsTest, DatabaseFailurePassesUpUnchanged)
{
    // The expectation is set here instead of through list, because this call must throw. The
    // lambda accepts any arguments and names its return type, since it never returns a value.
    EXPECT_CALL(transfer, GetViewObjects(_, _, _, _, _, _, _))
        .WillOnce([](auto &&...) -> QVariant {
            throw Platform::Error(-2147217865, QStringLiteral("View Results not defined"),
                                  QStringLiteral("Morvit.ObjectDataTransfer"));
        });
    try {
        Interface::GetTransferObjects(transfer, session, QStringLiteral("velkor"),
                                      QStringLiteral("Results"), -1);
        ADD_FAILURE() << "no error raised";
    } catch (const Platform::Error &error) {
        // Number, description and source are all compared, so wrapping the error or raising it
        // anew with less detail would fail here.
        EXPECT_EQ(error.Number(), -2147217865);
        EXPECT_EQ(error.Description(), QStringLiteral("View Results not defined"));
        EXPECT_EQ(error.Source(), QStringLiteral("Morvit.ObjectDataTransfer"));
    }
}

TEST_F(GetTransferObjectsTest, LongRunOfOneNameStaysInOrder)
{
    QList<Row> rows;
    for (int id = 1; id <= 20001; ++id)
        rows.append({id, QStringLiteral("E-100")});
    const DbObjectCollection records = list(ObjectList(rows));
    // 20001 is odd: the pairs up to 19999 and 20000 get suffixes and the last row finds the plain
    // name free. The record renamed in each pair is the last one at that moment, so moving it to
    // the end keeps the order.
    ASSERT_EQ(records.Count(), 20001);
    EXPECT_EQ(records.Item(1)->DatabaseName(), QStringLiteral("E-100 <F-1>"));
    EXPECT_EQ(records.Item(20000)->DatabaseName(), QStringLiteral("E-100 <F-20000>"));
    EXPECT_EQ(records.Item(20001)->DatabaseName(), QStringLiteral("E-100"));
}

} // namespace
