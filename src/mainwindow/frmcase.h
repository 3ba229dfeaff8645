#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// The case name dialog: one accepted, trimmed name, or none. Enter in the text box acts
// as OK; Esc does nothing; Cancel and the close button leave the name empty.
class frmCase : public QDialog {
    Q_OBJECT
public:
    explicit frmCase(AppContext &context, QWidget *parent = nullptr);

    QString TypedText() const { return m_typedText; }
    void SetTypedText(const QString &value) { m_typedText = value; }

    void Form_Load();
    void btnOK_Click();
    void btnCancel_Click();

    QLabel *Label = nullptr;
    QLineEdit *TextBox = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AcceptCaseName();

    AppContext &m_context;
    QString m_typedText;
};
