#include "clogfile.h"

#include "platform/error.h"
#include "platform/paths.h"
#include "platform/trap.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSource = QStringLiteral("CLogFile");
constexpr qint32 kErrPathNotFound = 76;

// Unbuffered: each line is in the file as soon as it is written, for other readers too.
// In a folder that others can write, only a file of this user's own is taken.
std::unique_ptr<QFile> openFile(const QString &path, QIODevice::OpenMode mode)
{
    return Platform::OpenFileToWrite(path, mode);
}
} // namespace

CLogFile::CLogFile() = default;
CLogFile::~CLogFile() = default;

void CLogFile::WriteString(QString strMessage, qint32 nSeverity)
{
    if (!m_file)
        return;
    // A failure to write loses that line silently; the count has already been raised.
    Platform::Try([&] {
        if (nSeverity < 0) {
            ++m_nTraceCount;
            if (m_bLogTrace)
                writeLine(strMessage);
        } else if (nSeverity == 0) {
            ++m_nInfoCount;
            if (m_bLogInfo)
                writeLine(strMessage);
        } else if (nSeverity == 1) {
            ++m_nWarningCount;
            if (m_bLogWarning)
                writeLine(QStringLiteral("Warning: ") + strMessage);
        } else if (nSeverity == 2) {
            ++m_nErrorCount;
            if (m_bLogError)
                writeLine(QStringLiteral("Error:") + strMessage);
        }
    });
}

void CLogFile::writeLine(const QString &line)
{
    const QByteArray bytes = Platform::ToSystem8Bit(line + QStringLiteral("\r\n"));
    if (m_file->write(bytes) != bytes.size())
        Platform::Raise(Platform::kErrPathFileAccess, m_file->errorString(), kSource);
}

void CLogFile::OpenLogFile()
{
    m_nTraceCount = m_nInfoCount = m_nWarningCount = m_nErrorCount = 0;
    if (!m_bLogEnabled)
        return;
    // A design program may call this while the log is open: never hold the file twice.
    m_file.reset();
    m_file = openFile(m_strLogFile, QIODevice::Append);
    if (!m_file)
        CloseLogFile();
}

void CLogFile::CloseLogFile() { m_file.reset(); }

bool CLogFile::Errors() const { return m_nErrorCount > 0 || m_nWarningCount > 0; }

void CLogFile::SetLogMode(bool bLog)
{
    m_bLogEnabled = bLog;
    if (!bLog && m_file)
        CloseLogFile();
    m_bLogTrace = m_bLogInfo = m_bLogWarning = m_bLogError = bLog;
}

void CLogFile::GetLogData(qint32 &nLogTrace, qint32 &nLogInfo, qint32 &nLogWarning,
                          qint32 &nLogError) const
{
    nLogTrace = nLogInfo = nLogWarning = nLogError = m_bLogEnabled ? 1 : 0;
}

void CLogFile::CreateLogFile()
{
    // Never hold the log twice: whatever was open is given up first.
    m_file.reset();
    auto file = openFile(m_strLogFile, QIODevice::Truncate);
    if (!file) {
        const QFileInfo info(QDir::fromNativeSeparators(m_strLogFile));
        if (!info.absoluteDir().exists())
            Platform::Raise(kErrPathNotFound,
                            QStringLiteral("Path not found: %1").arg(m_strLogFile), kSource);
        Platform::Raise(Platform::kErrPathFileAccess,
                        QStringLiteral("Path/File access error: %1").arg(m_strLogFile), kSource);
    }
    if (m_bLogEnabled)
        m_file = std::move(file);
}
