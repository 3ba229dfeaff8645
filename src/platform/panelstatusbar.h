#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QStringList>

namespace Platform {

// A status bar of numbered panels (1-based), each with its text and tooltip.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(int panelCount, QWidget *parent = nullptr);

    int PanelCount() const { return int(m_panels.size()); }
    QLabel *Panel(int index) const; // raises kErrSubscriptOutOfRange outside 1..PanelCount

    // A panel's text and tooltip are plain text, whatever they hold: a name that looks
    // like markup is shown as the characters it is. A text too long for a panel is shown
    // cut with an ellipsis; PanelText gives it whole. A new text is painted at once.
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);
    QString PanelToolTip(int index) const;
    void SetPanelToolTip(int index, const QString &tip);

    // The widest a panel's text is shown, in pixels.
    int MaxPanelTextWidth() const;
    // A panel's minimum width in pixels: it never shrinks below it, so its text shows whole.
    int PanelMinWidth(int index) const { return Panel(index)->minimumWidth(); }
    void SetPanelMinWidth(int index, int pixels) { Panel(index)->setMinimumWidth(pixels); }

private:
    void showText(int index);
    void showToolTip(int index);

    QList<QLabel *> m_panels;
    QStringList m_texts;    // each panel's whole text
    QStringList m_toolTips; // each panel's tooltip as plain text
};

} // namespace Platform
