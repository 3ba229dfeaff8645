#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <memory>

class QAction;
class CLogFile;
class ICMCThermalDesignLogging;
struct AppContext;
namespace Platform {
class CommonDialog;
class PanelStatusBar;
} // namespace Platform

// The main window's status and logging front end: the status bar's panels, the log
// set-up at start-up, and the Options menu. The log objects are the main window's
// fields; this works on them.
class StatusLogFrontEnd {
public:
    struct Controls {
        Platform::PanelStatusBar *stbStatusBar = nullptr;  // 1 message, 2 user, 3 workspace
        QAction *mnuOptionsLogStatus = nullptr;            // "&Log Enabled"
        Platform::CommonDialog *dlgImportExport = nullptr; // shared file dialog
    };

    StatusLogFrontEnd(AppContext &context, Controls controls, std::shared_ptr<CLogFile> &logFile,
                      ICMCThermalDesignLogging *&logger);

    void SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser);
    void SetStatusMessage(const QString &strStatus);
    QString GetStatusMessage() const;
    void WriteToLog(const QString &strMsg, qint16 nSeverity);

    // Start-up: the log path and mode from the settings, a new empty log, the start line.
    // No trap of its own.
    void InitLogFile();

    // The Options menu. None of them lets a failure escape.
    void mnuOptionsLogStatus_Click();
    void mnuOptionsLogFile_Click();
    void mnuOptionsLogView_Click();

    // Whether this run holds a value for the log file and for the log mode: read by the
    // log set-up, or chosen in the Options menu since. The shut-down saves only those, so
    // a set-up that failed before reading the settings does not overwrite them.
    bool LogFileNameKnown() const { return m_bLogFileNameKnown; }
    bool LogModeKnown() const { return m_bLogModeKnown; }

    // Whether the file holds a workspace or is the settings store: never a log, which
    // would empty it or write into it.
    static bool HoldsWorkspaceOrSettings(const QString &path);

    // "Corvane Morvit Equipment Design <verb> at <time> on <date>", the time of day and
    // the date alone, each in the locale's formats.
    static QString StampLine(const QString &verb);
    static QString StampLine(const QString &verb, const QDateTime &when, const QLocale &locale);

private:
    QWidget *owner() const;

    AppContext &m_context;
    Controls m_controls;
    std::shared_ptr<CLogFile> &m_objLogFile;
    ICMCThermalDesignLogging *&m_objLogger;
    bool m_bLogFileNameKnown = false;
    bool m_bLogModeKnown = false;
};
