#pragma once

#include <QString>

// The commands behind the Export To and Import From entries. Each traps its own
// failures and ends with the default pointer and the status "Ready".
class ITransferCommands {
public:
    virtual ~ITransferCommands() = default;
    virtual void ExportToFile() = 0;
    virtual void ExportToDesignProgram(int nIndex) = 0;
    virtual void ImportFromFile() = 0;
    virtual void ImportFromDesignProgram(const QString &strProgramKey) = 0;
};
