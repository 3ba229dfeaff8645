#include "reportwindow.h"

#include "platform/trap.h"
#include "platform/twips.h"
#include "workspace/appcontext.h"
#include "services/charsetutils.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The designed client area and its place on the screen, in twips.
constexpr int kClientWidth = 4815;
constexpr int kClientHeight = 3465;
constexpr int kLeft = 2775;
constexpr int kTop = 3765;
constexpr int kTitleWidth = 2655;

} // namespace

ReportWindow::ReportWindow(AppContext &context, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      commonDlg(context.FileDialogs), m_context(context)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        setFont(tahoma);
    }
    commonDlg.Owner = this;
    createControls();
    // At 96 dpi a pixel is 15 twips, so the client area becomes 321 x 231 pixels.
    resize(Platform::TwipsToPixelsX(kClientWidth, this),
           Platform::TwipsToPixelsY(kClientHeight, this));
    // The offset counts from the screen's own corner, which need not be 0, 0 with several
    // monitors.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft()
             + QPoint(Platform::TwipsToPixelsX(kLeft, this), Platform::TwipsToPixelsY(kTop, this)));
    Form_Load();
}

void ReportWindow::createControls()
{
    const auto place = [this](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(Platform::TwipsToPixelsX(left, this), Platform::TwipsToPixelsY(top, this),
                       Platform::TwipsToPixelsX(width, this),
                       Platform::TwipsToPixelsY(height, this));
    };

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ImageList::InformationPicture());
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Picture1, 120, 120, 495, 495);

    lblTitle = new QLabel(QStringLiteral("Simulation results transferred"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Plain text keeps markup characters in a title from being interpreted.
    lblTitle->setTextFormat(Qt::PlainText);
    place(lblTitle, 720, 240, kTitleWidth, 255);

    tvwObjects = new QTreeWidget(this);
    tvwObjects->setObjectName(QStringLiteral("tvwObjects"));
    tvwObjects->setColumnCount(1);
    tvwObjects->setHeaderHidden(true);
    tvwObjects->setRootIsDecorated(true);
    // Lets the view take one row's height for all rows instead of measuring each, which matters
    // for long reports.
    tvwObjects->setUniformRowHeights(true);
    tvwObjects->setIconSize(QSize(16, 16));
    tvwObjects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column grows with its text and is not stretched to the view, so long lines can be
    // scrolled sideways.
    tvwObjects->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwObjects->header()->setStretchLastSection(false);
    place(tvwObjects, 120, 720, 4575, 2175);

    SaveButton = new QPushButton(QStringLiteral("Save To &File..."), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    // Keeps Save from taking over the default role from OK when it has the focus.
    SaveButton->setAutoDefault(false);
    place(SaveButton, 2040, 3000, 1335, 375);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    place(OKButton, 3480, 3000, 1215, 375);
}

void ReportWindow::Form_Load()
{
    CharSetUtils::SetControlsCharSet(m_context, this);
    FitTitle();
    // The margins are distances from the right and bottom edges. At 96 dpi the tree gets 321 - 305
    // = 16 across and 231 - 145 = 86 down.
    m_nMinWidth = width();
    m_nMinHeight = height();
    m_nTreeWidthMargin = m_nMinWidth - tvwObjects->width();
    m_nTreeHeightMargin = m_nMinHeight - tvwObjects->height();
    m_nButtonTopMargin = m_nMinHeight - OKButton->y();
    m_nSaveLeftMargin = m_nMinWidth - SaveButton->x();
    m_nOKLeftMargin = m_nMinWidth - OKButton->x();
    // The window manager keeps the border from being dragged smaller in the first place.
    setMinimumSize(m_nMinWidth, m_nMinHeight);
    // Set last, because Form_Resize needs every margin above.
    m_bLoaded = true;
}

void ReportWindow::FitTitle()
{
    const int designed = Platform::TwipsToPixelsX(kTitleWidth, this);
    // A long caption widens the label, but a short one never shrinks it below the designed width;
    // the window itself stays as it is.
    lblTitle->resize(std::max(designed, lblTitle->sizeHint().width()), lblTitle->height());
}

void ReportWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_bLoaded)
        Form_Resize();
}

void ReportWindow::Form_Resize()
{
    // Each statement runs on after a failure; sizes are read anew for each.
    Platform::ResumeNext next;
    // The resize can raise another resize event and re-enter this method; it ends there, as the
    // width is then no longer below the minimum.
    next([&] {
        if (width() < m_nMinWidth)
            resize(m_nMinWidth, height());
    });
    next([&] {
        if (height() < m_nMinHeight)
            resize(width(), m_nMinHeight);
    });
    next([&] {
        // With the margins above, a 400 x 300 window gives a tree of 384 x 214; the floor of 0
        // rules out negative sizes.
        tvwObjects->resize(std::max(0, width() - m_nTreeWidthMargin),
                           std::max(0, height() - m_nTreeHeightMargin));
    });
    // Only the buttons' positions change, so their sizes and the gap between them stay as
    // designed.
    next([&] { SaveButton->move(width() - m_nSaveLeftMargin, height() - m_nButtonTopMargin); });
    next([&] { OKButton->move(width() - m_nOKLeftMargin, height() - m_nButtonTopMargin); });
}
