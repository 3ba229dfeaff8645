#pragma once

#include <QtGlobal>

class QWidget;

namespace Platform {

inline constexpr int kTwipsPerInch = 1440;

// Conversions at the logical DPI of the screen the widget is on (the primary screen
// when there is no widget). Stored settings stay in twips.
double LogicalDpiX(const QWidget *widget = nullptr);
double LogicalDpiY(const QWidget *widget = nullptr);

int TwipsToPixelsX(double twips, const QWidget *widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget *widget = nullptr);
double PixelsToTwipsX(int pixels, const QWidget *widget = nullptr);
double PixelsToTwipsY(int pixels, const QWidget *widget = nullptr);

inline int TwipsToPixels(double twips, double dpi) { return qRound(twips * dpi / kTwipsPerInch); }
inline double PixelsToTwips(int pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

} // namespace Platform
