#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// The folder the program runs from (a "bin" folder).
QString AppPath();

// The TEMP variable's value; when it is unset, the user's own temporary folder
// ($XDG_RUNTIME_DIR, else a folder under the user's cache location, made private),
// never a shared world-writable folder.
QString EnvironTemp();

// The native separator, written where the original wrote "\".
QString PathSeparator();

// 8-bit text in the system's code page: the encoding of the log and of saved reports.
QByteArray ToSystem8Bit(const QString &text);
QString FromSystem8Bit(const QByteArray &bytes);

} // namespace Platform
