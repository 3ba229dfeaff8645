#include "dbobject.h"

#include "platform/error.h"

bool DbObject::AddCase(qint32 caseId, const QString &caseName)
{
    if (!m_Cases)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object variable not set"),
                        QStringLiteral("DbObject"));
    // Positions counted with the list's own width: no limit on the number of cases.
    const qsizetype count = m_Cases->size();
    for (qsizetype i = 0; i < count; i += 2)
        if (m_Cases->at(i).toLongLong() == caseId)
            return false;
    m_Cases->append(caseId);
    m_Cases->append(caseName);
    return true;
}
