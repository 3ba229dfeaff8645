#include "frmcase.h"

#include "platform/messagebox.h"
#include "platform/twips.h"
#include "workspace/appcontext.h"
#include "services/charsetutils.h"
#include "services/utils.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace

frmCase::frmCase(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_context(context)
{
    setObjectName(QStringLiteral("frmCase"));
    setWindowTitle(QStringLiteral("Create case"));
    setModal(true);
    // Set before the label is made, so that its adjustSize measures the text in this face. Without
    // Tahoma the application's font stays.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        setFont(tahoma);
    }
    // Sizes are written in twips, 1440 to the inch: at 96 dpi the dialog's 4125 by 1485 becomes
    // 275 by 99 pixels.
    const auto px = [this](int twips) { return Platform::TwipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return Platform::TwipsToPixelsY(twips, this); };
    setFixedSize(px(4125), py(1485));

    Label = new QLabel(QStringLiteral("Enter a case name:"), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->move(px(180), py(120));
    Label->adjustSize();

    TextBox = new QLineEdit(this);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    TextBox->setGeometry(px(180), py(450), px(3825), py(315));
    TextBox->installEventFilter(this);

    // Neither button is the default one: Enter belongs to the text box.
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(px(720), py(960), px(1212), py(372));
    // A button inside a QDialog is auto-default unless told otherwise, and could then be pressed
    // by Enter.
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(px(2220), py(960), px(1212), py(372));
    btnCancel->setAutoDefault(false);
    setTabOrder(TextBox, btnOK);
    setTabOrder(btnOK, btnCancel);
    TextBox->setFocus();

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });

    // With no primary screen the dialog stays where the platform puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmCase::Form_Load()
{
    CharSetUtils::SetControlsCharSet(m_context, this);
    // Cancelling does not touch the stored name, so this is what makes a cancelled run give an
    // empty one.
    m_typedText.clear();
}

void frmCase::btnOK_Click() { AcceptCaseName(); }

void frmCase::btnCancel_Click() { reject(); }

// Text of spaces alone counts as no name. The name is stored before accept() ends the dialog, so
// it is in place when the caller's modal call returns.
void frmCase::AcceptCaseName()
{
    const QString name = Utils::TrimSpaces(TextBox->text());
    if (!name.isEmpty()) {
        m_typedText = name;
        accept();
        return;
    }
    Platform::MsgBox(m_context.MessageBox, this, QStringLiteral("Please type a case name"),
                     Platform::vbInformation | Platform::vbOKOnly);
    // The typed text is left as it was; the focus goes back so that the user can go on typing.
    TextBox->setFocus();
}

bool frmCase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TextBox && event->type() == QEvent::KeyPress
        && isEnter(static_cast<QKeyEvent *>(event))) {
        // The filter sees the key before the line edit does. Returning true stops it there, so one
        // key press validates once and does not travel on to the dialog.
        AcceptCaseName();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCase::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the dialog, and Enter reaches no button.
    if (event->key() == Qt::Key_Escape || isEnter(event)) {
        // This accepts the key event, not the dialog: it marks the key as handled. QDialog's own
        // handler would reject on Esc and click a default button on Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
