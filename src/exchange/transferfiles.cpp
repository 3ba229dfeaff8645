#include "transferfiles.h"

#include "UserServiceInclude/cmthermaldesigninterfaces.h"
#include "services/utils.h"
#include "platform/error.h"
#include "platform/trap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace TransferFiles {

namespace {

constexpr qint32 kErrTypeMismatch = 13;
constexpr qint32 kErrPathNotFound = 76;
const QString kSource = QStringLiteral("TransferFiles");

// Composes "what: path (reason)", for example "Cannot read the file: a.dat (denied)", and leaves
// the brackets out when there is no reason.
[[noreturn]] void FileFailure(qint32 number, const QString &what, const QString &path,
                              const QString &reason)
{
    QString description = what + QStringLiteral(": ") + path;
    if (!reason.isEmpty())
        description += QStringLiteral(" (") + reason + QLatin1Char(')');
    Platform::Raise(number, description, kSource);
}

// Reads a whole file; failures name the path.
QByteArray ReadWhole(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Cannot read the file"),
                    strPath, file.errorString());
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Cannot read the file"),
                    strPath, file.errorString());
    return content;
}

// Written beside the file and renamed over it: a failed write leaves the file as it was.
void WriteWhole(const QString &strPath, const QByteArray &content)
{
    QSaveFile destination(strPath);
    if (!destination.open(QIODevice::WriteOnly) || destination.write(content) != content.size()
        || !destination.commit()) {
        const QString reason = destination.errorString();
        destination.cancelWriting();
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Cannot write the file"),
                    strPath, reason);
    }
}

// What stands at a path that is not a regular file, as the error names it.
QString KindOf(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("a folder");
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(info.filePath()).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode))
            return QStringLiteral("a named pipe");
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return QStringLiteral("a device");
        if (S_ISSOCK(st.st_mode))
            return QStringLiteral("a socket");
    }
#endif
    return QString();
}

} // namespace

void RequireRegularFile(const QString &strPath)
{
    const QFileInfo info(strPath);
    if (info.exists() && !info.isFile())
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Not a regular file"), strPath,
                    KindOf(info));
}

void KeepContentUnlessDone(const QString &strPath,
                           const std::function<void(bool bHadContent)> &step)
{
    const std::optional<QByteArray> kept =
        HasContent(strPath) ? std::optional(ReadWhole(strPath)) : std::nullopt;
    std::optional<Platform::Error> failure = Platform::Try([&] { step(kept.has_value()); });
    if (!failure)
        return;
    if (kept) {
        const auto notPutBack = Platform::Try([&] {
            const QFileInfo info(strPath);
            if (!info.isFile() || info.size() != kept->size() || ReadWhole(strPath) != *kept)
                WriteWhole(strPath, *kept);
        });
        if (notPutBack)
            failure = Platform::Error(failure->Number(),
                                      failure->Description() + QStringLiteral("\r\n")
                                          + notPutBack->Description(),
                                      failure->Source());
    }
    throw *failure;
}

qint32 TagNumber(const QVariant &tag)
{
    bool ok = false;
    // Parsed as 64 bits so that the range can be tested before narrowing: "3000000000" parses but
    // is too large for 32 bits and raises, as do "12.5" and an empty tag.
    const qint64 number = tag.toString().toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min()
        || number > std::numeric_limits<qint32>::max())
        Platform::Raise(kErrTypeMismatch, QStringLiteral("Type mismatch"));
    return qint32(number);
}

qint32 ExportFileModeOf(const QString &strMode)
{
    // Trimming and lower-casing let " Rating " match "rating".
    const QString mode = Utils::TrimSpaces(strMode).toLower();
    if (mode == QLatin1String("rating"))
        return qint32(ExportMode::Rating);
    if (mode == QLatin1String("simulation"))
        return qint32(ExportMode::Simulation);
    if (mode == QLatin1String("thermosyphon"))
        return qint32(ExportMode::Thermosyphon);
    // "design", "0" and every other text.
    return qint32(ExportMode::Design);
}

bool HasContent(const QString &strPath)
{
    // A folder counts as having no content, just like a missing or zero-length file.
    const QFileInfo info(strPath);
    return info.exists() && info.isFile() && info.size() != 0;
}

void CopyFile(const QString &strSource, const QString &strDestination)
{
    if (!QFileInfo(strSource).isFile())
        FileFailure(Platform::kErrFileNotFound, QStringLiteral("File not found"), strSource, {});
    WriteWhole(strDestination, ReadWhole(strSource));
}

void CreateEmptyFile(const QString &strPath)
{
    QFile file(strPath);
    // When opening fails, the error number depends on the folder: path not found if it does not
    // exist, an access failure if it does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FileFailure(QFileInfo(strPath).absoluteDir().exists() ? Platform::kErrPathFileAccess
                                                             : kErrPathNotFound,
                    QStringLiteral("Cannot create the file"), strPath, file.errorString());
    file.close();
}

} // namespace TransferFiles
