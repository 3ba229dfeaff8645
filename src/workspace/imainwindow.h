#pragma once

#include <QString>

class QWidget;

// What the rest of the system reaches on the main window: its status operations, its
// log, its mouse pointer and its handle as the owner of dialogs.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual void SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser) = 0;
    virtual void SetStatusMessage(const QString &strStatus) = 0;
    virtual QString GetStatusMessage() const = 0;
    virtual void WriteToLog(const QString &strMsg, qint16 nSeverity) = 0;
    virtual void SetMousePointer(int pointer) = 0; // Platform::vbHourglass / vbDefault
    virtual int MousePointer() const = 0;
    virtual QWidget *hWnd() = 0;
};
