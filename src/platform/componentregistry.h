#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {

// What a component plugin exports: it makes a new object for any identifier that its
// JSON metadata lists under "ProgIds". Returning nullptr, or throwing, is a failure.
class IComponentFactory {
public:
    virtual ~IComponentFactory() = default;
    virtual QObject *CreateInstance(const QString &progId) = 0;
};

} // namespace Platform

#define PlatformComponentFactory_iid "com.corvane.Plantwise.IComponentFactory/1.0"
Q_DECLARE_INTERFACE(Platform::IComponentFactory, PlatformComponentFactory_iid)

namespace Platform {

// Creates objects by programmatic identifier. Identifiers compare without regard to case.
// Plugins are found in the "plugins" folder beside the program's "bin" folder and in the
// folders listed in PLANTWISE_COMPONENT_PATH (separated like PATH); only their metadata
// is read until an object is asked for.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    static constexpr const char *kPathVariable = "PLANTWISE_COMPONENT_PATH";

    explicit ComponentRegistry(QStringList folders = DefaultFolders());
    ~ComponentRegistry();

    static QStringList DefaultFolders();

    // In-process factories (tests, built-in components) take precedence over plugins.
    void RegisterFactory(const QString &progId, Factory factory);

    // Raises kErrCannotCreateObject naming the identifier when nothing serves it, or
    // when the plugin cannot be loaded or makes no object.
    std::unique_ptr<QObject> CreateObject(const QString &progId);

    QStringList ProgIds();

private:
    void scan();

    QStringList m_folders;
    bool m_scanned = false;
    QHash<QString, Factory> m_factories;   // key: lower-cased identifier
    QHash<QString, QString> m_pluginFiles; // key: lower-cased identifier
};

} // namespace Platform
