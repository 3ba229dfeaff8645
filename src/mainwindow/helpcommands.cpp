/*
 * Turns each Help menu click into a help file, the About box or a call on a launcher object. The
 * help file handlers leave path building to modHelpPath. The training and support handlers share
 * callLauncher, where false means no launcher and leads to a plain message, while a failed call
 * throws and is reported through Utils::ShowError.
 */
#include "helpcommands.h"

#include "modhelppath.h"
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "platform/htmlhelp.h"
#include "platform/messagebox.h"
#include "rounding.h"
#include "workspace/appcontext.h"
#include "services/utils.h"
#include "workspace/components.h"

#include <QMetaObject>

void HelpCommands::mnuHelpContents_Click()
{
    // Only the bare name is passed: with "/" as separator, a program in /opt/app/bin opens
    // /opt/app/Help/MvThermal.chm.
    modHelpPath::ShowHtmlHelp(m_owner, QStringLiteral("MvThermal.chm"), Platform::HH_DISPLAY_TOC, 0);
}

void HelpCommands::mnuHelpContactingSupport_Click()
{
    // With HH_HELP_CONTEXT the last argument is a topic number that the help file itself must map.
    modHelpPath::ShowHtmlHelp(m_owner, QStringLiteral("Morvit.chm"), Platform::HH_HELP_CONTEXT, 2);
}

void HelpCommands::mnuHelpAbout_Click()
{
    // The About box is the product's; when it cannot be reached the click shows that.
    try {
        std::unique_ptr<DatabaseUtility> utility = m_context.Components.NewDatabaseUtility();
        utility->ShowAbout(m_owner);
    } catch (...) {
        Utils::ShowError(m_context, Platform::CurrentError());
    }
}

bool HelpCommands::callLauncher(const char *member)
{
    // Owned here, so the launcher is destroyed on return or throw; the direct connection finishes
    // the call before that.
    const std::unique_ptr<QObject> launcher = m_context.Registry.CreateObject(kLauncher);
    if (!launcher)
        return false;
    // Late bound: the member is found by its name when the call is made.
    if (!QMetaObject::invokeMethod(launcher.get(), member, Qt::DirectConnection, Q_ARG(QString, kProduct),
                                   Q_ARG(QString, kVersion)))
        Platform::Raise(MainWindow::kErrNoSuchMember,
                        QStringLiteral("Object doesn't support this property or method"), kLauncher);
    return true;
}

void HelpCommands::mnuHelpTraining_Click()
{
    try {
        if (!callLauncher("OpenTraining"))
            Platform::MsgBox(m_context.MessageBox, m_owner,
                             QStringLiteral("The Training Center website is currently not available for Corvane Plantwise."),
                             Platform::vbOKOnly);
    } catch (...) {
        // Number and source are kept and only the description gains a leading line, so a missing
        // member still reports 438.
        const Platform::Error failure = Platform::CurrentError();
        Utils::ShowError(m_context,
                         Platform::Error(failure.Number(),
                                         QStringLiteral("Error encountered when attempting to access training web site for Corvane Plantwise.\r\n")
                                             + failure.Description(),
                                         failure.Source()));
    }
}

void HelpCommands::mnuHelpProductSupport_Click()
{
    try {
        // The member is a string, so a misspelling compiles and fails only on the click.
        if (!callLauncher("OpenSupport"))
            Platform::MsgBox(m_context.MessageBox, m_owner,
                             QStringLiteral("The Support Center website is currently not available for Corvane Plantwise."),
                             Platform::vbOKOnly);
    } catch (...) {
        Utils::ShowError(m_context, Platform::CurrentError());
    }
}
