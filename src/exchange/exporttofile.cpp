// Export To, File...: to an export file chosen in the transfer file dialog.
#include "transfercommands.h"

void TransferCommands::ExportToFile()
{
    endCommand();
}
