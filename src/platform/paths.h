#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace Platform {

// The folder the program runs from (a "bin" folder).
QString AppPath();

// The TEMP variable's value; when it is unset, UserTempFolder(), never a shared
// world-writable folder.
QString EnvironTemp();

// The user's own temporary folder: $XDG_RUNTIME_DIR, else a folder under the user's
// cache location, made private. Where the log goes when TEMP names nowhere safe.
QString UserTempFolder();

// Whether others than the owner may create files in the folder that holds path (a
// group- or world-writable folder such as the system's shared temporary folder), or the
// path passes through a symbolic link that lies in such a folder.
bool InSharedFolder(const QString &path);

// Whether path may be written as this user's own file: it passes through no symbolic link
// in a shared folder, and it is missing or a regular file (not a link) that this user owns
// and that has no other names. Outside a shared folder every other path may.
bool IsOwnFileToWrite(const QString &path);

// Opens path for writing (mode Append or Truncate, with WriteOnly implied). A path through
// a symbolic link in a shared folder is never opened. In a shared folder the file is
// opened without following a link and kept only when it is this user's own
// (IsOwnFileToWrite), and it is emptied only after that check; a new file is made readable
// by its owner alone. Returns nothing when the file cannot be opened so.
std::unique_ptr<QFile> OpenFileToWrite(const QString &path, QIODevice::OpenMode mode);

// The database product's settings file on this platform ("" where it is no file).
QString SettingsStoreFile();

// Whether both paths lead to one and the same existing file (the same device and file
// number), whatever names lead to it: a second hard link, a symbolic link, another spelling.
bool SameFile(const QString &a, const QString &b);

// Whether the file holds a workspace (the database file that a workspace is).
bool HoldsWorkspace(const QString &path);

// The native separator, written where the original wrote "\".
QString PathSeparator();

// 8-bit text in the system's code page: the encoding of the log and of saved reports.
QByteArray ToSystem8Bit(const QString &text);
QString FromSystem8Bit(const QByteArray &bytes);

} // namespace Platform
