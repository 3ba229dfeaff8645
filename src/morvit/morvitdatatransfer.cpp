/*
 * Turns view requests into ViewStore calls on the session's open database and repacks the answers:
 * object lists as a matrix, view data as a variant list, texts through the output arguments. Each
 * call builds its own store and keeps nothing, so the session must be open every time.
 */
#include "morvitdatatransfer.h"

#include "morviterror.h"
#include "morvitsession.h"
#include "platform/variantmatrix.h"
#include "viewstore.h"

namespace Morvit {

QVariant MorvitDataTransfer::GetViewObjects(WorkspaceSession &workspace, const QString &programName,
                                            const QString &viewName, const QString &w,
                                            qint32 objectId, const QString &, const QVariant &)
{
    WorkspaceDatabase &database = MorvitSession::OpenDatabase(workspace);
    // Letter case and outer spaces do not matter: " r " becomes R. The mode is only checked and is
    // not passed to the store.
    const QString mode = w.trimmed().toUpper();
    if (mode != QLatin1String("W") && mode != QLatin1String("R"))
        Fail(kErrBadArgument,
             QStringLiteral("The access mode %1 is neither R nor W.").arg(Quote(w)));

    const std::vector<WorkspaceObject> objects =
        ViewStore(database).SortedViewObjects(programName, viewName, objectId);
    // Both indexes start at 1, hence the j - 1 below. With no objects the second range is 1 to 0
    // and the loop fills nothing.
    Platform::VariantMatrix matrix(1, kFieldCount, 1, int(objects.size()));
    for (int j = 1; j <= int(objects.size()); ++j) {
        const WorkspaceObject &o = objects[size_t(j - 1)];
        matrix(1, j) = o.Oid;
        matrix(2, j) = o.Class;
        matrix(3, j) = o.Name;
        matrix(4, j) = o.Description;
        matrix(5, j) = o.PlantArea;
        matrix(6, j) = o.Service;
        matrix(7, j) = o.ClassDisplayName;
    }
    return QVariant::fromValue(matrix);
}

QVariant MorvitDataTransfer::ReadViewData(WorkspaceSession &workspace, const QString &programName,
                                          const QString &viewName, const QString &, qint32 objectId,
                                          qint32 caseId, QString &text, const QVariant &)
{
    WorkspaceDatabase &database = MorvitSession::OpenDatabase(workspace);
    QString fragment;
    const QVariantList data =
        ViewStore(database).ReadView(programName, viewName, objectId, caseId, &fragment);
    // Set only once ReadView has returned, so a read that raises an error leaves the caller's text
    // as it was.
    text = fragment;
    return QVariant(data);
}

qint32 MorvitDataTransfer::WriteViewData(WorkspaceSession &workspace, const QString &programName,
                                         const QString &viewName, const QString &, qint32 objectId,
                                         qint32 caseId, const QVariant &results, QString &report)
{
    // Cleared before anything can fail, so an error does not leave an earlier report in place.
    report.clear();
    WorkspaceDatabase &database = MorvitSession::OpenDatabase(workspace);
    QString fragment;
    const qint32 oid =
        ViewStore(database).WriteView(programName, viewName, objectId, caseId, results, fragment);
    report = fragment;
    return oid;
}

} // namespace Morvit
