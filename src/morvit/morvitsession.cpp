/*
 * Holds the path of one workspace file and, while it is open, its database. SetPath comes first,
 * then Open; Close drops the database but keeps the path, so the session can be opened again.
 * Other components come in through From and Database, which raise an error when there is no usable
 * session.
 */
#include "morvitsession.h"

#include "morviterror.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace Morvit {

MorvitSession::MorvitSession(int busyTimeoutMs) : m_busyTimeoutMs(busyTimeoutMs)
{ }

void MorvitSession::Open()
{
    if (m_database)
        return; // SetPath closes, so an open database is the one at m_path
    m_database = WorkspaceDatabase::Open(m_path, m_busyTimeoutMs);
}

void MorvitSession::Close()
{
    m_database.reset();
}

qint32 MorvitSession::State()
{
    if (m_database)
        return kWorkspaceStateOpen;
    return m_path.isEmpty() ? kStateClosed : kStateChosen;
}

QString MorvitSession::WorkspaceName()
{
    const QString name = Database().Name();
    // Database() above has already refused a closed session. An unnamed file north.v2.pwx is
    // called north.v2, as only the last suffix goes.
    return name.isEmpty() ? QFileInfo(m_database->Path()).completeBaseName() : name;
}

QString MorvitSession::UserName()
{
    return SystemUserName();
}

void MorvitSession::SetPath(const QString &path)
{
    m_database.reset();
    m_path = path;
}

WorkspaceDatabase &MorvitSession::Database()
{
    if (!m_database)
        Fail(kErrNotOpen, QStringLiteral("The workspace is not open."));
    return *m_database;
}

MorvitSession &MorvitSession::From(WorkspaceSession &workspace)
{
    auto *session = dynamic_cast<MorvitSession *>(&workspace);
    if (!session)
        Fail(kErrForeignSession,
             QStringLiteral("The workspace object was not made by this product."));
    return *session;
}

QString MorvitSession::SystemUserName()
{
#ifdef Q_OS_UNIX
    // The account of the effective user id comes first; the environment is asked only when it
    // gives no name.
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
#endif
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    return {};
}

} // namespace Morvit
