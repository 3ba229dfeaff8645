#pragma once

#include "platform/componentregistry.h"
#include "workspace/appcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"

#include <QList>
#include <QStringList>

#include <gmock/gmock.h>

// An application context on fakes: mocked database components, a registry without
// plugins, and scripted message boxes and file dialogs.
struct TestContext {
    MockDatabaseComponents components;
    Platform::ComponentRegistry registry{QStringList{}};
    FakeMessageBox messageBox;
    FakeFileDialogService fileDialogs;
    AppContext context{components, registry, messageBox, fileDialogs, QString()};
};

// An error dialog the database was asked to show.
struct ShownError {
    QString Details;
    QString Message;
    QString Title;
};

// Makes the utility mock keep every error dialog it is asked for in shown.
inline void RecordErrorDialogs(MockDatabaseUtility &utility, QList<ShownError> &shown)
{
    using ::testing::_;
    ON_CALL(utility, ShowErrorDialog(_, _, _, _))
        .WillByDefault([&shown](const QString &details, const QVariant &message,
                                const QVariant &title, QWidget *) {
            shown.append({details, message.toString(), title.toString()});
        });
}
