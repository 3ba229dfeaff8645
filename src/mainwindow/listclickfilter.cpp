#include "listclickfilter.h"

#include "platform/trap.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeWidget>

ListClickFilter::ListClickFilter(QTreeWidget *list, std::function<void()> click)
    : QObject(list), m_list(list), m_listObject(list), m_viewport(list->viewport()),
      m_click(std::move(click))
{
    m_list->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

bool ListClickFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_forwarding)
        return false;
    // Only pointers compared until the event is one of the list's own input.
    const bool release = event->type() == QEvent::MouseButtonRelease && m_viewport
                         && watched == m_viewport.data()
                         && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool key = event->type() == QEvent::KeyPress && watched == m_listObject;
    if (!release && !key)
        return false;

    // The list handles the event first (a release on the empty area clears its selection,
    // a key moves its current row); the click then sees the list as the user does.
    const QTreeWidgetItem *before = m_list->currentItem();
    m_forwarding = true;
    QCoreApplication::sendEvent(watched, event);
    m_forwarding = false;
    // Delivered once: what the list ignored has already gone on to its parents.
    event->accept();
    if (release || (m_list->currentItem() && m_list->currentItem() != before))
        click();
    return true;
}

void ListClickFilter::click()
{
    // The handlers trap their own failures; nothing may escape into the event loop.
    Platform::Try(m_click);
}
