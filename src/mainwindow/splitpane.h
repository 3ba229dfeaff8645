#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Platform {
class PanelStatusBar;
}

// One pane of the splitter, seen through the members the splitter uses on it. Positions
// and sizes are twips in the host's scale. A member that a kind of pane does not offer
// raises "Object doesn't support this property or method", as a call by name would.
class ISplitPane {
public:
    virtual ~ISplitPane() = default;

    virtual double Left() const;
    virtual void SetLeft(double twips);
    virtual double Top() const;
    virtual void SetTop(double twips);
    virtual double Width() const;
    virtual void SetWidth(double twips);
    virtual double Height() const;
    virtual void SetHeight(double twips);
    virtual void SetVisible(bool visible);
    // The first panel's minimum width (caption strips).
    virtual void SetPanelMinWidth(double twips);
    // The inner size (host).
    virtual double ScaleWidth() const;
    virtual double ScaleHeight() const;
    virtual void SetMousePointer(int pointer);

protected:
    [[noreturn]] static void Unsupported();
};

using SplitPaneRef = std::shared_ptr<ISplitPane>;

// A control placed inside the host: its geometry in twips at the widget's DPI. Sizes
// below zero are refused, as a control refuses them.
class WidgetPane : public ISplitPane {
public:
    explicit WidgetPane(QWidget *widget) : m_widget(widget) {}

    double Left() const override;
    void SetLeft(double twips) override;
    double Top() const override;
    void SetTop(double twips) override;
    double Width() const override;
    void SetWidth(double twips) override;
    double Height() const override;
    void SetHeight(double twips) override;
    void SetVisible(bool visible) override;

protected:
    QWidget &widget() const;

private:
    QPointer<QWidget> m_widget;
};

// The box whose client area is divided: its inner size and the pointer it shows (9 the
// west-east sizing pointer, anything else the default). Its children show its pointer.
class HostPane : public WidgetPane {
public:
    using WidgetPane::WidgetPane;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void SetMousePointer(int pointer) override;
    int MousePointer() const;
};

// A one-panel caption strip.
class CaptionStripPane : public WidgetPane {
public:
    explicit CaptionStripPane(Platform::PanelStatusBar *strip);
    void SetPanelMinWidth(double twips) override;

private:
    QPointer<Platform::PanelStatusBar> m_strip;
};
