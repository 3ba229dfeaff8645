// Export To, a program entry: the selected case to the running design program.
#include "transfercommands.h"

void TransferCommands::ExportToDesignProgram(int nIndex)
{
    Q_UNUSED(nIndex);
    endCommand();
}
