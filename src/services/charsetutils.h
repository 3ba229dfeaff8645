#pragma once

class QWidget;
struct AppContext;

namespace CharSetUtils {

// On a Japanese system every control of the window prefers a Japanese font; elsewhere
// nothing changes. Never fails.
void SetControlsCharSet(AppContext &context, QWidget *window);

} // namespace CharSetUtils
