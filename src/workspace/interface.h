#pragma once

#include "platform/error.h"
#include "workspace/dbobject.h"

#include <QString>

#include <optional>

class ITransferReportSink;
class ObjectDataTransfer;
class WorkspaceSession;

namespace Interface {

// The objects of a view that a design program can take, as records keyed by display
// name. A name that several objects share is made unique by suffixing " <F-" OID ">"
// (an object without a name shows as "<F-" OID ">"); where that name is held by another
// object already, " (n)" follows it. Only the database call can fail; anything odd in
// the returned array is passed over silently.
DbObjectCollection GetTransferObjects(ObjectDataTransfer &objDataTransfer,
                                      WorkspaceSession &objWorkspace,
                                      const QString &strProgramName, const QString &strViewName,
                                      qint32 nObjectId);

// One view of an object's case, as the database returns it: handed on unread. Callers
// pass "Input" (export) or "Results" (import) and an empty extra text. No trap.
QVariant GetTransferData(ObjectDataTransfer &objDataTransfer, WorkspaceSession &objWorkspace,
                         qint32 nObjectId, const QString &strProgramName,
                         const QString &strViewName, const QString &strExtra, qint32 nCaseId);

// Writes a design program's results back and gives the report exactly one contribution:
// the database's report of the write, or when the write failed or reported nothing, a
// "WriteView" failure entry. Never raises: the write's failure is returned (a write that
// reported nothing fails without a description), none when the database reported on it.
std::optional<Platform::Error> PutTransferResults(ObjectDataTransfer &objDataTransfer, WorkspaceSession &objWorkspace,
                        qint32 nObjectId, const QString &strProgramName,
                        const QString &strViewName, const QString &strExtra, qint32 nCaseId,
                        const QVariant &vntResults, ITransferReportSink &report);

} // namespace Interface
