/*
 * Shows a text file in a read-only box that fills a modal dialog. ShowTextFile sets the path and
 * then runs the dialog; becoming visible calls Form_Load, which sets the fonts, centres the window
 * and reads the file, so the path has to be set before the showing. Errors raised by readWholeFile
 * are caught in loadFile and appear as text in the same box.
 */
#include "frmtextfile.h"

#include "charsetutils.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/trap.h"
#include "platform/twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Designed size, in twips.
constexpr int kFormWidth = 5250;
constexpr int kFormHeight = 4410;

QString readWholeFile(const QString &path)
{
    QFile file(QDir::fromNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly)) {
        // Looked at only after the open has failed, to tell a missing file from one that is there
        // but cannot be read.
        if (!QFileInfo::exists(file.fileName()))
            Platform::Raise(Platform::kErrFileNotFound, QStringLiteral("File not found"));
        Platform::Raise(Platform::kErrPathFileAccess,
                        QStringLiteral("Path/File access error (%1)").arg(file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so without this check a partly read file
    // would pass for the whole.
    if (file.error() != QFileDevice::NoError)
        Platform::Raise(Platform::kErrPathFileAccess,
                        QStringLiteral("Path/File access error (%1)").arg(file.errorString()));
    return Platform::FromSystem8Bit(bytes);
}

} // namespace

frmTextFile::frmTextFile(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmTextFile"));
    setWindowTitle(QStringLiteral("CMThermal Design Messages"));
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        setFont(tahoma);
    }

    txtBox = new QPlainTextEdit(this);
    txtBox->setObjectName(QStringLiteral("txtBox"));
    txtBox->setReadOnly(true);
    txtBox->setFrameShape(QFrame::NoFrame);
    // Always fills the window.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(txtBox);

    resize(Platform::TwipsToPixelsX(kFormWidth, this), Platform::TwipsToPixelsY(kFormHeight, this));
}

// A 1024 pixel screen at 96 dpi is 15360 twips wide; less a window of 5250 that leaves 10110, so
// the edge is 5055. A window larger than the screen gives a negative edge: -101 becomes -50.
qint64 frmTextFile::CentredEdge(double screenTwips, double windowTwips)
{
    // Whole twips, a half to the even neighbour, then halved towards zero.
    const auto whole = static_cast<qint64>(std::nearbyint(screenTwips - windowTwips));
    return whole / 2;
}

void frmTextFile::setVisible(bool visible)
{
    // A call with true while the window is already showing does not read the file again. Loading
    // comes before the base call, so the text and the position are ready when the window appears.
    if (visible && !m_bLoaded) {
        m_bLoaded = true;
        Form_Load();
    } else if (!visible) {
        m_bLoaded = false; // closed: the next showing loads the file again
    }
    QDialog::setVisible(visible);
}

void frmTextFile::Form_Load()
{
    CharSetUtils::SetControlsCharSet(m_context, this);
    Platform::Try([&] {
        const QScreen *target = screen();
        if (!target)
            return;
        const QRect area = target->geometry();
        const double dpiX = target->logicalDotsPerInchX();
        const double dpiY = target->logicalDotsPerInchY();
        const qint64 left = CentredEdge(Platform::PixelsToTwips(area.width(), dpiX),
                                        Platform::PixelsToTwips(width(), dpiX));
        const qint64 top = CentredEdge(Platform::PixelsToTwips(area.height(), dpiY),
                                       Platform::PixelsToTwips(height(), dpiY));
        // The edges are relative to the screen's own corner; adding area.x() and area.y() keeps
        // the window on that screen when its corner is not at the origin.
        move(area.x() + Platform::TwipsToPixels(double(left), dpiX),
             area.y() + Platform::TwipsToPixels(double(top), dpiY));
    });
    loadFile();
}

void frmTextFile::loadFile()
{
    if (auto failure = Platform::Try([&] { txtBox->setPlainText(readWholeFile(m_strFileName)); }))
        txtBox->setPlainText(QStringLiteral("Unable to open logfile ") + m_strFileName
                             + QStringLiteral("\r\nError ") + QString::number(failure->Number())
                             + QStringLiteral(" : ") + failure->Description());
}

void ShowTextFile(AppContext &context, QWidget *owner, const QString &fileName)
{
    frmTextFile viewer(context, owner);
    viewer.SetFileName(fileName);
    viewer.exec();
}
