// Import From: results from the running design program or from a file.
#include "transfercommands.h"

void TransferCommands::ImportFromFile()
{
    endCommand();
}

void TransferCommands::ImportFromDesignProgram(const QString &strProgramKey)
{
    Q_UNUSED(strProgramKey);
    endCommand();
}
