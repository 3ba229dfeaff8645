#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace Platform {

// HTML Help commands the program uses.
inline constexpr qint32 HH_DISPLAY_TOC = 1;
inline constexpr qint32 HH_HELP_CONTEXT = 15;

// The help viewer. A compiled help file "<folder>/<Name>.chm" is published here as the
// folder "<folder>/<Name>" of HTML pages: its table of contents is "index.html", the
// topic with context number n is "context<n>.html". Without that folder a help file that
// exists itself is handed to the desktop as it stands (table of contents only).
// Returns true when a page went to the desktop's handler; a missing file is no failure.
bool HtmlHelp(QWidget *owner, const QString &helpFile, qint32 command, qint32 data);

// The page HtmlHelp would open, or an empty text when there is none.
QString HtmlHelpPage(const QString &helpFile, qint32 command, qint32 data);

} // namespace Platform
