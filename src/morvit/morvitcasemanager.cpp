/*
 * Forwards the three case operations to a CaseStore built for the one call on the session's open
 * database, so no state is kept between calls. A session that is foreign or not open raises an
 * error before the arguments are looked at.
 */
#include "morvitcasemanager.h"

#include "casestore.h"
#include "morviterror.h"
#include "morvitsession.h"

#include <limits>

namespace Morvit {

qint32 MorvitCaseManager::NewCase(WorkspaceSession &workspace, const QString &caseName,
                                  const QVariant &objectId)
{
    WorkspaceDatabase &database = MorvitSession::OpenDatabase(workspace);
    bool ok = false;
    const qlonglong oid = objectId.toLongLong(&ok);
    // QVariant turns true into 1, so booleans are refused by type. The range is tested before the
    // cast: 3000000000 converts but exceeds 2147483647.
    if (!ok || objectId.typeId() == QMetaType::Bool || oid < std::numeric_limits<qint32>::min()
        || oid > std::numeric_limits<qint32>::max())
        Fail(kErrBadArgument,
             QStringLiteral("%1 is not an object id.").arg(Quote(objectId.toString())));
    return CaseStore(database).NewCase(qint32(oid), caseName);
}

void MorvitCaseManager::DeleteCase(WorkspaceSession &workspace, qint32 objectId,
                                   const QString &caseName)
{
    CaseStore(MorvitSession::OpenDatabase(workspace)).DeleteCase(objectId, caseName);
}

void MorvitCaseManager::CopyCaseData(WorkspaceSession &workspace, qint32 objectId, const QString &,
                                     const QString &sourceCaseName, const QString &targetCaseName)
{
    CaseStore(MorvitSession::OpenDatabase(workspace))
        .CopyCaseData(objectId, sourceCaseName, targetCaseName);
}

} // namespace Morvit
