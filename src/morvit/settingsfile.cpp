#include "settingsfile.h"

#include "morviterror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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

void CannotWrite(const QString &file)
{
    Fail(kErrSettings,
         QStringLiteral("The settings file %1 cannot be written.").arg(Quote(file)));
}

namespace {

// Writes text to out and makes sure that it reached the file: a buffered write fails only
// when the data goes out, at the flush, and QSaveFile::commit() of Qt 6.4 misses such a
// failure and puts the short or empty file in place of the old one.
bool writeWhole(QFileDevice &out, const QByteArray &text)
{
    return out.write(text) == text.size() && out.flush();
}

// Reads the whole file into text; false when it cannot be read to its end.
bool readWhole(const QString &path, QByteArray &text)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    text = in.readAll();
    return in.error() == QFileDevice::NoError;
}

// A value as the INI text holds it: a number set in this run reads back as its text.
QString asText(const QVariant &value)
{
    return value.typeId() == QMetaType::QStringList
        ? value.toStringList().join(QLatin1Char('\n'))
        : value.toString();
}

// Whether text parses, from a file of its own at path, into what settings holds: the INI
// writer reports success when a full disk cut its file short (see writeWhole). The reader
// shares one parse per file name, so the text is read back under a name not yet parsed.
bool readsBackAs(const QString &path, const QByteArray &text, QSettings &settings)
{
    {
        QFile copy(path);
        if (!copy.open(QIODevice::WriteOnly) || !writeWhole(copy, text))
            return false;
    }
    QSettings again(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    if (again.allKeys() != keys || again.status() != QSettings::NoError)
        return false;
    for (const QString &key : keys) {
        const QVariant was = settings.value(key);
        const QVariant is = again.value(key);
        if (is != was && asText(is) != asText(was))
            return false;
    }
    return true;
}

// Puts text in place of file through a new file in the same folder.
bool putInPlace(const QString &file, const QByteArray &text)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    bool whole = writeWhole(out, text);
#ifdef Q_OS_UNIX
    // Some file systems report a full disk only here; commit() ignores what it says.
    whole = whole && ::fsync(out.handle()) == 0;
#endif
    if (!whole) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

void Rewrite(const QString &file, const QString &group,
             const std::function<void(QSettings &)> &change)
{
    const QFileInfo info = checkedInfo(file);
    if (!QDir().mkpath(info.absolutePath()))
        CannotWrite(file);
    // The lock that the INI writer takes, so that other programs of the product that write
    // the same file wait for this one.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.lock())
        CannotWrite(file);

    QByteArray text;
    if (info.exists()) {
        if (!readWhole(file, text) || !ReadsLineByLine(text))
            refuse(file);
    }

    // The change is made on a private copy, parsed afresh: the reader keeps files it has
    // parsed once and reports a format error only on the read that met it.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        CannotWrite(file);
    const QString draft = scratch.filePath(QStringLiteral("draft.conf"));
    {
        QFile copy(draft);
        if (!copy.open(QIODevice::WriteOnly) || !writeWhole(copy, text))
            CannotWrite(file);
    }
    QByteArray result;
    {
        QSettings settings(draft, QSettings::IniFormat);
        settings.allKeys(); // every section read before any is changed
        if (settings.status() != QSettings::NoError)
            refuse(file);
        if (!group.isEmpty())
            settings.beginGroup(group);
        change(settings);
        if (!group.isEmpty())
            settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError)
            CannotWrite(file);
        if (!readWhole(draft, result)
            || !readsBackAs(scratch.filePath(QStringLiteral("check.conf")), result, settings))
            CannotWrite(file);
    }
    if (!putInPlace(file, result))
        CannotWrite(file);
}

} // namespace SettingsFile
} // namespace Morvit
