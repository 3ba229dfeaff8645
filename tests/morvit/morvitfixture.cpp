/*
 * Builds the workspace file that tests share, opens sessions on it and answers dialogs from a
 * script. FixturePath writes the file once per test, and OpenSession or RawConnection then reaches
 * it by its path. MorvitTest hands its scripted dialogs to the components by pointer, so the
 * members' order of declaration matters. Raw connections are registered under names kept in a
 * list, which the destructor uses to unregister them.
 */
#include "morvitfixture.h"

#include "morvit/workspacebuilder.h"

#include <QDate>
#include <QSqlQuery>

using namespace Morvit;

int ScriptedDialogs::Exec(QDialog &dialog)
{
    // Recorded before the script is consulted, so a dialog is listed even when it gets no step.
    Shown << dialog.objectName();
    if (Steps.empty())
        return QDialog::Rejected;
    // The step leaves the queue before it runs, so a step that opens another dialog and re-enters
    // Exec takes the next step, not itself.
    auto step = std::move(Steps.front());
    Steps.pop_front();
    return step(dialog);
}

QList<ViewAttribute> FixtureWorkspace::ResultsView()
{
    return {{QStringLiteral("Duty"), AttributeType::Real, {}},
            {QStringLiteral("Passes"), AttributeType::Integer, {}},
            {QStringLiteral("Status"),
             AttributeType::Enum,
             {QStringLiteral("OK"), QStringLiteral("Failed")}},
            {QStringLiteral("RatedOn"), AttributeType::Date, {}},
            {QStringLiteral("Converged"), AttributeType::Boolean, {}},
            {QStringLiteral("Comment"), AttributeType::String, {}},
            {QStringLiteral("Downstream"), AttributeType::Object, {}}};
}

FixtureWorkspace::FixtureWorkspace(const QString &path)
{
    WorkspaceBuilder b(path, QStringLiteral("Fixture Plant"));
    b.AddClass(QStringLiteral("Exchanger"), QStringLiteral("Heat Exchanger"));
    b.AddClass(QStringLiteral("Pump"), QStringLiteral("Centrifugal Pump"));
    b.AddProgram(QStringLiteral("prog"), {QStringLiteral("Exchanger")});
    b.AddView(QStringLiteral("prog"), QStringLiteral("Input"),
              {{QStringLiteral("Flow"), AttributeType::Real, {}},
               {QStringLiteral("Passes"), AttributeType::Integer, {}},
               {QStringLiteral("Fluid"), AttributeType::String, {}}});
    b.AddView(QStringLiteral("prog"), QStringLiteral("Results"), ResultsView());
    // One record serves all three objects, so a field not set again carries over: kE2 and kPump
    // keep "Unit 1".
    WorkspaceObject o;
    o.Oid = kE1;
    o.Class = QStringLiteral("Exchanger");
    o.Name = QStringLiteral("E-1");
    o.Description = QStringLiteral("Feed preheater");
    o.PlantArea = QStringLiteral("Unit 1");
    o.Service = QStringLiteral("Feed / steam");
    b.AddObject(o);
    o.Oid = kE2;
    o.Name = QStringLiteral("e-2");
    o.Description.clear();
    b.AddObject(o);
    o.Oid = kPump;
    o.Class = QStringLiteral("Pump");
    o.Name = QStringLiteral("P-1");
    b.AddObject(o);
    const qint32 design = b.AddGlobalCase(QStringLiteral("Design"));
    b.JoinCase(kE1, design);
    b.JoinCase(kE2, design);
    b.JoinCase(kPump, design);
    Local = b.AddRestrictedCase(kE1, QStringLiteral("Local"));
    // The two cases of E-1 differ in Flow, 1250.5 against 900.0, so reading the wrong case shows.
    b.SetValue(kE1, design, QStringLiteral("Flow"), 1250.5);
    b.SetValue(kE1, design, QStringLiteral("Passes"), 2);
    b.SetValue(kE1, design, QStringLiteral("Fluid"), QStringLiteral("Water"));
    b.SetValue(kE1, Local, QStringLiteral("Flow"), 900.0);
    b.Commit();
}

MorvitTest::MorvitTest()
    : m_components([this] {
          MorvitComponents::Options options;
          options.FileDialogs = &m_fileDialogs;
          options.Dialogs = &m_dialogs;
          options.BusyTimeoutMs = 50;
          return options;
      }())
{
    // Set after m_components is constructed, so only settings looked up later than that land in
    // the private folder.
    m_env.Set("XDG_CONFIG_HOME", m_env.FilePath(QStringLiteral("config")));
}

MorvitTest::~MorvitTest()
{
    for (const QString &name : std::as_const(m_rawConnections))
        QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<WorkspaceSession> MorvitTest::OpenSession(const QString &path)
{
    std::unique_ptr<WorkspaceSession> session = m_components.NewWorkspaceSession();
    m_components.NewDatabaseUtility()->ApplyCommandLine(*session, path);
    session->Open();
    return session;
}

QString MorvitTest::FixturePath()
{
    const QString path = m_env.FilePath(QStringLiteral("fixture.pwx"));
    // A later call leaves the file as the test has changed it. Until the first call m_fixture is
    // null.
    if (!m_fixture)
        m_fixture = std::make_unique<FixtureWorkspace>(path);
    return path;
}

qint32 MorvitTest::ErrorOf(const std::function<void()> &call, QString *description)
{
    // Other exception types pass through to the test framework. Without an error, description
    // keeps its old content.
    try {
        call();
    } catch (const Platform::Error &e) {
        if (description)
            *description = e.Description();
        return e.Number();
    }
    return 0;
}

QSqlDatabase MorvitTest::RawConnection(const QString &path)
{
    // The list only grows during a test, so the names "raw-0", "raw-1" stay unique.
    const QString name = QStringLiteral("raw-%1").arg(m_rawConnections.size());
    m_rawConnections << name;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    EXPECT_TRUE(db.open());
    return db;
}
