/*
 * Blocks in the dialog's own event loop and returns its result.
 */
#include "dialogrunner.h"

#include <QDialog>

namespace Morvit {

int ModalDialogRunner::Exec(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace Morvit
