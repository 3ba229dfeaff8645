/*
 * Supplies GoogleMock versions of the workspace interfaces and a component source that hands them
 * to the code under test. A test sets expectations on a mock, then moves it into the matching
 * queue or returns it from a maker, and the New functions pass it on through take. The receiver
 * then owns the mock, and its expectations are checked when it is destroyed. Methods without an
 * action return default values such as zero, false, an empty string or a null pointer.
 */
#pragma once

#include "workspace/components.h"
#include "support/qtprinters.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>

// Open and Close do not change what State returns; a test that needs the session to change state
// has to script the answers.
class MockWorkspaceSession : public WorkspaceSession {
public:
    MOCK_METHOD(void, Open, (), (override));
    MOCK_METHOD(void, Close, (), (override));
    MOCK_METHOD(qint32, State, (), (override));
    MOCK_METHOD(QString, WorkspaceName, (), (override));
    MOCK_METHOD(QString, UserName, (), (override));
};

class MockObjectDataTransfer : public ObjectDataTransfer {
public:
    MOCK_METHOD(QVariant, GetViewObjects,
                (WorkspaceSession &, const QString &, const QString &, const QString &, qint32,
                 const QString &, const QVariant &),
                (override));
    // The QString & at index 6 can be filled by an action such as SetArgReferee<6>; without one it
    // keeps the caller's value. In WriteViewData it comes last, at index 7.
    MOCK_METHOD(QVariant, ReadViewData,
                (WorkspaceSession &, const QString &, const QString &, const QString &, qint32,
                 qint32, QString &, const QVariant &),
                (override));
    MOCK_METHOD(qint32, WriteViewData,
                (WorkspaceSession &, const QString &, const QString &, const QString &, qint32,
                 qint32, const QVariant &, QString &),
                (override));
};

class MockCaseManager : public CaseManager {
public:
    MOCK_METHOD(qint32, NewCase, (WorkspaceSession &, const QString &, const QVariant &), (override));
    MOCK_METHOD(void, DeleteCase, (WorkspaceSession &, qint32, const QString &), (override));
    MOCK_METHOD(void, CopyCaseData,
                (WorkspaceSession &, qint32, const QString &, const QString &, const QString &),
                (override));
};

class MockDatabaseUtility : public DatabaseUtility {
public:
    // The bool & keeps the caller's value unless an action writes to it, for example
    // SetArgReferee<2>(true).
    MOCK_METHOD(void, SelectWorkspace, (WorkspaceSession &, QWidget *, bool &), (override));
    MOCK_METHOD(void, ApplyCommandLine, (WorkspaceSession &, const QString &), (override));
    MOCK_METHOD(QString, GetSettingsRoot, (), (override));
    MOCK_METHOD(void, ShowErrorDialog, (const QString &, const QVariant &, const QVariant &, QWidget *),
                (override));
    MOCK_METHOD(QString, GetApplicationTitle, (const QVariant &, const QVariant &), (override));
    MOCK_METHOD(void, ShowAbout, (QWidget *), (override));
};

class MockCaseBrowser : public CaseBrowser {
public:
    MOCK_METHOD(void, SetObjectId, (qint32), (override));
    MOCK_METHOD(void, SetShowAllCases, (bool), (override));
    MOCK_METHOD(void, SetMultiSelect, (bool), (override));
    MOCK_METHOD(void, SetTitle, (const QString &), (override));
    MOCK_METHOD(void, LoadCases, (WorkspaceSession &), (override));
    // Count, CaseId and CaseName know nothing of each other, so a test has to script answers that
    // agree: a count of 2 needs an id and a name for both cases.
    MOCK_METHOD(qint32, Count, (), (override));
    MOCK_METHOD(qint32, CaseId, (qint32), (override));
    MOCK_METHOD(QString, CaseName, (qint32), (override));
    MOCK_METHOD(bool, ShowDialog, (WorkspaceSession &, QWidget *), (override));
    MOCK_METHOD(QString, SelectedCaseName, (qint32), (override));
};

class MockSettingsKey : public SettingsKey {
public:
    // Without an action this returns a null pointer. Return(ByMove(...)) serves one call; repeated
    // opens need an action that makes a new key each time.
    MOCK_METHOD(std::unique_ptr<SettingsKey>, OpenSubKey, (const QString &), (override));
    // An action that just returns a value leaves the bool behind the pointer untouched, so it must
    // be set as well when the caller reads it.
    MOCK_METHOD(QString, GetStringValue, (const QString &, bool *), (override));
    MOCK_METHOD(qint32, GetLongValue, (const QString &, bool *), (override));
    MOCK_METHOD(void, SetStringValue, (const QString &, const QVariant &, const QString &), (override));
    MOCK_METHOD(void, SetLongValue, (const QString &, const QVariant &, qint32), (override));
    MOCK_METHOD(std::vector<std::unique_ptr<SettingsKey>>, SubKeys, (), (override));
};

// Hands out the components that a test queued, in order, or makes them with the test's
// maker functions; a component asked for with nothing queued and no maker raises, as an
// uninstalled product does.
class MockDatabaseComponents : public DatabaseComponents {
public:
    // The queues are independent, so order matters just within one kind of component.
    std::deque<std::unique_ptr<WorkspaceSession>> Sessions;
    std::deque<std::unique_ptr<ObjectDataTransfer>> Transfers;
    std::deque<std::unique_ptr<CaseManager>> CaseManagers;
    std::deque<std::unique_ptr<DatabaseUtility>> Utilities;
    std::deque<std::unique_ptr<CaseBrowser>> Browsers;
    std::deque<std::unique_ptr<SettingsKey>> Keys;

    // A maker is used once its queue is empty, and unlike a queue entry it serves repeated calls.
    std::function<std::unique_ptr<WorkspaceSession>()> MakeSession;
    std::function<std::unique_ptr<ObjectDataTransfer>()> MakeTransfer;
    std::function<std::unique_ptr<CaseManager>()> MakeCaseManager;
    std::function<std::unique_ptr<DatabaseUtility>()> MakeUtility;
    std::function<std::unique_ptr<CaseBrowser>()> MakeBrowser;
    std::function<std::unique_ptr<SettingsKey>()> MakeKey;

    std::unique_ptr<WorkspaceSession> NewWorkspaceSession() override { return take(Sessions, MakeSession, "WorkspaceSession"); }
    std::unique_ptr<ObjectDataTransfer> NewObjectDataTransfer() override { return take(Transfers, MakeTransfer, "ObjectDataTransfer"); }
    std::unique_ptr<CaseManager> NewCaseManager() override { return take(CaseManagers, MakeCaseManager, "CaseManager"); }
    std::unique_ptr<DatabaseUtility> NewDatabaseUtility() override { return take(Utilities, MakeUtility, "DatabaseUtility"); }
    std::unique_ptr<CaseBrowser> NewCaseBrowser() override { return take(Browsers, MakeBrowser, "CaseBrowser"); }
    std::unique_ptr<SettingsKey> NewSettingsKey() override { return take(Keys, MakeKey, "SettingsKey"); }

private:
    template <class T>
    static std::unique_ptr<T> take(std::deque<std::unique_ptr<T>> &queue,
                                   const std::function<std::unique_ptr<T>()> &make, const char *name);
};

#include "platform/error.h"

template <class T>
std::unique_ptr<T> MockDatabaseComponents::take(std::deque<std::unique_ptr<T>> &queue,
                                                const std::function<std::unique_ptr<T>()> &make,
                                                const char *name)
{
    // The queue goes first even when a maker is set: with one queued utility and a maker, the
    // first call gets the queued one and the second a made one.
    if (!queue.empty()) {
        // Moving the pointer out first keeps the component alive, as pop_front then destroys just
        // an emptied pointer.
        auto next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
    if (make)
        return make();
    // Raise leaves by throwing, so no return follows. The name is used for the message, as in
    // "CaseBrowser is not available in this test".
    Platform::Raise(Platform::kErrCannotCreateObject,
                    QStringLiteral("%1 is not available in this test").arg(QLatin1String(name)),
                    QStringLiteral("MockDatabaseComponents"));
}
