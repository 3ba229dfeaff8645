#pragma once

#include "workspace/imainwindow.h"

#include <QStringList>
#include <QWidget>

// A main window that writes down, in one list, every status, panel and pointer change
// the workspace connection makes, so that tests can check their order.
class RecordingMainWindow : public IMainWindow {
public:
    void SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser) override
    {
        Events << QStringLiteral("workspace:%1|%2").arg(strWorkspaceName, strUser);
    }
    void SetStatusMessage(const QString &strStatus) override
    {
        Status = strStatus;
        Events << QStringLiteral("status:") + strStatus;
    }
    QString GetStatusMessage() const override { return Status; }
    void WriteToLog(const QString &strMsg, qint16 nSeverity) override
    {
        Events << QStringLiteral("log%1:%2").arg(nSeverity).arg(strMsg);
    }
    void SetMousePointer(int pointer) override
    {
        Pointer = pointer;
        Events << QStringLiteral("pointer:%1").arg(pointer);
    }
    int MousePointer() const override { return Pointer; }
    QWidget *hWnd() override { return &Window; }

    QStringList Events;
    QString Status = QStringLiteral("before");
    int Pointer = 0;
    QWidget Window;
};
