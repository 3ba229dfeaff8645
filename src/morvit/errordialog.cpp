/*
 * Sets up a critical message box with a single OK button. Plain text is set explicitly because
 * Qt's default format would render a message that looks like markup.
 */
#include "errordialog.h"

namespace Morvit {

ErrorDialog::ErrorDialog(QWidget *owner, const QString &title, const QString &message,
                         const QString &details)
    : QMessageBox(owner)
{
    setObjectName(QStringLiteral("ErrorDialog"));
    setIcon(QMessageBox::Critical);
    setWindowTitle(title);
    setTextFormat(Qt::PlainText);
    setText(message);
    setDetailedText(details);
    setStandardButtons(QMessageBox::Ok);
}

} // namespace Morvit
