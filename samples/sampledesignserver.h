#pragma once

#include "UserServiceInclude/cmthermaldesigninterfaces.h"

#include <QDate>
#include <QObject>
#include <QVariant>

// A stand-in for an outside design program: it takes a case's input data (into memory,
// and into a design file when given one) and answers results computed from that input.
// What it was told is readable as properties, for the demo and the tests.
class SampleDesignServer : public QObject, public ICMCThermalDesign {
    Q_OBJECT
    Q_INTERFACES(ICMCThermalDesign)
    Q_PROPERTY(QString programKey READ ProgramKey CONSTANT)
    Q_PROPERTY(QString displayName READ DisplayName)
    Q_PROPERTY(QVariant resultsView READ ResultsView)
    Q_PROPERTY(QVariant exportedData READ ExportedData)
    Q_PROPERTY(int exportedMode READ ExportedMode)
    Q_PROPERTY(bool shutDown READ IsShutDown)

public:
    // key: "ruvedoru", "revazuda" or "lamixplus".
    explicit SampleDesignServer(const QString &key, QObject *parent = nullptr);

    qint32 Status() override;
    QVariant ImportResults(QString fileName, ICMCThermalDesignLogging *logger) override;
    void ExportData(QString fileName, qint32 &mode, ICMCThermalDesignLogging *logger,
                    QVariant data) override;
    void SetResultsView(QVariant data) override;
    qint32 ServerKind() override;
    qint32 RequiresTemplateFile() override;
    void Shutdown() override;
    void SetDisplayName(QVariant name) override;

    QString ProgramKey() const { return m_key; }
    QString DisplayName() const { return m_displayName; }
    QVariant ResultsView() const { return m_resultsView; }
    QVariant ExportedData() const { return m_exported; }
    int ExportedMode() const { return m_mode; }
    bool IsShutDown() const { return m_shutDown; }

    // Texts that mark an input for review, in an object name or a value. Results of
    // marked input carry an attribute that no results view has; with the failure mark
    // they also give every Enum attribute of the results view a value it does not offer.
    static constexpr const char *kWarningMark = "WARN";
    static constexpr const char *kFailureMark = "FAIL";
    static constexpr const char *kReviewChoice = "Review";
    static constexpr const char *kReviewAttribute = "ReviewNote";

private:
    QString name() const;
    static QString modeName(qint32 mode);
    static void checkViewData(const QVariant &data, const QString &what);
    QVariantList computeResults(const QVariantList &input, qint32 mode) const;
    // The inputs holding one of the marks ("the object name" for the name).
    static QStringList markedInputs(const QVariantList &input,
                                    QStringList marks = {QLatin1String(kWarningMark),
                                                         QLatin1String(kFailureMark)});
    static void log(ICMCThermalDesignLogging *logger, const QString &message, qint32 severity);

    QString m_key;
    QString m_displayName;
    QVariant m_resultsView;
    QVariant m_exported; // the input of the last export
    qint32 m_mode = 0;
    QDate m_exportDate;
    bool m_shutDown = false;
};
