/*
 * Shows the hourglass as a wait cursor on one window and reads it back from that window's cursor,
 * keeping no state here.
 */
#include "mousepointer.h"

#include <QWidget>

namespace Platform {

void SetMousePointer(QWidget *window, int pointer)
{
    if (!window)
        return;
    if (pointer == vbHourglass)
        window->setCursor(Qt::WaitCursor);
    else
        window->unsetCursor();
}

int MousePointer(const QWidget *window)
{
    // Without the attribute test, a wait cursor inherited from a parent would count as this
    // window's own.
    return window && window->testAttribute(Qt::WA_SetCursor)
                   && window->cursor().shape() == Qt::WaitCursor
               ? vbHourglass
               : vbDefault;
}

} // namespace Platform
