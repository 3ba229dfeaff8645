/*
 * Converts between twips and pixels separately for each axis: screenOf picks a screen, its logical
 * DPI is read, and the inline formulas in the header do the arithmetic.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Platform {

namespace {
const QScreen *screenOf(const QWidget *widget)
{
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}
} // namespace

double LogicalDpiX(const QWidget *widget)
{
    const QScreen *screen = screenOf(widget);
    // With no screen at all, 96 DPI makes a pixel 15 twips.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double LogicalDpiY(const QWidget *widget)
{
    const QScreen *screen = screenOf(widget);
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// Rounding loses the remainder: at 120 DPI, 1000 twips become 83 pixels, which convert back to 996
// twips.
int TwipsToPixelsX(double twips, const QWidget *widget) { return TwipsToPixels(twips, LogicalDpiX(widget)); }
int TwipsToPixelsY(double twips, const QWidget *widget) { return TwipsToPixels(twips, LogicalDpiY(widget)); }
double PixelsToTwipsX(int pixels, const QWidget *widget) { return PixelsToTwips(pixels, LogicalDpiX(widget)); }
double PixelsToTwipsY(int pixels, const QWidget *widget) { return PixelsToTwips(pixels, LogicalDpiY(widget)); }

} // namespace Platform
