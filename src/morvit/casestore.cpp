/*
 * Reads and changes the ties between objects and their design cases in the workspace database.
 * Listing goes through the workspace's CaseIndex, while single lookups and changes run their own
 * statements. NewCase(), DeleteCase() and CopyCaseData() share one pattern: open a
 * WriteTransaction, check the object and the names inside it, write, then Commit(). An early
 * return or a raised error leaves before Commit().
 */
#include "casestore.h"

#include "caseindex.h"
#include "morviterror.h"
#include "sqlstatement.h"
#include "workspacedatabase.h"
#include "writetransaction.h"

#include <limits>

namespace Morvit {

namespace {
constexpr qint32 kNoCase = -1;

[[noreturn]] void failNoSuchObject(qint32 oid)
{
    Fail(kErrNoSuchObject, QStringLiteral("The workspace has no object with the id %1.").arg(oid));
}

// The join through object_case limits a lookup to cases the object takes part in, global or
// restricted. The text ends with a space because both FindCase() overloads append an AND
// condition.
const QString kCaseColumns = QStringLiteral(
    "SELECT c.id, c.name FROM object_case oc JOIN design_case c ON c.id = oc.case_id "
    "WHERE oc.oid = ? ");
} // namespace

void CaseStore::RequireObject(qint32 oid)
{
    SqlStatement find(m_workspace.Db(), QStringLiteral("SELECT 1 FROM object WHERE oid = ?"),
                      QStringLiteral("Finding the object"));
    find.Bind(oid).Exec();
    if (!find.Next())
        failNoSuchObject(oid);
}

QList<CaseRecord> CaseStore::Cases(qint32 oid, bool globalOnly)
{
    CaseIndex &index = m_workspace.Cases();
    QList<CaseRecord> cases = index.Cases(oid, globalOnly);
    // An object with cases exists; only an empty list needs the check, which the index
    // answers from memory: a plant's new items have no cases yet.
    if (cases.isEmpty()) {
        // No value means this connection is inside a change of its own, where the index keeps
        // nothing, so the file is asked instead.
        const std::optional<bool> held = index.Holds(oid);
        if (!held)
            RequireObject(oid);
        else if (!*held)
            failNoSuchObject(oid);
    }
    return cases;
}

std::optional<CaseRecord> CaseStore::FindCase(qint32 oid, const QString &name)
{
    SqlStatement find(m_workspace.Db(), kCaseColumns + QStringLiteral("AND c.name = ?"),
                      QStringLiteral("Finding the case"));
    find.Bind(oid).BindText(name).Exec();
    if (!find.Next())
        return std::nullopt;
    return CaseRecord{qint32(find.Integer(0)), find.Text(1)};
}

CaseRecord CaseStore::RequireCase(qint32 oid, const QString &name)
{
    const std::optional<CaseRecord> found = FindCase(oid, name);
    if (!found)
        Fail(kErrNoSuchCase,
             QStringLiteral("The object %1 has no case named %2.")
                 .arg(QString::number(oid), Quote(name)));
    return *found;
}

std::optional<CaseRecord> CaseStore::FindCase(qint32 oid, qint32 caseId)
{
    SqlStatement find(m_workspace.Db(), kCaseColumns + QStringLiteral("AND c.id = ?"),
                      QStringLiteral("Finding the case"));
    find.Bind(oid).Bind(caseId).Exec();
    if (!find.Next())
        return std::nullopt;
    return CaseRecord{qint32(find.Integer(0)), find.Text(1)};
}

// Ids are handed out downwards: the new one is the lower of the stored counter and one below the
// lowest id in use. With a counter of -5 and a lowest id of -7 it returns -8 and stores -9.
// NewCase() calls this inside its transaction, so the counter and the case that uses the id are
// committed together.
qint32 CaseStore::nextRestrictedId()
{
    const QString what = QStringLiteral("Numbering the new case");
    const qint64 counter =
        SqlStatement(m_workspace.Db(),
                     QStringLiteral("SELECT next_restricted_case_id FROM workspace WHERE id = 1"),
                     what)
            .Scalar(0)
            .toLongLong();
    // Cases put in by hand may lie below the counter; ids are never given twice.
    const qint64 lowest =
        SqlStatement(m_workspace.Db(),
                     QStringLiteral("SELECT coalesce(min(id), 1) FROM design_case WHERE id <= 0"),
                     what)
            .Scalar(1)
            .toLongLong();
    // With no restricted case yet, lowest is 1, which caps the result at 0, the highest id a
    // restricted case may have.
    qint64 next = std::min(counter, lowest - 1);
    if (next == kNoCase)
        next = -2; // -1 says "no case was created"
    // Still a 64-bit value here, so running below the qint32 range is noticed before the cast in
    // the return could change the number.
    if (next < std::numeric_limits<qint32>::min())
        Fail(kErrDatabase, QStringLiteral("The workspace has no case ids left."));
    // After 0 the counter goes straight to -2, since 0 - 1 would store the reserved -1.
    SqlStatement(m_workspace.Db(),
                 QStringLiteral("UPDATE workspace SET next_restricted_case_id = ? WHERE id = 1"),
                 what)
        .Bind(next == 0 ? qint64(-2) : next - 1)
        .Exec();
    return qint32(next);
}

qint32 CaseStore::NewCase(qint32 oid, const QString &name)
{
    const QString what = QStringLiteral("Making the case");
    WriteTransaction transaction(m_workspace.Db(), what);
    RequireObject(oid);
    // Trimming only decides whether the name is blank; it is stored as given, outer spaces
    // included. The FindCase() check also keeps an object from joining a global case twice.
    if (name.trimmed().isEmpty() || FindCase(oid, name))
        return kNoCase;

    // Only cases without an owner are searched, so another object's restricted case of the same
    // name is not picked up and this object gets one of its own.
    SqlStatement global(
        m_workspace.Db(),
        QStringLiteral("SELECT id FROM design_case WHERE owner_oid IS NULL AND name = ?"), what);
    global.BindText(name).Exec();
    qint32 id;
    if (global.Next()) {
        id = qint32(global.Integer(0));
    } else {
        id = nextRestrictedId();
        SqlStatement(
            m_workspace.Db(),
            QStringLiteral("INSERT INTO design_case (id, name, owner_oid) VALUES (?, ?, ?)"), what)
            .Bind(id)
            .BindText(name)
            .Bind(oid)
            .Exec();
    }
    // Both kinds of case need this row, because FindCase() reaches a case only through
    // object_case.
    SqlStatement(m_workspace.Db(),
                 QStringLiteral("INSERT INTO object_case (oid, case_id) VALUES (?, ?)"), what)
        .Bind(oid)
        .Bind(id)
        .Exec();
    transaction.Commit();
    return id;
}

void CaseStore::DeleteCase(qint32 oid, const QString &name)
{
    const QString what = QStringLiteral("Removing the case");
    WriteTransaction transaction(m_workspace.Db(), what);
    RequireObject(oid);
    const CaseRecord found = RequireCase(oid, name);
    if (found.Id > 0) {
        // Global case data: the case stays for the other objects; the values go with the part.
        SqlStatement(m_workspace.Db(),
                     QStringLiteral("DELETE FROM object_case WHERE oid = ? AND case_id = ?"), what)
            .Bind(oid)
            .Bind(found.Id)
            .Exec();
    } else {
        // A restricted case belongs to this object alone, so the case row itself is deleted; an id
        // of 0 comes here too.
        SqlStatement(m_workspace.Db(), QStringLiteral("DELETE FROM design_case WHERE id = ?"), what)
            .Bind(found.Id)
            .Exec();
    }
    transaction.Commit();
}

void CaseStore::CopyCaseData(qint32 oid, const QString &sourceName, const QString &targetName)
{
    const QString what = QStringLiteral("Copying the case data");
    WriteTransaction transaction(m_workspace.Db(), what);
    RequireObject(oid);
    const CaseRecord source = RequireCase(oid, sourceName);
    const CaseRecord target = RequireCase(oid, targetName);
    // Two equal names give the same id, and going on would delete the values before they could be
    // copied.
    if (source.Id == target.Id)
        return;
    // Cleared first so that attributes the source lacks do not survive: copying {a=1} over {a=5,
    // b=2} leaves {a=1}.
    SqlStatement(m_workspace.Db(),
                 QStringLiteral("DELETE FROM case_value WHERE oid = ? AND case_id = ?"), what)
        .Bind(oid)
        .Bind(target.Id)
        .Exec();
    SqlStatement(m_workspace.Db(),
                 QStringLiteral("INSERT INTO case_value (oid, case_id, attribute, value) "
                                "SELECT oid, ?, attribute, value FROM case_value "
                                "WHERE oid = ? AND case_id = ?"),
                 what)
        .Bind(target.Id)
        .Bind(oid)
        .Bind(source.Id)
        .Exec();
    transaction.Commit();
}

} // namespace Morvit
