#include "statuslogfrontend.h"

#include "workspace/appcontext.h"
#include "clogfile.h"
#include "workspace/imainwindow.h"
#include "platform/error.h"
#include "platform/panelstatusbar.h"
#include "platform/paths.h"
#include "utils.h"
#include "workspace/components.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

// A locale's long time format less its time zone ("t" outside quoted text).
QString timeOfDayFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    // The quote characters stay in the result, since the formatter needs them to tell literal text
    // from fields. A doubled quote toggles twice and so leaves the state as it was. With "HH:mm:ss
    // t" the loop yields "HH:mm:ss " and the final trim removes the blank left behind.
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    return result.trimmed();
}

} // namespace

StatusLogFrontEnd::StatusLogFrontEnd(AppContext &context, Controls controls,
                                     std::shared_ptr<CLogFile> &logFile,
                                     ICMCThermalDesignLogging *&logger)
    : m_context(context), m_controls(controls), m_objLogFile(logFile), m_objLogger(logger)
{
}

QWidget *StatusLogFrontEnd::owner() const
{
    return m_context.MainWindow ? m_context.MainWindow->hWnd() : nullptr;
}

void StatusLogFrontEnd::SetStatusWorkspace(const QString &strWorkspaceName,
                                           const QString &strUser)
{
    // Only the empty text counts as no name: a name of blanks is shown as it is.
    Platform::PanelStatusBar *bar = m_controls.stbStatusBar;
    const QLatin1Char blank(' ');
    // A name "Plant" gives the panel "Server: Plant " and the tool tip "Plant"; an empty one
    // leaves the bare caption and a tool tip that says what the panel is for.
    bar->SetPanelText(3, strWorkspaceName.isEmpty()
                             ? QStringLiteral("Server: ")
                             : QStringLiteral("Server: ") + strWorkspaceName + blank);
    bar->SetPanelToolTip(3, strWorkspaceName.isEmpty() ? QStringLiteral("Workspace name")
                                                       : strWorkspaceName);
    bar->SetPanelText(2, strUser.isEmpty() ? QStringLiteral("UserName: ")
                                           : QStringLiteral("UserName: ") + strUser + blank);
    bar->SetPanelToolTip(2, strUser.isEmpty() ? QStringLiteral("User name") : strUser);
}

void StatusLogFrontEnd::SetStatusMessage(const QString &strStatus)
{
    m_controls.stbStatusBar->SetPanelText(1, strStatus);
}

QString StatusLogFrontEnd::GetStatusMessage() const
{
    return m_controls.stbStatusBar->PanelText(1);
}

void StatusLogFrontEnd::WriteToLog(const QString &strMsg, qint16 nSeverity)
{
    // The pointer is tested at each call because it belongs to the owner and is null until a log
    // has been set up.
    if (!m_objLogger)
        Platform::Raise(Platform::kErrObjectRequired, QStringLiteral("Object required"),
                        QStringLiteral("WriteToLog"));
    m_objLogger->WriteString(strMsg, qint32(nSeverity));
}

QString StatusLogFrontEnd::StampLine(const QString &verb)
{
    return StampLine(verb, QDateTime::currentDateTime(), QLocale::system());
}

QString StatusLogFrontEnd::StampLine(const QString &verb, const QDateTime &when,
                                     const QLocale &locale)
{
    // The verb is filled in before the locale's texts are joined on, so a percent sign in those is
    // never taken for a place marker.
    return QStringLiteral("Corvane Morvit Equipment Design %1 at ").arg(verb)
        + locale.toString(when.time(), timeOfDayFormat(locale)) + QStringLiteral(" on ")
        + locale.toString(when.date(), QLocale::ShortFormat);
}

void StatusLogFrontEnd::InitLogFile()
{
    m_objLogFile = std::make_shared<CLogFile>();
    // The logger is a plain pointer into the object that m_objLogFile owns. Whoever replaces one
    // must renew the other, or the logger may be left dangling.
    m_objLogger = m_objLogFile.get();

    const std::unique_ptr<SettingsKey> designKey = Utils::GetEquipmentDesignKey(m_context);
    const std::unique_ptr<SettingsKey> options = designKey->OpenSubKey(QStringLiteral("Options"));
    QString path = options->GetStringValue(QStringLiteral("LogFileName"));
    bool found = false;
    qint32 logData = options->GetLongValue(QStringLiteral("LogData"), &found);
    // A missing value reads as 0, which would look like a stored "off"; the found flag keeps the
    // two apart, so logging is on by default.
    if (!found)
        logData = 1;

    // A folder of that name is not a log file either, and nor is a workspace or the
    // settings store: the log would empty it.
    if (path.isEmpty() || !QFileInfo(path).isFile() || HoldsWorkspaceOrSettings(path))
        path = Platform::EnvironTemp() + Platform::PathSeparator()
            + QStringLiteral("CMHXDesign.log");

    // In a folder that others can write, a name that is not this user's own file may be a
    // planted link: the log goes to the user's own folder instead, and says so.
    QString moved;
    if (!Platform::IsOwnFileToWrite(path)) {
        // A non-empty moved is also the sign, further down, that the notice has to be written.
        moved = path;
        path = Platform::UserTempFolder() + Platform::PathSeparator()
            + QStringLiteral("CMHXDesign.log");
    }

    m_objLogFile->SetLogFile(path);
    // Each flag is set right after its own value has been handed over: if SetLogMode raises, the
    // name counts as known and the mode does not.
    m_bLogFileNameKnown = true;
    // Only 1 switches the log on; 0, 2 or a negative number all mean off.
    m_objLogFile->SetLogMode(logData == 1);
    m_bLogModeKnown = true;
    m_controls.mnuOptionsLogStatus->setChecked(logData == 1);
    m_objLogFile->CreateLogFile();
    WriteToLog(StampLine(QStringLiteral("started")), 0);
    // Both paths go into one arg call, which replaces in a single pass, so a path that itself
    // contains "%2" comes out unchanged.
    if (!moved.isEmpty())
        WriteToLog(QStringLiteral("The log file %1 lies in a folder that other users can write "
                                  "and is not this user's own file; the log is kept in %2 "
                                  "instead.")
                       .arg(QDir::toNativeSeparators(moved), QDir::toNativeSeparators(path)),
                   1);
}

bool StatusLogFrontEnd::HoldsWorkspaceOrSettings(const QString &path)
{
    // Each is known by the file itself, whatever name leads to it (a second hard link has a
    // path of its own): a workspace by what it holds, the settings store as the same file.
    if (Platform::HoldsWorkspace(path))
        return true;
    const QString settings = Platform::SettingsStoreFile();
    return !settings.isEmpty() && Platform::SameFile(path, settings);
}
