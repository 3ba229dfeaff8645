#include "importexport.h"

#include "cdesignprograms.h"
#include "knowndesignprograms.h"
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "platform/trap.h"
#include "workspace/appcontext.h"
#include "workspace/imainwindow.h"
#include "services/utils.h"

namespace ImportExport {

Module::Module(AppContext &context, IMainWindow &mainWindow)
    : m_context(context), m_mainWindow(mainWindow)
{
}

void Module::LoadDesignProgram(CDesignPrograms &programs, const QVariant &key, DesignServer &server)
{
    // What the failure message names: the key as given until its record is found.
    QString programName = key.toString();
    // Stays empty until the record is found, so an unknown key gives a message without a server
    // id.
    QString id;
    try {
        const CDesignProgramRef program = programs.Item(key);
        programName = program->ProgramName;
        id = program->Server;
        m_mainWindow.SetStatusMessage(QStringLiteral("Loading ") + programName
                                      + QStringLiteral(" interface..."));
        if (server) {
            // The flag tells whose server is held: set, the server is kept; clear, it belongs to
            // another program and is replaced.
            if (program->Loaded)
                return;
            ReleaseDesignProgram(server);
            if (m_vntLoadedKey.isValid())
                programs.Item(m_vntLoadedKey)->Loaded = false;
        }

        // Held locally until the cast succeeds. If the interface is missing, the local pointer
        // destroys the object and server stays empty.
        std::unique_ptr<QObject> object = m_context.Registry.CreateObject(id);
        auto *design = qobject_cast<ICMCThermalDesign *>(object.get());
        if (!design)
            Platform::Raise(Platform::kErrInterfaceNotSupported,
                            QStringLiteral("Class does not support Automation or does not "
                                           "support expected interface"),
                            id);
        // Moving the pointer does not move the object, so the interface pointer taken before
        // remains valid.
        server.Object = std::move(object);
        server.Interface = design;

        program->Loaded = true;
        m_vntLoadedKey = key;
        m_mainWindow.SetStatusMessage(QStringLiteral("Ready"));
    } catch (...) {
        // Taken first, while the exception is still the current one; the steps below report from
        // this copy.
        const Platform::Error failure = Platform::CurrentError();
        const QString message = QStringLiteral("Failed to load Morvit ") + programName
                                + QStringLiteral(" interface ") + id + QStringLiteral("\r\n")
                                + QStringLiteral("This may be due to an installation problem. "
                                                 "Check registry settings.");
        // The loader reports and ends here; none of its own steps may raise further.
        Platform::ResumeNext next;
        next([&] { m_mainWindow.WriteToLog(message, 2); });
        next([&] {
            Utils::ShowError(
                m_context,
                Platform::Error(failure.Number(),
                                failure.Description() + QStringLiteral("\r\n") + message,
                                failure.Source()));
        });
        next([&] { m_mainWindow.SetStatusMessage(QStringLiteral("Ready")); });
        // Normally already released; a server still held is shut down, not just dropped,
        // and its program no longer counts as loaded, so a later load of it makes a new one.
        if (server)
            next([&] { programs.Item(m_vntLoadedKey)->Loaded = false; });
        ReleaseDesignProgram(server);
    }
}

void Module::ReleaseDesignProgram(DesignServer &server)
{
    // Shutdown goes through the interface, so it must come before Reset clears it. A failing
    // Shutdown does not prevent the Reset.
    if (server.Interface)
        Platform::Try([&] { server.Interface->Shutdown(); });
    Platform::Try([&] { server.Reset(); });
}

void SetProgramName(ICMCThermalDesign *obj, const QVariant &name)
{
    if (!name.isValid() || name.isNull())
        return;
    const QString text = name.toString();
    // A name of four characters or fewer is dropped before the lookup.
    if (text.size() < 5)
        return;
    const KnownDesignProgram *known = KnownDesignPrograms::ByKey(text.toLower());
    if (!known)
        return;
    // Checked only once the name is known, so a null object with an unknown name passes quietly.
    if (!obj)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("SetProgramName"));
    obj->SetDisplayName(QVariant(QString(known->DisplayName)));
}

} // namespace ImportExport
