#include "checkedfiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Morvit {
namespace CheckedFiles {

namespace {

// Paths hold the separators that the store reads as groups.
QString KeyOf(const QString &path)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha1).toHex());
}

// A store that is no plain file (a FIFO would block the reader) is left alone.
bool Usable(const QString &store)
{
    const QFileInfo info(store);
    return !info.exists() || info.isFile();
}

} // namespace

std::optional<Look> LookAt(const QString &path)
{
#ifdef Q_OS_UNIX
    // In WAL mode committed pages live in the log until a checkpoint, out of this look.
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        return std::nullopt;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    Look look;
    look.Text = QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(quint64(st.st_dev))
                    .arg(quint64(st.st_ino))
                    .arg(qint64(st.st_size))
                    .arg(modified)
                    .arg(changed);
    look.LastChangeNs = std::max(modified, changed);
    look.TakenNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    return look;
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

QString StoreFile()
{
    // Asked each time, as the settings store is: it follows XDG_CONFIG_HOME.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Corvane/Plantwise-checked.ini"));
}

bool Passed(const QString &path, const Look &look)
{
    const QString file = StoreFile();
    if (!Usable(file))
        return false;
    QSettings store(file, QSettings::IniFormat);
    return store.status() == QSettings::NoError
        && store.value(KeyOf(path)).toString() == look.Text;
}

void Remember(const QString &path, const Look &look)
{
    // Measured from the look, not from now: a check that ran long does not settle the file.
    if (look.TakenNs - look.LastChangeNs < kSettleSeconds * 1000000000)
        return;
    const QString file = StoreFile();
    if (!Usable(file))
        return;
    QSettings store(file, QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        return;
    store.setValue(KeyOf(path), look.Text);
}

} // namespace CheckedFiles
} // namespace Morvit
