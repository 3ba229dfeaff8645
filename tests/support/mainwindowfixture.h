#pragma once

// A main window on fakes: MockDatabaseComponents whose settings are an in-memory tree,
// a DatabaseUtility that answers the title and the settings root and records error
// dialogs, a registry without plugins, and scripted message boxes and file dialogs.
// Link the test executable with `mainwindow`.

#include "mainwindow/frmmain.h"
#include "platform/componentregistry.h"
#include "workspace/appcontext.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/memorysettings.h"
#include "support/mockcomponents.h"
#include "support/tempenv.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <memory>

class MainWindowFixture : public TestContext {
public:
    MainWindowFixture()
    {
        env.Set("TEMP", env.Path());
        components.MakeKey = [this] { return settings.Root(); };
        components.MakeUtility = [this] { return makeUtility(); };
    }

    virtual ~MainWindowFixture() = default;

    // The window, made on first use so that a test can arrange the fakes first.
    frmMain &Form()
    {
        if (!form)
            form = std::make_unique<frmMain>(context);
        return *form;
    }

    // Registers one design program under EquipmentDesign/DesignPrograms/<subKey>.
    void RegisterProgram(const QString &subKey, const QString &programName, const QString &serverName,
                         const QString &inputPrompt, const QString &modes = {})
    {
        const QString path = QStringLiteral("root/EquipmentDesign/DesignPrograms/") + subKey;
        settings.Set(path, QStringLiteral("ProgramName"), programName);
        settings.Set(path, QStringLiteral("ServerName"), serverName);
        settings.Set(path, QStringLiteral("InputPrompt"), inputPrompt);
        settings.Set(path, QStringLiteral("Modes"), modes);
    }

    QString LogPath() const { return env.FilePath(QStringLiteral("CMHXDesign.log")); }
    QString LogText() const { return TempEnv::ReadFile(LogPath()); }

    TempEnv env;
    MemorySettings settings;
    QString applicationTitle = QStringLiteral("Corvane Plantwise Thermal Design");
    bool titleFails = false;
    QList<ShownError> errors;
    std::unique_ptr<frmMain> form;

protected:
    virtual std::unique_ptr<DatabaseUtility> makeUtility()
    {
        using ::testing::_;
        using ::testing::Invoke;
        using ::testing::Return;
        auto utility = std::make_unique<::testing::NiceMock<MockDatabaseUtility>>();
        ON_CALL(*utility, GetSettingsRoot()).WillByDefault(Return(QStringLiteral("root")));
        if (titleFails)
            ON_CALL(*utility, GetApplicationTitle(_, _))
                .WillByDefault(Invoke([](const QVariant &, const QVariant &) -> QString {
                    throw Platform::Error(-2147221164, QStringLiteral("Class not registered"));
                }));
        else
            ON_CALL(*utility, GetApplicationTitle(_, _)).WillByDefault(Return(applicationTitle));
        RecordErrorDialogs(*utility, errors);
        return utility;
    }
};
