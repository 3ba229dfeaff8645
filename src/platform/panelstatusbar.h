#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace Platform {

// A status bar of numbered panels (1-based), each with its text and tooltip.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(int panelCount, QWidget *parent = nullptr);

    int PanelCount() const { return int(m_panels.size()); }
    QLabel *Panel(int index) const; // raises kErrSubscriptOutOfRange outside 1..PanelCount

    QString PanelText(int index) const { return Panel(index)->text(); }
    void SetPanelText(int index, const QString &text) { Panel(index)->setText(text); }
    QString PanelToolTip(int index) const { return Panel(index)->toolTip(); }
    void SetPanelToolTip(int index, const QString &tip) { Panel(index)->setToolTip(tip); }
    // A panel's minimum width in pixels: it never shrinks below it, so its text shows whole.
    int PanelMinWidth(int index) const { return Panel(index)->minimumWidth(); }
    void SetPanelMinWidth(int index, int pixels) { Panel(index)->setMinimumWidth(pixels); }

private:
    QList<QLabel *> m_panels;
};

} // namespace Platform
