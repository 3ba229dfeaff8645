#pragma once

#include "workspace/components.h"

namespace Morvit {

// Lists a design program's objects and moves one view of an object's case between the
// workspace and the program. The mode text of GetViewObjects is "R" or "W" (what the
// caller will do with the view); the extra texts and the optional arguments are ignored.
class MorvitDataTransfer : public ObjectDataTransfer {
public:
    // A Platform::VariantMatrix: first index the field 1..7 (1 object id, 2 class name,
    // 3 object name, 4 description, 5 plant area, 6 service, 7 class display name),
    // second the object 1..n.
    QVariant GetViewObjects(WorkspaceSession &workspace, const QString &programName,
                            const QString &viewName, const QString &w, qint32 objectId,
                            const QString &extra, const QVariant &optional = {}) override;
    // text gets a ReadView fragment naming what was read.
    QVariant ReadViewData(WorkspaceSession &workspace, const QString &programName,
                          const QString &viewName, const QString &extra, qint32 objectId,
                          qint32 caseId, QString &text, const QVariant &optional = {}) override;
    qint32 WriteViewData(WorkspaceSession &workspace, const QString &programName,
                         const QString &viewName, const QString &extra, qint32 objectId,
                         qint32 caseId, const QVariant &results, QString &report) override;

    static constexpr int kFieldCount = 7;
};

} // namespace Morvit
