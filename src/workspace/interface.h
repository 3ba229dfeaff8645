#pragma once

#include "workspace/dbobject.h"

#include <QString>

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

} // namespace Interface
