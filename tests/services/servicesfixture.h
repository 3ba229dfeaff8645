/*
 * Gives each test a fresh front end bound to the fixture's own status bar, action, logFile and
 * logger, so a test calls front and then checks those members directly. The constructor points
 * TEMP at the test folder and makes the component factories serve the in-memory tree. Both are
 * read when InitLogFile runs, so a test changes options, environment and files before that call.
 */
#pragma once

// The status and log front end on fakes: an in-memory settings tree behind mocked
// database components, a status bar, the Log Enabled entry, and scripted dialogs.

#include "platform/commondialog.h"
#include "platform/componentregistry.h"
#include "platform/panelstatusbar.h"
#include "workspace/appcontext.h"
#include "services/clogfile.h"
#include "services/frmtextfile.h"
#include "services/statuslogfrontend.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/memorysettings.h"
#include "support/mockcomponents.h"
#include "support/tempenv.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

class ServicesFixture : public ::testing::Test, public TestContext {
public:
    ServicesFixture()
    {
        env.Set("TEMP", env.Path());
        components.MakeKey = [this] { return settings.Root(); };
        components.MakeUtility = [] {
            auto utility = std::make_unique<::testing::NiceMock<MockDatabaseUtility>>();
            // This root name has to match the first part of the path in SetOption; otherwise
            // stored options would not be found.
            ON_CALL(*utility, GetSettingsRoot())
                .WillByDefault(::testing::Return(QStringLiteral("root")));
            return utility;
        };
        stbStatusBar.SetPanelToolTip(1, QStringLiteral("Message status bar"));
        mnuOptionsLogStatus.setCheckable(true);
        mnuOptionsLogStatus.setChecked(true);
    }

    void SetOption(const QString &name, const QVariant &value)
    {
        settings.Set(QStringLiteral("root/EquipmentDesign/Options"), name, value);
    }

    QString DefaultLogPath() const { return env.FilePath(QStringLiteral("CMHXDesign.log")); }

    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // ASSERT_TRUE leaves only this function, so the calling test goes on after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // What the modal viewer showed while it was open; it is closed at once.
    struct ViewerSeen {
        bool Shown = false;
        QString Title;
        QString Text;
        bool LogOpen = false;
    };

    ViewerSeen RunWithViewerClosed(const std::function<void()> &command)
    {
        ViewerSeen seen;
        // The timer is queued first because command blocks in the modal viewer; it fires from the
        // viewer's event loop, and reject is what lets command return.
        QTimer::singleShot(0, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *viewer = qobject_cast<frmTextFile *>(top);
                if (!viewer || !viewer->isVisible())
                    continue;
                seen.Shown = true;
                seen.Title = viewer->windowTitle();
                seen.Text = viewer->txtBox->toPlainText();
                seen.LogOpen = logFile && logFile->IsOpen();
                viewer->reject();
            }
        });
        command();
        return seen;
    }

    TempEnv env;
    MemorySettings settings;

    Platform::PanelStatusBar stbStatusBar{3};
    QAction mnuOptionsLogStatus{QStringLiteral("&Log Enabled")};
    Platform::CommonDialog dlgImportExport{fileDialogs};
    std::shared_ptr<CLogFile> logFile;
    ICMCThermalDesignLogging *logger = nullptr;
    // Declared last, since it is built from the members above and is destroyed before them. It
    // sees later changes to logFile and logger: a test may assign logger after construction, and
    // InitLogFile fills logFile.
    StatusLogFrontEnd front{context,
                            StatusLogFrontEnd::Controls{&stbStatusBar, &mnuOptionsLogStatus,
                                                        &dlgImportExport},
                            logFile, logger};
};
