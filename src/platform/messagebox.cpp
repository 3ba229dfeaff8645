/*
 * Shows a modal message box described by a style number and returns the answer as a MsgBoxResult
 * value. MsgBox fills in the title and passes the call to the IMessageBox it is given.
 * QtMessageBox::Show splits the style into icon, button set and default button, and one table of
 * choices both creates the buttons and translates the pressed one back.
 */
#include "messagebox.h"

#include <QMessageBox>
#include <QPushButton>

namespace Platform {

int MsgBox(IMessageBox &box, QWidget *owner, const QString &prompt, int style, const QString &title)
{
    return box.Show(owner, prompt, style, title.isEmpty() ? kApplicationTitle : title);
}

int QtMessageBox::Show(QWidget *owner, const QString &prompt, int style, const QString &title)
{
    QMessageBox box(owner);
    box.setWindowTitle(title);
    // Prompts carry names from workspaces and settings: never taken as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    // The icon is a number held in these bits, not a set of flags: 48 contains the bits of both 16
    // and 32, so the masked value is compared whole. Style 36 gives 32, the question icon, and
    // below 4, Yes and No.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }

    struct Choice { QMessageBox::StandardButton button; int result; };
    QList<Choice> choices;
    switch (style & 0x7) {
    case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNoCancel:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: choices = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const int defaultIndex = (style & vbDefaultButton2) && choices.size() > 1 ? 1 : 0;
    // The buttons must be in the box by now, since the default is looked up among them.
    box.setDefaultButton(choices.at(defaultIndex).button);

    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice &c : choices)
        if (c.button == pressed)
            return c.result;
    // Closed by the title bar: the answer a cancel gives, or the only button.
    return choices.size() == 1 ? choices.front().result
                               : (buttons & QMessageBox::Cancel ? vbCancel : choices.back().result);
}

} // namespace Platform
