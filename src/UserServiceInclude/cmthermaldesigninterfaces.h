#pragma once

// The two interfaces shared with the design programs: the server every registered
// design program provides, and the log the system hands to it.

#include <QString>
#include <QVariant>
#include <QtPlugin>

// Severity of a log line: any negative value is trace, 0 information, 1 warning,
// 2 error; other values are dropped.
enum class LogSeverity : qint32 {
    Trace = -1,
    Information = 0,
    Warning = 1,
    Error = 2,
};

// How a case is handed to a design program.
enum class ExportMode : qint32 {
    Design = 0,
    Rating = 1,
    Simulation = 2,
    Thermosyphon = 3,
};

class ICMCThermalDesignLogging {
public:
    virtual ~ICMCThermalDesignLogging() = default;
    virtual void WriteString(QString strMessage, qint32 nSeverity) = 0;
    virtual void OpenLogFile() = 0;
    virtual void CloseLogFile() = 0;
};

// A failing member raises (throws); the caller decides where that is caught.
// An empty file name means the running program.
class ICMCThermalDesign {
public:
    virtual ~ICMCThermalDesign() = default;
    virtual qint32 Status() = 0;
    virtual QVariant ImportResults(QString fileName, ICMCThermalDesignLogging *logger) = 0;
    virtual void ExportData(QString fileName, qint32 &mode, ICMCThermalDesignLogging *logger,
                            QVariant data) = 0;
    virtual void SetResultsView(QVariant data) = 0;
    virtual qint32 ServerKind() = 0;
    virtual qint32 RequiresTemplateFile() = 0;
    virtual void Shutdown() = 0;
    virtual void SetDisplayName(QVariant name) = 0;
};

#define ICMCThermalDesignLogging_iid "com.corvane.CMCThermalDesign.ICMCThermalDesignLogging/1.0"
#define ICMCThermalDesign_iid "com.corvane.CMCThermalDesign.ICMCThermalDesign/1.0"

Q_DECLARE_INTERFACE(ICMCThermalDesignLogging, ICMCThermalDesignLogging_iid)
Q_DECLARE_INTERFACE(ICMCThermalDesign, ICMCThermalDesign_iid)
