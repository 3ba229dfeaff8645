/*
 * Fills a message box with plain text: the product name, the components' version and the workspace
 * format number.
 */
#include "aboutdialog.h"

#include "workspaceschema.h"

namespace Morvit {

AboutDialog::AboutDialog(QWidget *owner) : QMessageBox(owner)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setIcon(QMessageBox::Information);
    setWindowTitle(QStringLiteral("About %1").arg(kProductName));
    setTextFormat(Qt::PlainText);
    setText(kProductName);
    setInformativeText(
        QStringLiteral("Morvit client components, version %1\nWorkspace format version %2")
            .arg(Version(), QString::number(WorkspaceSchema::kVersion)));
    setStandardButtons(QMessageBox::Ok);
}

QString AboutDialog::Version()
{
    // MORVIT_VERSION must expand to a string literal, since QStringLiteral takes nothing else.
    return QStringLiteral(MORVIT_VERSION);
}

} // namespace Morvit
