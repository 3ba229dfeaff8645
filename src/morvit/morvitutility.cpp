/*
 * Connects the user's choices and messages to the session and the dialogs. A workspace is named
 * either in the file dialog or on the command line; both ways end in SetPath, which closes an open
 * database and leaves the new one for the caller to open. Dialogs run through services passed in
 * by reference, which must outlive this object.
 */
#include "morvitutility.h"

#include "aboutdialog.h"
#include "dialogrunner.h"
#include "errordialog.h"
#include "morviterror.h"
#include "morvitsession.h"
#include "platform/commondialog.h"

#include <QFileInfo>

namespace Morvit {

MorvitUtility::MorvitUtility(Platform::IFileDialogService &fileDialogs, DialogRunner &dialogs)
    : m_fileDialogs(fileDialogs), m_dialogs(dialogs)
{ }

void MorvitUtility::SelectWorkspace(WorkspaceSession &workspace, QWidget *owner, bool &ok)
{
    // Set first, so that a cancelled dialog or a foreign session leaves it false and the session
    // untouched.
    ok = false;
    MorvitSession &session = MorvitSession::From(workspace);
    Platform::FileDialogRequest request;
    request.Owner = owner;
    request.DialogTitle = kDialogTitle;
    request.Filter = kFilter;
    request.FilterIndex = 1;
    request.Flags = Platform::cdlOFNFileMustExist | Platform::cdlOFNPathMustExist
        | Platform::cdlOFNHideReadOnly;
    if (!session.Path().isEmpty()) {
        request.InitDir = QFileInfo(session.Path()).absolutePath();
        request.FileName = session.Path();
    }
    const std::optional<Platform::FileDialogAnswer> answer = m_fileDialogs.Show(request);
    if (!answer || answer->FileName.isEmpty())
        return;
    session.SetPath(answer->FileName);
    ok = true;
}

QString MorvitUtility::WorkspacePath(const QString &commandLine)
{
    QString path = commandLine.trimmed();
    // Both quotes must be present: "C:\Plant Data\north.pwx" loses them, a lone quote stays.
    // Spaces in an unquoted path are kept, since the line is not split.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2).trimmed();
    return path;
}

void MorvitUtility::ApplyCommandLine(WorkspaceSession &workspace, const QString &commandLine)
{
    MorvitSession &session = MorvitSession::From(workspace);
    const QString path = WorkspacePath(commandLine);
    if (path.isEmpty())
        Fail(kErrNoWorkspace, QStringLiteral("The command line names no workspace."));
    session.SetPath(path);
}

void MorvitUtility::ShowErrorDialog(const QString &details, const QVariant &message,
                                    const QVariant &title, QWidget *owner)
{
    // An unset variant converts to an empty text, so leaving out the message shows the details and
    // leaving out the title shows the product's name.
    QString text = message.toString();
    if (text.isEmpty())
        text = details;
    QString caption = title.toString();
    if (caption.isEmpty())
        caption = kProductName;
    ErrorDialog dialog(owner, caption, text, details);
    m_dialogs.Exec(dialog);
}

QString MorvitUtility::GetApplicationTitle(const QVariant &name, const QVariant &)
{
    // A blank name gives the product name alone, without a trailing space.
    const QString text = name.toString().trimmed();
    return text.isEmpty() ? kProductName : kProductName + QLatin1Char(' ') + text;
}

void MorvitUtility::ShowAbout(QWidget *owner)
{
    AboutDialog dialog(owner);
    m_dialogs.Exec(dialog);
}

} // namespace Morvit
