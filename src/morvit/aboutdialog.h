#pragma once

#include <QMessageBox>

namespace Morvit {

inline const QString kProductName = QStringLiteral("Corvane Plantwise");

// The product's About box: its name, the client components' version and the workspace
// format they read.
class AboutDialog : public QMessageBox {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *owner);

    static QString Version();
};

} // namespace Morvit
