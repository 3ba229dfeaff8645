#pragma once

// Design-program servers for tests: a recording fake served by the component registry,
// an object that lacks the server interface, and a recording logger.

#include "UserServiceInclude/cmthermaldesigninterfaces.h"
#include "platform/componentregistry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// Records each call as "<name>.<member>[ <argument>]" (and its destruction) into a
// journal shared with the test, and answers from its public fields.
class FakeDesignServer : public QObject, public ICMCThermalDesign {
    Q_OBJECT
    Q_INTERFACES(ICMCThermalDesign)
public:
    FakeDesignServer(QString name, std::shared_ptr<QStringList> journal);
    ~FakeDesignServer() override;

    qint32 Status() override;
    QVariant ImportResults(QString fileName, ICMCThermalDesignLogging *logger) override;
    void ExportData(QString fileName, qint32 &mode, ICMCThermalDesignLogging *logger,
                    QVariant data) override;
    void SetResultsView(QVariant data) override;
    qint32 ServerKind() override;
    qint32 RequiresTemplateFile() override;
    void Shutdown() override;
    void SetDisplayName(QVariant name) override;

    QString Name;
    qint32 StatusValue = 0;
    qint32 ServerKindValue = 1;
    qint32 RequiresTemplateValue = 0;
    QVariant Results;
    // Members whose calls throw, by name ("Status", "Shutdown", ...).
    QStringList Failing;
    // Runs at every call, with the member's name, before it answers.
    std::function<void(const QString &member)> OnCall;

private:
    void record(const QString &member, const QString &detail = QString());

    std::shared_ptr<QStringList> m_journal;
};

// A component that does not offer ICMCThermalDesign.
class NotADesignServer : public QObject {
    Q_OBJECT
};

// Serves identifiers from a registry with FakeDesignServers and remembers each one made.
class FakeServerFarm {
public:
    explicit FakeServerFarm(Platform::ComponentRegistry &registry) : m_registry(registry) {}

    // progId makes a server named name, journalled as "create <name>"; configure runs on
    // each new one.
    void Serve(const QString &progId, const QString &name,
               std::function<void(FakeDesignServer &)> configure = {});

    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();
    std::shared_ptr<QList<QPointer<FakeDesignServer>>> Made =
        std::make_shared<QList<QPointer<FakeDesignServer>>>();

    // How many entries of the journal equal entry.
    qsizetype Count(const QString &entry) const { return Journal->count(entry); }

private:
    Platform::ComponentRegistry &m_registry;
};

// A logger that keeps what it is given.
class RecordingLogger : public ICMCThermalDesignLogging {
public:
    struct Line {
        QString Message;
        qint32 Severity = 0;
    };

    void WriteString(QString strMessage, qint32 nSeverity) override
    {
        Lines.append({strMessage, nSeverity});
    }
    void OpenLogFile() override { ++Opened; }
    void CloseLogFile() override { ++Closed; }

    QStringList Messages(qint32 severity) const
    {
        QStringList messages;
        for (const Line &line : Lines)
            if (line.Severity == severity)
                messages << line.Message;
        return messages;
    }

    QList<Line> Lines;
    int Opened = 0;
    int Closed = 0;
};
