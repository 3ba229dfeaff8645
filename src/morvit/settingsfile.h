#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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

// Applies change, with group entered, to the settings of file and puts the result in
// place of the file only once it is written whole: a new file in the same folder takes
// the old one's place, and on any failure the old file stays as it was. Raises
// kErrSettings when the file does not read back as it stands (a store must never rewrite
// a file that it could not read whole) or when the new file cannot be written whole. A
// missing file is created.
void Rewrite(const QString &file, const QString &group,
             const std::function<void(QSettings &)> &change);

// Raises kErrSettings: the settings store named file cannot be written.
[[noreturn]] void CannotWrite(const QString &file);

} // namespace SettingsFile

} // namespace Morvit
