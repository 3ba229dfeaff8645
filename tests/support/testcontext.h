#pragma once

#include "platform/componentregistry.h"
#include "services/appcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"

#include <QStringList>

// An application context on fakes: mocked database components, a registry without
// plugins, and scripted message boxes and file dialogs.
struct TestContext {
    MockDatabaseComponents components;
    Platform::ComponentRegistry registry{QStringList{}};
    FakeMessageBox messageBox;
    FakeFileDialogService fileDialogs;
    AppContext context{components, registry, messageBox, fileDialogs, QString()};
};
