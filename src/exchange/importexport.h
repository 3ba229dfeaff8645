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

    QVariant m_vntLoadedKey;

    void LoadDesignProgram(CDesignPrograms &programs, const QVariant &key, DesignServer &server);
    static void ReleaseDesignProgram(DesignServer &server);

private:
    AppContext &m_context;
    IMainWindow &m_mainWindow;
};

// Gives the server the display name of a known design program's key.
void SetProgramName(ICMCThermalDesign *obj, const QVariant &name);

} // namespace ImportExport
