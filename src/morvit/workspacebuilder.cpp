/*
 * Fills a freshly made workspace file through inserts that share one transaction, open from the
 * constructor to Commit. Inserts that run once per object, case or value go through statement,
 * which makes each on first use and keeps it; classes, programs and views use short-lived ones.
 * Case ids come from two counters. Commit must come last, because it stores where the restricted
 * counter stands and then ends the transaction.
 */
#include "workspacebuilder.h"

#include "morviterror.h"
#include "sqlstatement.h"
#include "workspacedatabase.h"
#include "writetransaction.h"

#include <QDate>

namespace Morvit {

namespace {
const QString kWhat = QStringLiteral("Building the workspace");
}

// Create has already committed the schema when this transaction starts, so a builder dropped
// without Commit leaves a workspace file with its tables but no content.
WorkspaceBuilder::WorkspaceBuilder(const QString &path, const QString &workspaceName)
    : m_database(WorkspaceDatabase::Create(path, workspaceName)),
      m_transaction(std::make_unique<WriteTransaction>(m_database->Db(), kWhat))
{ }

WorkspaceBuilder::~WorkspaceBuilder()
{
    // Statements go before the transaction and the connection they belong to.
    m_insertObject.reset();
    m_insertCase.reset();
    m_insertPart.reset();
    m_insertValue.reset();
    m_transaction.reset();
}

// The SQL text counts only on the first call for a slot, so callers that share a slot must pass
// the same text, as AddGlobalCase and AddRestrictedCase do with m_insertCase.
SqlStatement &WorkspaceBuilder::statement(std::unique_ptr<SqlStatement> &slot, const char *sql)
{
    if (!slot)
        slot = std::make_unique<SqlStatement>(m_database->Db(), QString::fromLatin1(sql), kWhat);
    return *slot;
}

void WorkspaceBuilder::AddClass(const QString &name, const QString &displayName)
{
    SqlStatement(m_database->Db(),
                 QStringLiteral("INSERT INTO object_class (name, display_name) VALUES (?, ?)"),
                 kWhat)
        .BindText(name)
        .BindText(displayName)
        .Exec();
}

void WorkspaceBuilder::AddObject(const WorkspaceObject &o)
{
    statement(m_insertObject,
              "INSERT INTO object (oid, class, name, description, plant_area, service) "
              "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(o.Oid)
        .BindText(o.Class)
        .BindText(o.Name)
        .BindText(o.Description)
        .BindText(o.PlantArea)
        .BindText(o.Service)
        .Exec();
}

void WorkspaceBuilder::AddProgram(const QString &name, const QStringList &classes)
{
    SqlStatement(m_database->Db(), QStringLiteral("INSERT INTO design_program (name) VALUES (?)"),
                 kWhat)
        .BindText(name)
        .Exec();
    SqlStatement take(m_database->Db(),
                      QStringLiteral("INSERT INTO program_class (program, class) VALUES (?, ?)"),
                      kWhat);
    for (const QString &c : classes)
        take.BindText(name).BindText(c).Exec();
}

void WorkspaceBuilder::AddView(const QString &program, const QString &view,
                               const QList<ViewAttribute> &attributes)
{
    SqlStatement(m_database->Db(),
                 QStringLiteral("INSERT INTO program_view (program, name) VALUES (?, ?)"), kWhat)
        .BindText(program)
        .BindText(view)
        .Exec();
    SqlStatement add(
        m_database->Db(),
        QStringLiteral("INSERT INTO view_attribute (program, view_name, position, name, type, "
                       "choices) VALUES (?, ?, ?, ?, ?, ?)"),
        kWhat);
    // Positions start at 1 and follow the list, which is the order ViewStore reads back. Choices
    // are joined with a bar and split at it on reading, so a choice must not contain one.
    int position = 0;
    for (const ViewAttribute &a : attributes)
        add.BindText(program)
            .BindText(view)
            .Bind(++position)
            .BindText(a.Name)
            .BindText(AttributeTypeName(a.Type))
            .BindText(a.Choices.join(QLatin1Char('|')))
            .Exec();
}

qint32 WorkspaceBuilder::AddGlobalCase(const QString &name)
{
    const qint32 id = m_nextGlobal++;
    // The null owner sets a global case apart from a restricted one; JoinCase then ties it to
    // objects, one at a time.
    statement(m_insertCase, "INSERT INTO design_case (id, name, owner_oid) VALUES (?, ?, ?)")
        .Bind(id)
        .BindText(name)
        .BindNull()
        .Exec();
    return id;
}

void WorkspaceBuilder::JoinCase(qint32 oid, qint32 globalCaseId)
{
    statement(m_insertPart, "INSERT INTO object_case (oid, case_id) VALUES (?, ?)")
        .Bind(oid)
        .Bind(globalCaseId)
        .Exec();
}

qint32 WorkspaceBuilder::AddRestrictedCase(qint32 oid, const QString &name)
{
    const qint32 id = m_nextRestricted;
    // From 0 the counter jumps to -2, so -1 is never given out; after that it goes down by one.
    m_nextRestricted = id == 0 ? -2 : id - 1;
    statement(m_insertCase, "INSERT INTO design_case (id, name, owner_oid) VALUES (?, ?, ?)")
        .Bind(id)
        .BindText(name)
        .Bind(oid)
        .Exec();
    // The owner is tied to its case here, so it needs no JoinCase.
    statement(m_insertPart, "INSERT INTO object_case (oid, case_id) VALUES (?, ?)")
        .Bind(oid)
        .Bind(id)
        .Exec();
    return id;
}

void WorkspaceBuilder::SetValue(qint32 oid, qint32 caseId, const QString &attribute,
                                const QVariant &value)
{
    QVariant stored = value;
    // A date becomes ISO text and a bool 1 or 0; other values are bound as they come.
    if (value.typeId() == QMetaType::QDate)
        stored = value.toDate().toString(Qt::ISODate);
    else if (value.typeId() == QMetaType::Bool)
        stored = qlonglong(value.toBool() ? 1 : 0);
    SqlStatement &insert = statement(
        m_insertValue,
        "INSERT OR REPLACE INTO case_value (oid, case_id, attribute, value) VALUES (?, ?, ?, ?)");
    insert.Bind(oid).Bind(caseId).BindText(attribute);
    // An invalid value still makes a row, holding NULL, where WriteView would delete the row.
    if (stored.isValid())
        insert.Bind(stored);
    else
        insert.BindNull();
    insert.Exec();
}

void WorkspaceBuilder::Commit()
{
    // Written in the same transaction as the cases, so the stored counter and the ids in use are
    // kept or dropped together. After the ids 0 and -2 it holds -3.
    SqlStatement(m_database->Db(),
                 QStringLiteral("UPDATE workspace SET next_restricted_case_id = ? WHERE id = 1"),
                 kWhat)
        .Bind(m_nextRestricted)
        .Exec();
    m_transaction->Commit();
}

} // namespace Morvit
