#pragma once

#include "platform/keyedcollection.h"

#include <QString>
#include <QVariantList>

#include <memory>

// An object's design cases: 1-based, alternating case id (32-bit) and case name, id first.
using CaseList = QVariantList;

// A case's kind follows from its id: above 0 a global case, any other a restricted
// (local) one.
enum class CaseKind { Global, Restricted };
inline CaseKind CaseKindOf(qint32 caseId)
{
    return caseId > 0 ? CaseKind::Global : CaseKind::Restricted;
}
inline QString CaseKindText(qint32 caseId)
{
    return CaseKindOf(caseId) == CaseKind::Global ? QStringLiteral("Global")
                                                  : QStringLiteral("Restricted");
}

// The new case id that means no case was created.
inline constexpr qint32 kNoCaseCreated = -1;

// One exchanger item of the open workspace.
class DbObject {
public:
    qint32 OID() const { return m_OID; }
    void SetOID(qint32 value) { m_OID = value; }
    QString Class() const { return m_Class; }
    void SetClass(const QString &value) { m_Class = value; }
    QString ClassDisplayName() const { return m_ClassDisplayName; }
    void SetClassDisplayName(const QString &value) { m_ClassDisplayName = value; }
    QString DatabaseName() const { return m_DatabaseName; }
    void SetDatabaseName(const QString &value) { m_DatabaseName = value; }
    qint32 DbIndex() const { return m_DbIndex; }
    void SetDbIndex(qint32 value) { m_DbIndex = value; }
    // The list itself is shared, not copied.
    std::shared_ptr<CaseList> Cases() const { return m_Cases; }
    void SetCases(std::shared_ptr<CaseList> value) { m_Cases = std::move(value); }

    // Appends the pair unless the id is already listed. Raises when Cases is not set.
    bool AddCase(qint32 caseId, const QString &caseName);

private:
    qint32 m_OID = 0;
    QString m_Class;
    QString m_DatabaseName;
    QString m_ClassDisplayName;
    qint32 m_DbIndex = 0;
    std::shared_ptr<CaseList> m_Cases;
};

using DbObjectRef = std::shared_ptr<DbObject>;

// Records keyed without regard to case, in the order they were added: by display name
// as a listing returns them, by the decimal text of the OID in the main window.
using DbObjectCollection = Platform::KeyedCollection<DbObjectRef>;
