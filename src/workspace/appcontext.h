#pragma once

#include "platform/systemlocale.h"

#include <QString>

#include <functional>

class DatabaseComponents;
class IMainWindow;
namespace Platform {
class ComponentRegistry;
class IMessageBox;
class IFileDialogService;
} // namespace Platform

// What the application hands every part of the program: the database product, the
// component registry, the modal boxes and file dialogs, and the run's command line.
// Tests build one from fakes.
struct AppContext {
    DatabaseComponents &Components;
    Platform::ComponentRegistry &Registry;
    Platform::IMessageBox &MessageBox;
    Platform::IFileDialogService &FileDialogs;
    QString CommandLine;
    std::function<qint32()> SystemLcid = &Platform::GetSystemDefaultLCID;
    IMainWindow *MainWindow = nullptr; // set by the main window when it is made
};
