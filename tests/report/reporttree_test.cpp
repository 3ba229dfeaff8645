/*
 * Checks the tree that a loaded report shows: the text, image key and order of its nodes, the
 * marks that errors and warnings put on an object, and the pictures behind the keys. Most tests
 * pass fragments to the fixture's Load and compare DumpTree with an expected text, from a table
 * here or from golden folders on disk. With its second argument true, Load also regroups graphics
 * under their objects, and those tests look at the parsed document too, since the elements are
 * moved there. The picture list and the child search are tested on their own without a report.
 */
#include "reportfixture.h"

#include "report/imagelist.h"
#include "report/reporttree.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

using ReportTreeTest = ReportFixture;

namespace {

// One case of the table below; a further rule for the tree is added by adding a row.
struct TreeRow {
    const char *name;
    // Written without the Errors root, which the load supplies, so a row may hold several
    // top-level elements or loose words.
    QString fragments;
    // Compared as a whole, so blanks count. A node with an empty text begins with the blank before
    // its bracket, as in " [Fail]", and a node without a picture ends in "[]".
    QString tree;
};

// Each row: report fragments and the tree they show (text [image key], indented by level).
const TreeRow kTreeRows[] = {
    {"diagram-named", R"(<Diagram Name="PFD-1" OID="7"/>)", "Diagram - PFD-1 [PfdFail]"},
    {"diagram-oid-only", R"(<Diagram Name="" OID="7"/>)", "Diagram - <F-7> [PfdFail]"},
    {"diagram-bare", R"(<Diagram/>)", "Diagram -  [PfdFail]"},
    {"graphics", R"(<Graphic Name="G" OID="1"/><Connectivity/>)",
     "Graphic [Pfd]\nConnectivity [Pfd]"},
    {"views", R"(<WriteView Name="E-101" OID="15"/><ReadView Name="" OID="15"/>)",
     "E-101 [Pass]\n<F-15> [Pass]"},
    // A node without a text of its own shows (with that empty text) only to hold its lines.
    {"view-without-name-or-oid-shows-only-to-hold-its-lines",
     R"(<ReadView><Att Name="A"><CMError Desc="x"/></Att></ReadView><WriteView Name="W"/>)"
     R"(<ReadView><Att Name="B"/></ReadView>)",
     " [Fail]\n  A [String]\n    x [CMError]\nW [Pass]"},
    {"attribute-types",
     R"(<WriteView Name="W"><Att Name="i" Type="Integer"/><Att Name="r" Type="Real"/>)"
     R"(<Att Name="e" Type="Enum"/><Att Name="d" Type="Date"/><Att Name="b" Type="Boolean"/>)"
     R"(<Att Name="o" Type="Object"/><Att Name="s" Type="String"/><Att Name="l" Type="integer"/>)"
     R"(<Att Name="n"/></WriteView>)",
     "W [Pass]\n  i [Integer]\n  r [Real]\n  e [Enum]\n  d [Date]\n  b [Boolean]\n  o [Object]\n"
     "  s [String]\n  l [String]\n  n [String]"},
    {"attribute-without-name-shows-its-lines-and-marks",
     R"(<WriteView Name="W">)"
     R"(<Att Type="Real"><CMError Desc="e"/><CMWarning Desc="w"/></Att></WriteView>)",
     "W [Fail]\n   [Real]\n    e [CMError]\n    w [CMWarning]"},
    {"attribute-without-name-warns",
     R"(<WriteView Name="W"><Att><CMWarning Desc="w"/></Att></WriteView>)",
     "W [Warn]\n   [String]\n    w [CMWarning]"},
    {"attribute-without-name-and-lines-adds-no-node",
     R"(<WriteView Name="W"><Att Type="Real"/><Att Name="A"/><Att><Extra/></Att></WriteView>)",
     "W [Pass]\n  A [String]"},
    {"attribute-without-name-with-an-empty-error-marks",
     R"(<WriteView Name="W"><Att><CMError Desc=""/></Att></WriteView>)",
     "W [Fail]\n   [String]"},
    {"repeated-error-shows-once",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMError Desc="e"/><CMError Desc="e"/></Att></WriteView>)",
     "W [Fail]\n  A [String]\n    e [CMError]"},
    {"repeated-warning-shows-twice",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMWarning Desc="w"/><CMWarning Desc="w"/></Att></WriteView>)",
     "W [Warn]\n  A [String]\n    w [CMWarning]\n    w [CMWarning]"},
    {"error-repeating-a-warning-still-shows",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMWarning Desc="x"/><CMError Desc="x"/></Att></WriteView>)",
     "W [Fail]\n  A [String]\n    x [CMWarning]\n    x [CMError]"},
    {"repeat-after-another-error-drops",
     R"(<WriteView Name="W"><Att Name="A">)"
     R"(<CMError Desc="e"/><CMError Desc="f"/><CMError Desc="e"/></Att></WriteView>)",
     "W [Fail]\n  A [String]\n    e [CMError]\n    f [CMError]"},
    {"same-error-in-two-attributes-shows-twice",
     R"(<WriteView Name="W"><Att Name="A"><CMError Desc="e"/></Att>)"
     R"(<Att Name="B"><CMError Desc="e"/></Att><CMError Desc="e"/></WriteView>)",
     "W [PfdFail]\n  A [String]\n    e [CMError]\n  B [String]\n    e [CMError]\n"
     "  e [CMError]"},
    {"repeated-direct-error-shows-once",
     R"(<WriteView Name="W"><CMError Desc="d"/><CMError Desc="d"/></WriteView>)",
     "W [PfdFail]\n  d [CMError]"},
    {"error-then-warning-stays-fail",
     R"(<WriteView Name="W"><Att Name="A"><CMError Desc="e"/></Att>)"
     R"(<Att Name="B"><CMWarning Desc="w"/></Att></WriteView>)",
     "W [Fail]\n  A [String]\n    e [CMError]\n  B [String]\n    w [CMWarning]"},
    {"warning-then-error-ends-fail",
     R"(<WriteView Name="W"><Att Name="A"><CMWarning Desc="w"/></Att>)"
     R"(<Att Name="B"><CMError Desc="e"/></Att></WriteView>)",
     "W [Fail]\n  A [String]\n    w [CMWarning]\n  B [String]\n    e [CMError]"},
    {"direct-error-then-attribute-warning",
     R"(<WriteView Name="W">)"
     R"(<CMError Desc="direct"/><Att Name="A"><CMWarning Desc="w"/></Att></WriteView>)",
     "W [PfdFail]\n  direct [CMError]\n  A [String]\n    w [CMWarning]"},
    {"both-errors-then-warning-stays-pfdfail",
     R"(<WriteView Name="W"><Att Name="A"><CMError Desc="e"/></Att><CMError Desc="d"/>)"
     R"(<Att Name="B"><CMWarning Desc="w"/></Att></WriteView>)",
     "W [PfdFail]\n  A [String]\n    e [CMError]\n  d [CMError]\n  B [String]\n"
     "    w [CMWarning]"},
    {"diagram-warning-still-warns",
     R"(<Diagram Name="D"><Att Name="A"><CMWarning Desc="w"/></Att></Diagram>)",
     "Diagram - D [Warn]\n  A [String]\n    w [CMWarning]"},
    {"diagram-with-an-error-keeps-pfdfail",
     R"(<Diagram Name="D"><CMError Desc="d"/><Att Name="A"><CMWarning Desc="w"/></Att>)"
     R"(</Diagram>)",
     "Diagram - D [PfdFail]\n  d [CMError]\n  A [String]\n    w [CMWarning]"},
    {"attribute-error-then-direct-error",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMError Desc="e"/></Att><CMError Desc="d"/></WriteView>)",
     "W [PfdFail]\n  A [String]\n    e [CMError]\n  d [CMError]"},
    {"empty-error-marks-without-a-line",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMError Desc=""/></Att></WriteView>)",
     "W [Fail]\n  A [String]"},
    {"empty-warning-marks-without-a-line",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMWarning Desc=""/></Att></WriteView>)",
     "W [Warn]\n  A [String]"},
    {"missing-descriptions",
     R"(<WriteView Name="W"><Att Name="A"><CMWarning/><CMError/></Att></WriteView>)",
     "W [Fail]\n  A [String]\n    <Failed to display warning> [CMWarning]\n"
     "    <Failed to display error> [CMError]"},
    {"lines-that-mark-nothing",
     R"(<WriteView Name="W">)"
     R"(<CMWarning Desc="w"/></WriteView><CMError Desc="e"/><CMWarning Desc="v"/>)",
     "W [Pass]\n  w [CMWarning]\ne [CMError]\nv [CMWarning]"},
    {"only-an-earlier-error-drops-a-repeat",
     R"(<WriteView Name="W">)"
     R"(<Att Name="A"><CMWarning Desc="same"/></Att><CMError Desc="A"/></WriteView>)",
     "W [PfdFail]\n  A [String]\n    same [CMWarning]\n  A [CMError]"},
    {"other-nodes-show-under-their-names",
     R"(<WriteView Name="W"><Extra x="1"><CMError Desc="deep"/></Extra></WriteView><!--c-->)",
     "W [Fail]\n  Extra []\n    deep [CMError]\n#comment []"},
    // Plain words are the error lines they are, wherever they stand, and mark as those do.
    {"words-are-error-lines",
     R"(<WriteView Name="W"><Att Name="A">  value refused  </Att></WriteView>)"
     R"(<WriteView Name="V"> locked <Att Name="B"/><![CDATA[a < b]]></WriteView>loose)",
     "W [Fail]\n  A [String]\n    value refused [CMError]\n"
     "V [PfdFail]\n  locked [CMError]\n  B [String]\n  a < b [CMError]\nloose [CMError]"},
    {"words-repeating-an-error-show-once",
     R"(<WriteView Name="W"><Att Name="A"><CMError Desc="refused"/>refused</Att></WriteView>)",
     "W [Fail]\n  A [String]\n    refused [CMError]"},
    {"error-under-a-graphic", R"(<Graphic Name="G" OID="1"><CMError Desc="bad"/></Graphic>)",
     "Graphic [PfdFail]\n  bad [CMError]"},
    {"markup-and-non-ascii",
     R"(<WriteView Name="Wärme &lt;E-1&gt; &amp; Co"><Att Name="Δp" Type="Real">)"
     R"(<CMError Desc="zu groß &quot;x&quot; 温度"/></Att></WriteView>)",
     "Wärme <E-1> & Co [Fail]\n  Δp [Real]\n    zu groß \"x\" 温度 [CMError]"},
    {"case-matters", R"(<writeview Name="W"/><WriteView name="V" OID="3"/>)",
     "writeview []\n<F-3> [Pass]"},
};

} // namespace

// An error inside an attribute marks its object Fail, one directly below the object PfdFail, and
// an attribute's warning gives Warn unless an error came first. In
// "both-errors-then-warning-stays-pfdfail" the object goes from Fail to PfdFail and the later
// warning changes nothing. A diagram starts as PfdFail without any error, yet a warning turns it
// to Warn; after a real error it stays PfdFail. The key alone therefore cannot tell whether an
// error was seen.
TEST_F(ReportTreeTest, NodesAndMarks)
{
    // An error equal to an earlier error under the same parent is dropped, while warnings repeat
    // and an equal warning or attribute name does not count. An empty Desc still marks the object
    // but adds no line; a missing Desc shows a replacement text. An object without a name falls
    // back on its identifier, so OID 15 shows as <F-15>.
    for (const TreeRow &row : kTreeRows) {
        // Load clears the previous text, so rows do not affect one another. Regrouping is off by
        // default, which is why graphics stay where the row has them.
        ASSERT_TRUE(Load(row.fragments)) << row.name;
        EXPECT_EQ(DumpTree(Tree()), row.tree) << row.name;
    }
    // One check after the loop is enough, because the list is not cleared between rows and would
    // still hold a dialog from an earlier one.
    EXPECT_TRUE(errors.isEmpty());
}

// A report is chosen that has nodes on three levels and several kinds of picture, so a node missed
// by the code that sets icons would show up here.
TEST_F(ReportTreeTest, EveryNodeStartsCollapsedWithItsPicture)
{
    ASSERT_TRUE(Load(QStringLiteral(
        "<WriteView Name=\"W\"><Att Name=\"A\" Type=\"Real\"><CMWarning Desc=\"w\"/></Att>"
        "</WriteView>"
        "<Diagram Name=\"D\"><Graphic/></Diagram>text")));
    const ImageList &images = report.Window().ImageList1;
    // Serves as both the result and the queue of a walk by levels: children are appended while the
    // loop below is still running.
    QList<QTreeWidgetItem *> all;
    for (int i = 0; i < Tree().topLevelItemCount(); ++i)
        all << Tree().topLevelItem(i);
    // Goes by index and reads the size again each time, because the list grows inside the loop and
    // iterators into it would not survive that.
    for (qsizetype i = 0; i < all.size(); ++i) {
        QTreeWidgetItem *node = all[i];
        for (int c = 0; c < node->childCount(); ++c)
            all << node->child(c);
        EXPECT_FALSE(node->isExpanded()) << node->text(0).toStdString();
        const QString key = ReportTree::ImageKey(node);
        // A node without an image key must have no icon at all, rather than a default picture.
        if (key.isEmpty()) {
            EXPECT_TRUE(node->icon(0).isNull()) << node->text(0).toStdString();
        } else {
            // QIcon has no comparison of its own, so the pictures are drawn at 16 by 16 and their
            // pixels compared.
            EXPECT_EQ(node->icon(0).pixmap(16, 16).toImage(),
                      images.Picture(key).pixmap(16, 16).toImage())
                << key.toStdString();
        }
    }
    // W, its attribute, the warning, the diagram, its graphic and the loose word make six. This
    // also proves that the walk above reached the nodes.
    EXPECT_EQ(all.size(), 6);
}

// Fixes the names and the order of the keys. Tree nodes refer to pictures by these names, so a
// renamed key would leave its nodes without their picture.
TEST(ImageListTest, FourteenPicturesOfSixteenPixelsInTheirOrder)
{
    const QStringList expected{"Pass",    "Fail",    "Object",  "String",    "Integer",
                               "Real",    "Enum",    "Date",    "Boolean",   "CMError",
                               "CMWarning", "Warn",  "PfdFail", "Pfd"};
    EXPECT_EQ(ImageList::Keys(), expected);
    ImageList images;
    // Pictures met so far, so that two keys showing the same image are noticed; a user could not
    // tell such nodes apart.
    QList<QImage> seen;
    for (const QString &key : expected) {
        const QIcon picture = images.Picture(key);
        ASSERT_FALSE(picture.isNull()) << key.toStdString();
        const QList<QSize> sizes = picture.availableSizes();
        // Exactly one size is allowed, so no scaled or additional version may be added to an icon.
        ASSERT_EQ(sizes, QList<QSize>{QSize(16, 16)}) << key.toStdString();
        const QImage image = picture.pixmap(16, 16).toImage();
        EXPECT_FALSE(seen.contains(image)) << key.toStdString() << " repeats another picture";
        seen << image;
    }
    // An empty or unknown key gives a null icon instead of failing. Keys are compared with case,
    // so "pass" does not find "Pass".
    EXPECT_TRUE(images.Picture(QString()).isNull());
    EXPECT_TRUE(images.Picture(QStringLiteral("pass")).isNull());
    // This picture is fetched by its own call, is larger than the others and does not appear among
    // the keys.
    EXPECT_EQ(ImageList::InformationPicture().size(), QSize(32, 32));
}

// Golden folders: each holds report.xml (the report text), tree.txt (the tree it shows)
// and, when the load regroups the graphics, an empty file named "regroup".
TEST_F(ReportTreeTest, GoldenReports)
{
    // The folder comes from a macro that must be defined as a string literal when this file is
    // built.
    const QDir root(QStringLiteral(REPORT_GOLDEN_DIR));
    // Subfolders only, sorted by name, so that loose files are ignored and the cases run in a
    // fixed order.
    const QStringList cases = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // A wrong path would give an empty list, and the loop would then pass without having checked
    // anything.
    ASSERT_FALSE(cases.isEmpty());
    for (const QString &name : cases) {
        const QDir folder(root.filePath(name));
        const QString input = TempEnv::ReadFile(folder.filePath(QStringLiteral("report.xml")));
        QString expected = TempEnv::ReadFile(folder.filePath(QStringLiteral("tree.txt")));
        // DumpTree puts no line break after its last node, but a text file usually ends in one, so
        // those at the end are removed before comparing.
        while (expected.endsWith(QLatin1Char('\n')))
            expected.chop(1);
        // An empty text loads successfully as an empty tree, so a case without input has to be
        // caught before the load.
        ASSERT_FALSE(input.isEmpty()) << name.toStdString();
        // The presence of the file is what switches regrouping on; its content is not read.
        const bool regroup = QFile::exists(folder.filePath(QStringLiteral("regroup")));
        ASSERT_TRUE(Load(input, regroup)) << name.toStdString();
        EXPECT_EQ(DumpTree(Tree()), expected) << name.toStdString();
    }
}

namespace {

// The document's elements as text: name, the Name attribute in brackets, children in
// parentheses.
QString dumpElements(const QDomElement &element)
{
    // Builds the text depth first, calling itself for each child. A WriteView named A that holds a
    // Graphic named g becomes WriteView[A](Graphic[g]).
    QString text = element.tagName();
    // Asks whether the attribute exists, not whether it is empty: a missing Name gives no
    // brackets, while an empty one gives an empty pair.
    if (element.hasAttribute(QStringLiteral("Name")))
        text += QLatin1Char('[') + element.attribute(QStringLiteral("Name")) + QLatin1Char(']');
    QStringList children;
    // Steps through elements only, so words and comments in the document do not appear in the
    // dump.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << dumpElements(child);
    if (!children.isEmpty())
        text += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    return text;
}

} // namespace

// A Graphic or Connectivity at the top level moves into the WriteView whose OID or Name equals its
// own. It needs both attributes to move, and ReadViews take nothing. Where several objects match,
// the last in document order wins, and the graphic may stand before or after its object.
TEST_F(ReportTreeTest, RegroupingMovesGraphicsIntoTheirObjects)
{
    struct Row { const char *name; QString fragments; QString regrouped; };
    // In "later-object-wins-over-kind-of-match" the graphic has Name A and OID 2: it matches the
    // first object by name and the second by OID, and goes to the second because that comes later.
    // In "missing-attribute-matches-nothing" an empty OID does not match an object that has none.
    // In "several-end-in-reverse-order" the moved entries follow the existing Att, with the last
    // one of the report first.
    const Row rows[] = {
        {"by-oid", R"(<WriteView Name="A" OID="1"/><Graphic Name="g" OID="1"/>)",
         "Errors(WriteView[A](Graphic[g]))"},
        {"by-name", R"(<WriteView Name="A" OID="1"/><Connectivity Name="A" OID="9"/>)",
         "Errors(WriteView[A](Connectivity[A]))"},
        {"graphic-before-its-object", R"(<Graphic Name="g" OID="1"/><WriteView Name="A" OID="1"/>)",
         "Errors(WriteView[A](Graphic[g]))"},
        {"later-object-wins", R"(<WriteView Name="A" OID="1"/><WriteView Name="B" OID="1"/>)"
                              R"(<Graphic Name="g" OID="1"/>)",
         "Errors(WriteView[A],WriteView[B](Graphic[g]))"},
        {"later-object-wins-over-kind-of-match",
         R"(<WriteView Name="A" OID="1"/><WriteView Name="B" OID="2"/><Graphic Name="A" OID="2"/>)",
         "Errors(WriteView[A],WriteView[B](Graphic[A]))"},
        {"later-object-wins-by-name",
         R"(<WriteView Name="B" OID="2"/><WriteView Name="A" OID="1"/><Graphic Name="A" OID="2"/>)",
         "Errors(WriteView[B],WriteView[A](Graphic[A]))"},
        {"no-match-stays", R"(<WriteView Name="A" OID="1"/><Graphic Name="g" OID="2"/>)",
         "Errors(WriteView[A],Graphic[g])"},
        {"graphic-without-name-stays", R"(<WriteView Name="A" OID="1"/><Graphic OID="1"/>)",
         "Errors(WriteView[A],Graphic)"},
        {"graphic-without-oid-stays", R"(<WriteView Name="A" OID="1"/><Graphic Name="A"/>)",
         "Errors(WriteView[A],Graphic[A])"},
        {"missing-attribute-matches-nothing", R"(<WriteView Name="A"/><Graphic Name="g" OID=""/>)",
         "Errors(WriteView[A],Graphic[g])"},
        {"read-views-take-nothing", R"(<ReadView Name="A" OID="1"/><Graphic Name="g" OID="1"/>)",
         "Errors(ReadView[A],Graphic[g])"},
        {"only-top-level-graphics-move",
         R"(<WriteView Name="A" OID="1"/><Diagram Name="D"><Graphic Name="g" OID="1"/></Diagram>)",
         "Errors(WriteView[A],Diagram[D](Graphic[g]))"},
        {"several-end-in-reverse-order",
         R"(<WriteView Name="A" OID="1"><Att Name="x"/></WriteView><Graphic Name="g1" OID="1"/>)"
         R"(<Connectivity Name="c2" OID="1"/><Graphic Name="g3" OID="1"/>)",
         "Errors(WriteView[A](Att[x],Graphic[g3],Connectivity[c2],Graphic[g1]))"},
    };
    for (const Row &row : rows) {
        ASSERT_TRUE(Load(row.fragments, true)) << row.name;
        // Looks at the document rather than the tree, because names of graphics are not shown in
        // the tree and the order of the moved ones could not be seen there.
        EXPECT_EQ(dumpElements(report.XMLDocument().documentElement()), row.regrouped) << row.name;
    }
}

// The same fragments would be regrouped by their OID if the flag were set. Here the graphic has to
// remain a node beside its object.
TEST_F(ReportTreeTest, WithoutRegroupingGraphicsStayAtTheTop)
{
    ASSERT_TRUE(Load(QStringLiteral("<WriteView Name=\"A\" OID=\"1\"/>"
                                    "<Graphic Name=\"g\" OID=\"1\"/>")));
    EXPECT_EQ(DumpTree(Tree()), QStringLiteral("A [Pass]\nGraphic [Pfd]"));
}

// Uses more entries than a signed 16-bit number can count, with half of them moving and half
// staying, so both the removal and the remaining order are exercised at that size.
TEST_F(ReportTreeTest, RegroupingHasNoLimitOnTheNumberOfEntries)
{
    // The regrouping once counted the entries in 16 bits and failed past 32,768.
    constexpr int kGraphics = 40000;
    QString fragments = QStringLiteral("<WriteView Name=\"A\" OID=\"1\"/>");
    // Odd numbers get OID 1 and match the object; even ones get OID 2 and match nothing. No name
    // equals A, so the OID alone decides.
    for (int i = 0; i < kGraphics; ++i)
        fragments += QStringLiteral("<Graphic Name=\"g%1\" OID=\"%2\"/>").arg(i).arg(i % 2 ? 1 : 2);
    ASSERT_TRUE(Load(fragments, true));
    // The object and the 20,000 graphics that did not match give 20,001 nodes at the top; the
    // other 20,000 are below the object.
    ASSERT_EQ(Tree().topLevelItemCount(), 1 + kGraphics / 2);
    const QTreeWidgetItem *object = Tree().topLevelItem(0);
    ASSERT_EQ(object->childCount(), kGraphics / 2);
    // Moved graphics end up in reverse order, so the last child is the first odd one, g1.
    EXPECT_EQ(report.XMLDocument().documentElement().firstChildElement().lastChildElement()
                  .attribute(QStringLiteral("Name")),
              QStringLiteral("g1"));
}

// Nests far deeper than a real report would, to show that parsing and building the tree cope with
// such a depth.
TEST_F(ReportTreeTest, DeeplyNestedReportsLoad)
{
    constexpr int kDepth = 10000;
    QString fragments = QStringLiteral("<WriteView Name=\"W\">");
    for (int i = 0; i < kDepth; ++i)
        fragments += QStringLiteral("<Deep>");
    fragments += QStringLiteral("<CMError Desc=\"bottom\"/>");
    for (int i = 0; i < kDepth; ++i)
        fragments += QStringLiteral("</Deep>");
    fragments += QStringLiteral("</WriteView>");
    ASSERT_TRUE(Load(fragments));
    const QTreeWidgetItem *node = Tree().topLevelItem(0);
    int depth = 0;
    // Follows the single child downwards in a loop, not by recursion, so the test needs no stack
    // of its own for this depth. It stops at the error line, which has no children.
    while (node->childCount() == 1) {
        node = node->child(0);
        ++depth;
    }
    // The 10,000 Deep elements each give a node and the error line adds one more, hence 10,001
    // steps.
    EXPECT_EQ(depth, kDepth + 1);
    EXPECT_EQ(node->text(0), QStringLiteral("bottom"));
}

// The search goes by the exact text of the children: case and trailing blanks matter, the first of
// several equal children is returned, and null means that none was found.
TEST(ReportTreeFindTest, FindChildNodeComparesExactly)
{
    // Stands on the stack outside any tree widget. The children created below belong to it and are
    // deleted with it, so they need no delete of their own.
    QTreeWidgetItem parent;
    EXPECT_EQ(ReportTree::FindChildNode(&parent, QStringLiteral("a")), nullptr);
    auto *first = new QTreeWidgetItem(&parent, QStringList{QStringLiteral("Duty")});
    auto *second = new QTreeWidgetItem(&parent, QStringList{QStringLiteral("duty")});
    // A second child with the same text, there to show that the search returns the earlier one.
    new QTreeWidgetItem(&parent, QStringList{QStringLiteral("duty")});
    EXPECT_EQ(ReportTree::FindChildNode(&parent, QStringLiteral("Duty")), first);
    EXPECT_EQ(ReportTree::FindChildNode(&parent, QStringLiteral("duty")), second);
    EXPECT_EQ(ReportTree::FindChildNode(&parent, QStringLiteral("Duty ")), nullptr);
}
