#pragma once

#include <QStringList>

class QWidget;
struct AppContext;

namespace CharSetUtils {

// On a Japanese system every control of the window (the window itself and all its child
// widgets) prefers a Japanese font; elsewhere nothing changes. Never fails.
void SetControlsCharSet(AppContext &context, QWidget *window) noexcept;

// The families a control's own families are followed by on a Japanese system: the usual
// Japanese interface fonts, then any other installed font that writes Japanese.
QStringList JapaneseFamilies();

} // namespace CharSetUtils
