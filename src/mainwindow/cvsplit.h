#pragma once

#include "splitpane.h"

#include <QtGlobal>

// The pane splitter: a vertical bar between a left and a right list, each with a caption
// strip above it, inside a host box. It reaches its seven panes only through ISplitPane.
// All positions are twips in the host's scale, the host's left edge at 0.
class CVSplit {
public:
    SplitPaneRef HostPane() const { return m_host; }
    void SetHostPane(SplitPaneRef vNewValue) { m_host = std::move(vNewValue); }
    SplitPaneRef LeftPane() const { return m_left; }
    void SetLeftPane(SplitPaneRef vNewValue) { m_left = std::move(vNewValue); }
    SplitPaneRef RightPane() const { return m_right; }
    void SetRightPane(SplitPaneRef vNewValue) { m_right = std::move(vNewValue); }
    SplitPaneRef TopLeftPane() const { return m_topLeft; }
    void SetTopLeftPane(SplitPaneRef vNewValue) { m_topLeft = std::move(vNewValue); }
    SplitPaneRef TopRightPane() const { return m_topRight; }
    void SetTopRightPane(SplitPaneRef vNewValue) { m_topRight = std::move(vNewValue); }
    SplitPaneRef SplitBar() const { return m_bar; }
    void SetSplitBar(SplitPaneRef vNewValue) { m_bar = std::move(vNewValue); }
    SplitPaneRef SplitBarDrag() const { return m_drag; }
    void SetSplitBarDrag(SplitPaneRef vNewValue) { m_drag = std::move(vNewValue); }

    // True while a drag is in progress; starting one forgets the last mouse X.
    bool SplitOn() const { return m_splitOn; }
    void SetSplitOn(bool vNewValue);

    // 9 the west-east sizing pointer, 0 the default; raises when the host is not set.
    void SetPointer(qint16 pType);

    // Puts the ghost bar at the bar's Left plus the mouse's X over the bar (rounded, halves
    // to even), within 100 twips of the host's sides. Never fails: a failing step, or an X
    // that does not fit 32 bits, ends the call silently.
    void Drag(float Twips);

    // Moves the bar by Twips, within the same margins, and lays every pane out around it.
    // Never fails: a failing step ends the layout there.
    void ResizePanes(float Twips = 0);

    // The bar's Left; setting it moves nothing else (the caller lays out afterwards).
    qint32 SplitBarPosition() const;
    void SetSplitBarPosition(qint32 lData);

    // The mouse X of the last Drag.
    qint32 LastX() const { return m_nLastX; }

private:
    static ISplitPane &pane(const SplitPaneRef &ref);

    SplitPaneRef m_host, m_left, m_right, m_topLeft, m_topRight, m_bar, m_drag;
    bool m_splitOn = false;
    // 32 bits: a host wider than 32767 twips (about 2200 pixels) is an ordinary screen.
    qint32 m_nLastX = 0;
};
