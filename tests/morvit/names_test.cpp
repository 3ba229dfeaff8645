/*
 * These tests push awkward texts (quotes, SQL fragments, markup, non-Latin scripts, unpaired
 * surrogates) through the components and check that each one comes back exactly, or with broken
 * halves replaced. The workspace tests first build a small file with WorkspaceBuilder, commit it,
 * and only then open a session on it. From there the object listing, the case calls and the view
 * transfer work on that one file, linked by object ids that are the table index plus one. The
 * surrogate tests also read the file over a separate raw connection, so that a stored text is
 * judged by its bytes and not by what the components say. Two plain tests at the end check the
 * escaping and quoting helpers on their own.
 */
#include "morvitfixture.h"

#include "morvit/morviterror.h"
#include "morvit/sqlitestatement.h"
#include "morvit/transferreport.h"
#include "morvit/workspacebuilder.h"
#include "platform/variantmatrix.h"

#include <QDomDocument>
#include <QSqlQuery>

#include <string_view>

using namespace Morvit;

namespace {

// Names that break splicing, markup or narrow text.
QStringList hostileNames()
{
    // Positions matter: entry 0 also names the workspace and entry 3 is the display name of the
    // class. The last entry is 100,005 characters long and closes with a marker, so a text cut
    // anywhere fails the comparison.
    return {
        QStringLiteral("O'Brien \"quoted\" `tick`"),
        QStringLiteral("x'); DROP TABLE object; --"),
        QStringLiteral("<WriteView Name=\"x\"/> & &amp; ]]>"),
        QString::fromUtf8("Wärmeübertrager Ωμέγα 熱交換器 🔥"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("line one\nline two\ttabbed"),
        QStringLiteral("%1 %2 %n"),
        QString(100000, QLatin1Char('L')) + QStringLiteral("<end>"),
    };
}

// A text given to the components and the text that the file and the report must hold.
struct HalfPairCase {
    // Each broken half is replaced by one unit, so Given and Stored have equal length. In "low
    // after a pair" the units D83D DD25 stay together as one character, the extra DFFF becomes
    // FFFD and the z after it survives.
    const char *Label;
    std::u16string_view Given;
    std::u16string_view Stored;
};

// Half a surrogate pair is no character: it is stored as U+FFFD, as the report shows it,
// and no character beside it is lost or joined to it.
constexpr HalfPairCase kHalfPairCases[] = {
    {"lone high before a letter", u"\xD800" u"x", u"\xFFFD" u"x"},
    {"lone high at the end", u"ab\xDBFF", u"ab\xFFFD"},
    {"lone low", u"\xDC00" u"y", u"\xFFFD" u"y"},
    {"low after a pair", u"\xD83D\xDD25\xDFFF" u"z", u"\xD83D\xDD25\xFFFD" u"z"},
    {"high before a pair", u"\xD800\xD83D\xDD25", u"\xFFFD\xD83D\xDD25"},
    {"low before high", u"\xDC00\xD800", u"\xFFFD\xFFFD"},
    {"a good pair", u"\xD83D\xDD25!", u"\xD83D\xDD25!"},
    {"plain text", u"Plain text", u"Plain text"},
};

// Passes the length explicitly, since a view does not promise a terminating zero.
QString text(std::u16string_view units)
{
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

// The bytes of a text column as the file holds them, and their SQLite type.
QByteArray storedBytes(QSqlDatabase db, const QString &sql, qint64 key, QString *type = nullptr)
{
    // The inner query must call its column t and hold exactly one placeholder, which takes the
    // key. Casting to BLOB hands over the bytes without a decoding step that could itself replace
    // a broken character, and typeof tells text from blob.
    QSqlQuery query(db);
    const QString wrapped = QStringLiteral("SELECT typeof(t), CAST(t AS BLOB) FROM (%1)").arg(sql);
    EXPECT_TRUE(query.prepare(wrapped));
    query.addBindValue(key);
    EXPECT_TRUE(query.exec());
    // A function that returns a value cannot use the ASSERT macros, so a missing row is recorded
    // as a failure and an empty array goes back to the caller.
    if (!query.next()) {
        ADD_FAILURE() << "no row for " << sql.toStdString();
        return {};
    }
    if (type)
        *type = query.value(0).toString();
    return query.value(1).toByteArray();
}

} // namespace

class NamesTest : public MorvitTest {
protected:
    // The switch is static and outlives a test, so it is put back here, which also runs after an
    // ASSERT has left the test early.
    void TearDown() override { SqliteStatement::SetNativeReads(true); }
};

TEST_F(NamesTest, HostileNamesRoundTripThroughEveryOperation)
{
    const QStringList names = hostileNames();
    const QString path = m_env.FilePath(QStringLiteral("names.pwx"));
    {
        WorkspaceBuilder b(path, names.at(0));
        b.AddClass(QStringLiteral("Exchanger"), names.at(3));
        b.AddProgram(QStringLiteral("prog"), {QStringLiteral("Exchanger")});
        b.AddView(QStringLiteral("prog"), QStringLiteral("Results"),
                  {{QStringLiteral("Note"), AttributeType::String, {}}});
        // Object i + 1 carries names.at(i); the case loop below relies on this to find its object
        // again.
        for (int i = 0; i < names.size(); ++i) {
            WorkspaceObject o;
            o.Oid = i + 1;
            o.Class = QStringLiteral("Exchanger");
            o.Name = names.at(i);
            b.AddObject(o);
        }
        b.Commit();
    }
    std::unique_ptr<WorkspaceSession> session = OpenSession(path);
    EXPECT_EQ(session->WorkspaceName(), names.at(0));

    std::unique_ptr<ObjectDataTransfer> transfer = m_components.NewObjectDataTransfer();
    const auto objects =
        transfer
            ->GetViewObjects(*session, QStringLiteral("prog"), QStringLiteral("Results"),
                             QStringLiteral("W"), -1, {})
            .value<Platform::VariantMatrix>();
    // Columns of the matrix count from 1, so the upper bound equals the number of objects. Row 3
    // holds the object's name and row 7 the display name of its class.
    ASSERT_EQ(objects.UBound(2), names.size());
    QStringList listed;
    for (int j = 1; j <= objects.UBound(2); ++j) {
        listed << objects(3, j).toString();
        EXPECT_EQ(objects(7, j).toString(), names.at(3));
    }
    // Both lists are sorted because the listing need not follow the order of insertion; a lost,
    // doubled or altered name still shows.
    QStringList expected = names;
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);

    std::unique_ptr<CaseManager> cases = m_components.NewCaseManager();
    for (int i = 0; i < names.size(); ++i) {
        const qint32 oid = i + 1;
        const QString &name = names.at(i);
        // The case takes the same text as its object, so one pass tests the name in both roles.
        // NewCase answers -1 when it makes no case, and the later calls need a real id.
        const qint32 id = cases->NewCase(*session, name, oid);
        ASSERT_NE(id, -1) << i;

        std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
        browser->SetObjectId(oid);
        browser->SetShowAllCases(true);
        browser->LoadCases(*session);
        // Exactly one case may appear, although earlier passes used other objects in the same
        // file. The browser counts its cases from 1.
        ASSERT_EQ(browser->Count(), 1);
        EXPECT_EQ(browser->CaseName(1), name) << i;

        // The value goes in and comes back unchanged; the report carries it escaped.
        QString report;
        // The first row identifies the target: object id, object name, class, case id, case name
        // and view. Each further row is one attribute with its type and value.
        const QVariantList results{
            QVariant(QVariantList{QStringLiteral("Object"), oid, name, QStringLiteral("Exchanger"),
                                  id, name, QStringLiteral("Results")}),
            QVariant(QVariantList{QStringLiteral("Note"), QStringLiteral("String"), name})};
        transfer->WriteViewData(*session, QStringLiteral("prog"), QStringLiteral("Results"), {},
                                oid, id, results, report);
        QDomDocument document;
        // The report is a fragment without a root of its own, so it is wrapped in one element
        // before parsing. A name whose markup was left unescaped would break the parse or change
        // the attributes read next.
        ASSERT_TRUE(bool(
            document.setContent(QStringLiteral("<Errors>") + report + QStringLiteral("</Errors>"))))
            << i;
        const QDomElement writeView = document.documentElement().firstChildElement();
        // An XML parser turns a raw line break or tab in an attribute into a space, so the name
        // with both matches only if they were written as character references.
        EXPECT_EQ(writeView.attribute(QStringLiteral("Name")), name) << i;
        EXPECT_EQ(writeView.firstChildElement().attribute(QStringLiteral("Value")), name) << i;

        QString text;
        const QVariantList data = transfer
                                      ->ReadViewData(*session, QStringLiteral("prog"),
                                                     QStringLiteral("Results"), {}, oid, id, text)
                                      .toList();
        EXPECT_EQ(data.at(0).toList().at(5).toString(), name) << i;
        EXPECT_EQ(data.at(1).toList().at(2).toString(), name) << i;

        // Source and target are the same case, so this checks only that the call takes such a name
        // without raising an error.
        cases->CopyCaseData(*session, oid, {}, name, name);
        cases->DeleteCase(*session, oid, name);
        // The same browser is loaded again. A count of zero shows that the delete matched the
        // stored name exactly.
        browser->LoadCases(*session);
        EXPECT_EQ(browser->Count(), 0) << i;
    }
}

TEST_F(NamesTest, HalfASurrogatePairIsStoredAsTheReportShowsIt)
{
    const QString path = m_env.FilePath(QStringLiteral("halves.pwx"));
    {
        WorkspaceBuilder b(path, QStringLiteral("Halves"));
        b.AddClass(QStringLiteral("Exchanger"), QStringLiteral("Heat Exchanger"));
        b.AddProgram(QStringLiteral("prog"), {QStringLiteral("Exchanger")});
        b.AddView(QStringLiteral("prog"), QStringLiteral("Results"),
                  {{QStringLiteral("Note"), AttributeType::String, {}}});
        for (qint32 i = 0; i < qint32(std::size(kHalfPairCases)); ++i) {
            WorkspaceObject o;
            o.Oid = i + 1;
            o.Class = QStringLiteral("Exchanger");
            o.Name = text(kHalfPairCases[i].Given);
            b.AddObject(o);
        }
        b.Commit();
    }
    std::unique_ptr<WorkspaceSession> session = OpenSession(path);
    std::unique_ptr<ObjectDataTransfer> transfer = m_components.NewObjectDataTransfer();
    std::unique_ptr<CaseManager> cases = m_components.NewCaseManager();
    // This connection goes through QtSql alone, so its answers do not depend on how the components
    // convert text.
    QSqlDatabase file = RawConnection(path);

    for (qint32 i = 0; i < qint32(std::size(kHalfPairCases)); ++i) {
        const HalfPairCase &c = kHalfPairCases[i];
        SCOPED_TRACE(c.Label);
        const qint32 oid = i + 1;
        const QString given = text(c.Given);
        const QString stored = text(c.Stored);

        const qint32 id = cases->NewCase(*session, given, oid);
        ASSERT_NE(id, -1);
        QString report;
        const QVariantList results{
            QVariant(QVariantList{QStringLiteral("Object"), oid, given,
                                  QStringLiteral("Exchanger"), id, given,
                                  QStringLiteral("Results")}),
            QVariant(QVariantList{QStringLiteral("Note"), QStringLiteral("String"), given})};
        transfer->WriteViewData(*session, QStringLiteral("prog"), QStringLiteral("Results"), {},
                                oid, id, results, report);

        // What the report says, and what any SQLite tool reads from the file.
        QDomDocument document;
        ASSERT_TRUE(bool(document.setContent(QStringLiteral("<Errors>%1</Errors>").arg(report))));
        const QDomElement writeView = document.documentElement().firstChildElement();
        EXPECT_EQ(writeView.attribute(QStringLiteral("Name")), stored);
        EXPECT_EQ(writeView.firstChildElement().attribute(QStringLiteral("Value")), stored);
        QString type;
        // Each object has a single case and the view a single attribute, so the object id picks
        // one row. For "lone low" the expected bytes are EF BF BD 79.
        EXPECT_EQ(storedBytes(file,
                              QStringLiteral("SELECT value AS t FROM case_value WHERE oid = ? "
                                             "AND attribute = 'Note'"),
                              oid, &type),
                  stored.toUtf8());
        EXPECT_EQ(type, QStringLiteral("text"));
        const QString objectName = QStringLiteral("SELECT name AS t FROM object WHERE oid = ?");
        EXPECT_EQ(storedBytes(file, objectName, oid), stored.toUtf8());
        const QString caseName = QStringLiteral("SELECT name AS t FROM design_case WHERE id = ?");
        EXPECT_EQ(storedBytes(file, caseName, id), stored.toUtf8());

        // The components read back the same texts, and find the case by the name given.
        QString ignored;
        const QVariantList data = transfer
                                      ->ReadViewData(*session, QStringLiteral("prog"),
                                                     QStringLiteral("Results"), {}, oid, id,
                                                     ignored)
                                      .toList();
        EXPECT_EQ(data.at(0).toList().at(2).toString(), stored);
        EXPECT_EQ(data.at(0).toList().at(5).toString(), stored);
        EXPECT_EQ(data.at(1).toList().at(2).toString(), stored);
        // Both spellings lead to the same stored name, so the second and third attempts meet the
        // case made above and are refused with -1.
        EXPECT_EQ(cases->NewCase(*session, given, oid), -1) << "the object has that case";
        EXPECT_EQ(cases->NewCase(*session, stored, oid), -1) << "the object has that case";
    }
}

TEST_F(NamesTest, AProgramNameWithHalfAPairIsStoredAsReplacedAndFoundOnBothReadPaths)
{
    const QString given = text(u"prog\xD800");
    const QString path = m_env.FilePath(QStringLiteral("program.pwx"));
    {
        WorkspaceBuilder b(path, QStringLiteral("Halves"));
        b.AddClass(QStringLiteral("Exchanger"), QStringLiteral("Heat Exchanger"));
        b.AddProgram(given, {QStringLiteral("Exchanger")});
        b.AddView(given, QStringLiteral("Results"), {});
        WorkspaceObject o;
        o.Oid = 1;
        o.Class = QStringLiteral("Exchanger");
        o.Name = QStringLiteral("E-1");
        b.AddObject(o);
        b.Commit();
    }
    // The file has one program and the query needs no key; LIMIT takes the value that storedBytes
    // always binds.
    EXPECT_EQ(storedBytes(RawConnection(path),
                          QStringLiteral("SELECT name AS t FROM design_program LIMIT ?"), 1),
              text(u"prog\xFFFD").toUtf8());
    // The switch is set before the session opens, so everything the session reads runs in one
    // mode. The single object is listed only if the name with the half pair is matched to the
    // replaced name in the file.
    for (const bool native : {true, false}) {
        SCOPED_TRACE(native ? "stepped through SQLite" : "through QtSql");
        SqliteStatement::SetNativeReads(native);
        std::unique_ptr<WorkspaceSession> session = OpenSession(path);
        const auto objects =
            m_components.NewObjectDataTransfer()
                ->GetViewObjects(*session, given, QStringLiteral("Results"), QStringLiteral("W"),
                                 -1, {})
                .value<Platform::VariantMatrix>();
        EXPECT_EQ(objects.UBound(2), 1);
    }
}

TEST(EscapeXmlTest, EscapesMarkupAndKeepsLineBreaksAsReferences)
{
    EXPECT_EQ(EscapeXml(QStringLiteral("a&b<c>d\"e'f")),
              QStringLiteral("a&amp;b&lt;c&gt;d&quot;e&apos;f"));
    EXPECT_EQ(EscapeXml(QStringLiteral("1\n2\r3\t4")), QStringLiteral("1&#10;2&#13;3&#9;4"));
    // XML 1.0 does not allow this control character even as a reference, so it can only be
    // replaced.
    EXPECT_EQ(EscapeXml(QString(QChar(0x01))), QString(QChar(QChar::ReplacementCharacter)));
    EXPECT_EQ(EscapeXml(QString::fromUtf8("ü🔥")), QString::fromUtf8("ü🔥"));
}

TEST(DescribeTest, ADescriptionIsACMErrorWhoseValueNoQuoteCanEnd)
{
    const QString path = QStringLiteral("/plant/\"A&B\" <unit>.pwx");
    const QString description =
        Describe(QStringLiteral("The workspace file %1 does not exist.").arg(Quote(path)));
    EXPECT_TRUE(description.startsWith(QStringLiteral("<CMError Desc=\"")));
    EXPECT_TRUE(description.endsWith(QStringLiteral("\"/>")));
    // Only the two quotes around the Desc value may remain. Quote turns those inside the path into
    // single quotes and puts single quotes around the whole.
    EXPECT_EQ(description.count(QLatin1Char('"')), 2) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("'/plant/'A&B' <unit>.pwx'")));
    EXPECT_TRUE(Quote(QString(1000, QLatin1Char('x'))).size() < 300) << "long names are shortened";
}
