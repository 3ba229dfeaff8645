/*
 * Connects the main window's controls to the splitter: one function hands it the seven panes, and
 * an event filter on the host, the bar and the two lists turns Qt events into splitter calls. A
 * host resize lays the panes out again. A press on the bar switches the split on, moves drag while
 * it is on, and the release resizes the panes and switches it off; that on/off state lives in the
 * splitter, not here.
 */
#include "splitterevents.h"

#include "cvsplit.h"
#include "platform/panelstatusbar.h"
#include "platform/trap.h"
#include "platform/twips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QTreeView>

namespace {
constexpr qint16 kSizeWE = 9;
constexpr qint16 kDefault = 0;

// The places a list's mouse moves arrive: its rows and its header.
QList<QWidget *> listSurfaces(QWidget *list)
{
    QList<QWidget *> surfaces{list};
    if (auto *view = qobject_cast<QAbstractItemView *>(list))
        surfaces << view->viewport();
    // The header has a viewport of its own, so a tree yields three surfaces, while a plain widget
    // yields just itself.
    if (auto *tree = qobject_cast<QTreeView *>(list))
        surfaces << tree->header()->viewport();
    return surfaces;
}
} // namespace

void WireSplitPanes(CVSplit &splitter, const SplitControls &c)
{
    splitter.SetHostPane(std::make_shared<HostPane>(c.picMain));
    splitter.SetLeftPane(std::make_shared<WidgetPane>(c.lstItems));
    splitter.SetRightPane(std::make_shared<WidgetPane>(c.lvwCases));
    splitter.SetSplitBar(std::make_shared<WidgetPane>(c.picSplit));
    splitter.SetTopLeftPane(std::make_shared<CaptionStripPane>(c.stbItems));
    splitter.SetTopRightPane(std::make_shared<CaptionStripPane>(c.stbCases));
    splitter.SetSplitBarDrag(std::make_shared<WidgetPane>(c.picDrag));
    splitter.SetSplitOn(false);
}

// The host, the bar and both lists must already be set in controls, as filters go onto them at
// once.
SplitterEvents::SplitterEvents(const SplitControls &controls, std::function<CVSplit &()> splitter,
                               QObject *parent)
    : QObject(parent), m_controls(controls), m_splitter(std::move(splitter))
{
    m_controls.picMain->installEventFilter(this);
    // The bar is drawn as a line between the lists, so that it can be found.
    QPalette palette = m_controls.picSplit->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
    m_controls.picSplit->setPalette(palette);
    // Moves without a button held show the sizing pointer over the bar.
    m_controls.picSplit->setMouseTracking(true);
    m_controls.picSplit->installEventFilter(this);
    for (QWidget *list : {m_controls.lstItems, m_controls.lvwCases})
        for (QWidget *surface : listSurfaces(list)) {
            // Without tracking, a list reports moves only while a button is held, and the sizing
            // pointer would stay after the mouse left the bar.
            surface->setMouseTracking(true);
            surface->installEventFilter(this);
        }
}

bool SplitterEvents::isList(QObject *watched) const
{
    for (QWidget *list : {m_controls.lstItems, m_controls.lvwCases})
        if (listSurfaces(list).contains(watched))
            return true;
    return false;
}

bool SplitterEvents::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_controls.picMain) {
        if (type == QEvent::Resize)
            m_splitter().ResizePanes(0);
        return false;
    }
    if (watched == m_controls.picSplit) {
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
            return false;
        // The cast holds only because the test above lets through nothing but the three mouse
        // types.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The bar's X, in twips from its left edge.
        const float x = float(Platform::PixelsToTwipsX(qRound(mouse->position().x()), m_controls.picSplit));
        // An event handler: whatever fails stays here.
        Platform::Try([&] {
            CVSplit &splitter = m_splitter();
            if (type == QEvent::MouseButtonPress) {
                splitter.SetPointer(kSizeWE);
                splitter.SetSplitOn(true);
            } else if (type == QEvent::MouseMove) {
                splitter.SetPointer(kSizeWE);
                // With tracking on, moves also arrive with no button held; only those after a
                // press drag.
                if (splitter.SplitOn())
                    splitter.Drag(x);
            } else {
                splitter.SetPointer(kDefault);
                if (splitter.SplitOn()) {
                    splitter.ResizePanes(x);
                    splitter.SetSplitOn(false);
                }
            }
        });
        // The bar's own handling never sees these three events, even when the splitter call
        // failed.
        return true;
    }
    // Returning false below leaves the move to the list as well.
    if (type == QEvent::MouseMove && isList(watched))
        Platform::Try([&] { m_splitter().SetPointer(kDefault); });
    return false;
}
