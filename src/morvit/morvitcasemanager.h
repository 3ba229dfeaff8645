#pragma once

#include "workspace/components.h"

namespace Morvit {

// Creates, removes and copies the cases of the workspace's objects (see CaseStore).
class MorvitCaseManager : public CaseManager {
public:
    qint32 NewCase(WorkspaceSession &workspace, const QString &caseName,
                   const QVariant &objectId) override;
    void DeleteCase(WorkspaceSession &workspace, qint32 objectId, const QString &caseName) override;
    // The extra text is ignored.
    void CopyCaseData(WorkspaceSession &workspace, qint32 objectId, const QString &extra,
                      const QString &sourceCaseName, const QString &targetCaseName) override;
};

} // namespace Morvit
