#pragma once

#include <QStringList>

namespace Morvit::WorkspaceSchema {

// "CPWX" in the file header's application id marks a workspace; user_version holds the
// schema version this product reads and writes.
inline constexpr qint32 kApplicationId = 0x43505758;
inline constexpr qint32 kVersion = 1;

// The statements that make an empty workspace (tables, indexes, triggers).
QStringList CreateStatements();

// The tables every workspace has; a file lacking one is not a workspace.
QStringList RequiredTables();

} // namespace Morvit::WorkspaceSchema
