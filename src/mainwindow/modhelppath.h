#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace modHelpPath {

// The help file's path: the folder "Help" beside the program's "bin" folder, found at the
// first (case-sensitive) occurrence of the separator and "bin" in the program's folder;
// without one, the relative path "Help" and the name.
QString GetHelpFilePath(const QString &strFileName);
QString GetHelpFilePath(const QString &strFileName, const QString &strAppPath);

// Opens the help file through the help viewer; the result is the viewer's.
bool ShowHtmlHelp(QWidget *hWnd, const QString &strFileName, qint32 nCommand, qint32 nData);

} // namespace modHelpPath
