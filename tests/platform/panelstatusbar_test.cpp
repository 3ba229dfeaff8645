/*
 * Checks a status bar whose panels are numbered from 1: texts and tooltips must show literally,
 * long texts must be cut without widening the window, and a new text must be painted before the
 * event loop runs again. The tests compare what the bar returns with what the panel's label really
 * holds. Tooltips go through RenderToolTip first, since the stored string may be markup whose
 * visible result is what counts.
 */
#include "platform/panelstatusbar.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include "support/paintwatch.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// What a tooltip shows, rendered the way the tooltip renders it.
struct Rendered {
    QString text;
    bool image = false;
    bool heading = false;
};

Rendered RenderToolTip(const QString &tip)
{
    QTextDocument document;
    // Qt makes the same guess for a tooltip, so a name that looks like markup would be rendered as
    // such unless the bar escapes it.
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    Rendered rendered{document.toPlainText()};
    // A heading is a property of the block while an image sits in a fragment's character format,
    // so both levels are walked. One hit anywhere sets the flag for good.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        rendered.heading = rendered.heading || block.blockFormat().headingLevel() > 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            rendered.image = rendered.image || it.fragment().charFormat().isImageFormat();
    }
    return rendered;
}

} // namespace

TEST(PanelStatusBarTest, TextsAndTooltipsShowAsTheCharactersTheyAre)
{
    // The last name is there because HTML normally collapses runs of blanks, so escaping the
    // special characters alone would not keep it intact.
    const QString names[] = {
        QStringLiteral("<h1>Plant</h1><img src=\"/tmp/plant.png\">"),
        QStringLiteral("<b>bold</b> & <i>more</i>"),
        QStringLiteral("a &amp; b &lt;c&gt;"),
        QStringLiteral("<qt>Unit 1</qt>"),
        QStringLiteral("Unit 1 (main)"),
        QStringLiteral("  two  blanks  "),
    };
    PanelStatusBar bar(3);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        bar.SetPanelText(3, QStringLiteral("Server: ") + name);
        bar.SetPanelToolTip(3, name);
        EXPECT_EQ(bar.PanelText(3), QStringLiteral("Server: ") + name);
        EXPECT_EQ(bar.PanelToolTip(3), name);
        // With QLabel's default format, a text that looks like markup would be rendered as rich
        // text.
        EXPECT_EQ(bar.Panel(3)->textFormat(), Qt::PlainText);
        EXPECT_EQ(bar.Panel(3)->text(), QStringLiteral("Server: ") + name);
        const Rendered tip = RenderToolTip(bar.Panel(3)->toolTip());
        EXPECT_EQ(tip.text, name);
        EXPECT_FALSE(tip.image);
        EXPECT_FALSE(tip.heading);
    }
    bar.SetPanelToolTip(3, QString());
    EXPECT_TRUE(bar.Panel(3)->toolTip().isEmpty());
}

TEST(PanelStatusBarTest, ALongTextIsCutWithAnEllipsisAndTheWindowKeepsItsOwnSize)
{
    struct Case {
        const char *what;
        bool ownToolTip;
    };
    for (const Case c : {Case{"with a tooltip of its own", true}, Case{"without", false}}) {
        SCOPED_TRACE(c.what);
        const QString name(100000, QLatin1Char('W'));
        QMainWindow window;
        // The window takes ownership in setStatusBar and deletes the bar, so there is no delete
        // here.
        auto *bar = new PanelStatusBar(3);
        window.setStatusBar(bar);
        window.setCentralWidget(new QWidget);
        const QString text = QStringLiteral("Server: ") + name + QLatin1Char(' ');
        bar->SetPanelText(3, text);
        if (c.ownToolTip)
            bar->SetPanelToolTip(3, name);
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();

        EXPECT_EQ(window.width(), 800);
        // The uncut text would push the minimum width far beyond this. The bound allows each of
        // the three panels its maximum, plus 200 pixels for everything around them.
        EXPECT_LE(window.minimumSizeHint().width(), 3 * bar->MaxPanelTextWidth() + 200);
        // The bar keeps the full text; only the label holds the shortened one.
        EXPECT_EQ(bar->PanelText(3), text);
        const QString shown = bar->Panel(3)->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Server: WWW")));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.right(5).toStdString();
        EXPECT_LE(bar->Panel(3)->fontMetrics().horizontalAdvance(shown), bar->MaxPanelTextWidth());
        // The whole text in the tooltip: the name, or the panel's text when it has none.
        EXPECT_EQ(RenderToolTip(bar->Panel(3)->toolTip()).text, c.ownToolTip ? name : text);

        // A short text afterwards is shown whole again, with no tooltip of its own.
        bar->SetPanelText(3, QStringLiteral("Server: "));
        EXPECT_EQ(bar->Panel(3)->text(), QStringLiteral("Server: "));
        // A tooltip set by the caller stays, while one that merely stood in for the cut text must
        // go once the text fits.
        EXPECT_EQ(bar->Panel(3)->toolTip().isEmpty(), !c.ownToolTip);
    }
}

// A text is painted as it is set, before the work it announces keeps the event loop away.
TEST(PanelStatusBarTest, ANewTextIsPaintedAtOnce)
{
    QMainWindow window;
    auto *bar = new PanelStatusBar(3);
    window.setStatusBar(bar);
    window.resize(600, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Handles the paints still due from showing the window, so the watch records only those caused
    // by the texts.
    QApplication::processEvents();

    PaintWatch watch;
    for (int i = 1; i <= 3; ++i)
        bar->Panel(i)->installEventFilter(&watch);

    // No events are processed between the texts, as in a long step of a command.
    bar->SetPanelText(1, QStringLiteral("Importing from ruvedoru file..."));
    bar->SetPanelText(3, QStringLiteral("Server: plant.pwx "));
    bar->SetPanelText(1, QStringLiteral("Ready"));

    // Had painting waited for the event loop, the list would be empty here. Panel 1 must appear
    // twice, since its first text has to be seen before Ready replaces it.
    EXPECT_EQ(watch.painted, (QStringList{"Importing from ruvedoru file...",
                                          "Server: plant.pwx ", "Ready"}));
}
