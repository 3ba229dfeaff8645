/*
 * Wires one in-memory workspace into the mocks, whose default actions read and change the fake's
 * own fields. An action with a scripted failure logs its call before it throws, so failed calls
 * show in the logs too. The makers and actions capture this, so the fake must outlive the
 * components and the mocks they make. Changes to cases are logged but never applied to Cases.
 */
#include "workspacefake.h"

#include "platform/variantmatrix.h"

using ::testing::_;
using ::testing::NiceMock;

void FakeWorkspace::Install(MockDatabaseComponents &components)
{
    components.MakeSession = [this] {
        auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
        ON_CALL(*session, Open()).WillByDefault([this] {
            Calls << QStringLiteral("open");
            // A scripted failure leaves before IsOpen changes, so the session still reports its
            // former state.
            if (OpenFailure)
                throw *OpenFailure;
            IsOpen = true;
        });
        ON_CALL(*session, Close()).WillByDefault([this] {
            Calls << QStringLiteral("close");
            if (CloseFailure)
                throw *CloseFailure;
            IsOpen = false;
        });
        // 3 is the one state that the connection tests accept as an open workspace.
        ON_CALL(*session, State()).WillByDefault([this] { return IsOpen ? 3 : 0; });
        ON_CALL(*session, WorkspaceName()).WillByDefault([this] { return WorkspaceName; });
        ON_CALL(*session, UserName()).WillByDefault([this] { return UserName; });
        return session;
    };
    components.MakeTransfer = [this] {
        auto transfer = std::make_unique<NiceMock<MockObjectDataTransfer>>();
        ON_CALL(*transfer, GetViewObjects(_, _, _, _, _, _, _))
            .WillByDefault([this](WorkspaceSession &, const QString &program, const QString &,
                                  const QString &, qint32, const QString &, const QVariant &) {
                Calls << QStringLiteral("view:") + program;
                // The lookup is by exact, case-sensitive name. A program with neither a failure
                // nor a view gets an array without objects.
                if (FailingViews.contains(program))
                    throw FailingViews.value(program);
                return ObjectList(program);
            });
        return transfer;
    };
    components.MakeCaseManager = [this] {
        // Changes are only written down: tests check that bad input changes nothing.
        auto manager = std::make_unique<NiceMock<MockCaseManager>>();
        ON_CALL(*manager, NewCase(_, _, _))
            .WillByDefault([this](WorkspaceSession &, const QString &name, const QVariant &id) {
                // The number goes in first, so a name that contains "%1" is not expanded again: id
                // 4 and "Design" give "newcase:4:Design".
                Calls << QStringLiteral("newcase:%1:%2").arg(id.toInt()).arg(name);
                // The result is -1 for any input and no case is stored, so a later LoadCases does
                // not find the new one.
                return -1;
            });
        ON_CALL(*manager, DeleteCase(_, _, _))
            .WillByDefault([this](WorkspaceSession &, qint32 id, const QString &name) {
                Calls << QStringLiteral("deletecase:%1:%2").arg(id).arg(name);
            });
        ON_CALL(*manager, CopyCaseData(_, _, _, _, _))
            .WillByDefault([this](WorkspaceSession &, qint32 id, const QString &, const QString &from,
                                  const QString &to) {
                // The two-argument arg fills both places in one pass, so a "%3" inside from stays
                // as text.
                Calls << QStringLiteral("copycase:%1:%2:%3").arg(id).arg(from, to);
            });
        return manager;
    };
    components.MakeBrowser = [this] {
        auto browser = std::make_unique<NiceMock<MockCaseBrowser>>();
        // Each browser gets its own id and list. The actions share them by shared_ptr because
        // these locals end when the maker returns.
        auto objectId = std::make_shared<qint32>(0);
        auto loaded = std::make_shared<QList<Case>>();
        ON_CALL(*browser, SetObjectId(_)).WillByDefault([objectId](qint32 id) { *objectId = id; });
        ON_CALL(*browser, LoadCases(_)).WillByDefault([this, objectId, loaded](WorkspaceSession &) {
            CaseListReads << *objectId;
            // The read is already noted, and loaded keeps its previous cases when this throws.
            if (FailingCaseLists.contains(*objectId))
                throw FailingCaseLists.value(*objectId);
            *loaded = Cases.value(*objectId);
        });
        ON_CALL(*browser, Count()).WillByDefault([loaded] { return qint32(loaded->size()); });
        // Callers count cases from 1 to Count(), so case 1 is element 0 of loaded; an index
        // outside that range breaks the precondition of at().
        ON_CALL(*browser, CaseId(_))
            .WillByDefault([loaded](qint32 i) { return loaded->at(i - 1).Id; });
        ON_CALL(*browser, CaseName(_))
            .WillByDefault([loaded](qint32 i) { return loaded->at(i - 1).Name; });
        return browser;
    };
}

void FakeWorkspace::InstallOn(MockDatabaseUtility &utility)
{
    ON_CALL(utility, ApplyCommandLine(_, _))
        .WillByDefault([this](WorkspaceSession &, const QString &text) {
            Calls << QStringLiteral("apply:") + text;
            if (ApplyFailure)
                throw *ApplyFailure;
        });
    ON_CALL(utility, SelectWorkspace(_, _, _))
        .WillByDefault([this](WorkspaceSession &, QWidget *, bool &ok) {
            Calls << QStringLiteral("select");
            // The answer goes back through the reference; false plays the user cancelling the
            // dialog.
            ok = DialogChooses;
        });
}

QVariant FakeWorkspace::ObjectList(const QString &program) const
{
    const QList<Object> objects = Views.value(program);
    // Without objects the second range is 1 to 0, which is empty. Fields 4 to 6 are left unfilled.
    Platform::VariantMatrix list(1, 7, 1, int(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        list(1, i + 1) = objects[i].Id;
        list(2, i + 1) = objects[i].Class;
        list(3, i + 1) = objects[i].Name;
        list(7, i + 1) = objects[i].DisplayName;
    }
    return QVariant::fromValue(list);
}

int FakeWorkspace::ViewCalls() const
{
    // Views that failed count as well, because they are logged before the throw.
    int count = 0;
    for (const QString &call : Calls)
        count += call.startsWith(QStringLiteral("view:")) ? 1 : 0;
    return count;
}

bool FakeWorkspace::Changed() const
{
    for (const QString &call : Calls)
        if (call.startsWith(QStringLiteral("newcase:")) || call.startsWith(QStringLiteral("deletecase:"))
            || call.startsWith(QStringLiteral("copycase:")))
            return true;
    return false;
}
