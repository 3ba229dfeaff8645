// The splitter's arithmetic on fake panes that hold exact twips.
#include "mainwindow/cvsplit.h"
#include "mainwindow/rounding.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// A pane that keeps what it is given; a size below zero is refused as a control refuses it.
class FakePane : public ISplitPane {
public:
    double left = 0, top = 0, width = 0, height = 0, minWidth = -1;
    double scaleWidth = 0, scaleHeight = 0;
    bool visible = true;
    int pointer = 0;
    bool offersScale = false; // only the host has an inner size

    double Left() const override { return left; }
    void SetLeft(double v) override { left = v; }
    double Top() const override { return top; }
    void SetTop(double v) override { top = v; }
    double Width() const override { return width; }
    void SetWidth(double v) override { refuseNegative(v); width = v; }
    double Height() const override { return height; }
    void SetHeight(double v) override { refuseNegative(v); height = v; }
    void SetVisible(bool v) override { visible = v; }
    void SetPanelMinWidth(double v) override { refuseNegative(v); minWidth = v; }
    double ScaleWidth() const override { if (!offersScale) Unsupported(); return scaleWidth; }
    double ScaleHeight() const override { if (!offersScale) Unsupported(); return scaleHeight; }
    void SetMousePointer(int v) override { pointer = v; }

private:
    static void refuseNegative(double v)
    {
        if (v < 0)
            Platform::Raise(MainWindow::kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
};

class CVSplitTest : public ::testing::Test {
protected:
    CVSplitTest()
    {
        host->offersScale = true;
        host->scaleWidth = 6915;
        host->scaleHeight = 4575;
        bar->left = 3600;
        bar->width = 495;
        drag->left = 5640;
        split.SetHostPane(host);
        split.SetLeftPane(left);
        split.SetRightPane(right);
        split.SetSplitBar(bar);
        split.SetTopLeftPane(topLeft);
        split.SetTopRightPane(topRight);
        split.SetSplitBarDrag(drag);
    }

    std::shared_ptr<FakePane> host = std::make_shared<FakePane>();
    std::shared_ptr<FakePane> left = std::make_shared<FakePane>();
    std::shared_ptr<FakePane> right = std::make_shared<FakePane>();
    std::shared_ptr<FakePane> bar = std::make_shared<FakePane>();
    std::shared_ptr<FakePane> topLeft = std::make_shared<FakePane>();
    std::shared_ptr<FakePane> topRight = std::make_shared<FakePane>();
    std::shared_ptr<FakePane> drag = std::make_shared<FakePane>();
    CVSplit split;
};

TEST_F(CVSplitTest, TheLayoutPlacesEveryPaneAroundTheBar)
{
    split.ResizePanes();
    EXPECT_EQ(bar->left, 3600);
    EXPECT_EQ(bar->top, 0);
    EXPECT_EQ(bar->width, 50);
    EXPECT_EQ(bar->height, 4675);
    EXPECT_EQ(drag->left, 3600);
    EXPECT_EQ(drag->top, 0);
    EXPECT_EQ(drag->width, 50);
    EXPECT_EQ(drag->height, 4675);
    EXPECT_FALSE(drag->visible);
    // The left strip starts 20 in and ends 10 before the bar.
    EXPECT_EQ(topLeft->left, 20);
    EXPECT_EQ(topLeft->top, 0);
    EXPECT_EQ(topLeft->width, 3570);
    EXPECT_EQ(topLeft->minWidth, 3570);
    EXPECT_EQ(topLeft->height, 300);
    EXPECT_EQ(left->left, 0);
    EXPECT_EQ(left->top, 300);
    EXPECT_EQ(left->width, 3600);
    EXPECT_EQ(left->height, 4275);
    // The right strip starts 6 past the list and is 18 narrower.
    EXPECT_EQ(right->left, 3650);
    EXPECT_EQ(right->top, 300);
    EXPECT_EQ(right->width, 3265);
    EXPECT_EQ(right->height, 4275);
    EXPECT_EQ(topRight->left, 3656);
    EXPECT_EQ(topRight->width, 3247);
    EXPECT_EQ(topRight->minWidth, 3247);
    EXPECT_EQ(topRight->height, 300);
}

TEST_F(CVSplitTest, ResizesMoveTheBarWithinTheMargins)
{
    struct Case {
        const char *name;
        double hostWidth;
        double barLeft;
        float twips;
        double expected;
    };
    const Case cases[] = {
        {"inside-the-margins-stays", 6915, 3600, 0, 3600},
        {"a-move-by-the-release-x", 6915, 3600, 412.5f, 4012.5},
        {"a-move-to-the-left", 6915, 3600, -3000, 600},
        {"past-the-left-margin", 6915, 3600, -3550, 100},
        {"exactly-on-the-left-margin", 6915, 3600, -3500, 100},
        {"past-the-right-margin", 6915, 3600, 9000, 6815},
        {"a-narrowed-host-pulls-the-bar-in", 3000, 3600, 0, 2900},
        {"a-bar-left-of-the-margin", 6915, 40, 0, 100},
        // Too narrow for both margins: the right one wins, below 100.
        {"narrow-host-left-move", 150, 60, -500, 50},
        {"narrow-host-right-move", 150, 60, 500, 50},
        {"host-of-zero", 0, 3600, 0, -100},
        // Twips in single precision, unrounded.
        {"fractional", 6915, 3600.25, 0.5f, 3600.75},
        {"a-wide-host", 60000, 45000, 10000, 55000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host->scaleWidth = c.hostWidth;
        bar->left = c.barLeft;
        split.ResizePanes(c.twips);
        EXPECT_DOUBLE_EQ(bar->left, c.expected);
        EXPECT_EQ(split.SplitBarPosition(), qint32(std::nearbyint(c.expected)));
    }
}

TEST_F(CVSplitTest, ARefusedValueEndsTheLayoutAtThatStep)
{
    // A host 120 wide puts the bar at 20: the left strip's width, -10, is refused.
    host->scaleWidth = 120;
    bar->left = 40;
    topLeft->width = 777;
    left->width = 666;
    split.ResizePanes(0);
    EXPECT_EQ(bar->left, 20);
    EXPECT_EQ(drag->left, 20);
    EXPECT_EQ(topLeft->left, 20); // set before the refused width
    EXPECT_EQ(topLeft->width, 777);
    EXPECT_EQ(topLeft->height, 0);
    EXPECT_EQ(left->width, 666);  // never reached

    // A host lower than the caption strips: the left list's height is refused.
    host->scaleWidth = 6915;
    host->scaleHeight = 200;
    bar->left = 3600;
    right->left = 555;
    split.ResizePanes(0);
    EXPECT_EQ(bar->height, 300);
    EXPECT_EQ(topLeft->width, 3570);
    EXPECT_EQ(left->width, 3600);
    EXPECT_EQ(left->height, 0);
    EXPECT_EQ(topRight->left, 0);
    EXPECT_EQ(right->left, 555);
}

TEST_F(CVSplitTest, APaneNotSetEndsTheLayoutAndTheDragSilently)
{
    CVSplit empty;
    empty.ResizePanes(0);
    empty.Drag(100);
    EXPECT_EQ(empty.LastX(), 0);

    split.SetTopRightPane(nullptr);
    bar->left = 2000;
    split.ResizePanes(0);
    EXPECT_EQ(left->width, 2000); // steps before the missing pane ran
    EXPECT_EQ(right->width, 0);
    // The pointer and the position have no trap of their own.
    const auto raises = [](auto &&f) {
        try {
            f();
        } catch (const Platform::Error &e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(raises([&] { empty.SetPointer(9); }), MainWindow::kErrObjectNotSet);
    EXPECT_EQ(raises([&] { (void)empty.SplitBarPosition(); }), MainWindow::kErrObjectNotSet);
    // A host that lacks a member: the layout ends at its first use.
    host->offersScale = false;
    bar->left = 3000;
    split.ResizePanes(0);
    EXPECT_EQ(bar->top, 0);
    EXPECT_EQ(bar->left, 3000);
}

TEST_F(CVSplitTest, TheGhostBarFollowsTheMouseWithinTheMargins)
{
    struct Step {
        float x;
        double expected;
    };
    struct Case {
        const char *name;
        double hostWidth;
        double barLeft;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"follows", 6915, 3600, {{10, 3610}, {250, 3850}, {-300, 3300}}},
        {"rounds-halves-to-even", 6915, 3600, {{10.5f, 3610}, {11.5f, 3612}, {12.5f, 3612}}},
        // Held at a margin, it comes back with the mouse, not behind it.
        {"stops-at-the-left", 6915, 3600, {{-3550, 100}, {-3600, 100}, {-3400, 200}}},
        {"stops-at-the-right", 6915, 3600, {{4000, 6815}, {4100, 6815}, {3000, 6600}}},
        {"narrow-host", 150, 60, {{-40, 50}, {90, 50}}},
        // A wide host: X past 32767 twips is no overflow.
        {"beyond-16-bits", 80000, 30000, {{40000, 70000}, {45000, 75000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host->scaleWidth = c.hostWidth;
        bar->left = c.barLeft;
        split.ResizePanes(0);
        ASSERT_FALSE(drag->visible);
        split.SetSplitOn(true);
        for (const Step &step : c.steps) {
            split.Drag(step.x);
            EXPECT_DOUBLE_EQ(drag->left, step.expected) << step.x;
            EXPECT_TRUE(drag->visible);
        }
        // Releasing at the last X puts the bar where the ghost bar is (the bar's move is
        // not rounded).
        split.ResizePanes(c.steps.back().x);
        EXPECT_NEAR(bar->left, drag->left, 0.5);
        split.SetSplitOn(false);
    }
}

TEST_F(CVSplitTest, ADragThatDoesNotFit32BitsChangesNothing)
{
    split.ResizePanes(0);
    split.SetSplitOn(true);
    split.Drag(200);
    ASSERT_EQ(drag->left, 3800);
    for (float x : {3e9f, -3e9f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(x);
        split.Drag(x);
        EXPECT_EQ(drag->left, 3800);
        EXPECT_EQ(split.LastX(), 200);
    }
}

TEST_F(CVSplitTest, SplitOnForgetsTheLastXOnlyWhenADragStarts)
{
    split.ResizePanes(0);
    split.SetSplitOn(true);
    split.Drag(300);
    EXPECT_EQ(split.LastX(), 300);
    split.SetSplitOn(false);
    EXPECT_EQ(split.LastX(), 300);
    EXPECT_FALSE(split.SplitOn());
    split.SetSplitOn(true);
    EXPECT_EQ(split.LastX(), 0);
    EXPECT_TRUE(split.SplitOn());
}

TEST_F(CVSplitTest, ThePositionIsTheBarsLeftRoundedHalvesToEven)
{
    struct Case {
        double left;
        qint32 expected;
    };
    for (const Case &c : {Case{3600, 3600}, Case{3600.5, 3600}, Case{3601.5, 3602}, Case{-0.5, 0},
                          Case{-1.5, -2}, Case{99.49, 99}}) {
        bar->left = c.left;
        EXPECT_EQ(split.SplitBarPosition(), c.expected) << c.left;
    }
    // Setting it moves the bar and nothing else.
    split.SetSplitBarPosition(1234);
    EXPECT_EQ(bar->left, 1234);
    EXPECT_EQ(left->width, 0);
    split.SetPointer(9);
    EXPECT_EQ(host->pointer, 9);
    split.SetPointer(0);
    EXPECT_EQ(host->pointer, 0);
}

} // namespace
