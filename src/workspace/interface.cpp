#include "interface.h"

#include "itransferreportsink.h"
#include "platform/foldcase.h"
#include "platform/trap.h"
#include "platform/variantmatrix.h"
#include "workspace/components.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Interface {

namespace {

// Field numbers of the object list array.
constexpr int kFieldId = 1;
constexpr int kFieldClass = 2;
constexpr int kFieldName = 3;
constexpr int kFieldClassDisplayName = 7;

QString Suffix(qint32 id) { return QStringLiteral(" <F-%1>").arg(id); }

const QVariant *Cell(const Platform::VariantMatrix &list, int field, int object)
{
    if (field < list.LBound(1) || field > list.UBound(1))
        return nullptr;
    return &list(field, object);
}

// An object id as a 32-bit integer, rounded as the database's numbers convert; none for
// a missing, Null or non-numeric value, or one out of range.
std::optional<qint32> Id(const Platform::VariantMatrix &list, int object)
{
    const QVariant *value = Cell(list, kFieldId, object);
    if (!value || !value->isValid() || value->isNull())
        return std::nullopt;
    qint64 number = 0;
    const int type = value->metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double real = value->toDouble();
        if (!std::isfinite(real) || std::fabs(real) > 4.0e9)
            return std::nullopt;
        number = qint64(std::nearbyint(real)); // ties to even
    } else {
        bool ok = false;
        number = value->toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

// A field as text; a missing or Null field reads as empty.
QString Text(const Platform::VariantMatrix &list, int field, int object)
{
    const QVariant *value = Cell(list, field, object);
    return value ? value->toString() : QString();
}

// The records being gathered: keyed without regard to case, in the order of adding. A
// removal leaves a gap, so that renaming a long run of shared names stays linear.
class Gathered {
public:
    explicit Gathered(qsizetype expected)
    {
        m_entries.reserve(size_t(expected));
        m_index.reserve(expected);
    }

    DbObjectRef Take(const QString &key)
    {
        const auto found = m_index.constFind(Platform::FoldCase(key));
        if (found == m_index.constEnd())
            return {};
        DbObjectRef record = std::move(m_entries[*found].second);
        m_index.erase(found);
        return record;
    }

    // Adds the record at the end under its DatabaseName. Where another object already
    // holds that name, the record takes the first free name "<name> (n)", n from 2, so
    // that no object vanishes from the list. A name held by the same object is that
    // object listed twice: it stays listed once.
    void Add(DbObjectRef record)
    {
        const QString key = record->DatabaseName();
        QString folded = Platform::FoldCase(key);
        if (const auto holder = m_index.constFind(folded); holder != m_index.constEnd()) {
            if (m_entries[*holder].second->OID() == record->OID())
                return;
            // The next number to try for this name, so that many records meeting one
            // taken name stay linear.
            qint64 &next = m_nextFree[folded];
            QString free;
            for (next = std::max<qint64>(next, 2);; ++next) {
                free = key + QStringLiteral(" (%1)").arg(next);
                if (!m_index.contains(Platform::FoldCase(free)))
                    break;
            }
            ++next;
            record->SetDatabaseName(free);
            folded = Platform::FoldCase(free);
        }
        m_index.insert(folded, m_entries.size());
        m_entries.emplace_back(record->DatabaseName(), std::move(record));
    }

    DbObjectCollection Finish()
    {
        DbObjectCollection collection;
        collection.Reserve(qsizetype(m_index.size()));
        for (auto &[key, record] : m_entries)
            if (record)
                collection.Add(record, key);
        return collection;
    }

private:
    std::vector<std::pair<QString, DbObjectRef>> m_entries;
    QHash<QString, size_t> m_index;
    QHash<QString, qint64> m_nextFree;
};

} // namespace

DbObjectCollection GetTransferObjects(ObjectDataTransfer &objDataTransfer,
                                      WorkspaceSession &objWorkspace,
                                      const QString &strProgramName, const QString &strViewName,
                                      qint32 nObjectId)
{
    const QVariant objects = objDataTransfer.GetViewObjects(
        objWorkspace, strProgramName, strViewName, QStringLiteral("W"), nObjectId, QString());

    // From here on nothing fails the listing: what cannot be read is passed over.
    if (objects.metaType() != QMetaType::fromType<Platform::VariantMatrix>())
        return {};
    const Platform::VariantMatrix list = objects.value<Platform::VariantMatrix>();
    if (list.UBound(1) <= 0)
        return {};

    Gathered records(qsizetype(std::max<qint64>(0, qint64(list.UBound(2)) - list.LBound(2) + 1)));
    for (qint64 i = list.LBound(2); i <= list.UBound(2); ++i) {
        const int object = int(i);
        // An object without a usable id cannot be addressed in the workspace: leave it out.
        const std::optional<qint32> id = Id(list, object);
        if (!id)
            continue;
        QString name = Text(list, kFieldName, object);

        // A shared name: the earlier holder takes its id suffix and moves to the end.
        if (DbObjectRef earlier = records.Take(name)) {
            earlier->SetDatabaseName(earlier->DatabaseName() + Suffix(earlier->OID()));
            records.Add(std::move(earlier));
            name += Suffix(*id);
        }
        if (name.isEmpty())
            name = QStringLiteral("<F-%1>").arg(*id);

        auto record = std::make_shared<DbObject>();
        record->SetOID(*id);
        record->SetClass(Text(list, kFieldClass, object));
        record->SetDatabaseName(name);
        record->SetDbIndex(object);
        record->SetClassDisplayName(Text(list, kFieldClassDisplayName, object));
        records.Add(std::move(record));
    }
    return records.Finish();
}

QVariant GetTransferData(ObjectDataTransfer &objDataTransfer, WorkspaceSession &objWorkspace,
                         qint32 nObjectId, const QString &strProgramName,
                         const QString &strViewName, const QString &strExtra, qint32 nCaseId)
{
    QString ignored;
    return objDataTransfer.ReadViewData(objWorkspace, strProgramName, strViewName, strExtra,
                                        nObjectId, nCaseId, ignored);
}

std::optional<Platform::Error>
PutTransferResults(ObjectDataTransfer &objDataTransfer, WorkspaceSession &objWorkspace,
                   qint32 nObjectId, const QString &strProgramName, const QString &strViewName,
                   const QString &strExtra, qint32 nCaseId, const QVariant &vntResults,
                   ITransferReportSink &report)
{
    QString strReport;
    qint32 objectId = nObjectId;
    // A failed write keeps the id passed in; its error goes into the failure entry.
    std::optional<Platform::Error> failure = Platform::Try([&] {
        objectId = objDataTransfer.WriteViewData(objWorkspace, strProgramName, strViewName,
                                                 strExtra, nObjectId, nCaseId, vntResults,
                                                 strReport);
    });
    Platform::Try([&] {
        report.FormatXMLError(strReport, failure, QStringLiteral("WriteView"),
                              QString::number(objectId), strProgramName,
                              QStringLiteral("Failed to transfer object results"));
    });
    if (!failure && strReport.isEmpty())
        failure = Platform::Error(Platform::kProgramError, QString(), QStringLiteral("Interface"));
    return failure;
}

} // namespace Interface
