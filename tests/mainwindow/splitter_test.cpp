// The splitter in the real window, offscreen: the bar driven with the mouse, the host's
// resize, the caption strips, and the window's minimum size.
#include "mainwindow/cvsplit.h"
#include "mainwindow/splitpane.h"
#include "mainwindow/windowlayout.h"
#include "platform/panelstatusbar.h"
#include "platform/twips.h"
#include "support/mainwindowfixture.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Starts each test with a loaded and visible window of 9000 by 6000 twips. Sizes are given in
// twips and compared in pixels, so both sides go through the same rounding.
class SplitterTest : public ::testing::Test, public MainWindowFixture {
protected:
    void SetUp() override
    {
        Form().Form_Load();
        Form().show();
        Form().resize(px(9000), py(6000));
        // The resize must be handled before a test reads positions, otherwise it would measure the
        // layout from before.
        QCoreApplication::processEvents();
    }
    int px(double twips) { return Platform::TwipsToPixelsX(twips, &Form()); }
    int py(double twips) { return Platform::TwipsToPixelsY(twips, &Form()); }
    QRect geometry(QWidget *w) { return w->geometry(); }
    // Reads the pointer through the adapter on the host of the panes. The tests expect 9 while the
    // mouse is over the bar and 0 elsewhere.
    int hostCursor() { return HostPane(Form().picMain).MousePointer(); }
};

TEST_F(SplitterTest, AMouseDragMovesTheBarAndTheListsFollow)
{
    frmMain &f = Form();
    const int barX = f.picSplit->x();
    // Mouse positions are relative to the bar, not to the host.
    const QPoint grip(f.picSplit->width() / 2, 20);
    QTest::mouseMove(f.picSplit, grip);
    EXPECT_EQ(hostCursor(), 9);
    QTest::mousePress(f.picSplit, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(f.Splitter().SplitOn());
    QTest::mouseMove(f.picSplit, grip + QPoint(40, 0));
    EXPECT_TRUE(f.picDrag->isVisible());
    // The bar's own place is added to the mouse position: with the bar at 200 and the grip at 3, a
    // move by 40 puts the drag marker at 243. As the bar hasn't moved yet, the release below can
    // use the same coordinates.
    EXPECT_EQ(f.picDrag->x(), barX + grip.x() + 40);
    EXPECT_EQ(f.picSplit->x(), barX); // the bar waits for the release
    QTest::mouseRelease(f.picSplit, Qt::LeftButton, {}, grip + QPoint(40, 0));
    EXPECT_FALSE(f.Splitter().SplitOn());
    EXPECT_FALSE(f.picDrag->isVisible());
    EXPECT_EQ(hostCursor(), 0);

    const int bar = f.picSplit->x();
    EXPECT_EQ(bar, barX + grip.x() + 40);
    EXPECT_EQ(f.lstItems->x(), 0);
    // The item list ends where the bar begins, the case list begins where the bar ends, and
    // together they fill the host to its right edge.
    EXPECT_EQ(f.lstItems->width(), bar);
    EXPECT_EQ(f.lvwCases->x(), bar + f.picSplit->width());
    EXPECT_EQ(f.lvwCases->x() + f.lvwCases->width(), f.picMain->width());
    EXPECT_EQ(f.stbItems->width(), px(Platform::PixelsToTwipsX(bar, &f) - 30));
    EXPECT_EQ(f.stbCases->x(), f.lvwCases->x() + px(6));
    // Both lists begin 300 twips down, which leaves room for the caption strips above them.
    EXPECT_EQ(f.lstItems->y(), py(300));
    EXPECT_EQ(f.lvwCases->y(), py(300));
}

TEST_F(SplitterTest, TheRightButtonDragsTooAndTheMarginsHold)
{
    frmMain &f = Form();
    const QPoint grip(2, 20);
    QTest::mousePress(f.picSplit, Qt::RightButton, {}, grip);
    QTest::mouseMove(f.picSplit, QPoint(-5000, 20));
    // Far outside the host on the left, the marker stops 100 twips from the edge, and the release
    // takes over that limited place.
    EXPECT_EQ(f.picDrag->x(), px(100));
    QTest::mouseRelease(f.picSplit, Qt::RightButton, {}, QPoint(-5000, 20));
    EXPECT_EQ(f.picSplit->x(), px(100));

    QTest::mousePress(f.picSplit, Qt::LeftButton, {}, grip);
    QTest::mouseMove(f.picSplit, QPoint(5000, 20));
    QTest::mouseRelease(f.picSplit, Qt::LeftButton, {}, QPoint(5000, 20));
    // The right margin is counted from the width of the host: 8940 twips wide would give 8840.
    EXPECT_EQ(f.picSplit->x(), px(Platform::PixelsToTwipsX(f.picMain->width(), &f) - 100));
}

TEST_F(SplitterTest, AMoveOverAListBringsTheDefaultPointerBack)
{
    frmMain &f = Form();
    QTest::mouseMove(f.picSplit, QPoint(1, 10));
    // The pointer has to be 9 first, otherwise the 0 below would prove nothing about the move over
    // the list.
    ASSERT_EQ(hostCursor(), 9);
    // The mouse events of a tree widget arrive at its viewport, so the move is sent there. The
    // same holds for the case list below.
    QTest::mouseMove(f.lstItems->viewport(), QPoint(10, 10));
    EXPECT_EQ(hostCursor(), 0);
    QTest::mouseMove(f.picSplit, QPoint(1, 10));
    QTest::mouseMove(f.lvwCases->viewport(), QPoint(10, 10));
    EXPECT_EQ(hostCursor(), 0);
}

TEST_F(SplitterTest, TheHostsResizeLaysThePanesOut)
{
    frmMain &f = Form();
    f.resize(px(12000), py(7000));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.picMain->x(), px(30));
    EXPECT_EQ(f.lvwCases->x() + f.lvwCases->width(), f.picMain->width());
    EXPECT_EQ(f.lstItems->height(), f.picMain->height() - py(300));
    // Narrowed past the bar: the bar comes in to 100 twips from the right side.
    f.Splitter().SetSplitBarPosition(10000);
    // The bar was asked to stand at 10000 twips and the window is now about half as wide, so the
    // resize has to pull the bar in.
    f.resize(px(5000), py(4000));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.picSplit->x(), px(Platform::PixelsToTwipsX(f.picMain->width(), &f) - 100));
}

TEST_F(SplitterTest, TheCaptionStripsShowTheirWholeTexts)
{
    frmMain &f = Form();
    // The long text is set before the panes are laid out, so the layout has to cope with it.
    f.stbCases->SetPanelText(1, QStringLiteral("Object Cases for E-105 North"));
    f.resize(px(9000), py(6000));
    f.Splitter().ResizePanes(0);
    QCoreApplication::processEvents();
    for (Platform::PanelStatusBar *strip : {f.stbItems, f.stbCases}) {
        SCOPED_TRACE(strip->objectName().toStdString());
        QLabel *panel = strip->Panel(1);
        // The panel's minimum follows the width of the strip, which leaves the panel the whole
        // strip for its text.
        EXPECT_EQ(strip->PanelMinWidth(1), strip->width());
        EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text()));
    }
}

TEST_F(SplitterTest, TheWindowSnapsToItsMinimumInEachDimensionOnItsOwn)
{
    frmMain &f = Form();
    const int minWidth = px(4000);
    const int minHeight = py(3000);
    // Outer sizes, frame included.
    const QSize frame = f.frameGeometry().size() - f.size();
    struct Case {
        const char *name;
        QSize from, to, expected;
    };
    // At 15 twips to the pixel the minimum is about 267 by 200 pixels. Then 300 by 100 becomes 300
    // by 200: the width is large enough and stays.
    const Case cases[] = {
        {"both-below", {600, 500}, {100, 100}, {minWidth, minHeight}},
        {"only-the-height-below", {300, 400}, {300, 100}, {300, minHeight}},
        {"only-the-width-below", {600, 400}, {100, 400}, {minWidth, 400}},
        {"none-below", {600, 500}, {minWidth + 1, minHeight + 1}, {minWidth + 1, minHeight + 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins from its own larger size, so the result of the case before has no
        // influence.
        f.resize(c.from - frame);
        QCoreApplication::processEvents();
        f.resize(c.to - frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.frameGeometry().width(), c.expected.width());
        EXPECT_EQ(f.frameGeometry().height(), c.expected.height());
    }
}

TEST_F(SplitterTest, TheAdaptersReadAndWriteTwipsAndRefuseNegativeSizes)
{
    frmMain &f = Form();
    WidgetPane pane(f.picDrag);
    pane.SetLeft(1500);
    pane.SetWidth(750);
    EXPECT_EQ(f.picDrag->x(), px(1500));
    // Reading gives the twips of the whole pixels that the widget really has, which can differ a
    // little from the value written.
    EXPECT_DOUBLE_EQ(pane.Left(), Platform::PixelsToTwipsX(px(1500), &f));
    EXPECT_DOUBLE_EQ(pane.Width(), Platform::PixelsToTwipsX(px(750), &f));
    EXPECT_THROW(pane.SetWidth(-15), Platform::Error);
    EXPECT_THROW(pane.SetHeight(-1), Platform::Error);
    EXPECT_THROW(pane.SetPanelMinWidth(10), Platform::Error); // a list offers no panels
    EXPECT_THROW((void)pane.ScaleWidth(), Platform::Error);
    // The refused sizes left the width of 750 twips from above in place.
    EXPECT_EQ(f.picDrag->width(), px(750));
}

} // namespace
