#pragma once

#include "UserServiceInclude/cmthermaldesigninterfaces.h"

#include <QFile>
#include <QString>

#include <memory>

// The program's one log: one entry a line, four levels, and counts of the lines of each
// level since the log was last opened. Design programs write through it as well.
class CLogFile : public ICMCThermalDesignLogging {
public:
    CLogFile();
    ~CLogFile() override;

    // ICMCThermalDesignLogging
    void WriteString(QString strMessage, qint32 nSeverity) override;
    void OpenLogFile() override;
    void CloseLogFile() override;

    // True when a warning or an error was counted since the last OpenLogFile.
    bool Errors() const;
    QString LogFile() const { return m_strLogFile; }
    void SetLogFile(const QString &strFile) { m_strLogFile = strFile; }
    void SetLogMode(bool bLog);
    void GetLogData(qint32 &nLogTrace, qint32 &nLogInfo, qint32 &nLogWarning,
                    qint32 &nLogError) const;

    // Empties (or creates) the file; keeps it open as the log when logging is on.
    // Raises when the file cannot be created.
    void CreateLogFile();

    bool IsOpen() const { return m_file != nullptr; }
    qint64 TraceCount() const { return m_nTraceCount; }
    qint64 InfoCount() const { return m_nInfoCount; }
    qint64 WarningCount() const { return m_nWarningCount; }
    qint64 ErrorCount() const { return m_nErrorCount; }

private:
    void writeLine(const QString &line);

    std::unique_ptr<QFile> m_file; // the open log; none while closed
    bool m_bLogEnabled = false;
    // Wide counters: a long session must never start dropping lines at some count.
    qint64 m_nTraceCount = 0;
    qint64 m_nInfoCount = 0;
    qint64 m_nWarningCount = 0;
    qint64 m_nErrorCount = 0;
    QString m_strLogFile;
    bool m_bLogTrace = false;
    bool m_bLogInfo = false;
    bool m_bLogWarning = false;
    bool m_bLogError = false;
};
