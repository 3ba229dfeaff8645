#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
struct AppContext;

// The log viewer: shows one text file, read-only, in a modal window. Each showing loads
// the file afresh; a file that cannot be loaded is replaced by a message saying why.
class frmTextFile : public QDialog {
    Q_OBJECT
public:
    explicit frmTextFile(AppContext &context, QWidget *parent = nullptr);

    // The path of the file to show.
    void SetFileName(const QString &strName) { m_strFileName = strName; }

    // Runs before every showing: the character set, centring on the screen, the file.
    void Form_Load();

    // The window's left (or top) edge in twips that centres it on the screen.
    static qint64 CentredEdge(double screenTwips, double windowTwips);

    void setVisible(bool visible) override;

    QPlainTextEdit *txtBox = nullptr;

private:
    void loadFile();

    AppContext &m_context;
    QString m_strFileName;
    bool m_bLoaded = false;
};

// Shows the file modally in a new viewer owned by owner; returns when it is closed.
void ShowTextFile(AppContext &context, QWidget *owner, const QString &fileName);
