/*
 * Lets code that knows only ITransferReportSink write XML errors into the transfer report, by
 * passing each call on with its arguments unchanged.
 */
#pragma once

#include "report/frmreport.h"
#include "workspace/itransferreportsink.h"

// The transfer report as the results write sees it.
class FrmReportSink : public ITransferReportSink {
public:
    explicit FrmReportSink(frmReport &report) : m_report(report) {}

    void FormatXMLError(const QString &strServerXML, const std::optional<Platform::Error> &error,
                        const QString &strElement, const QString &strOID,
                        const QString &strDbName, const QString &strDesc) override
    {
        m_report.FormatXMLError(strServerXML, error, strElement, strOID, strDbName, strDesc);
    }

private:
    // Held by reference and not owned, so the report must outlive the sink.
    frmReport &m_report;
};
