#pragma once

#include <QString>

#include <optional>

namespace Morvit {

// The workspace files whose whole-file check passed, each remembered with what the file
// looked like then: device, inode, size, modification and status-change times. Any write
// to the file moves its status-change time, which no program can set back, and a file put
// in its place has another inode, so a file that still matches is the one that was checked,
// byte for byte as far as any writer is concerned. Kept per user in the settings folder.
namespace CheckedFiles {

// How long a file must have been left alone before its check is remembered: the times
// tick in steps of the kernel's clock, so a write in the same step as the look at the
// file would leave them as they were.
inline constexpr qint64 kSettleSeconds = 2;

struct Look {
    QString Text;           // device, inode, size and both times
    qint64 LastChangeNs = 0; // the later of the two times, since the epoch
    qint64 TakenNs = 0;      // when the look was taken
};

// What the file looks like now; nothing where it cannot be told (no such file, a
// platform without these times, a write-ahead log beside it that holds part of the data).
std::optional<Look> LookAt(const QString &path);

// Whether the check of path passed when it looked as it does now.
bool Passed(const QString &path, const Look &look);

// Remembers that the check passed on the file as it looked; the look of a file changed
// within the settle time is not kept. Failing to keep it costs only a later check.
void Remember(const QString &path, const Look &look);

// Where the checks are kept.
QString StoreFile();

} // namespace CheckedFiles

} // namespace Morvit
