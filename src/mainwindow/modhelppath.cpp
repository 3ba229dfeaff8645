#include "modhelppath.h"

#include "platform/htmlhelp.h"
#include "platform/paths.h"

namespace modHelpPath {

QString GetHelpFilePath(const QString &strFileName) { return GetHelpFilePath(strFileName, Platform::AppPath()); }

QString GetHelpFilePath(const QString &strFileName, const QString &strAppPath)
{
    const QString separator = Platform::PathSeparator();
    const QString help = QStringLiteral("Help") + separator + strFileName;
    const qsizetype at = strAppPath.indexOf(separator + QStringLiteral("bin"), 0, Qt::CaseSensitive);
    if (at < 0)
        return help;
    return strAppPath.left(at + separator.size()) + help;
}

bool ShowHtmlHelp(QWidget *hWnd, const QString &strFileName, qint32 nCommand, qint32 nData)
{
    // The path stays wide: a narrowing to the 8-bit code page would lose folder names
    // that it cannot write, and the file would not be found.
    return Platform::HtmlHelp(hWnd, GetHelpFilePath(strFileName), nCommand, nData);
}

} // namespace modHelpPath
