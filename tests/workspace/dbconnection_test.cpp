/*
 * Drives DbConnection::Module through opening and closing a workspace and checks what it calls, in
 * which order, and what it still holds afterwards. The mocked components write their steps into
 * window.Events, the same list that receives the window's pointer, status and workspace changes,
 * so one comparison covers the order across both. Setting failAt makes the named step throw, which
 * lets a test break an open at a chosen point. Tests of closing and reopening also put their own
 * sessions straight into the module's public pointers.
 */
#include "workspace/dbconnection.h"

#include "platform/componentregistry.h"
#include "platform/error.h"
#include "workspace/appcontext.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"
#include "recordingmainwindow.h"

#include <gtest/gtest.h>

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// A session that says when it goes, so that tests see what was released.
class TrackedSession : public NiceMock<MockWorkspaceSession> {
public:
    explicit TrackedSession(bool &destroyed) : m_destroyed(destroyed) {}
    // Runs when the owner lets go of the session, which proves destruction rather than just a
    // replaced pointer. The flag is held by reference, so it has to outlive the session.
    ~TrackedSession() override { m_destroyed = true; }

private:
    bool &m_destroyed;
};

// The makers log a step before they build anything, so a maker told to fail leaves its name in the
// list but returns no object. TestContext is a base class, so context exists before the module
// member that is built from it.
class DbConnectionTest : public ::testing::Test, public TestContext {
protected:
    DbConnectionTest()
    {
        components.MakeSession = [this] {
            step(QStringLiteral("session"));
            auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
            // The module reports a workspace as open at state 3;
            // CloseOfAHeldWorkspaceThatIsNotOpenOnlyReleasesIt covers values that do not count as
            // open.
            ON_CALL(*session, State()).WillByDefault(Return(3));
            ON_CALL(*session, Open()).WillByDefault([this] { step(QStringLiteral("open")); });
            ON_CALL(*session, WorkspaceName()).WillByDefault([this] {
                step(QStringLiteral("name"));
                // The markup characters and the quotes here, like the non-ASCII user name below,
                // must reach the window's workspace panels unescaped.
                return QStringLiteral("Plant <A> & \"B\"");
            });
            ON_CALL(*session, UserName()).WillByDefault([this] {
                step(QStringLiteral("user"));
                return QStringLiteral("J\u00f6rg");
            });
            // A non-owning pointer, since ownership passes to the caller on return. Entries stay
            // listed after their session is destroyed, so use them for comparing addresses unless
            // the session is known to be alive.
            sessions << session.get();
            return session;
        };
        components.MakeTransfer = [this] {
            step(QStringLiteral("transfer"));
            return std::make_unique<NiceMock<MockObjectDataTransfer>>();
        };
        components.MakeCaseManager = [this] {
            step(QStringLiteral("casemanager"));
            return std::make_unique<NiceMock<MockCaseManager>>();
        };
        components.MakeUtility = [this] {
            step(QStringLiteral("utility"));
            auto utility = std::make_unique<NiceMock<MockDatabaseUtility>>();
            ON_CALL(*utility, ApplyCommandLine(_, _))
                .WillByDefault([this](WorkspaceSession &workspace, const QString &text) {
                    // The command line must be applied to the session just made, not to one held
                    // from an earlier open.
                    EXPECT_EQ(&workspace, sessions.back());
                    step(QStringLiteral("apply:") + text);
                });
            ON_CALL(*utility, SelectWorkspace(_, _, _))
                .WillByDefault([this](WorkspaceSession &workspace, QWidget *owner, bool &ok) {
                    EXPECT_EQ(&workspace, sessions.back());
                    // The dialog's owner is checked here, so each test that reaches the dialog
                    // checks it too.
                    EXPECT_EQ(owner, window.hWnd());
                    step(QStringLiteral("select"));
                    ok = dialogAnswer;
                });
            return utility;
        };
    }

    // Records a step of the database, and fails it when a test asked for that.
    void step(const QString &name)
    {
        // Recorded before the throw, so a failing step is still in the list; the failure test
        // relies on this to find its name.
        window.Events << name;
        // The part before the first colon is compared, so failAt "apply" matches
        // "apply:/data/missing.pwx". An empty failAt matches no step, because each recorded name
        // starts with text.
        if (name.section(QLatin1Char(':'), 0, 0) == failAt)
            throw Platform::Error(-2147217900, QStringLiteral("<CMError Desc=\"") + name
                                      + QStringLiteral(" failed\"/>"),
                                  QStringLiteral("Morvit.Workspace"));
    }

    bool heldNothing() const
    {
        return !module.m_objWorkspace && !module.m_objDataTransfer && !module.m_objCaseManager;
    }

    RecordingMainWindow window;
    // Declared after window, so the window is built before the module that uses it and destroyed
    // after it.
    DbConnection::Module module{context, window};
    QList<MockWorkspaceSession *> sessions;
    QString failAt;
    bool dialogAnswer = true;
};

// Empty text ends the command line route before a component is requested, whereas OpenWorkspace
// takes the same empty text as a request for the dialog.
TEST_F(DbConnectionTest, EmptyCommandLineOpensNothing)
{
    components.MakeSession = nullptr; // asking for one would raise
    module.OpenCommandLineWorkspace(QString());
    EXPECT_TRUE(window.Events.isEmpty());
    EXPECT_TRUE(heldNothing());
    EXPECT_FALSE(module.IsWorkspaceOpen());
}

TEST_F(DbConnectionTest, CommandLineGoesWholeToTheProductAndOpensInOrder)
{
    const QString commandLine = QStringLiteral("\"/data/plant a.pwx\" /x \u00e9");
    module.OpenCommandLineWorkspace(commandLine);
    // The text is applied before the pointer and status change, and the names are read once Open
    // has returned. The window gets both names in one call, and the status is emptied before the
    // pointer goes back to 0.
    const QStringList expected{
        QStringLiteral("session"), QStringLiteral("transfer"), QStringLiteral("casemanager"),
        QStringLiteral("utility"), QStringLiteral("apply:") + commandLine,
        QStringLiteral("pointer:11"), QStringLiteral("status:Opening workspace...Please wait"),
        QStringLiteral("open"), QStringLiteral("name"), QStringLiteral("user"),
        QStringLiteral("workspace:Plant <A> & \"B\"|J\u00f6rg"),
        QStringLiteral("status:"), QStringLiteral("pointer:0")};
    EXPECT_EQ(window.Events, expected);
    EXPECT_TRUE(module.m_objWorkspace && module.m_objDataTransfer && module.m_objCaseManager);
    EXPECT_TRUE(module.IsWorkspaceOpen());
}

TEST_F(DbConnectionTest, EmptyTextShowsTheOpenDialogOwnedByTheWindow)
{
    module.OpenWorkspace(QString());
    // The four makers fill places 0 to 3, so the dialog is step 4. The size is asserted first
    // because at() needs a valid index.
    ASSERT_GE(window.Events.size(), 5);
    EXPECT_EQ(window.Events.at(4), QStringLiteral("select"));
    EXPECT_TRUE(window.Events.contains(QStringLiteral("open")));
    EXPECT_TRUE(module.IsWorkspaceOpen());
}

// A cancel ends the open before the pointer or status is touched, so there is nothing to restore
// and neither appears in the events. The four components already made must still be let go.
TEST_F(DbConnectionTest, CancelledDialogReleasesEverythingAndReportsNothing)
{
    dialogAnswer = false;
    module.OpenWorkspace(QString());
    EXPECT_EQ(window.Events, (QStringList{"session", "transfer", "casemanager", "utility", "select"}));
    EXPECT_EQ(window.Status, QStringLiteral("before"));
    EXPECT_EQ(window.Pointer, 0);
    EXPECT_TRUE(heldNothing());
    EXPECT_FALSE(module.IsWorkspaceOpen());
}

// A failure at any step of the open: raised unchanged after the clean-up, nothing held,
// status emptied, default pointer, and the workspace panels left as they were.
TEST_F(DbConnectionTest, FailureAtAnyStepCleansUpAndRaisesUnchanged)
{
    // The dialog flag selects the route: "select" is reached with empty text and "apply" with a
    // file name, so neither row could fail on the other's route.
    struct Row {
        const char *failAt;
        bool dialog;
    };
    const Row rows[] = {{"session", false}, {"transfer", false}, {"casemanager", false},
                        {"utility", false},  {"apply", false},    {"select", true},
                        {"open", false},     {"name", false},     {"user", false}};
    // The rows share one module, so each open starts from what the previous failure left behind.
    // The events are cleared per row to keep the positions counted from the end meaningful.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.failAt);
        window.Events.clear();
        failAt = QString::fromLatin1(row.failAt);
        try {
            module.OpenWorkspace(row.dialog ? QString() : QStringLiteral("/data/missing.pwx"));
            ADD_FAILURE() << "no error raised";
        } catch (const Platform::Error &error) {
            EXPECT_EQ(error.Number(), -2147217900);
            // The clean-up adds two events after the failing step, so that step is third from the
            // end. For "session" the list is session, status:, pointer:0, and index 3 - 3 = 0
            // gives "session".
            EXPECT_EQ(error.Description(),
                      QStringLiteral("<CMError Desc=\"") + window.Events.at(window.Events.size() - 3)
                          + QStringLiteral(" failed\"/>"));
            EXPECT_EQ(error.Source(), QStringLiteral("Morvit.Workspace"));
        }
        EXPECT_TRUE(heldNothing());
        EXPECT_FALSE(module.IsWorkspaceOpen());
        ASSERT_GE(window.Events.size(), 2);
        EXPECT_EQ(window.Events.mid(window.Events.size() - 2),
                  (QStringList{"status:", "pointer:0"}));
        // The panels are written after both names are read, so even a failure at "user", the last
        // step tried, must leave them alone.
        for (const QString &event : window.Events)
            EXPECT_FALSE(event.startsWith(QStringLiteral("workspace:"))) << event.toStdString();
    }
}

TEST_F(DbConnectionTest, OpeningAgainReleasesHeldObjectsWithoutClosingThem)
{
    bool firstGone = false;
    auto first = std::make_unique<TrackedSession>(firstGone);
    ON_CALL(*first, State()).WillByDefault(Return(3));
    // Checked when the mock is destroyed, which happens inside OpenWorkspace below.
    EXPECT_CALL(*first, Close()).Times(0);
    module.m_objWorkspace = std::move(first);
    module.OpenWorkspace(QStringLiteral("/data/b.pwx"));
    EXPECT_TRUE(firstGone);
    // The first session was not made by MakeSession and so is not in the list; back() is its
    // replacement.
    EXPECT_EQ(module.m_objWorkspace.get(), sessions.back());
    EXPECT_TRUE(module.IsWorkspaceOpen());
}

TEST_F(DbConnectionTest, CloseClosesAnOpenWorkspaceThenReleasesAndResetsThePanels)
{
    module.OpenWorkspace(QStringLiteral("/data/a.pwx"));
    window.Events.clear();
    // The cast holds because the fixture's MakeSession created this object as a
    // MockWorkspaceSession. The expectation has to be set after the open, when the session exists.
    EXPECT_CALL(*static_cast<MockWorkspaceSession *>(module.m_objWorkspace.get()), Close())
        .WillOnce([this] { window.Events << QStringLiteral("close"); });
    module.CloseWorkspace();
    EXPECT_EQ(window.Events, (QStringList{"close", "workspace:|"}));
    EXPECT_TRUE(heldNothing());
}

TEST_F(DbConnectionTest, CloseOfAHeldWorkspaceThatIsNotOpenOnlyReleasesIt)
{
    // Every value here differs from 3, so Close must not be called, yet the objects are released
    // and the panels emptied. The transfer object is set as well to show that release covers more
    // than the session.
    for (const qint32 state : {0, 1, 2, 4, -1}) {
        SCOPED_TRACE(state);
        window.Events.clear();
        auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
        ON_CALL(*session, State()).WillByDefault(Return(state));
        EXPECT_CALL(*session, Close()).Times(0);
        module.m_objWorkspace = std::move(session);
        module.m_objDataTransfer = std::make_unique<NiceMock<MockObjectDataTransfer>>();
        EXPECT_FALSE(module.IsWorkspaceOpen());
        module.CloseWorkspace();
        EXPECT_TRUE(heldNothing());
        EXPECT_EQ(window.Events, QStringList{QStringLiteral("workspace:|")});
    }
}

// With nothing held there is no state to read, but the panels are still reset.
TEST_F(DbConnectionTest, CloseWithoutAWorkspaceOnlyResetsThePanels)
{
    module.CloseWorkspace();
    EXPECT_EQ(window.Events, QStringList{QStringLiteral("workspace:|")});
}

// Close comes before the release, so when it throws the session and case manager stay held and the
// panels keep their text. A failed open, by contrast, drops everything.
TEST_F(DbConnectionTest, FailedCloseRaisesAndKeepsTheObjectsHeld)
{
    auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
    ON_CALL(*session, State()).WillByDefault(Return(3));
    EXPECT_CALL(*session, Close())
        .WillOnce([] { throw Platform::Error(-2147467259, QStringLiteral("Workspace is locked")); });
    module.m_objWorkspace = std::move(session);
    module.m_objCaseManager = std::make_unique<NiceMock<MockCaseManager>>();
    try {
        module.CloseWorkspace();
        ADD_FAILURE() << "no error raised";
    } catch (const Platform::Error &error) {
        EXPECT_EQ(error.Number(), -2147467259);
        EXPECT_EQ(error.Description(), QStringLiteral("Workspace is locked"));
    }
    EXPECT_TRUE(module.m_objWorkspace && module.m_objCaseManager);
    EXPECT_TRUE(window.Events.isEmpty());
}

TEST_F(DbConnectionTest, FailingStateReadRaisesToTheCaller)
{
    auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
    // The return type is spelled out because a lambda that only throws would be deduced as void
    // and would not fit State().
    ON_CALL(*session, State()).WillByDefault([]() -> qint32 {
        throw Platform::Error(-2147023174, QStringLiteral("The RPC server is unavailable."));
    });
    module.m_objWorkspace = std::move(session);
    EXPECT_THROW(module.IsWorkspaceOpen(), Platform::Error);
    // CloseWorkspace reads the state before it releases anything, so this error also leaves the
    // session held.
    EXPECT_THROW(module.CloseWorkspace(), Platform::Error);
    EXPECT_TRUE(module.m_objWorkspace);
}

} // namespace
