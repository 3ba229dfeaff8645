/*
 * Lets a splitter work in twips on widgets that are placed in pixels. Each ISplitPane default
 * raises, so a kind of pane offers just what it overrides: WidgetPane the position, size and
 * visibility, HostPane the inner size and pointer, CaptionStripPane the panel's minimum width.
 * Geometry is read from the widget at each call and converted for that widget, with no copy kept
 * here.
 */
#include "splitpane.h"

#include "platform/panelstatusbar.h"
#include "platform/twips.h"
#include "rounding.h"

using MainWindow::kErrInvalidPropertyValue;

namespace {

void checkSize(double twips)
{
    // Negated so that NaN, for which every comparison is false, is refused as well; zero passes.
    if (!(twips >= 0))
        Platform::Raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
}

} // namespace

void ISplitPane::Unsupported()
{
    // This must not return: the getters below have no return statement and rely on it.
    Platform::Raise(MainWindow::kErrNoSuchMember,
                    QStringLiteral("Object doesn't support this property or method"));
}

double ISplitPane::Left() const { Unsupported(); }
void ISplitPane::SetLeft(double) { Unsupported(); }
double ISplitPane::Top() const { Unsupported(); }
void ISplitPane::SetTop(double) { Unsupported(); }
double ISplitPane::Width() const { Unsupported(); }
void ISplitPane::SetWidth(double) { Unsupported(); }
double ISplitPane::Height() const { Unsupported(); }
void ISplitPane::SetHeight(double) { Unsupported(); }
void ISplitPane::SetVisible(bool) { Unsupported(); }
void ISplitPane::SetPanelMinWidth(double) { Unsupported(); }
double ISplitPane::ScaleWidth() const { Unsupported(); }
double ISplitPane::ScaleHeight() const { Unsupported(); }
void ISplitPane::SetMousePointer(int) { Unsupported(); }

QWidget &WidgetPane::widget() const
{
    // The QPointer turns null when the widget is destroyed, so a pane that outlives its widget
    // raises here instead of using a dangling pointer.
    if (!m_widget)
        Platform::Raise(MainWindow::kErrObjectNotSet,
                        QStringLiteral("Object variable or With block variable not set"));
    return *m_widget;
}

double WidgetPane::Left() const { return Platform::PixelsToTwipsX(widget().x(), &widget()); }
double WidgetPane::Top() const { return Platform::PixelsToTwipsY(widget().y(), &widget()); }
double WidgetPane::Width() const { return Platform::PixelsToTwipsX(widget().width(), &widget()); }
double WidgetPane::Height() const { return Platform::PixelsToTwipsY(widget().height(), &widget()); }

void WidgetPane::SetLeft(double twips)
{
    QWidget &w = widget();
    // The other coordinate stays in pixels, so it takes no rounding from a trip through twips.
    w.move(Platform::TwipsToPixelsX(twips, &w), w.y());
}

void WidgetPane::SetTop(double twips)
{
    QWidget &w = widget();
    w.move(w.x(), Platform::TwipsToPixelsY(twips, &w));
}

void WidgetPane::SetWidth(double twips)
{
    checkSize(twips);
    QWidget &w = widget();
    w.resize(Platform::TwipsToPixelsX(twips, &w), w.height());
}

void WidgetPane::SetHeight(double twips)
{
    checkSize(twips);
    QWidget &w = widget();
    w.resize(w.width(), Platform::TwipsToPixelsY(twips, &w));
}

void WidgetPane::SetVisible(bool visible)
{
    QWidget &w = widget();
    w.setVisible(visible);
    if (visible)
        w.raise();
}

double HostPane::ScaleWidth() const { return Width(); }
double HostPane::ScaleHeight() const { return Height(); }

void HostPane::SetMousePointer(int pointer)
{
    if (pointer == 9)
        widget().setCursor(Qt::SplitHCursor);
    else
        widget().unsetCursor();
}

int HostPane::MousePointer() const
{
    const QWidget &w = widget();
    // Without a cursor of its own a widget reports its parent's, so the attribute is tested first:
    // 9 reads back as 9, any other pointer as 0.
    return w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() == Qt::SplitHCursor ? 9 : 0;
}

CaptionStripPane::CaptionStripPane(Platform::PanelStatusBar *strip) : WidgetPane(strip), m_strip(strip) {}

void CaptionStripPane::SetPanelMinWidth(double twips)
{
    checkSize(twips);
    if (!m_strip)
        Platform::Raise(MainWindow::kErrObjectNotSet,
                        QStringLiteral("Object variable or With block variable not set"));
    m_strip->SetPanelMinWidth(1, Platform::TwipsToPixelsX(twips, m_strip));
}
