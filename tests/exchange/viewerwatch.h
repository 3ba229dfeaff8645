#pragma once

#include "services/frmtextfile.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

// Answers the next log viewer: once it is up, runs look on it and closes it. Returns
// a flag that tells afterwards whether a viewer was shown at all.
inline std::shared_ptr<bool> CloseNextViewer(std::function<void(frmTextFile &)> look = {})
{
    auto shown = std::make_shared<bool>(false);
    QTimer::singleShot(0, [shown, look] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<frmTextFile *>(top); viewer && viewer->isVisible()) {
                *shown = true;
                if (look)
                    look(*viewer);
                viewer->reject();
            }
    });
    return shown;
}
