/*
 * Sends awkward names through storing, listing, case handling, writing and reading, and checks
 * that they come back character for character. The long test builds a workspace whose objects
 * carry the names, then takes each object in turn through a case of the same name, from creation
 * to deletion. Two shorter tests check the text helpers by themselves: EscapeXml for report
 * attributes, and Quote with Describe for error descriptions.
 */
#include "morvitfixture.h"

#include "morvit/morviterror.h"
#include "morvit/transferreport.h"
#include "morvit/workspacebuilder.h"
#include "platform/variantmatrix.h"

#include <QDomDocument>

using namespace Morvit;

namespace {

// Names that break splicing, markup or narrow text.
QStringList hostileNames()
{
    // The order matters: entry 0 also becomes the workspace name and entry 3 the class display
    // name. The long entry ends in "<end>", so a cut anywhere in its 100005 characters shows.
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

} // namespace

class NamesTest : public MorvitTest { };

TEST_F(NamesTest, HostileNamesRoundTripThroughEveryOperation)
{
    const QStringList names = hostileNames();
    const QString path = m_env.FilePath(QStringLiteral("names.pwx"));
    {
        // The inner block ends the builder's life before a session opens the file.
        WorkspaceBuilder b(path, names.at(0));
        b.AddClass(QStringLiteral("Exchanger"), names.at(3));
        b.AddProgram(QStringLiteral("prog"), {QStringLiteral("Exchanger")});
        b.AddView(QStringLiteral("prog"), QStringLiteral("Results"),
                  {{QStringLiteral("Note"), AttributeType::String, {}}});
        for (int i = 0; i < names.size(); ++i) {
            WorkspaceObject o;
            // Ids run from 1, so the loop over the cases finds the object of names.at(i) as i + 1.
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
    ASSERT_EQ(objects.UBound(2), names.size());
    QStringList listed;
    for (int j = 1; j <= objects.UBound(2); ++j) {
        // The first index picks the field, the second the object. Field 3 is the object's name and
        // field 7 its class display name.
        listed << objects(3, j).toString();
        EXPECT_EQ(objects(7, j).toString(), names.at(3));
    }
    QStringList expected = names;
    // The listing has an order of its own, so both sides are sorted and only the content is
    // compared.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);

    std::unique_ptr<CaseManager> cases = m_components.NewCaseManager();
    for (int i = 0; i < names.size(); ++i) {
        const qint32 oid = i + 1;
        const QString &name = names.at(i);
        const qint32 id = cases->NewCase(*session, name, oid);
        ASSERT_NE(id, -1) << i;

        std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
        browser->SetObjectId(oid);
        browser->SetShowAllCases(true);
        browser->LoadCases(*session);
        // The builder gave the objects no cases, so the new one must be alone. The browser counts
        // from 1.
        ASSERT_EQ(browser->Count(), 1);
        EXPECT_EQ(browser->CaseName(1), name) << i;

        // The value goes in and comes back unchanged; the report carries it escaped.
        QString report;
        // The first row is the header, with the case name at index 5. Each later row holds an
        // attribute's name, type and value, so the value is at index 2; the read below uses the
        // same places.
        const QVariantList results{
            QVariant(QVariantList{QStringLiteral("Object"), oid, name, QStringLiteral("Exchanger"),
                                  id, name, QStringLiteral("Results")}),
            QVariant(QVariantList{QStringLiteral("Note"), QStringLiteral("String"), name})};
        transfer->WriteViewData(*session, QStringLiteral("prog"), QStringLiteral("Results"), {},
                                oid, id, results, report);
        QDomDocument document;
        // The report is a fragment, so a root element is put around it to let the parser take it
        // as a document.
        ASSERT_TRUE(bool(
            document.setContent(QStringLiteral("<Errors>") + report + QStringLiteral("</Errors>"))))
            << i;
        const QDomElement writeView = document.documentElement().firstChildElement();
        // The parser undoes the escaping, so equality also covers white space: a bare line break
        // or tab in an attribute would come back as a space.
        EXPECT_EQ(writeView.attribute(QStringLiteral("Name")), name) << i;
        EXPECT_EQ(writeView.firstChildElement().attribute(QStringLiteral("Value")), name) << i;

        QString text;
        const QVariantList data = transfer
                                      ->ReadViewData(*session, QStringLiteral("prog"),
                                                     QStringLiteral("Results"), {}, oid, id, text)
                                      .toList();
        EXPECT_EQ(data.at(0).toList().at(5).toString(), name) << i;
        EXPECT_EQ(data.at(1).toList().at(2).toString(), name) << i;

        // Both names given are the same, so no copied data is checked; the call just has to get
        // through without raising.
        cases->CopyCaseData(*session, oid, {}, name, name);
        cases->DeleteCase(*session, oid, name);
        // The browser still holds the list from before the deletion, so it must load again.
        browser->LoadCases(*session);
        EXPECT_EQ(browser->Count(), 0) << i;
    }
}

TEST(EscapeXmlTest, EscapesMarkupAndKeepsLineBreaksAsReferences)
{
    EXPECT_EQ(EscapeXml(QStringLiteral("a&b<c>d\"e'f")),
              QStringLiteral("a&amp;b&lt;c&gt;d&quot;e&apos;f"));
    EXPECT_EQ(EscapeXml(QStringLiteral("1\n2\r3\t4")), QStringLiteral("1&#10;2&#13;3&#9;4"));
    // XML 1.0 does not allow U+0001 even as a character reference, so a replacement character
    // stands in for it.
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
    // Just the two quotes around the value of Desc may remain. Those inside the path turn into
    // apostrophes, while & and < stay as they are.
    EXPECT_EQ(description.count(QLatin1Char('"')), 2) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("'/plant/'A&B' <unit>.pwx'")));
    EXPECT_TRUE(Quote(QString(1000, QLatin1Char('x'))).size() < 300) << "long names are shortened";
}
