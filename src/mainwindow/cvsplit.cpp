/*
 * Places a vertical split bar, its ghost and the panes around them, in twips, through references
 * the owner must set first. Dragging moves just the ghost bar; ResizePanes then moves the real bar
 * by the distance travelled and derives the lists and captions from where it landed. Setting the
 * bar position moves the bar alone, so a layout pass has to follow it. Both geometry operations
 * swallow their failures, an unset pane included.
 */
#include "cvsplit.h"

#include "platform/trap.h"
#include "rounding.h"

using MainWindow::RoundToLong;

namespace {
constexpr double kMargin = 100;
constexpr double kBarWidth = 50;
constexpr double kCaptionHeight = 300;
} // namespace

// Turns an unset reference into a raised error. Inside Drag and ResizePanes that error ends the
// Try block; from SetPointer and the two bar position methods it reaches the caller.
ISplitPane &CVSplit::pane(const SplitPaneRef &ref)
{
    if (!ref)
        Platform::Raise(MainWindow::kErrObjectNotSet,
                        QStringLiteral("Object variable or With block variable not set"));
    return *ref;
}

void CVSplit::SetSplitOn(bool vNewValue)
{
    m_splitOn = vNewValue;
    // Ending a drag keeps the last X, so it can still be read once the flag is off.
    if (vNewValue)
        m_nLastX = 0;
}

void CVSplit::SetPointer(qint16 pType) { pane(m_host).SetMousePointer(pType); }

void CVSplit::Drag(float Twips)
{
    Platform::Try([&] {
        ISplitPane &drag = pane(m_drag);
        ISplitPane &host = pane(m_host);
        ISplitPane &bar = pane(m_bar);
        const qint32 x = RoundToLong(Twips);
        // The ghost bar is placed from the bar and the mouse's X, not moved by the change
        // since the last call: once held at a margin it would otherwise lag behind the
        // mouse, and the bar would not land where the ghost bar was.
        double target = bar.Left() + x;
        if (target < kMargin)
            target = kMargin;
        // Tested second, so the right margin wins in a host too narrow for both.
        if (target > host.ScaleWidth() - kMargin)
            target = host.ScaleWidth() - kMargin;
        // With the bar at 3600, a host 6915 wide and X at 4000, the target 7600 is held to 6815; a
        // ghost bar at 5000 then moves by 1815.
        const qint32 delta = RoundToLong(target - drag.Left());
        // Keeps the mouse's own X, not the held one: 4000 in that example.
        m_nLastX = x;
        drag.SetLeft(drag.Left() + delta);
        drag.SetVisible(true);
    });
}

void CVSplit::ResizePanes(float Twips)
{
    Platform::Try([&] {
        ISplitPane &host = pane(m_host);
        ISplitPane &bar = pane(m_bar);
        // The distance is corrected, not the position: a bar at 3600 moved by -3550 would land at
        // 50, so Twips becomes -3500 and the bar stops at 100.
        if (bar.Left() + Twips < kMargin)
            Twips = float(kMargin - bar.Left());
        if (bar.Left() + Twips > host.ScaleWidth() - kMargin)
            Twips = float(host.ScaleWidth() - bar.Left() - kMargin);

        bar.SetTop(0);
        // The bar goes first because the panes below are measured from its Left and Width as read
        // back.
        bar.SetLeft(bar.Left() + Twips);
        bar.SetHeight(host.ScaleHeight() + 100);
        bar.SetWidth(kBarWidth);

        ISplitPane &drag = pane(m_drag);
        drag.SetTop(0);
        drag.SetLeft(bar.Left());
        drag.SetHeight(bar.Height());
        drag.SetWidth(kBarWidth);
        // The ghost now lies exactly on the bar, hidden until the next Drag shows it.
        drag.SetVisible(false);

        ISplitPane &topLeft = pane(m_topLeft);
        topLeft.SetLeft(20);
        topLeft.SetTop(0);
        // Starting at 20 and 30 narrower than the bar's Left, the caption ends 10 before the bar:
        // from 20 to 3590 for a bar at 3600.
        topLeft.SetWidth(bar.Left() - 30);
        topLeft.SetPanelMinWidth(topLeft.Width());
        topLeft.SetHeight(kCaptionHeight);

        ISplitPane &left = pane(m_left);
        left.SetLeft(0);
        left.SetTop(kCaptionHeight);
        left.SetWidth(bar.Left());
        left.SetHeight(host.ScaleHeight() - kCaptionHeight);

        ISplitPane &topRight = pane(m_topRight);
        topRight.SetLeft(bar.Left() + bar.Width() + 6);
        topRight.SetTop(0);
        // With the bar at 3600 and 50 wide in a host of 6915, the caption starts at 3656, is 3247
        // wide and ends 12 before the host's right edge.
        topRight.SetWidth(host.ScaleWidth() - (left.Width() + bar.Width()) - 18);
        topRight.SetPanelMinWidth(topRight.Width());
        topRight.SetHeight(kCaptionHeight);

        ISplitPane &right = pane(m_right);
        right.SetLeft(bar.Left() + bar.Width());
        right.SetTop(kCaptionHeight);
        right.SetWidth(host.ScaleWidth() - (left.Width() + bar.Width()));
        right.SetHeight(host.ScaleHeight() - kCaptionHeight);
    });
}

qint32 CVSplit::SplitBarPosition() const { return RoundToLong(pane(m_bar).Left()); }

void CVSplit::SetSplitBarPosition(qint32 lData) { pane(m_bar).SetLeft(lData); }
