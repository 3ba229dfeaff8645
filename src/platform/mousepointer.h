#pragma once

class QWidget;

namespace Platform {

// Mouse pointer values of a window: the default, and the hourglass shown during long steps.
enum MousePointerShape : int { vbDefault = 0, vbHourglass = 11 };

// Sets a window's pointer; any value but the hourglass restores the default.
void SetMousePointer(QWidget *window, int pointer);
int MousePointer(const QWidget *window);

} // namespace Platform
