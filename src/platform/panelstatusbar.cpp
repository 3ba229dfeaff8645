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
    }
}

QLabel *PanelStatusBar::Panel(int index) const
{
    if (index < 1 || index > m_panels.size())
        Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"),
              QStringLiteral("PanelStatusBar"));
    return m_panels.at(index - 1);
}

} // namespace Platform
