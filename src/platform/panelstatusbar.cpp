#include "panelstatusbar.h"

#include "error.h"

namespace Platform {

PanelStatusBar::PanelStatusBar(int panelCount, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 1; i <= panelCount; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        // The first panel takes the spare room, as the message panel does.
        addWidget(panel, i == 1 ? 1 : 0);
        m_panels << panel;
        m_texts << QString();
        m_toolTips << QString();
    }
}

int PanelStatusBar::MaxPanelTextWidth() const
{
    // Room for a long name; a longer one would force the window wider than the screen.
    return fontMetrics().averageCharWidth() * 64;
}

QString PanelStatusBar::PanelText(int index) const
{
    Panel(index);
    return m_texts.at(index - 1);
}

void PanelStatusBar::SetPanelText(int index, const QString &text)
{
    Panel(index);
    m_texts[index - 1] = text;
    showText(index);
}

void PanelStatusBar::showText(int index)
{
    QLabel *panel = Panel(index);
    const QString &text = m_texts.at(index - 1);
    panel->setText(panel->fontMetrics().elidedText(text, Qt::ElideRight, MaxPanelTextWidth()));
    showToolTip(index);
    // Painted now: the work that a status text announces runs before the next paint would.
    panel->repaint();
}

void PanelStatusBar::showToolTip(int index)
{
    // A text cut short shows whole in the tooltip, unless the panel has a tooltip of its own.
    QLabel *panel = Panel(index);
    QString tip = m_toolTips.at(index - 1);
    if (tip.isEmpty() && panel->text() != m_texts.at(index - 1))
        tip = m_texts.at(index - 1);
    // Tooltips take anything that looks like markup as rich text: the text is escaped and
    // marked as rich text, so it shows as the characters it is.
    panel->setToolTip(tip.isEmpty() ? QString()
                                    : QStringLiteral("<p style='white-space:pre-wrap'>")
                          + tip.toHtmlEscaped() + QStringLiteral("</p>"));
}

QString PanelStatusBar::PanelToolTip(int index) const
{
    Panel(index);
    return m_toolTips.at(index - 1);
}

void PanelStatusBar::SetPanelToolTip(int index, const QString &tip)
{
    Panel(index);
    m_toolTips[index - 1] = tip;
    showToolTip(index);
}

QLabel *PanelStatusBar::Panel(int index) const
{
    if (index < 1 || index > m_panels.size())
        Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"),
              QStringLiteral("PanelStatusBar"));
    return m_panels.at(index - 1);
}

} // namespace Platform
