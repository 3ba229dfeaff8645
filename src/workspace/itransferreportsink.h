#pragma once

#include "platform/error.h"

#include <QString>

#include <optional>

// Where a results write hands its outcome: the transfer report, which sits above the
// workspace access and so is reached through this.
class ITransferReportSink {
public:
    virtual ~ITransferReportSink() = default;
    // strServerXML, the database's report, when it is not empty; otherwise a failure
    // entry built from the other arguments and the write's error (none: empty description).
    virtual void FormatXMLError(const QString &strServerXML,
                                const std::optional<Platform::Error> &error,
                                const QString &strElement, const QString &strOID,
                                const QString &strDbName, const QString &strDesc) = 0;
};
