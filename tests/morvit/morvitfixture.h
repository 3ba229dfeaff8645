#pragma once

#include "morvit/dialogrunner.h"
#include "morvit/morvitcomponents.h"
#include "morvit/viewstore.h"
#include "platform/error.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

// Records the product's dialogs and answers each with a script step (Rejected when the
// script is empty), so that no dialog blocks a test.
class ScriptedDialogs : public Morvit::DialogRunner {
public:
    int Exec(QDialog &dialog) override;

    std::deque<std::function<int(QDialog &)>> Steps;
    QStringList Shown; // object names of the dialogs, in order
};

// The fixture workspace: program "prog" takes the class "Exchanger" (not "Pump"); its
// views "Input" and "Results" have one attribute of every type.
struct FixtureWorkspace {
    static constexpr qint32 kE1 = 11; // "E-1", Exchanger, global "Design", restricted "Local"
    static constexpr qint32 kE2 = 12; // "E-2", Exchanger, global "Design"
    static constexpr qint32 kPump = 21; // "P-1", Pump
    static constexpr qint32 kDesign = 1; // global
    qint32 Local = 0; // restricted case of E-1

    // Writes the file; E-1 holds input values in both cases.
    explicit FixtureWorkspace(const QString &path);
    static QList<Morvit::ViewAttribute> ResultsView();
};

// A test in a private temporary folder with the settings store pointed into it and the
// components made with scripted dialogs and a short lock wait.
class MorvitTest : public ::testing::Test {
protected:
    MorvitTest();

    std::unique_ptr<WorkspaceSession> OpenSession(const QString &path);
    QString FixturePath(); // the fixture workspace, written on first use

    // The number of a numbered error that the call raises (0 when it raises none).
    static qint32 ErrorOf(const std::function<void()> &call, QString *description = nullptr);

    // One more connection to a file, as another program's would be.
    QSqlDatabase RawConnection(const QString &path);

    TempEnv m_env;
    FakeFileDialogService m_fileDialogs;
    ScriptedDialogs m_dialogs;
    Morvit::MorvitComponents m_components;
    std::unique_ptr<FixtureWorkspace> m_fixture;

private:
    QStringList m_rawConnections;

protected:
    ~MorvitTest() override;
};
