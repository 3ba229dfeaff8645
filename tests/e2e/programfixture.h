#pragma once

#include "recordingdialogs.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "morvit/workspacedatabase.h"
#include "platform/componentregistry.h"
#include "workspace/appcontext.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// The program as main() puts it together, on real components and the sample plugin, but
// in a private folder: its own temporary folder, settings folder and sample workspace.
// The settings are the test's to write.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture()
    {
        env.Set("TEMP", env.Path());
        env.Set("XDG_CONFIG_HOME", configFolder);
        QDir().mkpath(configFolder + QStringLiteral("/Corvane"));
        Morvit::SampleWorkspace::Write(workspace);
    }

    // The main window made, loaded and shown as main() does it, on that command line.
    std::unique_ptr<frmMain> Launch(const QString &commandLine)
    {
        Morvit::MorvitComponents::Options options;
        options.FileDialogs = &fileDialogs;
        options.Dialogs = &dialogs;
        options.SettingsFile = settingsFile;
        options.BusyTimeoutMs = busyTimeoutMs;
        components = std::make_unique<Morvit::MorvitComponents>(options);
        context = std::make_unique<AppContext>(
            AppContext{*components, registry, messageBox, fileDialogs, commandLine});
        auto form = std::make_unique<frmMain>(*context);
        form->Form_Load();
        form->show();
        return form;
    }

    QString log() const { return TempEnv::ReadFile(env.FilePath(QStringLiteral("CMHXDesign.log"))); }

    TempEnv env;
    const QString configFolder = env.FilePath(QStringLiteral("config"));
    const QString settingsFile = configFolder + QStringLiteral("/Corvane/Plantwise.conf");
    const QString workspace = env.FilePath(QStringLiteral("sample.pwx"));
    const QString templatePath =
        QStringLiteral(THERMAL_PLUGIN_DIR) + QStringLiteral("/templates/ruvedoru-blank.rvq");
    Platform::ComponentRegistry registry{QStringList{QStringLiteral(THERMAL_PLUGIN_DIR)}};
    FakeMessageBox messageBox;
    FakeFileDialogService fileDialogs;
    RecordingDialogs dialogs;
    std::unique_ptr<Morvit::MorvitComponents> components;
    std::unique_ptr<AppContext> context;
    // How long the workspace waits for another user's lock.
    int busyTimeoutMs = Morvit::WorkspaceDatabase::kDefaultBusyTimeoutMs;
};
