/*
 * Sends each interface call through record, which journals it, runs the test's hook and may throw,
 * and only then answers from a public field. FakeServerFarm registers factories whose servers
 * share one journal, so a test can check the order of calls across servers.
 */
#include "exchangefakes.h"

#include "platform/error.h"

FakeDesignServer::FakeDesignServer(QString name, std::shared_ptr<QStringList> journal)
    : Name(std::move(name)), m_journal(std::move(journal))
{
}

FakeDesignServer::~FakeDesignServer() { m_journal->append(Name + QStringLiteral(" destroyed")); }

void FakeDesignServer::record(const QString &member, const QString &detail)
{
    m_journal->append(Name + QLatin1Char('.') + member
                      + (detail.isEmpty() ? QString() : QLatin1Char(' ') + detail));
    // The entry is already written, so a call that fails is journalled too. The hook comes before
    // the check, so it can add the member to Failing for this very call.
    if (OnCall)
        OnCall(member);
    if (Failing.contains(member))
        Platform::Raise(-2147418113, QStringLiteral("%1 failed in %2").arg(member, Name), Name);
}

qint32 FakeDesignServer::Status()
{
    record(QStringLiteral("Status"));
    return StatusValue;
}

QVariant FakeDesignServer::ImportResults(QString fileName, ICMCThermalDesignLogging *)
{
    record(QStringLiteral("ImportResults"), fileName);
    return Results;
}

void FakeDesignServer::ExportData(QString fileName, qint32 &mode, ICMCThermalDesignLogging *,
                                  QVariant)
{
    record(QStringLiteral("ExportData"), QStringLiteral("%1 %2").arg(fileName).arg(mode));
}

void FakeDesignServer::SetResultsView(QVariant) { record(QStringLiteral("SetResultsView")); }

qint32 FakeDesignServer::ServerKind()
{
    record(QStringLiteral("ServerKind"));
    return ServerKindValue;
}

qint32 FakeDesignServer::RequiresTemplateFile()
{
    record(QStringLiteral("RequiresTemplateFile"));
    return RequiresTemplateValue;
}

void FakeDesignServer::Shutdown() { record(QStringLiteral("Shutdown")); }

void FakeDesignServer::SetDisplayName(QVariant name)
{
    record(QStringLiteral("SetDisplayName"), name.toString());
}

void FakeServerFarm::Serve(const QString &progId, const QString &name,
                           std::function<void(FakeDesignServer &)> configure)
{
    // Copies of the shared pointers go into the factory, so it does not depend on this farm
    // staying alive.
    auto journal = Journal;
    auto made = Made;
    m_registry.RegisterFactory(progId, [=]() -> std::unique_ptr<QObject> {
        journal->append(QStringLiteral("create ") + name);
        auto server = std::make_unique<FakeDesignServer>(name, journal);
        if (configure)
            configure(*server);
        // Noted before ownership passes to the caller; the QPointer turns null when the server
        // dies.
        made->append(server.get());
        return server;
    });
}
