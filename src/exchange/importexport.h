#pragma once

#include "UserServiceInclude/cmthermaldesigninterfaces.h"

#include <QObject>
#include <QVariant>

#include <memory>

struct AppContext;
class IMainWindow;
class CDesignPrograms;

// A loaded design-program server: the object the registry made, and its interface.
struct DesignServer {
    std::unique_ptr<QObject> Object;
    ICMCThermalDesign *Interface = nullptr;

    explicit operator bool() const { return Interface != nullptr; }
    ICMCThermalDesign *operator->() const { return Interface; }
    void Reset() { Interface = nullptr; Object.reset(); }
};

namespace ImportExport {

// Loading and releasing of design-program servers; at most one is held.
class Module {
public:
    Module(AppContext &context, IMainWindow &mainWindow);

    // The loaded server: none until the first export or import, dropped at shut-down.
    DesignServer m_objHXDesign;

    // The key the program whose Loaded was last set was loaded with, as it was given;
    // empty until then. Only used to clear that flag on the next switch.
    QVariant m_vntLoadedKey;

    // Afterwards server holds the server of the program registered under key (found
    // without regard to case): the loaded one when it is already that program's, else a
    // new one, the previous server shut down and released first. On any failure the
    // error has been logged and shown, server is empty, and nothing is raised.
    void LoadDesignProgram(CDesignPrograms &programs, const QVariant &key, DesignServer &server);
    // Shutdown, then the reference is dropped; every failure is ignored.
    static void ReleaseDesignProgram(DesignServer &server);

private:
    AppContext &m_context;
    IMainWindow &m_mainWindow;
};

// Gives the server the display name of a known design program's key (any letter case);
// any other name calls nothing. A failing SetDisplayName passes to the caller.
void SetProgramName(ICMCThermalDesign *obj, const QVariant &name);

} // namespace ImportExport
