#pragma once

#include <QString>

class QWidget;

namespace Platform {

// Message box styles and answers, with the values the program's callers use.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// A message box that names no title of its own carries the application's title.
inline const QString kApplicationTitle = QStringLiteral("Corvane Plantwise Thermal Design");

// Modal message boxes go through this, so that tests can answer them.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // title is never empty here: MsgBox() below fills in the application's title.
    virtual int Show(QWidget *owner, const QString &prompt, int style, const QString &title) = 0;
};

// The message box over QMessageBox.
class QtMessageBox : public IMessageBox {
public:
    int Show(QWidget *owner, const QString &prompt, int style, const QString &title) override;
};

int MsgBox(IMessageBox &box, QWidget *owner, const QString &prompt, int style = vbOKOnly,
           const QString &title = {});

} // namespace Platform
