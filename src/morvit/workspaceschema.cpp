#include "workspaceschema.h"

namespace Morvit::WorkspaceSchema {

// The sign of a design_case id tells its kind, and the table check ties it to the owner: above
// zero means a global case without owner_oid, zero or below a restricted case with one. Id 5
// without an owner passes (1 = 1), id -2 owned by object 7 passes (0 = 0), id 5 owned by object 7
// fails (1 = 0), and -1 is refused for both kinds. next_restricted_case_id starts at 0 and may not
// rise above it, which keeps it on the restricted side.
QStringList CreateStatements()
{
    return {
        QStringLiteral("CREATE TABLE workspace ("
                       " id INTEGER PRIMARY KEY CHECK (id = 1),"
                       " name TEXT NOT NULL,"
                       " next_restricted_case_id INTEGER NOT NULL DEFAULT 0"
                       "  CHECK (next_restricted_case_id <= 0))"),
        QStringLiteral("CREATE TABLE object_class ("
                       " name TEXT PRIMARY KEY,"
                       " display_name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE object ("
                       " oid INTEGER PRIMARY KEY CHECK (oid BETWEEN 1 AND 2147483647),"
                       " class TEXT NOT NULL REFERENCES object_class(name),"
                       " name TEXT NOT NULL,"
                       " description TEXT NOT NULL DEFAULT '',"
                       " plant_area TEXT NOT NULL DEFAULT '',"
                       " service TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX object_by_class ON object(class)"),
        QStringLiteral("CREATE TABLE design_program ("
                       " name TEXT PRIMARY KEY COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE program_class ("
                       " program TEXT NOT NULL COLLATE NOCASE"
                       "  REFERENCES design_program(name) ON DELETE CASCADE,"
                       " class TEXT NOT NULL REFERENCES object_class(name) ON DELETE CASCADE,"
                       " PRIMARY KEY (program, class))"),
        QStringLiteral("CREATE TABLE program_view ("
                       " program TEXT NOT NULL COLLATE NOCASE"
                       "  REFERENCES design_program(name) ON DELETE CASCADE,"
                       " name TEXT NOT NULL COLLATE NOCASE,"
                       " PRIMARY KEY (program, name))"),
        QStringLiteral("CREATE TABLE view_attribute ("
                       " program TEXT NOT NULL COLLATE NOCASE,"
                       " view_name TEXT NOT NULL COLLATE NOCASE,"
                       " position INTEGER NOT NULL,"
                       " name TEXT NOT NULL,"
                       " type TEXT NOT NULL CHECK (type IN"
                       "  ('Integer','Real','Enum','Date','Boolean','String','Object')),"
                       " choices TEXT NOT NULL DEFAULT '',"
                       " PRIMARY KEY (program, view_name, name),"
                       " UNIQUE (program, view_name, position),"
                       " FOREIGN KEY (program, view_name) REFERENCES program_view(program, name)"
                       "  ON DELETE CASCADE)"),
        QStringLiteral("CREATE TABLE design_case ("
                       " id INTEGER PRIMARY KEY"
                       "  CHECK (id BETWEEN -2147483648 AND 2147483647 AND id <> -1),"
                       " name TEXT NOT NULL,"
                       " owner_oid INTEGER REFERENCES object(oid) ON DELETE CASCADE,"
                       " CHECK ((id > 0) = (owner_oid IS NULL)))"),
        QStringLiteral(
            "CREATE UNIQUE INDEX global_case_name ON design_case(name) WHERE owner_oid IS NULL"),
        QStringLiteral("CREATE INDEX case_by_owner ON design_case(owner_oid)"),
        QStringLiteral("CREATE TABLE object_case ("
                       " seq INTEGER PRIMARY KEY,"
                       " oid INTEGER NOT NULL REFERENCES object(oid) ON DELETE CASCADE,"
                       " case_id INTEGER NOT NULL REFERENCES design_case(id) ON DELETE CASCADE,"
                       " UNIQUE (oid, case_id))"),
        QStringLiteral("CREATE INDEX object_case_by_case ON object_case(case_id)"),
        QStringLiteral("CREATE TABLE case_value ("
                       " oid INTEGER NOT NULL,"
                       " case_id INTEGER NOT NULL,"
                       " attribute TEXT NOT NULL,"
                       " value,"
                       " PRIMARY KEY (oid, case_id, attribute),"
                       " FOREIGN KEY (oid, case_id) REFERENCES object_case(oid, case_id)"
                       "  ON DELETE CASCADE) WITHOUT ROWID"),
        // A restricted case holds data for its own object only.
        QStringLiteral(
            "CREATE TRIGGER object_case_owner BEFORE INSERT ON object_case"
            " WHEN (SELECT owner_oid FROM design_case WHERE id = NEW.case_id) IS NOT NULL"
            "  AND (SELECT owner_oid FROM design_case WHERE id = NEW.case_id) IS NOT NEW.oid"
            " BEGIN SELECT RAISE(ABORT, 'a restricted case belongs to its own object only'); END"),
        // The names of one object's cases are unique, so that a name names one case.
        QStringLiteral(
            "CREATE TRIGGER object_case_name BEFORE INSERT ON object_case"
            " WHEN EXISTS (SELECT 1 FROM object_case oc JOIN design_case c ON c.id = oc.case_id"
            "  WHERE oc.oid = NEW.oid"
            "  AND c.name = (SELECT name FROM design_case WHERE id = NEW.case_id))"
            " BEGIN SELECT RAISE(ABORT, 'the object already has a case of that name'); END"),
        QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
        QStringLiteral("PRAGMA user_version = %1").arg(kVersion),
    };
}

// Names the same ten tables that CreateStatements makes, kept in step by hand. Indexes and
// triggers are not listed. A name added here also rules out files made before that table existed.
QStringList RequiredTables()
{
    return {QStringLiteral("workspace"),      QStringLiteral("object_class"),
            QStringLiteral("object"),         QStringLiteral("design_program"),
            QStringLiteral("program_class"),  QStringLiteral("program_view"),
            QStringLiteral("view_attribute"), QStringLiteral("design_case"),
            QStringLiteral("object_case"),    QStringLiteral("case_value")};
}

} // namespace Morvit::WorkspaceSchema
