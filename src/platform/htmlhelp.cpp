/*
 * Turns a help file and a command into one local HTML page and hands it to the desktop.
 * HtmlHelpPage only looks at the disk and returns a path or an empty text; HtmlHelp opens what it
 * returns.
 */
#include "htmlhelp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Platform {

QString HtmlHelpPage(const QString &helpFile, qint32 command, qint32 data)
{
    const QFileInfo file(QDir::fromNativeSeparators(helpFile));
    // completeBaseName drops the last extension alone: "/h/Plan.v2.chm" leads to the folder
    // "/h/Plan.v2".
    const QDir pages(file.absolutePath() + QLatin1Char('/') + file.completeBaseName());
    QString page;
    if (command == HH_DISPLAY_TOC)
        page = QStringLiteral("index.html");
    else if (command == HH_HELP_CONTEXT)
        page = QStringLiteral("context%1.html").arg(data);
    else
        return {};
    if (pages.exists() && QFileInfo(pages.filePath(page)).isFile())
        return pages.filePath(page);
    if (command == HH_DISPLAY_TOC && file.isFile())
        return file.absoluteFilePath();
    return {};
}

bool HtmlHelp(QWidget *, const QString &helpFile, qint32 command, qint32 data)
{
    const QString page = HtmlHelpPage(helpFile, command, data);
    if (page.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace Platform
