#include "charsetutils.h"

#include "appcontext.h"

namespace CharSetUtils {

void SetControlsCharSet(AppContext &, QWidget *) {}

} // namespace CharSetUtils
