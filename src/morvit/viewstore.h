#pragma once

#include "attributetype.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace Morvit {

class WorkspaceDatabase;

struct WorkspaceObject {
    qint32 Oid = 0;
    QString Class;
    QString Name;
    QString Description;
    QString PlantArea;
    QString Service;
    QString ClassDisplayName;
};

// SQLite's NOCASE order of two texts: ASCII letters without their case, every other
// character by its code point (the order of its UTF-8 bytes), a text before its longer
// continuations.
int CompareNoCase(QStringView a, QStringView b);

struct ViewAttribute {
    QString Name;
    AttributeType Type = AttributeType::String;
    QStringList Choices; // an Enum's values; empty: any text
};

// The design programs' views of the workspace's objects: which objects a program takes,
// and the reading and writing of one view of an object's case.
class ViewStore {
public:
    explicit ViewStore(WorkspaceDatabase &workspace) : m_workspace(workspace) { }

    // The objects of the classes the program takes, by name; oid -1 for all, else that
    // object only. An unknown program takes nothing; an unknown view raises.
    QList<WorkspaceObject> ViewObjects(const QString &program, const QString &view, qint32 oid);
    // The same objects in the same order, in a vector whose texts the caller may move out.
    std::vector<WorkspaceObject> SortedViewObjects(const QString &program, const QString &view,
                                                   qint32 oid);

    // The view's data for the object and case, shaped as the view data array; report,
    // when given, gets a ReadView fragment of what was read.
    QVariantList ReadView(const QString &program, const QString &view, qint32 oid, qint32 caseId,
                          QString *report = nullptr);

    // Writes the results array's attribute rows that the view has into the case, in one
    // transaction, and returns the object id. report gets the WriteView fragment; values
    // that do not fit and attributes the view lacks are reported, not written.
    qint32 WriteView(const QString &program, const QString &view, qint32 oid, qint32 caseId,
                     const QVariant &results, QString &report);

    // Program and view names as the workspace spells them; raises kErrNoSuchView.
    QString RequireView(const QString &program, const QString &view);
    WorkspaceObject RequireObject(qint32 oid);
    QList<ViewAttribute> Attributes(const QString &program, const QString &view);

private:
    void requireProgramTakes(const QString &program, const WorkspaceObject &object);
    QString requireCase(qint32 oid, qint32 caseId);
    bool hasProgram(const QString &program);

    WorkspaceDatabase &m_workspace;
};

} // namespace Morvit
