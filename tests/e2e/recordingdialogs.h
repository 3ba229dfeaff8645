#pragma once

#include "morvit/dialogrunner.h"

#include <QDialog>
#include <QStringList>

// Answers the product's dialogs at once, as cancelled, keeping what they showed.
class RecordingDialogs : public Morvit::DialogRunner {
public:
    int Exec(QDialog &dialog) override
    {
        Shown << dialog.objectName();
        return QDialog::Rejected;
    }
    QStringList Shown;
};
