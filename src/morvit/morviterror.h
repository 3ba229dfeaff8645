#pragma once

#include <QString>

class QSqlError;

namespace Morvit {

// The product's error numbers. Descriptions are "<CMError Desc="..."/>" fragments, so
// that the error display shows the message and a transfer report can carry it.
inline constexpr qint32 kErrorBase = static_cast<qint32>(0x80042000u);
inline constexpr qint32 kErrNoWorkspace = kErrorBase + 1; // no workspace file chosen
inline constexpr qint32 kErrFileNotFound = kErrorBase + 2; // the file does not exist
inline constexpr qint32 kErrCannotOpen = kErrorBase + 3; // the file cannot be opened
inline constexpr qint32 kErrNotWorkspace = kErrorBase + 4; // not a workspace file
inline constexpr qint32 kErrSchemaVersion = kErrorBase + 5; // a workspace of another version
inline constexpr qint32 kErrCorrupt = kErrorBase + 6; // the file is damaged
inline constexpr qint32 kErrLocked = kErrorBase + 7; // another connection holds a lock
inline constexpr qint32 kErrReadOnly = kErrorBase + 8; // the file cannot be written
inline constexpr qint32 kErrDatabase = kErrorBase + 9; // any other database failure
inline constexpr qint32 kErrNotOpen = kErrorBase + 10; // the workspace is not open
inline constexpr qint32 kErrForeignSession = kErrorBase + 11; // not a session of this product
inline constexpr qint32 kErrNoSuchObject = kErrorBase + 12;
inline constexpr qint32 kErrNoSuchCase = kErrorBase + 13;
inline constexpr qint32 kErrNoSuchView = kErrorBase + 14; // unknown program or view
inline constexpr qint32 kErrClassNotTaken = kErrorBase + 15; // the program cannot take the class
inline constexpr qint32 kErrBadArgument = kErrorBase + 16;
inline constexpr qint32 kErrIndexOutOfRange = kErrorBase + 17;
inline constexpr qint32 kErrSettings = kErrorBase + 18; // the settings store failed

inline const QString kErrorSource = QStringLiteral("Morvit");

// The description for a message: a CMError fragment whose Desc holds the message as
// plain text (a double quote would end the attribute, so it becomes an apostrophe).
QString Describe(const QString &message);

// A name or path quoted for a message: apostrophes around it, shortened when very long.
QString Quote(const QString &text);

[[noreturn]] void Fail(qint32 number, const QString &message);

// Raises the numbered error that fits a database failure; what says what was being done.
[[noreturn]] void FailSql(const QSqlError &error, const QString &what);

} // namespace Morvit
