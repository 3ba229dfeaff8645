#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class CVSplit;
class QWidget;
namespace Platform {
class PanelStatusBar;
}

// The main window's seven panes, by their controls.
struct SplitControls {
    QWidget *picMain = nullptr;
    QWidget *lstItems = nullptr;
    QWidget *lvwCases = nullptr;
    QWidget *picSplit = nullptr;
    Platform::PanelStatusBar *stbItems = nullptr;
    Platform::PanelStatusBar *stbCases = nullptr;
    QWidget *picDrag = nullptr;
};

// Gives the splitter its panes, in the window's order, and ends any drag.
void WireSplitPanes(CVSplit &splitter, const SplitControls &controls);

// Forwards the host's resize, the bar's mouse events and the lists' mouse moves to the
// splitter, which the window looks up afresh for each event.
class SplitterEvents : public QObject {
    Q_OBJECT
public:
    SplitterEvents(const SplitControls &controls, std::function<CVSplit &()> splitter,
                   QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isList(QObject *watched) const;

    SplitControls m_controls;
    std::function<CVSplit &()> m_splitter;
};
