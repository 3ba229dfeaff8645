#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Small pieces the export-to-file and import commands share: row tags as numbers, the
// export file's mode rule and the file operations of the template branch. Every file
// failure is a numbered error that names the path.
namespace TransferFiles {

// A row's tag as a 32-bit signed number; anything else raises a type mismatch.
qint32 TagNumber(const QVariant &tag);

// The mode of an export file's filter, by its own rule: the text trimmed of spaces and
// lower-cased, "design" / "rating" / "simulation" / "thermosyphon" / "0"; anything else
// is Design. Logs nothing.
qint32 ExportFileModeOf(const QString &strMode);

// Raises when the path names something that is not a regular file (a folder, a named
// pipe, a device, a socket), before anything opens it: opening a pipe blocks until some
// other program takes part. A path with nothing there passes.
void RequireRegularFile(const QString &strPath);

// The content of a file that holds at least one byte, to be put back should an export
// into it fail; none for a missing or empty file. Raises when it cannot be read.
std::optional<QByteArray> KeepContent(const QString &strPath);

// Puts content back into the file, as a whole new file, unless it holds that already.
void PutBack(const QString &strPath, const QByteArray &content);

// True when path names a file that holds at least one byte.
bool HasContent(const QString &strPath);

// Copies source onto destination, replacing it. The destination is replaced whole or
// not at all, and no file is left open.
void CopyFile(const QString &strSource, const QString &strDestination);

// Creates the file empty, cutting an existing one to zero length, and closes it.
void CreateEmptyFile(const QString &strPath);

} // namespace TransferFiles
