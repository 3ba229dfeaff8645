#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

QString AppPath() { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); }

QString EnvironTemp()
{
    // A TEMP that is set but empty counts as unset.
    if (!qEnvironmentVariableIsEmpty("TEMP"))
        return qEnvironmentVariable("TEMP");
    return UserTempFolder();
}

QString UserTempFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir::toNativeSeparators(runtime);
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = cache + QStringLiteral("/corvane-plantwise/tmp");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QDir::toNativeSeparators(folder);
}

#ifdef Q_OS_UNIX
namespace {

// Whether others than the owner may create files in the folder (group- or world-writable).
bool isSharedFolder(const QString &folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether opening path follows a symbolic link that lies in a shared folder, where another
// user may have planted it to lead the writer into a folder of theirs or of a victim's. The
// path is walked name by name as the system resolves it; a loop of links counts as such.
bool followsLinkInSharedFolder(const QString &path)
{
    QString local = QDir::fromNativeSeparators(path);
    if (QDir::isRelativePath(local))
        local = QDir::currentPath() + QLatin1Char('/') + local;
    QStringList pending = local.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString reached; // the folder reached so far, free of links ("" for the root)
    int links = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            reached.truncate(std::max<qsizetype>(0, reached.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        const QString next = reached + QLatin1Char('/') + name;
        const QByteArray encoded = QFile::encodeName(next);
        struct stat st {};
        if (::lstat(encoded.constData(), &st) != 0)
            return false; // nothing further that a link could redirect
        if (!S_ISLNK(st.st_mode)) {
            reached = next;
            continue;
        }
        if (isSharedFolder(reached.isEmpty() ? QStringLiteral("/") : reached) || ++links > 40)
            return true;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(encoded.constData(), target.data(), target.size());
        if (length < 0)
            return true;
        target.truncate(length);
        if (target.startsWith('/'))
            reached.clear();
        pending = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return false;
}

bool folderOfPathShared(const QString &path)
{
    return isSharedFolder(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath());
}

bool isOwnRegularFile(const struct stat &st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

} // namespace
#endif

bool InSharedFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    return folderOfPathShared(path) || followsLinkInSharedFolder(path);
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool IsOwnFileToWrite(const QString &path)
{
#ifdef Q_OS_UNIX
    if (followsLinkInSharedFolder(path))
        return false;
    if (!folderOfPathShared(path))
        return true;
    struct stat st {};
    if (::lstat(QFile::encodeName(QDir::fromNativeSeparators(path)).constData(), &st) != 0)
        return errno == ENOENT;
    return isOwnRegularFile(st);
#else
    Q_UNUSED(path);
    return true;
#endif
}

std::unique_ptr<QFile> OpenFileToWrite(const QString &path, QIODevice::OpenMode mode)
{
    const QString local = QDir::fromNativeSeparators(path);
#ifdef Q_OS_UNIX
    // Opening a FIFO for writing waits for a reader to come.
    if (struct stat st {}; ::stat(QFile::encodeName(local).constData(), &st) == 0
                           && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return nullptr;
#endif
    auto file = std::make_unique<QFile>(local);
#ifdef Q_OS_UNIX
    // A link to another folder, planted in a shared folder on the way to the file.
    if (followsLinkInSharedFolder(local))
        return nullptr;
    if (folderOfPathShared(local)) {
        // Another user may have planted a link or a file of theirs under this name.
        const int fd = ::open(QFile::encodeName(local).constData(),
                              O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK
                                  | ((mode & QIODevice::Append) ? O_APPEND : 0),
                              0600);
        if (fd < 0)
            return nullptr;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !isOwnRegularFile(st)
            || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0
            || ((mode & QIODevice::Truncate) && ::ftruncate(fd, 0) != 0)) {
            ::close(fd);
            return nullptr;
        }
        if (!file->open(fd, (mode & QIODevice::Append) | QIODevice::WriteOnly | QIODevice::Unbuffered,
                        QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return nullptr;
        }
        return file;
    }
#endif
    if (!file->open(mode | QIODevice::WriteOnly | QIODevice::Unbuffered))
        return nullptr;
    return file;
}

QString SettingsStoreFile()
{
#ifdef Q_OS_WIN
    return {};
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Corvane/Plantwise.conf"));
#endif
}

bool SameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(QDir::fromNativeSeparators(a)).constData(), &first) == 0
        && ::stat(QFile::encodeName(QDir::fromNativeSeparators(b)).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#else
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
#endif
}

bool HoldsWorkspace(const QString &path)
{
    const QString local = QDir::fromNativeSeparators(path);
    // Ruling out anything but a regular file first keeps the open from waiting on a FIFO.
    if (!QFileInfo(local).isFile())
        return false;
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray kHeader("SQLite format 3", 16); // with its closing NUL
    // A file shorter than the header, or an empty one, yields fewer bytes and so compares unequal.
    return file.read(kHeader.size()) == kHeader;
}

QString PathSeparator() { return QString(QDir::separator()); }

QByteArray ToSystem8Bit(const QString &text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QString FromSystem8Bit(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(bytes);
}

} // namespace Platform
