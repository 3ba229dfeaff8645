#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

namespace Morvit {

// The settings store's INI files as the keys see them: one parsed copy per file, shared
// by every key and read again only when the file changes, so that reading a value costs
// a look at the file's stamp rather than a parse of the whole file.
namespace SettingsFile {

// The shared copy of file, current with the file as it stands now. Raises kErrSettings
// when the path names something that is neither a file nor a folder (a FIFO, which
// would block the reader). Its group is the top; callers restore what they change.
QSettings &Shared(const QString &file);

// Drops the shared copy of file, after a write.
void Forget(const QString &file);

// Whether the INI reader takes the text line by line as it stands: every line that is
// not a comment ends inside it, with no quote left open and no backslash joining it to
// the next line. Where one does not, the reader merges the lines after it into one value,
// and a rewrite from what was read would lose them.
bool ReadsLineByLine(const QByteArray &text);

// Raises kErrSettings unless the file, as it stands, parses without a format error and
// line by line: a store must never rewrite a file that it could not read back whole.
// A missing file is writable.
void CheckWritable(const QString &file);

} // namespace SettingsFile

} // namespace Morvit
