#include "statuslogfrontend.h"

#include "appcontext.h"
#include "clogfile.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/panelstatusbar.h"
#include "utils.h"
#include "workspace/components.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

StatusLogFrontEnd::StatusLogFrontEnd(AppContext &context, Controls controls,
                                     std::shared_ptr<CLogFile> &logFile,
                                     ICMCThermalDesignLogging *&logger)
    : m_context(context), m_controls(controls), m_objLogFile(logFile), m_objLogger(logger)
{
}

void StatusLogFrontEnd::SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser)
{
    auto *bar = m_controls.stbStatusBar;
    bar->SetPanelText(3, strWorkspaceName.isEmpty() ? QStringLiteral("Server: ")
                                                    : QStringLiteral("Server: ") + strWorkspaceName + QLatin1Char(' '));
    bar->SetPanelToolTip(3, strWorkspaceName.isEmpty() ? QStringLiteral("Workspace name") : strWorkspaceName);
    bar->SetPanelText(2, strUser.isEmpty() ? QStringLiteral("UserName: ")
                                           : QStringLiteral("UserName: ") + strUser + QLatin1Char(' '));
    bar->SetPanelToolTip(2, strUser.isEmpty() ? QStringLiteral("User name") : strUser);
}

void StatusLogFrontEnd::SetStatusMessage(const QString &strStatus)
{
    m_controls.stbStatusBar->SetPanelText(1, strStatus);
}

QString StatusLogFrontEnd::GetStatusMessage() const { return m_controls.stbStatusBar->PanelText(1); }

void StatusLogFrontEnd::WriteToLog(const QString &strMsg, qint16 nSeverity)
{
    if (!m_objLogger)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("WriteToLog"));
    m_objLogger->WriteString(strMsg, qint32(nSeverity));
}

QString StatusLogFrontEnd::StampLine(const QString &verb)
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // The locale's long time format without its time zone: the time of day alone.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    return QStringLiteral("Corvane Morvit Equipment Design %1 at ").arg(verb)
        + locale.toString(now.time(), timeFormat.trimmed()) + QStringLiteral(" on ")
        + locale.toString(now.date(), QLocale::ShortFormat);
}

void StatusLogFrontEnd::InitLogFile()
{
    m_objLogFile = std::make_shared<CLogFile>();
    m_objLogger = m_objLogFile.get();

    std::unique_ptr<SettingsKey> options =
        Utils::GetEquipmentDesignKey(m_context)->OpenSubKey(QStringLiteral("Options"));
    QString path = options->GetStringValue(QStringLiteral("LogFileName"));
    bool found = false;
    qint32 logData = options->GetLongValue(QStringLiteral("LogData"), &found);
    if (!found)
        logData = 1;

    if (path.isEmpty() || !QFileInfo::exists(path))
        path = Platform::EnvironTemp() + Platform::PathSeparator() + QStringLiteral("CMHXDesign.log");

    m_objLogFile->SetLogFile(path);
    m_objLogFile->SetLogMode(logData == 1);
    m_controls.mnuOptionsLogStatus->setChecked(logData == 1);
    m_objLogFile->CreateLogFile();
    WriteToLog(StampLine(QStringLiteral("started")), 0);
}
