#pragma once

#include "platform/componentregistry.h"

#include <QObject>

// The plugin's root object: makes a sample design server for each identifier that
// sampledesign.json lists.
class SampleDesignFactory : public QObject, public Platform::IComponentFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PlatformComponentFactory_iid FILE "sampledesign.json")
    Q_INTERFACES(Platform::IComponentFactory)

public:
    // nullptr for an identifier this plugin does not serve.
    QObject *CreateInstance(const QString &progId) override;
};
