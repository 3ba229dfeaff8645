/*
 * Answers what a design program sees of the workspace: the objects it takes, sorted by name, and
 * one view of an object's case, read as nested lists or written from them. Reading and writing
 * pass the same four checks first, on view, object, class and case, and a failed one ends the
 * call. ReadView then walks the view's attributes and looks each up among the stored values.
 * WriteView walks the caller's rows instead, converts each value to the attribute's type and
 * stores or clears it inside one transaction. A row that does not fit only adds a line to the
 * report.
 */
#include "viewstore.h"

#include "casestore.h"
#include "morviterror.h"
#include "sqlitestatement.h"
#include "sqlstatement.h"
#include "transferreport.h"
#include "workspacedatabase.h"
#include "writetransaction.h"

#include <QHash>

#include <algorithm>

namespace Morvit {

namespace {

// The column order is a contract: readObject and the native listing in SortedViewObjects both
// fetch by these positions, 0 to 6. The text ends in a space because callers append JOIN or WHERE
// to it.
const QString kObjectColumns = QStringLiteral(
    "SELECT o.oid, o.class, o.name, o.description, o.plant_area, o.service, c.display_name "
    "FROM object o JOIN object_class c ON c.name = o.class ");

// How many objects the listing's join gives the program.
const QString kObjectCount = QStringLiteral(
    "SELECT count(*) FROM object o JOIN object_class c ON c.name = o.class "
    "JOIN program_class p ON p.class = o.class AND p.program = ?");

WorkspaceObject readObject(const SqlStatement &row)
{
    WorkspaceObject o;
    o.Oid = qint32(row.Integer(0));
    o.Class = row.Text(1);
    o.Name = row.Text(2);
    o.Description = row.Text(3);
    o.PlantArea = row.Text(4);
    o.Service = row.Text(5);
    o.ClassDisplayName = row.Text(6);
    return o;
}

} // namespace

int CompareNoCase(QStringView a, QStringView b)
{
    // UTF-16 units put in code point order: the surrogates, which stand for the characters
    // above U+FFFF, go after U+E000..U+FFFF.
    const auto rank = [](char16_t unit) -> char16_t {
        if (unit >= u'A' && unit <= u'Z')
            return unit + (u'a' - u'A');
        // The two ranges trade places without overlapping: U+E000 to U+FFFF move down to 0xD800 to
        // 0xF7FF, and the surrogates 0xD800 to 0xDFFF move up to 0xF800 to 0xFFFF. So U+FF21 ranks
        // 0xF721, below either half of a pair.
        if (unit >= 0xE000)
            return unit - 0x800;
        if (unit >= 0xD800)
            return unit + 0x2000;
        return unit;
    };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y && rank(x) != rank(y))
            return rank(x) < rank(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool ViewStore::hasProgram(const QString &program)
{
    SqlStatement find(m_workspace.Db(),
                      QStringLiteral("SELECT 1 FROM design_program WHERE name = ?"),
                      QStringLiteral("Finding the design program"));
    find.BindText(program).Exec();
    return find.Next();
}

QString ViewStore::RequireView(const QString &program, const QString &view)
{
    SqlStatement find(
        m_workspace.Db(),
        QStringLiteral("SELECT name FROM program_view WHERE program = ? AND name = ?"),
        QStringLiteral("Finding the view"));
    find.BindText(program).BindText(view).Exec();
    if (find.Next())
        return find.Text(0);
    // Both failures carry the same code; this second query only decides which message fits.
    if (!hasProgram(program))
        Fail(kErrNoSuchView,
             QStringLiteral("The workspace knows no design program %1.").arg(Quote(program)));
    Fail(kErrNoSuchView,
         QStringLiteral("The design program %1 has no view %2.").arg(Quote(program), Quote(view)));
}

WorkspaceObject ViewStore::RequireObject(qint32 oid)
{
    SqlStatement find(m_workspace.Db(), kObjectColumns + QStringLiteral("WHERE o.oid = ?"),
                      QStringLiteral("Finding the object"));
    find.Bind(oid).Exec();
    if (!find.Next())
        Fail(kErrNoSuchObject,
             QStringLiteral("The workspace has no object with the id %1.").arg(oid));
    return readObject(find);
}

void ViewStore::requireProgramTakes(const QString &program, const WorkspaceObject &object)
{
    SqlStatement find(m_workspace.Db(),
                      QStringLiteral("SELECT 1 FROM program_class WHERE program = ? AND class = ?"),
                      QStringLiteral("Finding the program's classes"));
    find.BindText(program).BindText(object.Class).Exec();
    if (!find.Next())
        Fail(kErrClassNotTaken,
             QStringLiteral("The design program %1 does not take objects of the "
                            "class %2 (object %3).")
                 .arg(Quote(program), Quote(object.Class), QString::number(object.Oid)));
}

QString ViewStore::requireCase(qint32 oid, qint32 caseId)
{
    const std::optional<CaseRecord> found = CaseStore(m_workspace).FindCase(oid, caseId);
    if (!found)
        Fail(kErrNoSuchCase,
             QStringLiteral("The object %1 has no case with the id %2.")
                 .arg(QString::number(oid), QString::number(caseId)));
    return found->Name;
}

QList<ViewAttribute> ViewStore::Attributes(const QString &program, const QString &view)
{
    SqlStatement list(m_workspace.Db(),
                      QStringLiteral("SELECT name, type, choices FROM view_attribute "
                                     "WHERE program = ? AND view_name = ? ORDER BY position"),
                      QStringLiteral("Reading the view's attributes"));
    list.BindText(program).BindText(view).Exec();
    QList<ViewAttribute> attributes;
    while (list.Next()) {
        ViewAttribute a;
        a.Name = list.Text(0);
        a.Type = ParseAttributeType(list.Text(1)).value_or(AttributeType::String);
        const QString choices = list.Text(2);
        // Splitting an empty text would give a list of one empty choice, while an empty list is
        // what leaves the attribute unrestricted. A text such as Low|High becomes two choices.
        if (!choices.isEmpty())
            a.Choices = choices.split(QLatin1Char('|'));
        attributes.append(a);
    }
    return attributes;
}

QList<WorkspaceObject> ViewStore::ViewObjects(const QString &program, const QString &view,
                                              qint32 oid)
{
    std::vector<WorkspaceObject> objects = SortedViewObjects(program, view, oid);
    return QList<WorkspaceObject>(std::make_move_iterator(objects.begin()),
                                  std::make_move_iterator(objects.end()));
}

std::vector<WorkspaceObject> ViewStore::SortedViewObjects(const QString &program,
                                                          const QString &view, qint32 oid)
{
    if (!hasProgram(program))
        return {};
    RequireView(program, view);
    // The program's placeholder comes before the oid's in the text, so both paths below bind the
    // program first. The second parameter exists only when a single object is asked for.
    const QString joined = kObjectColumns
        + QStringLiteral("JOIN program_class p ON p.class = o.class AND p.program = ? ")
        + (oid == -1 ? QString() : QStringLiteral("WHERE o.oid = ? "));
    const QString sql = joined + QStringLiteral("ORDER BY o.name COLLATE NOCASE, o.oid");
    const QString what = QStringLiteral("Listing the objects");
    std::vector<WorkspaceObject> objects;
    // Sorted here rather than by SQLite, whose sorter copies every row through a temporary
    // tree first; the order is the same.
    if (SqliteStatement *list = m_workspace.Native(joined, what)) {
        // Counted first from the indexes alone, so that a plant's objects are gathered
        // without regrowing (each regrowth moves them all into memory touched afresh).
        if (oid == -1) {
            // The count only sets the capacity, so doing without it costs speed and not
            // correctness.
            if (SqliteStatement *count = m_workspace.Native(kObjectCount, what)) {
                SqliteRun counting(*count);
                count->BindText(1, program);
                if (count->Next())
                    objects.reserve(size_t(std::max<qint64>(0, count->Integer(0))));
            }
        }
        SqliteRun run(*list);
        list->BindText(1, program);
        if (oid != -1)
            list->Bind(2, oid);
        // Class, area and service recur from object to object: shared copies of the last
        // ones read spare an allocation each.
        SharedTextCache lastClass, lastArea, lastService, lastDisplay;
        while (list->Next()) {
            WorkspaceObject &o = objects.emplace_back();
            o.Oid = qint32(list->Integer(0));
            o.Class = list->SharedText(1, lastClass);
            o.Name = list->Text(2);
            o.Description = list->Text(3);
            o.PlantArea = list->SharedText(4, lastArea);
            o.Service = list->SharedText(5, lastService);
            o.ClassDisplayName = list->SharedText(6, lastDisplay);
        }
        // The keys are sorted, not the objects: a key is small and holds what the order
        // needs, so the sort stays within a compact array.
        struct Key {
            // Name points into the texts held by objects, so that vector must stay untouched until
            // the sort is over. Index is the object's place before sorting.
            const QChar *Name;
            qint32 Size;
            qint32 Oid;
            qint32 Index;
        };
        std::vector<Key> keys;
        keys.reserve(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            keys.push_back({objects[i].Name.constData(), qint32(objects[i].Name.size()),
                            objects[i].Oid, qint32(i)});
        std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
            const int order = CompareNoCase(QStringView(a.Name, a.Size), QStringView(b.Name, b.Size));
            // Names that differ only in ASCII case compare as equal, and the oid then decides;
            // std::sort alone would leave them in no fixed order.
            return order != 0 ? order < 0 : a.Oid < b.Oid;
        });
        // Put in that order where they are, a cycle of the permutation at a time: a second
        // vector would be as large again, in memory touched for the first time.
        std::vector<bool> placed(keys.size(), false);
        // keys[at].Index tells which object belongs at a place. With the indexes 2, 0, 1 the walk
        // from 0 holds object 0, moves object 2 to place 0 and object 1 to place 2, then finds
        // that place 1 wants the start and puts the held object there. All three are now marked,
        // so the outer loop passes over 1 and 2.
        for (size_t start = 0; start < keys.size(); ++start) {
            if (placed[start])
                continue;
            WorkspaceObject held = std::move(objects[start]);
            size_t at = start;
            for (;;) {
                placed[at] = true;
                const size_t from = size_t(keys[at].Index);
                if (from == start) {
                    objects[at] = std::move(held);
                    break;
                }
                objects[at] = std::move(objects[from]);
                at = from;
            }
        }
        return objects;
    }
    // Without a native statement SQLite does the sorting, by the same two keys.
    SqlStatement list(m_workspace.Db(), sql, what);
    list.BindText(program);
    if (oid != -1)
        list.Bind(oid);
    list.Exec();
    while (list.Next())
        objects.push_back(readObject(list));
    return objects;
}

QVariantList ViewStore::ReadView(const QString &program, const QString &view, qint32 oid,
                                 qint32 caseId, QString *report)
{
    const QString viewName = RequireView(program, view);
    const WorkspaceObject object = RequireObject(oid);
    requireProgramTakes(program, object);
    const QString caseName = requireCase(oid, caseId);

    // One query loads the case's values, which are then looked up by attribute name. An attribute
    // with no stored row hands an invalid QVariant to FromStored and still gets its row in the
    // result.
    QHash<QString, QVariant> stored;
    SqlStatement values(
        m_workspace.Db(),
        QStringLiteral("SELECT attribute, value FROM case_value WHERE oid = ? AND case_id = ?"),
        QStringLiteral("Reading the case data"));
    values.Bind(oid).Bind(caseId).Exec();
    while (values.Next())
        stored.insert(values.Text(0), values.Value(1));

    QVariantList data;
    // Row 0 describes the object and case and starts with the word Object, the mark WriteView
    // tests for. The later rows are name, type and value, so a view of two attributes gives three
    // rows.
    data.append(QVariant(QVariantList{QStringLiteral("Object"), object.Oid, object.Name,
                                      object.Class, caseId, caseName, viewName}));
    TransferReport fragment(QStringLiteral("ReadView"), object.Name, oid);
    for (const ViewAttribute &a : Attributes(program, view)) {
        const QVariant value = FromStored(stored.value(a.Name), a.Type);
        data.append(QVariant(QVariantList{a.Name, AttributeTypeName(a.Type), value}));
        fragment.AddAttribute(a.Name, AttributeTypeName(a.Type), ValueText(value));
    }
    if (report)
        *report = fragment.Text();
    return data;
}

qint32 ViewStore::WriteView(const QString &program, const QString &view, qint32 oid, qint32 caseId,
                            const QVariant &results, QString &report)
{
    // Emptied first, so that a call that raises leaves no earlier report behind.
    report.clear();
    const QVariantList rows = results.toList();
    // The order of the tests matters: constFirst needs a list with something in it. An empty first
    // row is refused too, since value(0) then gives an invalid QVariant, whose text is not Object.
    if (results.typeId() != QMetaType::QVariantList || rows.isEmpty()
        || rows.constFirst().typeId() != QMetaType::QVariantList
        || rows.constFirst().toList().value(0).toString() != QLatin1String("Object"))
        Fail(kErrBadArgument,
             QStringLiteral("The results for object %1 are not a results array.").arg(oid));

    const QString what = QStringLiteral("Writing the results");
    // Opened before the checks, so that they and the writes belong to one transaction. A check
    // that raises does so before anything is written.
    WriteTransaction transaction(m_workspace.Db(), what);
    const QString viewName = RequireView(program, view);
    const WorkspaceObject object = RequireObject(oid);
    requireProgramTakes(program, object);
    requireCase(oid, caseId);

    // Row names are matched exactly, letter case included, against the names the view stores.
    QHash<QString, ViewAttribute> attributes;
    for (const ViewAttribute &a : Attributes(program, view))
        attributes.insert(a.Name, a);

    SqlStatement store(
        m_workspace.Db(),
        QStringLiteral("INSERT OR REPLACE INTO case_value (oid, case_id, attribute, value) "
                       "VALUES (?, ?, ?, ?)"),
        what);
    // An emptied attribute loses its row instead of keeping a null, and ReadView then finds
    // nothing stored for it.
    SqlStatement clear(
        m_workspace.Db(),
        QStringLiteral("DELETE FROM case_value WHERE oid = ? AND case_id = ? AND attribute = ?"),
        what);
    SqlStatement objectExists(m_workspace.Db(),
                              QStringLiteral("SELECT 1 FROM object WHERE oid = ?"), what);

    TransferReport fragment(QStringLiteral("WriteView"), object.Name, oid);
    if (rows.size() == 1)
        fragment.AddWarning(QStringLiteral("The results hold no attributes."));
    // Row 0 is the object row, so the first attribute row is number 1 in the messages.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QVariantList row = rows.at(i).toList();
        // A row needs at least a name, a type and a value; further entries are ignored. The error
        // goes directly into the object element, and the rows after it are still handled.
        if (rows.at(i).typeId() != QMetaType::QVariantList || row.size() < 3
            || row.at(0).typeId() != QMetaType::QString) {
            fragment.AddError(QStringLiteral("Results row %1 is not an attribute row; it was not "
                                             "written.")
                                  .arg(i));
            continue;
        }
        const QString name = row.at(0).toString();
        const QVariant &value = row.at(2);
        const auto found = attributes.constFind(name);
        if (found == attributes.constEnd()) {
            // The type shown here is the row's own text, as the view has none to offer. For an
            // attribute the view has, the row's type is not looked at.
            fragment.AddAttribute(name, row.at(1).toString(), ValueText(value));
            fragment.AddAttributeWarning(
                QStringLiteral("The %1 view of %2 has no attribute %3; it was "
                               "not written.")
                    .arg(viewName, Quote(program), Quote(name)));
            continue;
        }
        const ViewAttribute &attribute = *found;
        const QString typeName = AttributeTypeName(attribute.Type);
        Conversion converted = ConvertToAttribute(value, attribute.Type, attribute.Choices);
        // The conversion sees only the value, type and choices, so whether the object exists is
        // asked here. An empty value skips the query, since it clears the attribute and names no
        // object.
        if (converted.Ok && attribute.Type == AttributeType::Object && converted.Value.isValid()) {
            objectExists.Bind(converted.Value).Exec();
            // A missing object turns the conversion into a failure, so that the branch below
            // reports it like the others. The reason is worded to continue a sentence that begins
            // with the value.
            if (!objectExists.Next())
                converted = {false, {}, QStringLiteral("names no object of the workspace")};
        }
        if (!converted.Ok) {
            fragment.AddAttribute(attribute.Name, typeName, ValueText(value));
            fragment.AddAttributeError(QStringLiteral("The value %1 %2; it was not written.")
                                           .arg(Quote(ValueText(value)), converted.Reason));
            continue;
        }
        // Ok with an invalid Value means that the attribute is to be emptied. Rows act in order,
        // so when a name comes twice the later row decides what the case holds, while the report
        // lists both.
        if (converted.Value.isValid())
            store.Bind(oid)
                .Bind(caseId)
                .BindText(attribute.Name)
                .Bind(ToStored(converted.Value, attribute.Type))
                .Exec();
        else
            clear.Bind(oid).Bind(caseId).BindText(attribute.Name).Exec();
        fragment.AddAttribute(attribute.Name, typeName, ValueText(converted.Value));
    }
    transaction.Commit();
    // Handed over only after Commit, so the caller gets no fragment for a write that was not kept.
    report = fragment.Text();
    return oid;
}

} // namespace Morvit
