#pragma once

#include <QLocale>
#include <QString>

#include <functional>

class CVSplit;
class QTreeWidget;
class QWidget;
class SettingsKey;

// The main window's layout kept between runs under "Position": the outer size in twips,
// the bar's place as a share of the width, and the item list's two column widths as
// pixels per twip of the list's width.
namespace WindowLayout {

struct Target {
    QWidget *Window = nullptr;
    QTreeWidget *List = nullptr;   // the item list, whose two columns are kept
    CVSplit *Splitter = nullptr;
    // The window's own resize handling, run after each size is set (a hidden window
    // gets no resize event until it is shown).
    std::function<void()> Resized;
};

// Writes Height, Width, Splitter, ListWidth1 and ListWidth2 under the key's "Position".
void Save(SettingsKey &equipmentDesign, const Target &target, const QLocale &locale = QLocale());

// Applies what "Position" holds, by its rules, and lays the panes out.
void Restore(SettingsKey &equipmentDesign, const Target &target, const QLocale &locale = QLocale());

// A ratio as the locale writes a single-precision number: up to seven significant
// digits, its decimal separator, no grouping.
QString RatioText(double ratio, const QLocale &locale = QLocale());
// The text read back by the same rules; 0 when it is no number.
float RatioValue(const QString &text, const QLocale &locale = QLocale());

// The window's outer size in twips, frame included.
double OuterWidth(const QWidget *window);
double OuterHeight(const QWidget *window);
void SetOuterWidth(QWidget *window, double twips);
void SetOuterHeight(QWidget *window, double twips);

} // namespace WindowLayout
