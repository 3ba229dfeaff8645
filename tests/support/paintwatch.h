#pragma once

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>

// Installed as an event filter on labels: what each showed whenever it was painted.
class PaintWatch : public QObject {
public:
    QStringList painted;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *label = qobject_cast<QLabel *>(watched))
                painted << label->text();
        return false;
    }
};
