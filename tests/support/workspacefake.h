#pragma once

// An in-memory workspace behind the GoogleMock component mocks: every session, data
// transfer, case manager and case browser that a MockDatabaseComponents makes after
// Install reads this one state, and the fake writes down what the program asked.

#include "platform/error.h"
#include "support/mockcomponents.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <optional>

class FakeWorkspace {
public:
    struct Object {
        QVariant Id;
        QVariant Name;
        QVariant Class = QStringLiteral("ShellAndTubeHeatExchanger");
        QVariant DisplayName = QStringLiteral("Shell and Tube");
    };
    struct Case {
        qint32 Id = 0;
        QString Name;
    };

    // What the workspace holds: the objects each design program can take (by its exact
    // name), and each object's cases.
    QString WorkspaceName = QStringLiteral("Plant A");
    QString UserName = QStringLiteral("engineer");
    QMap<QString, QList<Object>> Views;
    QHash<qint32, QList<Case>> Cases;

    // Failures to script.
    QMap<QString, Platform::Error> FailingViews;     // GetViewObjects for that program
    QHash<qint32, Platform::Error> FailingCaseLists; // LoadCases for that object
    std::optional<Platform::Error> ApplyFailure;     // ApplyCommandLine
    std::optional<Platform::Error> OpenFailure;      // WorkspaceSession::Open
    std::optional<Platform::Error> CloseFailure;     // WorkspaceSession::Close
    bool DialogChooses = true;                       // SelectWorkspace's answer

    // What the program asked, in order.
    // "apply:<text>", "select", "open", "close", "view:<program>", and the changes
    // "newcase:<oid>:<name>", "deletecase:<oid>:<name>", "copycase:<oid>:<from>:<to>"
    QStringList Calls;
    QList<qint32> CaseListReads; // objects whose cases were listed
    bool IsOpen = false;

    void Add(const QString &program, const QVariant &id, const QVariant &name,
             const QString &className = QStringLiteral("ShellAndTubeHeatExchanger"),
             const QString &displayName = QStringLiteral("Shell and Tube"))
    {
        Views[program].append({id, name, className, displayName});
    }

    // The components' makers; the utility's workspace operations go on a utility mock
    // that the test makes itself (it may answer other calls too).
    void Install(MockDatabaseComponents &components);
    void InstallOn(MockDatabaseUtility &utility);

    // The object list array of a program's view: fields 1 to 7, objects from 1.
    QVariant ObjectList(const QString &program) const;
    int ViewCalls() const;
    bool Changed() const; // any of the changes above was asked for
};
