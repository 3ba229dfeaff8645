#pragma once

#include <QString>
#include <QVariant>

#include <functional>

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

// Runs step, which may change the file at path and is told whether the file holds content
// now. When step fails, a file that held content gets it back (as a whole new file, unless
// it holds that still) and the failure is raised again, with the reason added when the
// content could not be put back. A file that held nothing is left as step left it.
void KeepContentUnlessDone(const QString &strPath,
                           const std::function<void(bool bHadContent)> &step);

// True when path names a file that holds at least one byte.
bool HasContent(const QString &strPath);

// Copies source onto destination, replacing it. The destination is replaced whole or
// not at all, and no file is left open.
void CopyFile(const QString &strSource, const QString &strDestination);

// Creates the file empty, cutting an existing one to zero length, and closes it.
void CreateEmptyFile(const QString &strPath);

} // namespace TransferFiles
