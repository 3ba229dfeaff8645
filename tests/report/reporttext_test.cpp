/*
 * Checks how the text of a transfer report is gathered, wrapped and parsed, and how a failed write
 * or read is turned into an entry of that text. FormatXMLError and AddXMLErrorText append
 * fragments, LoadXMLErrors wraps them into one document, and the tests then look at the stored
 * text, the parsed document, the tree or the recorded error dialogs. The text stays in the report
 * object between calls, so it has to be cleared before a new report is built; the fixture's Load
 * does that, and tests that call FormatXMLError do it themselves. Several tests run a table of
 * rows through the same steps and name the row when a check fails.
 */
#include "reportfixture.h"

#include "platform/error.h"
#include "report/reporttree.h"

#include <QLabel>

#include <gtest/gtest.h>

using Platform::Error;

namespace {

// The load puts this declaration and an Errors element around the gathered fragments with no white
// space between, so the tests can compare the stored text exactly.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\"?>");
// Opening of the message for a failed load. The parser's reason comes after the line break, and
// since its wording belongs to the parser, the tests check only this start.
const QString kLoadFailed = QStringLiteral("Failed to load XML data report\r\n");

// Number and source are the same for all errors built here, so the description is the one part
// that varies. An empty description gives an error that is present but says nothing, which is a
// different input from no error at all.
Error WriteError(const QString &description)
{
    return Error(Platform::kProgramError, description, QStringLiteral("ObjectDataTransfer"));
}

} // namespace

using ReportTextTest = ReportFixture;

// Both fragments must end up as siblings under the one root, since an XML document can have only a
// single root element.
TEST_F(ReportTextTest, FragmentsAreWrappedIntoOneDocumentInTheirOrder)
{
    // Done by hand rather than through Load, because Load adds a single string and this test needs
    // two separate additions.
    report.ClearXMLErrorText();
    report.AddXMLErrorText(QStringLiteral("<WriteView Name=\"E-101\" OID=\"1\"/>"));
    report.AddXMLErrorText(QStringLiteral("<ReadView Name=\"E-102\" OID=\"2\"/>"));
    ASSERT_TRUE(report.LoadXMLErrors(false));

    // The load writes the wrapped document back over the gathered fragments. Anything that reads
    // the text after a load therefore sees the declaration and the root as well.
    EXPECT_EQ(report.XMLErrorText(),
              kDeclaration + QStringLiteral("<Errors><WriteView Name=\"E-101\" OID=\"1\"/>"
                                            "<ReadView Name=\"E-102\" OID=\"2\"/></Errors>"));
    EXPECT_EQ(report.XMLDocument().documentElement().tagName(), QStringLiteral("Errors"));
    EXPECT_EQ(DumpTree(Tree()), QStringLiteral("E-101 [Pass]\nE-102 [Pass]"));
    EXPECT_TRUE(errors.isEmpty());
}

// No fragments still make a well-formed document, because the root is added by the load. An empty
// report is thus a success with no nodes and no error dialog.
TEST_F(ReportTextTest, AnEmptyReportLoadsIntoAnEmptyTree)
{
    ASSERT_TRUE(Load(QString()));
    EXPECT_EQ(report.XMLErrorText(), kDeclaration + QStringLiteral("<Errors></Errors>"));
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// After a load the stored text is a whole document. Loading again wraps that document once more,
// and XML allows a declaration only at the very start, so the parse fails.
TEST_F(ReportTextTest, ASecondLoadWithoutClearingFailsOnTheInnerDeclaration)
{
    ASSERT_TRUE(Load(QStringLiteral("<WriteView Name=\"E-101\"/>")));
    // Copied before the second load, which overwrites the stored text. The check below expects the
    // declaration and an Errors element around this whole copy, so the text is rewritten even when
    // the parse then fails.
    const QString once = report.XMLErrorText();

    EXPECT_FALSE(report.LoadXMLErrors(false));
    EXPECT_EQ(report.XMLErrorText(), kDeclaration + QStringLiteral("<Errors>") + once
                                         + QStringLiteral("</Errors>"));
    // Stops the test here if no dialog was recorded, since the lines below read the first entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].Details.startsWith(kLoadFailed)) << errors[0].Details.toStdString();
    EXPECT_GT(errors[0].Details.size(), kLoadFailed.size()); // the parser's reason follows
    EXPECT_EQ(errors[0].Message, errors[0].Details);
    EXPECT_EQ(errors[0].Title, QStringLiteral("CM Thermal Design"));
    // The tree is cleared only after a successful parse.
    EXPECT_EQ(DumpTree(Tree()), QStringLiteral("E-101 [Pass]"));

    // Clearing the text starts the next report afresh.
    EXPECT_TRUE(Load(QStringLiteral("<WriteView Name=\"E-102\"/>")));
    EXPECT_EQ(DumpTree(Tree()), QStringLiteral("E-102 [Pass]"));
}

// Each row is wrapped like a real report, so the fault has to be judged inside the Errors element.
// The row "closes-the-root" has balanced tags, but its fragment ends the wrapper and opens a
// second one, which leaves two roots.
TEST_F(ReportTextTest, MalformedReportsFailWithTheParsersReason)
{
    struct Row { const char *name; QString fragments; };
    // Some rows would be acceptable elsewhere and fail because of their place: a declaration or a
    // DOCTYPE may not stand inside an element. Others break the rules for values: nbsp is not one
    // of XML's predefined entities, and U+0001 is not a permitted character in XML 1.0.
    const Row rows[] = {
        {"unclosed", "<WriteView Name=\"A\">"},
        {"mismatched", "<WriteView Name=\"A\"><Att Name=\"x\"></WriteView></Att>"},
        {"bare-ampersand", "<WriteView Name=\"A & B\"/>"},
        {"undeclared-entity", "<WriteView Name=\"&nbsp;\"/>"},
        {"closes-the-root", "<WriteView Name=\"A\"/></Errors><Errors>"},
        {"inner-declaration", "<?xml version=\"1.0\"?><WriteView Name=\"A\"/>"},
        {"doctype", "<!DOCTYPE x><WriteView Name=\"A\"/>"},
        {"unquoted-attribute", "<WriteView Name=A/>"},
        {"control-character", QStringLiteral("<WriteView Name=\"a\u0001\"/>")},
    };
    for (const Row &row : rows) {
        // The recorder keeps adding to this list, so without the reset the count of one would hold
        // for the first row only.
        errors.clear();
        EXPECT_FALSE(Load(row.fragments)) << row.name;
        ASSERT_EQ(errors.size(), 1) << row.name;
        EXPECT_TRUE(errors[0].Details.startsWith(kLoadFailed)) << row.name;
    }
}

TEST_F(ReportTextTest, ALoadFailureNeverReachesTheCaller)
{
    // Even the error display failing (the database product missing) stays inside.
    components.MakeUtility = nullptr;
    // The fallback shows a message box, and the scripted box needs an answer ready for it.
    messageBox.Answers = {Platform::vbOK};
    // Starts as true so that the check below can pass only if the load really returned false.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = Load(QStringLiteral("<broken")));
    EXPECT_FALSE(loaded);
    // The error display's own fallback still said why.
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_TRUE(messageBox.Calls.at(0).Prompt.startsWith("Failed to load XML data report"));
}

// Setting a title only stores it. The label changes during the next load, and then only if the
// stored title is not empty.
TEST_F(ReportTextTest, TheTitleTakesEffectAtTheNextLoadAndOnlyWhenSet)
{
    // With no title stored, the first load leaves the caption that the window itself came with,
    // which is what the next check reads.
    report.SetFormTitleLabel(QString());
    ASSERT_TRUE(Load(QString()));
    // The pointer is kept across all the loads below, so this test also relies on a load reusing
    // the window and its label.
    QLabel *label = report.Window().lblTitle;
    EXPECT_EQ(label->text(), QStringLiteral("Simulation results transferred"));

    report.SetFormTitleLabel(QStringLiteral("Thermal design results transferred"));
    // Still the old caption: the new title is stored but no load has happened since.
    EXPECT_EQ(label->text(), QStringLiteral("Simulation results transferred"));
    ASSERT_TRUE(Load(QString()));
    EXPECT_EQ(label->text(), QStringLiteral("Thermal design results transferred"));

    // An empty title leaves the caption that the label was last given.
    report.SetFormTitleLabel(QString());
    ASSERT_TRUE(Load(QString()));
    EXPECT_EQ(label->text(), QStringLiteral("Thermal design results transferred"));
}

// When the database has delivered its own report text, that text wins. The error, the element
// name, the identifiers and the failure text passed beside it leave no trace in the result.
TEST_F(ReportTextTest, TheDatabasesReportIsAppendedUnchangedEvenWithAnError)
{
    const QString server = QStringLiteral("<WriteView Name=\"E-101\" OID=\"42\"><Att Name=\"Duty\" "
                                          "Type=\"Real\"/></WriteView>");
    report.ClearXMLErrorText();
    report.FormatXMLError(server, WriteError(QStringLiteral("ignored")),
                          QStringLiteral("WriteView"), QStringLiteral("42"),
                          QStringLiteral("ruvedoru"),
                          QStringLiteral("Failed to transfer object results"));
    EXPECT_EQ(report.XMLErrorText(), server);
}

// Compares the raw text of an entry before any parsing. A WriteView entry holds its error lines
// inside an Att of type Object, while a ReadView entry holds them directly. The failure text comes
// first and whatever the error's description yields follows it.
TEST_F(ReportTextTest, FailureEntryTexts)
{
    struct Row {
        const char *name;
        QString element;
        // Empty means that no error was passed. An error with an empty description is a separate
        // row and must give the same entry.
        std::optional<Error> error;
        QString expected;
    };
    // A description may mix words and CMError fragments. In "words-around-a-fragment" it is split
    // into three lines: the words before, the fragment's value with its bare < escaped, and the
    // words after, each trimmed. Tabs and line breaks inside a value are written as character
    // references, as in &#13;&#10;, because an XML parser turns raw ones in an attribute into
    // blanks.
    const Row rows[] = {
        {"no-error", "WriteView", std::nullopt,
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/></Att></WriteView>)"},
        {"error-without-description", "WriteView", WriteError(QString()),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/></Att></WriteView>)"},
        // Words in the description become an error line of their own.
        {"plain-words", "WriteView", WriteError("Write refused"),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/><CMError Desc="Write refused"/>)"
         R"(</Att></WriteView>)"},
        {"plain-words-trimmed-lines-kept", "WriteView", WriteError("\r\n Write\trefused\r\nagain \r\n"),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/>)"
         R"(<CMError Desc="Write&#9;refused&#13;&#10;again"/></Att></WriteView>)"},
        {"words-around-a-fragment", "WriteView",
         WriteError(R"(Save failed: <CMError Desc="T < 5"/> see "the log")"),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/><CMError Desc="Save failed:"/>)"
         R"(<CMError Desc="T &lt; 5"/><CMError Desc="see &quot;the log&quot;"/>)"
         R"(</Att></WriteView>)"},
        {"white-space-between-elements-stays", "WriteView",
         WriteError("<CMError Desc=\"a\"/>\r\n  <CMError Desc=\"b\"/>"),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/><CMError Desc="a"/>)"
         "\r\n  "
         R"(<CMError Desc="b"/></Att></WriteView>)"},
        {"cmerror-fragment", "WriteView", WriteError(R"(<CMError Desc="T < 5 & 'x'"/>)"),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/>)"
         R"(<CMError Desc="T &lt; 5 &amp; &apos;x&apos;"/></Att></WriteView>)"},
        {"other-element-has-no-att", "ReadView", WriteError("Read refused"),
         R"(<ReadView OID="42" Name="ruvedoru"><CMError Desc="Failed to transfer object results"/>)"
         R"(<CMError Desc="Read refused"/></ReadView>)"},
        // Words with markup outside quotes would break the whole report: the whole
        // description becomes one error line.
        {"markup-outside-quotes", "WriteView", WriteError(R"(Value < 0 & "a<b" failed)"),
         R"(<WriteView OID="42" Name="ruvedoru"><Att Type="Object" Name="ruvedoru">)"
         R"(<CMError Desc="Failed to transfer object results"/>)"
         R"(<CMError Desc="Value &lt; 0 &amp; &quot;a&lt;b&quot; failed"/></Att></WriteView>)"},
    };
    for (const Row &row : rows) {
        // FormatXMLError appends, so without this the entries of earlier rows would stand in front
        // of the expected text.
        report.ClearXMLErrorText();
        // The null first argument stands for a database that gave no report, which is what makes
        // the method build an entry of its own.
        report.FormatXMLError(QString(), row.error, row.element, QStringLiteral("42"),
                              QStringLiteral("ruvedoru"),
                              QStringLiteral("Failed to transfer object results"));
        EXPECT_EQ(report.XMLErrorText(), row.expected) << row.name;
    }
}

// Each entry is loaded between two plain ones. If a description could break out of its element,
// the neighbours would change or the load would fail, so the check covers all three.
TEST_F(ReportTextTest, FailureEntriesShowInTheTree)
{
    struct Row { const char *name; QString element; QString description; QString tree; };
    // The row "unbalanced-fragment" would close its entry and open another if it were inserted as
    // markup; it has to appear as one error line with its tags as text. Words equal to the failure
    // text add no second line, because the tree drops an error already shown under the same node.
    // Errors held by an Att mark the object Fail, those directly below it PfdFail.
    const Row rows[] = {
        {"plain", "WriteView", "",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]"},
        {"cmerror-fragment", "WriteView",
         R"(<CMError Desc="T < 5 & 'x'"/><CMError Desc="Unit ü"/>)",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]\n"
         "    T < 5 & 'x' [CMError]\n    Unit ü [CMError]"},
        {"plain-words", "WriteView", "Server busy",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]\n"
         "    Server busy [CMError]"},
        {"markup-outside-quotes", "WriteView", "a < b && c",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]\n"
         "    a < b && c [CMError]"},
        {"inner-declaration", "WriteView", R"(<?xml version="1.0"?><CMError Desc="x"/>)",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]\n"
         "    <?xml version=\"1.0\"?><CMError Desc=\"x\"/> [CMError]"},
        {"unbalanced-fragment", "WriteView", "</Att></WriteView><WriteView Name=\"x\">",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]\n"
         "    </Att></WriteView><WriteView Name=\"x\"> [CMError]"},
        {"words-around-a-fragment", "WriteView", R"(Save failed: <CMError Desc="T < 5"/>)",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]\n"
         "    Save failed: [CMError]\n    T < 5 [CMError]"},
        {"words-repeating-the-entry-text", "WriteView", "Failed to transfer object results",
         "ruvedoru [Fail]\n  ruvedoru [Object]\n    Failed to transfer object results [CMError]"},
        {"read-view-words", "ReadView", "Server busy",
         "ruvedoru [PfdFail]\n  Failed to transfer object results [CMError]\n"
         "  Server busy [CMError]"},
        {"read-view", "ReadView", "",
         "ruvedoru [PfdFail]\n  Failed to transfer object results [CMError]"},
    };
    for (const Row &row : rows) {
        errors.clear();
        report.ClearXMLErrorText();
        report.AddXMLErrorText(QStringLiteral("<WriteView Name=\"before\"/>"));
        std::optional<Error> error;
        // An empty description in a row means that no error is passed at all, so the optional
        // stays unset.
        if (!row.description.isEmpty())
            error = WriteError(row.description);
        report.FormatXMLError(QString(), error, row.element, QStringLiteral("42"),
                              QStringLiteral("ruvedoru"),
                              QStringLiteral("Failed to transfer object results"));
        report.AddXMLErrorText(QStringLiteral("<WriteView Name=\"after\"/>"));
        ASSERT_TRUE(report.LoadXMLErrors(false)) << row.name;
        EXPECT_EQ(DumpTree(Tree()),
                  QStringLiteral("before [Pass]\n") + row.tree + QStringLiteral("\nafter [Pass]"))
            << row.name;
        EXPECT_TRUE(errors.isEmpty()) << row.name;
    }
}

// The description has a < outside quotes, so it goes in whole as one line. Reading it back through
// the parser shows that the escaping can be undone without loss, including the CR LF and the tab.
TEST_F(ReportTextTest, WordsThatWentInAsAnErrorLineKeepEveryCharacter)
{
    const QString description = QStringLiteral("Value < 0 & \"a<b\" >\r\nline\ttwo");
    report.ClearXMLErrorText();
    report.FormatXMLError(QString(), WriteError(description), QStringLiteral("WriteView"),
                          QStringLiteral("42"), QStringLiteral("ruvedoru"),
                          QStringLiteral("Failed to transfer object results"));
    ASSERT_TRUE(report.LoadXMLErrors(false));
    const QDomElement att = report.XMLDocument().documentElement().firstChildElement()
                                .firstChildElement(QStringLiteral("Att"));
    // The first error line is the entry's own failure text, so the description is found in the
    // last one.
    const QDomElement line = att.lastChildElement(QStringLiteral("CMError"));
    EXPECT_EQ(line.attribute(QStringLiteral("Desc")), description);
    // The text of an element gathers the character data below it. An empty result means that no
    // part of the description was left outside a Desc attribute.
    EXPECT_TRUE(att.text().isEmpty());
    EXPECT_EQ(Tree().topLevelItem(0)->child(0)->child(1)->text(0), description);
}

// Every character of a description reaches the report's error lines, the CR of a CR LF
// and a tab included: in words, in a fragment's values, and in both together.
TEST_F(ReportTextTest, LineBreaksOfADescriptionSurviveIntoItsErrorLines)
{
    struct Row {
        const char *name;
        QString description;
        QStringList lines; // the Desc of each error line after the entry's own
    };
    // In "a fragment with words" the line breaks between words and fragment are trimmed away,
    // while the one before the closing quote of "log" stays because it is not at the end of the
    // words. In "markup between attributes" the break after the tag name is only markup, so it is
    // absent from the expected value.
    const Row rows[] = {
        {"words", "line 1\r\nline 2", {"line 1\r\nline 2"}},
        {"a lone CR and a tab", "a\rb\tc", {"a\rb\tc"}},
        {"a fragment", "<CMError Desc=\"line 1\r\nline\t2\"/>", {"line 1\r\nline\t2"}},
        {"a fragment with words", "Refused:\r\n<CMError Desc=\"x\r\ny\"/>\r\nsee \"log\r\n\"",
         {"Refused:", "x\r\ny", "see \"log\r\n\""}},
        {"markup between attributes", "<CMError\r\nDesc=\"a\r\nb\"/>", {"a\r\nb"}},
    };
    for (const Row &row : rows) {
        report.ClearXMLErrorText();
        report.FormatXMLError(QString(), WriteError(row.description), QStringLiteral("WriteView"),
                              QStringLiteral("42"), QStringLiteral("ruvedoru"),
                              QStringLiteral("Failed to transfer object results"));
        ASSERT_TRUE(report.LoadXMLErrors(false)) << row.name;
        const QDomElement att = report.XMLDocument().documentElement().firstChildElement()
                                    .firstChildElement(QStringLiteral("Att"));
        QStringList lines;
        // Walks the CMError siblings alone, so white space kept between elements does not count as
        // a line.
        for (QDomElement line = att.firstChildElement(QStringLiteral("CMError")); !line.isNull();
             line = line.nextSiblingElement(QStringLiteral("CMError")))
            lines << line.attribute(QStringLiteral("Desc"));
        EXPECT_EQ(lines, QStringList{"Failed to transfer object results"} + row.lines)
            << row.name;
        EXPECT_TRUE(att.text().isEmpty()) << row.name; // no words left as bare text
    }
}

// The name, the identifier and the failure text come from the caller and may hold quotes,
// ampersands or angle brackets. All of them must be escaped for the load to succeed and must read
// back unchanged.
TEST_F(ReportTextTest, FailureEntryValuesWithMarkupStillLoad)
{
    report.ClearXMLErrorText();
    // U+0001 cannot be written in XML 1.0 even as a character reference, so it is replaced by
    // U+FFFD in the entry; the words after it are kept.
    report.FormatXMLError(QString(), WriteError(QStringLiteral("\u0001 bad byte")),
                          QStringLiteral("WriteView"), QStringLiteral("4\"2"),
                          QStringLiteral("A&B <plant>"), QStringLiteral("Failed & \"lost\""));
    ASSERT_TRUE(report.LoadXMLErrors(false));
    const QDomElement view = report.XMLDocument().documentElement().firstChildElement();
    EXPECT_EQ(view.attribute(QStringLiteral("Name")), QStringLiteral("A&B <plant>"));
    EXPECT_EQ(view.attribute(QStringLiteral("OID")), QStringLiteral("4\"2"));
    EXPECT_EQ(DumpTree(Tree()), QStringLiteral("A&B <plant> [Fail]\n  A&B <plant> [Object]\n"
                                               "    Failed & \"lost\" [CMError]\n"
                                               "    \uFFFD bad byte [CMError]"));
}

TEST_F(ReportTextTest, ALongDescriptionKeepsItsEntry)
{
    // Past 32,767 characters the escaping used to overflow and the entry was lost.
    const QString message(40000, QLatin1Char('<'));
    report.ClearXMLErrorText();
    // The characters sit inside a quoted Desc, so this goes through as a fragment. Each < needs
    // the four characters of &lt;, which makes 40,000 grow to 160,000.
    const Error error = WriteError(QStringLiteral("<CMError Desc=\"%1\"/>").arg(message));
    report.FormatXMLError(QString(), error, QStringLiteral("WriteView"), QStringLiteral("42"),
                          QStringLiteral("ruvedoru"),
                          QStringLiteral("Failed to transfer object results"));
    ASSERT_TRUE(report.LoadXMLErrors(false));
    const QTreeWidgetItem *att = Tree().topLevelItem(0)->child(0);
    // Two lines are expected, the failure text and the long message. The check must stop the test
    // if the second is missing, since it is read next.
    ASSERT_EQ(att->childCount(), 2);
    EXPECT_EQ(att->child(1)->text(0), message);
}
