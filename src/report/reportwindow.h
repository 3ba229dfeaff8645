#pragma once

#include "imagelist.h"
#include "platform/commondialog.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
struct AppContext;

// The report window: the title, the report tree and the two buttons. frmReport makes it
// on first use and handles its buttons; the window keeps its tree and buttons anchored
// to its right and bottom edges and never gets smaller than it was made.
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportWindow(AppContext &context, QWidget *owner);

    // Runs once, when the window is made: the character set, then the minimum size and
    // the margins that resizing keeps.
    void Form_Load();
    void Form_Resize();

    // Widens lblTitle to its caption when the caption needs more than the designed width,
    // as a longer title or a wider face than the designed one does.
    void FitTitle();

    // Controls, by their names.
    QLabel *Picture1 = nullptr;
    QLabel *lblTitle = nullptr;
    QTreeWidget *tvwObjects = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *OKButton = nullptr;
    Platform::CommonDialog commonDlg;
    ImageList ImageList1;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();

    AppContext &m_context;
    bool m_bLoaded = false;
    // In pixels at the window's resolution, measured on its client area.
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nTreeWidthMargin = 0;
    int m_nTreeHeightMargin = 0;
    int m_nButtonTopMargin = 0;
    int m_nSaveLeftMargin = 0;
    int m_nOKLeftMargin = 0;
};
