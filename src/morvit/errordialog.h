#pragma once

#include <QMessageBox>

namespace Morvit {

// The product's error dialog: the message, with the whole description behind "Show
// Details...". Texts are shown as plain text, never as markup.
class ErrorDialog : public QMessageBox {
    Q_OBJECT
public:
    ErrorDialog(QWidget *owner, const QString &title, const QString &message,
                const QString &details);
};

} // namespace Morvit
