/*
 * Checks how view data travels between a calling program and an object's case: listing the objects
 * for a view, reading a view, writing results and converting single values. The data is a list of
 * rows, a header first and then name, type and value for each attribute, and a read or write also
 * fills in an XML fragment describing what was done. Tests build such a list with results and row,
 * send it with write and fetch the stored value with readValue. A value that does not fit is
 * reported and left out while the write goes on, whereas a bad request or a database error fails
 * the whole write and leaves the case unchanged.
 */
#include "morvitfixture.h"

#include "morvit/morviterror.h"
#include "platform/variantmatrix.h"

#include <QDate>
#include <QDomDocument>
#include <QSqlQuery>

using namespace Morvit;
using Platform::VariantMatrix;

namespace {

// The fragment parsed inside a root, as the report window wraps it.
QDomElement parseFragment(const QString &fragment)
{
    QDomDocument document;
    // Kept as auto and turned into bool explicitly, which suits both a plain bool and the result
    // object that newer Qt releases return.
    const auto result =
        document.setContent(QStringLiteral("<Errors>") + fragment + QStringLiteral("</Errors>"));
    EXPECT_TRUE(bool(result)) << fragment.toStdString();
    // Gives the first element only. If the fragment is empty or does not parse, the result is a
    // null element, whose attributes read as empty, so later checks fail rather than crash.
    return document.documentElement().firstChildElement();
}

// Keeps the column order that reading and writing share; index 2 is the value wherever a row is
// taken apart.
QVariantList row(const QString &name, const QString &type, const QVariant &value)
{
    return {name, type, value};
}

// Builds the array a write expects. The header comes first with the marker Object, the object's
// id, name and class, the case's id and name, and the view, so attribute rows begin at index 1.
// The header names E1 and Design whatever ids are passed next to it. With no rows, the header
// stands alone.
QVariant results(const QList<QVariantList> &rows)
{
    QVariantList list{QVariant(QVariantList{QStringLiteral("Object"), FixtureWorkspace::kE1,
                                            QStringLiteral("E-1"), QStringLiteral("Exchanger"), 1,
                                            QStringLiteral("Design"), QStringLiteral("Results")})};
    // The QVariant around each row matters: appending a bare QVariantList would pick the overload
    // that joins lists, and the three columns would end up flat in the outer list.
    for (const QVariantList &r : rows)
        list.append(QVariant(r));
    return list;
}

} // namespace

class DataTransferTest : public MorvitTest {
protected:
    void SetUp() override
    {
        m_session = OpenSession(FixturePath());
        m_transfer = m_components.NewObjectDataTransfer();
    }

    // The report text is optional for the caller, while ReadViewData needs a string to fill, so a
    // local one takes its place.
    QVariantList read(const QString &view, qint32 oid, qint32 caseId, QString *text = nullptr)
    {
        QString ignored;
        return m_transfer
            ->ReadViewData(*m_session, QStringLiteral("prog"), view, {}, oid, caseId,
                           text ? *text : ignored)
            .toList();
    }

    // Fetches the whole Results view of E1 and looks for the attribute by name, leaving out the
    // header. An attribute the view does not have fails the test, while one without a value gives
    // an invalid QVariant, so the two can be told apart.
    QVariant readValue(const QString &attribute, qint32 caseId = FixtureWorkspace::kDesign)
    {
        for (const QVariant &r :
             read(QStringLiteral("Results"), FixtureWorkspace::kE1, caseId).mid(1))
            if (r.toList().at(0) == attribute)
                return r.toList().at(2);
        ADD_FAILURE() << "no attribute " << attribute.toStdString();
        return {};
    }

    // Meant for writes that go through: it expects E1's id as the answer and returns the report.
    // Tests of failing writes call WriteViewData themselves inside ErrorOf.
    QString write(const QVariant &data, qint32 caseId = FixtureWorkspace::kDesign)
    {
        QString report;
        EXPECT_EQ(m_transfer->WriteViewData(*m_session, QStringLiteral("prog"),
                                            QStringLiteral("Results"), {}, FixtureWorkspace::kE1,
                                            caseId, data, report),
                  FixtureWorkspace::kE1);
        return report;
    }

    std::unique_ptr<WorkspaceSession> m_session;
    std::unique_ptr<ObjectDataTransfer> m_transfer;
};

TEST_F(DataTransferTest, ViewObjectsAreTheProgramsClassesInAFieldByObjectArray)
{
    // The program is given in capitals here and in small letters elsewhere, and both must match.
    // The -1 asks for all objects of the program instead of a single one.
    const QVariant list = m_transfer->GetViewObjects(
        *m_session, QStringLiteral("PROG"), QStringLiteral("Results"), QStringLiteral("W"), -1, {});
    ASSERT_TRUE(list.canConvert<VariantMatrix>());
    const auto m = list.value<VariantMatrix>();
    // Both dimensions count from 1. The first index is the field, 1 to 7, and the second the
    // object, so m(3, 2) is the name of the second object.
    EXPECT_EQ(m.LBound(1), 1);
    EXPECT_EQ(m.UBound(1), 7);
    EXPECT_EQ(m.LBound(2), 1);
    ASSERT_EQ(m.UBound(2), 2) << "the pump is not for this program";
    EXPECT_EQ(m(1, 1), QVariant(FixtureWorkspace::kE1));
    EXPECT_EQ(m(2, 1), QVariant(QStringLiteral("Exchanger")));
    EXPECT_EQ(m(3, 1), QVariant(QStringLiteral("E-1")));
    EXPECT_EQ(m(4, 1), QVariant(QStringLiteral("Feed preheater")));
    EXPECT_EQ(m(5, 1), QVariant(QStringLiteral("Unit 1")));
    EXPECT_EQ(m(6, 1), QVariant(QStringLiteral("Feed / steam")));
    EXPECT_EQ(m(7, 1), QVariant(QStringLiteral("Heat Exchanger")));
    EXPECT_EQ(m(3, 2), QVariant(QStringLiteral("e-2"))) << "names in order without regard to case";
    // QVariant compares numbers of different types by value, so a wider integer would pass the
    // check on kE1 above; the type has to be checked separately.
    EXPECT_EQ(m(1, 1).typeId(), QMetaType::Int);

    const auto one =
        m_transfer
            ->GetViewObjects(*m_session, QStringLiteral("prog"), QStringLiteral("Results"),
                             QStringLiteral("W"), FixtureWorkspace::kE2, {})
            .value<VariantMatrix>();
    // Given an id, the list narrows to that object, so E2 moves from column 2 to column 1.
    ASSERT_EQ(one.UBound(2), 1);
    EXPECT_EQ(one(1, 1), QVariant(FixtureWorkspace::kE2));
}

TEST_F(DataTransferTest, ViewObjectsOfUnknownProgramsAreEmptyAndBadRequestsAreErrors)
{
    const auto none = m_transfer
                          ->GetViewObjects(*m_session, QStringLiteral("velkor"),
                                           QStringLiteral("Results"), QStringLiteral("W"), -1, {})
                          .value<VariantMatrix>();
    // The empty list keeps its seven fields, and its upper object bound lies below the lower one,
    // so a loop from LBound to UBound runs zero times.
    EXPECT_EQ(none.UBound(1), 7);
    EXPECT_LT(none.UBound(2), none.LBound(2));

    // An unknown program merely has no objects, but an unknown view or an unknown fourth argument
    // is refused with an error.
    EXPECT_EQ(ErrorOf([&] {
                  m_transfer->GetViewObjects(*m_session, QStringLiteral("prog"),
                                             QStringLiteral("Output"), QStringLiteral("W"), -1, {});
              }),
              kErrNoSuchView);
    EXPECT_EQ(ErrorOf([&] {
                  m_transfer->GetViewObjects(*m_session, QStringLiteral("prog"),
                                             QStringLiteral("Results"), QStringLiteral("X"), -1,
                                             {});
              }),
              kErrBadArgument);
}

TEST_F(DataTransferTest, ReadViewDataGivesTheViewInOrderWithTypedValues)
{
    QString text;
    const QVariantList data =
        read(QStringLiteral("Input"), FixtureWorkspace::kE1, FixtureWorkspace::kDesign, &text);
    // One header and three attributes. The ASSERT protects the at() calls that follow.
    ASSERT_EQ(data.size(), 4);
    EXPECT_EQ(data.at(0).toList(),
              (QVariantList{QStringLiteral("Object"), FixtureWorkspace::kE1, QStringLiteral("E-1"),
                            QStringLiteral("Exchanger"), FixtureWorkspace::kDesign,
                            QStringLiteral("Design"), QStringLiteral("Input")}));
    // Flow, Passes, Fluid is not alphabetical; the rows keep the order the view gives them.
    EXPECT_EQ(data.at(1).toList(), row(QStringLiteral("Flow"), QStringLiteral("Real"), 1250.5));
    EXPECT_EQ(data.at(2).toList(), row(QStringLiteral("Passes"), QStringLiteral("Integer"), 2));
    // A double 2.0 would compare equal to 2, so the stored type is checked as well.
    EXPECT_EQ(data.at(2).toList().at(2).typeId(), QMetaType::Int);
    EXPECT_EQ(data.at(3).toList(),
              row(QStringLiteral("Fluid"), QStringLiteral("String"), QStringLiteral("Water")));

    const QDomElement readView = parseFragment(text);
    EXPECT_EQ(readView.tagName(), QStringLiteral("ReadView"));
    EXPECT_EQ(readView.attribute(QStringLiteral("OID")), QStringLiteral("11"));
    // One Att for each of the three attributes; the header row gets none.
    EXPECT_EQ(readView.elementsByTagName(QStringLiteral("Att")).size(), 3);

    // The restricted case holds its own values; a value the case lacks is an invalid variant.
    const QVariantList local =
        read(QStringLiteral("input"), FixtureWorkspace::kE1, m_fixture->Local);
    // The view was asked for as "input" in small letters and is still found. Column 5 of the
    // header is the case name, which shows that the values below come from Local and not from
    // Design.
    EXPECT_EQ(local.at(0).toList().at(5), QVariant(QStringLiteral("Local")));
    EXPECT_EQ(local.at(1).toList().at(2), QVariant(900.0));
    EXPECT_FALSE(local.at(2).toList().at(2).isValid());
}

TEST_F(DataTransferTest, ReadViewDataRefusesWhatDoesNotBelongTogether)
{
    // Each check breaks one link in turn: the object does not exist, its class is not one the
    // program takes, the case belongs to a different object, or the view is unknown.
    EXPECT_EQ(ErrorOf([&] { read(QStringLiteral("Input"), 999, 1); }), kErrNoSuchObject);
    EXPECT_EQ(ErrorOf([&] { read(QStringLiteral("Input"), FixtureWorkspace::kPump, 1); }),
              kErrClassNotTaken);
    EXPECT_EQ(
        ErrorOf([&] { read(QStringLiteral("Input"), FixtureWorkspace::kE2, m_fixture->Local); }),
        kErrNoSuchCase)
        << "a restricted case of another object";
    EXPECT_EQ(ErrorOf([&] { read(QStringLiteral("Sketch"), FixtureWorkspace::kE1, 1); }),
              kErrNoSuchView);
}

TEST_F(DataTransferTest, WriteViewDataWritesTheResultsAndReportsEachAttribute)
{
    // One row for each attribute type. Passes arrives as text and Status in small letters, so the
    // checks below show that values are converted before they are stored.
    const QString report = write(results(
        {row(QStringLiteral("Duty"), QStringLiteral("Real"), 4.5e6),
         row(QStringLiteral("Passes"), QStringLiteral("Integer"), QStringLiteral("4")),
         row(QStringLiteral("Status"), QStringLiteral("Enum"), QStringLiteral("ok")),
         row(QStringLiteral("RatedOn"), QStringLiteral("Date"), QDate(2025, 2, 3)),
         row(QStringLiteral("Converged"), QStringLiteral("Boolean"), true),
         row(QStringLiteral("Comment"), QStringLiteral("String"), QStringLiteral("Fine")),
         row(QStringLiteral("Downstream"), QStringLiteral("Object"), FixtureWorkspace::kE2)}));
    EXPECT_EQ(readValue(QStringLiteral("Duty")), QVariant(4.5e6));
    EXPECT_EQ(readValue(QStringLiteral("Passes")), QVariant(4));
    EXPECT_EQ(readValue(QStringLiteral("Status")), QVariant(QStringLiteral("OK")))
        << "the view's own spelling";
    EXPECT_EQ(readValue(QStringLiteral("RatedOn")), QVariant(QDate(2025, 2, 3)));
    EXPECT_EQ(readValue(QStringLiteral("Converged")), QVariant(true));
    EXPECT_EQ(readValue(QStringLiteral("Comment")), QVariant(QStringLiteral("Fine")));
    EXPECT_EQ(readValue(QStringLiteral("Downstream")), QVariant(FixtureWorkspace::kE2));

    const QDomElement writeView = parseFragment(report);
    EXPECT_EQ(writeView.tagName(), QStringLiteral("WriteView"));
    EXPECT_EQ(writeView.attribute(QStringLiteral("Name")), QStringLiteral("E-1"));
    EXPECT_EQ(writeView.attribute(QStringLiteral("OID")), QStringLiteral("11"));
    // Report fragments can be joined under one root, so each write must add a single element.
    EXPECT_TRUE(writeView.nextSibling().isNull()) << "one element per write";
    QStringList atts;
    for (QDomElement a = writeView.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        EXPECT_EQ(a.tagName(), QStringLiteral("Att"));
        EXPECT_FALSE(a.hasChildNodes()) << "no error or warning";
        // The report carries the converted values as text: 4.5e6 is written out as 4500000 without
        // an exponent, "ok" has become OK, true is True and the date is in year-month-day form.
        atts << a.attribute(QStringLiteral("Name")) + QLatin1Char(':')
                + a.attribute(QStringLiteral("Type")) + QLatin1Char('=')
                + a.attribute(QStringLiteral("Value"));
    }
    EXPECT_EQ(atts,
              (QStringList{"Duty:Real=4500000", "Passes:Integer=4", "Status:Enum=OK",
                           "RatedOn:Date=2025-02-03", "Converged:Boolean=True",
                           "Comment:String=Fine", "Downstream:Object=12"}));
}

TEST_F(DataTransferTest, ValuesThatDoNotFitAndUnknownAttributesAreReportedNotWritten)
{
    // Good values go in first. Without them, the checks at the end could not tell a refused value
    // from one that had cleared the attribute.
    write(results({row(QStringLiteral("Duty"), QStringLiteral("Real"), 1.0),
                   row(QStringLiteral("Passes"), QStringLiteral("Integer"), 2)}));
    struct Row {
        const char *attribute;
        QVariant value;
    };
    // Each value fails for a reason of its own. 1e999 is beyond a double, 2.5 is not whole, 1 <<
    // 40 does not fit 32 bits, 31 February does not exist and the year 10000 has five digits. 4242
    // is a well-formed object number, so it is refused for the object it names and not for its
    // form.
    const Row rows[] = {
        {"Duty", QStringLiteral("hot")},
        {"Duty", QStringLiteral("1e999")},
        {"Passes", 2.5},
        {"Passes", qlonglong(1) << 40},
        {"Status", QStringLiteral("Maybe")},
        {"RatedOn", QStringLiteral("31/02/2025")},
        {"RatedOn", QDate(10000, 1, 1)},
        {"Converged", QStringLiteral("perhaps")},
        {"Comment", QVariant(QVariantList{1, 2})},
        {"Downstream", 4242},
    };
    QList<QVariantList> given;
    // The rows claim the type Any, so a refusal has to come from the type the view itself gives
    // the attribute.
    for (const Row &r : rows)
        given.append(row(QString::fromLatin1(r.attribute), QStringLiteral("Any"), r.value));
    given.append(row(QStringLiteral("Colour"), QStringLiteral("String"), QStringLiteral("red")));
    const QDomElement writeView = parseFragment(write(results(given)));

    const QDomNodeList atts = writeView.elementsByTagName(QStringLiteral("Att"));
    // Ten bad rows and Colour make eleven elements. Duty, Passes and RatedOn appear twice and are
    // reported twice, in the order given, which lets the loop match them by index.
    ASSERT_EQ(atts.size(), int(std::size(rows)) + 1);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const QDomElement att = atts.at(i).toElement();
        EXPECT_EQ(att.attribute(QStringLiteral("Name")), QString::fromLatin1(rows[i].attribute));
        // A refused value keeps its Att element and gets a CMError inside it with a text that is
        // not empty.
        EXPECT_FALSE(att.firstChildElement(QStringLiteral("CMError"))
                         .attribute(QStringLiteral("Desc"))
                         .isEmpty())
            << rows[i].attribute << " " << rows[i].value.toString().toStdString();
    }
    const QDomElement unknown = atts.at(int(std::size(rows))).toElement();
    EXPECT_EQ(unknown.attribute(QStringLiteral("Name")), QStringLiteral("Colour"));
    // An attribute the view does not know earns a warning, not an error.
    EXPECT_FALSE(unknown.firstChildElement(QStringLiteral("CMWarning")).isNull());
    // Duty and Passes keep the values from the first write, while RatedOn and Status, which never
    // had one, stay empty.
    EXPECT_EQ(readValue(QStringLiteral("Duty")), QVariant(1.0));
    EXPECT_EQ(readValue(QStringLiteral("Passes")), QVariant(2));
    EXPECT_FALSE(readValue(QStringLiteral("RatedOn")).isValid());
    EXPECT_FALSE(readValue(QStringLiteral("Status")).isValid());
}

TEST_F(DataTransferTest, AnEmptyValueClearsAndBadRowsAreReported)
{
    // Stores a text first, so that the empty value in the next write has something to clear.
    write(
        results({row(QStringLiteral("Comment"), QStringLiteral("String"), QStringLiteral("old"))}));
    // The second row holds a name but neither type nor value. Its error is looked for directly
    // under WriteView, not inside an Att element.
    const QDomElement writeView = parseFragment(
        write(results({row(QStringLiteral("Comment"), QStringLiteral("String"), QVariant()),
                       QVariantList{QStringLiteral("Duty")}})));
    EXPECT_FALSE(readValue(QStringLiteral("Comment")).isValid());
    EXPECT_FALSE(writeView.firstChildElement(QStringLiteral("CMError")).isNull())
        << "the short row";

    // A header without rows is a valid array: the write succeeds, and the report carries a
    // warning.
    const QDomElement nothing = parseFragment(write(results({})));
    EXPECT_FALSE(nothing.firstChildElement(QStringLiteral("CMWarning")).isNull());
}

TEST_F(DataTransferTest, ResultsThatAreNotAResultsArrayFailAndWriteNothing)
{
    // Four shapes that are refused: a null variant, a plain text, a list without a header, and a
    // header that does not begin with Object although a proper Duty row follows it.
    for (const QVariant &bad :
         {QVariant(), QVariant(QStringLiteral("Duty=1")), QVariant(QVariantList{}),
          QVariant(QVariantList{QVariant(QVariantList{QStringLiteral("Thing")}),
                                QVariant(row(QStringLiteral("Duty"), {}, 5.0))})}) {
        // Filled beforehand, so an empty report afterwards shows that the failed call cleared it.
        QString report = QStringLiteral("left over");
        EXPECT_EQ(ErrorOf([&] {
                      m_transfer->WriteViewData(*m_session, QStringLiteral("prog"),
                                                QStringLiteral("Results"), {},
                                                FixtureWorkspace::kE1, 1, bad, report);
                  }),
                  kErrBadArgument);
        EXPECT_TRUE(report.isEmpty());
    }
    // The last array carried 5.0 for Duty; a header that is refused must keep its rows from being
    // stored.
    EXPECT_FALSE(readValue(QStringLiteral("Duty")).isValid());
}

TEST_F(DataTransferTest, AFailingWriteLeavesTheCaseAsItWas)
{
    // These are the values the failed write has to leave in place. They are stored before the
    // trigger exists, because it would refuse this Comment too.
    write(results(
        {row(QStringLiteral("Duty"), QStringLiteral("Real"), 7.0),
         row(QStringLiteral("Comment"), QStringLiteral("String"), QStringLiteral("before"))}));
    {
        QSqlDatabase raw = RawConnection(FixturePath());
        // The trigger lets Duty through and aborts the insert of Comment, so the write fails on
        // its second row, with the first already handled.
        QSqlQuery(raw).exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON case_value WHEN NEW.attribute = 'Comment' "
            "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    }
    QString report;
    // Called directly, since the write helper expects success.
    const qint32 number = ErrorOf([&] {
        m_transfer->WriteViewData(*m_session, QStringLiteral("prog"), QStringLiteral("Results"), {},
                                  FixtureWorkspace::kE1, 1,
                                  results({row(QStringLiteral("Duty"), QStringLiteral("Real"), 8.0),
                                           row(QStringLiteral("Comment"), QStringLiteral("String"),
                                               QStringLiteral("after"))}),
                                  report);
    });
    EXPECT_EQ(number, kErrDatabase);
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(readValue(QStringLiteral("Duty")), QVariant(7.0)) << "the first row was rolled back";
    EXPECT_EQ(readValue(QStringLiteral("Comment")), QVariant(QStringLiteral("before")));
}

TEST_F(DataTransferTest, WriteViewDataRefusesWhatDoesNotBelongTogetherAndABusyWorkspace)
{
    write(results({row(QStringLiteral("Duty"), QStringLiteral("Real"), 7.0)}));
    const QVariant later = results({row(QStringLiteral("Duty"), QStringLiteral("Real"), 8.0)});
    // Tries to store 8.0 under the given ids and returns the error number. The header inside later
    // names E1 and Design throughout, so the differing answers below come from the ids passed as
    // arguments.
    auto attempt = [&](qint32 oid, qint32 caseId) {
        QString report = QStringLiteral("left over");
        const qint32 number = ErrorOf([&] {
            m_transfer->WriteViewData(*m_session, QStringLiteral("prog"),
                                      QStringLiteral("Results"), {}, oid, caseId, later, report);
        });
        EXPECT_TRUE(report.isEmpty()) << "a failed write reports nothing";
        return number;
    };
    EXPECT_EQ(attempt(FixtureWorkspace::kPump, FixtureWorkspace::kDesign), kErrClassNotTaken);
    EXPECT_EQ(attempt(FixtureWorkspace::kE2, m_fixture->Local), kErrNoSuchCase)
        << "a restricted case of another object";
    EXPECT_EQ(attempt(999, FixtureWorkspace::kDesign), kErrNoSuchObject);

    QSqlDatabase other = RawConnection(FixturePath());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. While the
    // second connection holds it, a write that is otherwise correct must end in kErrLocked.
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_EQ(attempt(FixtureWorkspace::kE1, FixtureWorkspace::kDesign), kErrLocked);
    // Gives the lock back before the value is read again.
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("ROLLBACK")));
    // Of the four attempts, the last was the one aimed at this case with matching ids; 7.0 shows
    // that the locked write stored nothing.
    EXPECT_EQ(readValue(QStringLiteral("Duty")), QVariant(7.0));
}

TEST_F(DataTransferTest, AttributeConversions)
{
    struct Row {
        AttributeType type;
        QVariant in;
        bool ok;
        QVariant out;
    };
    // Pairs near a limit show where it lies. 3.0 is whole and becomes 3, but true is no integer,
    // and 2147483648 is one more than 32 bits hold. Blanks around -12 are dropped, while the comma
    // in "2,5" is refused. 2024 is a leap year and 2023 is not, so only the first has a 29
    // February. A QDateTime loses its time of day. Years 1 and 9999 pass, and years outside four
    // digits do not.
    const Row rows[] = {
        {AttributeType::Integer, 7, true, 7},
        {AttributeType::Integer, QStringLiteral(" -12 "), true, -12},
        {AttributeType::Integer, 3.0, true, 3},
        {AttributeType::Integer, true, false, {}},
        {AttributeType::Integer, QStringLiteral("2147483648"), false, {}},
        {AttributeType::Real, QStringLiteral("2.5e3"), true, 2500.0},
        {AttributeType::Real, QStringLiteral("2,5"), false, {}},
        {AttributeType::Real, std::numeric_limits<double>::quiet_NaN(), false, {}},
        {AttributeType::Boolean, QStringLiteral("Yes"), true, true},
        {AttributeType::Boolean, 0, true, false},
        {AttributeType::Date, QStringLiteral("2024-02-29"), true, QDate(2024, 2, 29)},
        {AttributeType::Date, QDateTime(QDate(2024, 5, 6), QTime(13, 0)), true, QDate(2024, 5, 6)},
        {AttributeType::Date, QStringLiteral("2023-02-29"), false, {}},
        // The stored form is yyyy-MM-dd: a year it cannot hold would be kept as "".
        {AttributeType::Date, QDate(10000, 1, 1), false, {}},
        {AttributeType::Date, QDate(-44, 3, 15), false, {}},
        {AttributeType::Date, QDateTime(QDate(12000, 5, 6), QTime(13, 0)), false, {}},
        {AttributeType::Date, QDate(1, 1, 1), true, QDate(1, 1, 1)},
        {AttributeType::Date, QDate(9999, 12, 31), true, QDate(9999, 12, 31)},
        {AttributeType::String, 12.5, true, QStringLiteral("12.5")},
        {AttributeType::Enum, QStringLiteral("anything"), true, QStringLiteral("anything")},
        {AttributeType::Object, QStringLiteral("42"), true, 42},
        {AttributeType::Real, QVariant(), true, QVariant()},
    };
    for (const Row &r : rows) {
        // Only the type is passed, not the attribute, so an Enum takes "anything" here, although
        // writing Maybe to Status is refused. An invalid QVariant converts successfully and stays
        // invalid; that is the empty value which clears an attribute.
        const Conversion c = ConvertToAttribute(r.in, r.type);
        EXPECT_EQ(c.Ok, r.ok) << AttributeTypeName(r.type).toStdString() << " "
                              << r.in.toString().toStdString();
        // The value is compared only after a successful conversion; for a failed one, Ok being
        // false is the whole requirement.
        if (r.ok) {
            EXPECT_EQ(c.Value, r.out) << AttributeTypeName(r.type).toStdString();
        }
    }
}
