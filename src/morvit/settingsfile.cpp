#include "settingsfile.h"

#include "morviterror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <map>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <memory>

namespace Morvit {
namespace SettingsFile {

namespace {

// What tells a changed file from the one parsed: a rewrite changes at least one of them.
// Taken for every value read, so it is one stat call and nothing more.
struct Stamp {
    bool exists = false;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds where the platform keeps them
    qint64 changed = 0;
    quint64 node = 0;

    static Stamp Of(const QString &file)
    {
        Stamp s;
#ifdef Q_OS_UNIX
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            return s;
        s.exists = true;
        s.size = qint64(st.st_size);
        s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        s.node = quint64(st.st_ino);
#else
        const QFileInfo info(file);
        s.exists = info.exists();
        if (s.exists) {
            s.size = info.size();
            s.modified = info.lastModified(QTimeZone::UTC).toMSecsSinceEpoch();
            s.changed = info.metadataChangeTime(QTimeZone::UTC).toMSecsSinceEpoch();
        }
#endif
        return s;
    }
    bool operator==(const Stamp &) const = default;
};

struct Copy {
    Stamp stamp;
    std::unique_ptr<QSettings> settings;
};

void dropAll();

std::map<QString, Copy> &copies()
{
    static std::map<QString, Copy> all;
    // Given up with the application, while the reader's own state is still there.
    static const bool registered = [] {
        qAddPostRoutine(dropAll);
        return true;
    }();
    Q_UNUSED(registered);
    return all;
}

void dropAll() { copies().clear(); }

// A FIFO, socket or device is never handed to the reader: opening a FIFO blocks until
// some other program writes to it. (A folder reads as nothing, and writing to it fails.)
QFileInfo checkedInfo(const QString &file)
{
    QFileInfo info(file);
    if (info.exists() && !info.isFile() && !info.isDir())
        Fail(kErrSettings,
             QStringLiteral("The settings file %1 is not a regular file and cannot be read.")
                 .arg(Quote(file)));
    return info;
}

void refuse(const QString &file)
{
    Fail(kErrSettings,
         QStringLiteral("The settings file %1 cannot be read as it stands; it is left as it is.")
             .arg(Quote(file)));
}

} // namespace

QSettings &Shared(const QString &file)
{
    const Stamp stamp = Stamp::Of(file);
    Copy &copy = copies()[file];
    if (!copy.settings || !(copy.stamp == stamp)) {
        copy.settings.reset();
        checkedInfo(file);
        copy.settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
        // Reading every key first: a group's sub keys are not listed while the INI
        // sections below it are still unread.
        copy.settings->allKeys();
        copy.stamp = stamp;
    }
    return *copy.settings;
}

void Forget(const QString &file) { copies().erase(file); }

bool ReadsLineByLine(const QByteArray &text)
{
    // The same rules as the INI reader's: a ';' first on a line makes it a comment, a ';'
    // outside quotes ends the line's content, a backslash takes the next character with
    // it (a line break too), and a double quote opens or closes a quoted run.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype end = i;
        while (end < n && text.at(end) != '\n' && text.at(end) != '\r')
            ++end;
        qsizetype p = i;
        while (p < end && (text.at(p) == ' ' || text.at(p) == '\t'))
            ++p;
        if (p < end && text.at(p) != ';') {
            bool quoted = false;
            for (; p < end; ++p) {
                const char c = text.at(p);
                if (c == '\\') {
                    if (p + 1 == end)
                        return false; // joins the next line
                    ++p;
                } else if (c == '"') {
                    quoted = !quoted;
                } else if (c == ';' && !quoted) {
                    break;
                }
            }
            if (quoted)
                return false;
        }
        i = end + 1;
    }
    return true;
}

void CheckWritable(const QString &file)
{
    const QFileInfo info = checkedInfo(file);
    if (!info.exists())
        return;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        refuse(file);
    const QByteArray text = source.readAll();
    if (source.error() != QFileDevice::NoError || !ReadsLineByLine(text))
        refuse(file);
    // Parsed afresh from a private copy: the reader keeps files it has parsed once and
    // reports a format error only on the read that met it.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        refuse(file);
    const QString probe = scratch.filePath(QStringLiteral("probe.conf"));
    QFile copy(probe);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size())
        refuse(file);
    copy.close();
    QSettings parsed(probe, QSettings::IniFormat);
    parsed.allKeys();
    if (parsed.status() != QSettings::NoError)
        refuse(file);
}

} // namespace SettingsFile
} // namespace Morvit
