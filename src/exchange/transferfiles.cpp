/*
 * Converts row tags and mode texts to numbers and does the file work of the transfers: testing for
 * content, copying and creating empty files. Failures are raised as numbered errors and not
 * returned, so a caller goes on only after success. HasContent is the exception: it answers false
 * for a path it cannot use.
 */
#include "transferfiles.h"

#include "UserServiceInclude/cmthermaldesigninterfaces.h"
#include "services/utils.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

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

} // namespace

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
    QFile source(strSource);
    // Tested before opening, so that a missing file or a folder is reported as not found and not
    // as an access failure.
    if (!QFileInfo(strSource).isFile())
        FileFailure(Platform::kErrFileNotFound, QStringLiteral("File not found"), strSource, {});
    if (!source.open(QIODevice::ReadOnly))
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Cannot read the file"),
                    strSource, source.errorString());
    const QByteArray content = source.readAll();
    // readAll returns whatever it got even when reading broke off, so only the error state tells a
    // short read from a complete one.
    if (source.error() != QFileDevice::NoError)
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Cannot read the file"),
                    strSource, source.errorString());
    // The whole content is in memory by now, so the source is released before the destination is
    // written, which also matters when both are the same file.
    source.close();

    // Written beside the destination and renamed over it: a failed copy leaves the
    // destination as it was.
    QSaveFile destination(strDestination);
    // A write of fewer bytes than the content counts as a failure, and commit, which does the
    // renaming, is reached only after a full write.
    if (!destination.open(QIODevice::WriteOnly) || destination.write(content) != content.size()
        || !destination.commit()) {
        const QString reason = destination.errorString();
        destination.cancelWriting();
        FileFailure(Platform::kErrPathFileAccess, QStringLiteral("Cannot write the file"),
                    strDestination, reason);
    }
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
