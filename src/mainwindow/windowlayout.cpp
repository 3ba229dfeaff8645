#include "windowlayout.h"

#include "cvsplit.h"
#include "platform/twips.h"
#include "rounding.h"
#include "workspace/components.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QEvent>
#include <QTreeWidget>

#include <cmath>
#include <optional>

using MainWindow::RoundToLong;

namespace WindowLayout {

namespace {

const QString kPosition = QStringLiteral("Position");

// What the frame adds to the client size.
QSize frameExtra(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

// The part of the window's screen that windows may take, without the panels; none when
// there is no screen.
std::optional<QRect> availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? std::optional(screen->availableGeometry()) : std::nullopt;
}

// A window larger than the screen it opens on could not be reached to make it smaller.
QSize screenLimit(const QWidget *window)
{
    const std::optional<QRect> area = availableArea(window);
    return area ? area->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Centred in the available area, so that a window of any size that fits lies wholly on
// the screen. A move places the frame; a hidden window has none yet, so its client size
// stands for the outer size, which OuterSizeKeeper keeps once the frame is known.
void centreOnScreen(QWidget *window)
{
    const std::optional<QRect> area = availableArea(window);
    if (!area)
        return;
    const QSize outer = window->frameGeometry().size();
    window->move(area->x() + (area->width() - outer.width()) / 2,
                 area->y() + (area->height() - outer.height()) / 2);
}

// A column width in pixels from a ratio and a list width, when it fits.
bool columnWidth(float ratio, qint32 listWidth, qint32 &pixels)
{
    const double product = double(ratio) * listWidth;
    if (!(std::fabs(product) < 2147483647.0))
        return false;
    pixels = RoundToLong(product);
    return true;
}

// A hidden window knows its frame only once it is shown (and a window manager may add it
// later still): the outer size restored before that is set again, once, when the frame
// is known, so the window does not grow by its frame at every run.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget *window, QSize outer) : QObject(window), m_window(window), m_outer(outer)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        const QSize extra = frameExtra(m_window);
        if (extra.isNull() || m_done)
            return false;
        m_done = true;
        m_window->removeEventFilter(this);
        m_window->resize((m_outer - extra).expandedTo(QSize(1, 1)));
        deleteLater();
        return false;
    }

private:
    QWidget *m_window;
    QSize m_outer;
    bool m_done = false;
};

} // namespace

QString RatioText(double ratio, const QLocale &locale)
{
    QLocale writer(locale);
    writer.setNumberOptions(QLocale::OmitGroupSeparator);
    return writer.toString(double(float(ratio)), 'g', 7);
}

float RatioValue(const QString &text, const QLocale &locale)
{
    QLocale reader(locale);
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const float value = reader.toFloat(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

double OuterWidth(const QWidget *window)
{
    return Platform::PixelsToTwipsX(window->frameGeometry().width(), window);
}

double OuterHeight(const QWidget *window)
{
    return Platform::PixelsToTwipsY(window->frameGeometry().height(), window);
}

void SetOuterWidth(QWidget *window, double twips)
{
    const int pixels = Platform::TwipsToPixelsX(twips, window) - frameExtra(window).width();
    window->resize(std::max(1, pixels), window->height());
}

void SetOuterHeight(QWidget *window, double twips)
{
    const int pixels = Platform::TwipsToPixelsY(twips, window) - frameExtra(window).height();
    window->resize(window->width(), std::max(1, pixels));
}

void Save(SettingsKey &equipmentDesign, const Target &target, const QLocale &locale)
{
    const qint32 height = RoundToLong(OuterHeight(target.Window));
    const qint32 width = RoundToLong(OuterWidth(target.Window));
    const double splitter = double(target.Splitter->SplitBarPosition()) / OuterWidth(target.Window);

    const std::unique_ptr<SettingsKey> position = equipmentDesign.OpenSubKey(kPosition);
    position->SetLongValue(QStringLiteral("Height"), {}, height);
    position->SetLongValue(QStringLiteral("Width"), {}, width);
    position->SetStringValue(QStringLiteral("Splitter"), {}, RatioText(splitter, locale));

    const QHeaderView *header = target.List->header();
    const auto listWidth = [&] { return Platform::PixelsToTwipsX(target.List->width(), target.List); };
    const double list1 = header->sectionSize(0) / listWidth();
    const double list2 = header->sectionSize(1) / listWidth();
    position->SetStringValue(QStringLiteral("ListWidth1"), {}, RatioText(list1, locale));
    position->SetStringValue(QStringLiteral("ListWidth2"), {}, RatioText(list2, locale));
}

void Restore(SettingsKey &equipmentDesign, const Target &target, const QLocale &locale)
{
    const std::unique_ptr<SettingsKey> position = equipmentDesign.OpenSubKey(kPosition);
    const qint32 height = position->GetLongValue(QStringLiteral("Height"));
    const qint32 width = position->GetLongValue(QStringLiteral("Width"));
    const QString splitterText = position->GetStringValue(QStringLiteral("Splitter"));
    const QString list1Text = position->GetStringValue(QStringLiteral("ListWidth1"));
    const QString list2Text = position->GetStringValue(QStringLiteral("ListWidth2"));
    // The only steps whose failures are ignored: what does not convert counts as 0.
    const float splitter = RatioValue(splitterText, locale);
    const float list1 = RatioValue(list1Text, locale);
    const float list2 = RatioValue(list2Text, locale);

    QWidget *window = target.Window;
    const auto resized = [&] {
        if (target.Resized)
            target.Resized();
    };
    if (height > 0 && width > 0) {
        const QSize limit = screenLimit(window);
        SetOuterHeight(window, std::min<double>(height, Platform::PixelsToTwipsY(limit.height(), window)));
        resized();
        SetOuterWidth(window, std::min<double>(width, Platform::PixelsToTwipsX(limit.width(), window)));
        resized();
        if (!window->isVisible() && frameExtra(window).isNull())
            new OuterSizeKeeper(window, window->size());
        centreOnScreen(window);
        if (splitter > 0 && splitter < 1)
            target.Splitter->SetSplitBarPosition(RoundToLong(OuterWidth(window) * double(splitter)));
    }

    if (list1 > 0 && list2 > 0) {
        const qint32 n = target.Splitter->SplitBarPosition();
        qint32 column0 = 0, column1 = 0;
        // A ratio so large that its width does not fit is left alone like an unreadable one.
        if (columnWidth(list1, n, column0) && columnWidth(list2, n, column1)) {
            QTreeWidget *list = target.List;
            list->resize(Platform::TwipsToPixelsX(n, list), list->height());
            list->header()->resizeSection(0, column0);
            list->header()->resizeSection(1, column1);
        }
    }

    target.Splitter->ResizePanes(0);
}

} // namespace WindowLayout
