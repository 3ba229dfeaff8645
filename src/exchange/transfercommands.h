#pragma once

#include "itransfercommands.h"

#include "transferfiledialog.h"

#include <QString>

#include <optional>
#include <utility>

class CDesignProgram;
class DesignProgramMenus;
class QVariant;
struct DesignServer;
class ITransferHost;
struct AppContext;
struct TransferRow;
namespace ImportExport {
class Module;
}

// The commands behind File, Export To and Import From. Each traps its own failures and
// ends with the default pointer and the status "Ready". The roads live in their own
// files: exporttodesignprogram.cpp, exporttofile.cpp, importcommands.cpp.
class TransferCommands : public ITransferCommands {
public:
    TransferCommands(AppContext &context, ITransferHost &host, DesignProgramMenus &menus,
                     ImportExport::Module &importExport);

    // Export To, entry 0: to a file chosen in the transfer file dialog.
    void ExportToFile() override;
    // Export To, entry nIndex (1 or more): to the running design program.
    void ExportToDesignProgram(int nIndex) override;
    // Import From, entry 0 and the program entries.
    void ImportFromFile() override;
    void ImportFromDesignProgram(const QString &strProgramKey) override;

    // The export step both export roads share: the case's "Input" data to the loaded
    // server. No trap: a failure ends it and reaches the caller's handler.
    void ExportCase(qint32 nObjectId, qint32 nCaseId, qint32 nMode, const CDesignProgram &program,
                    const QString &strFileName);
    // The export step without the completion notice: the case handed to the server.
    void SendCase(qint32 nObjectId, qint32 nCaseId, qint32 nMode, const CDesignProgram &program,
                  const QString &strFileName);

    // The transfer of one case's results from the loaded server (strFileName empty: the
    // running program) into the workspace, then the report and the completion notice.
    // No trap: a failure ends it and reaches the caller's handler.
    void ImportCase(qint32 nObjectId, qint32 nCaseId, const CDesignProgram &program,
                    const QString &strFileName);

    // The mode of an Export To entry's mode part; none: no mode part (logged as a warning).
    static qint32 ExportModeOf(const QString &strModePart);

private:
    // Every transfer's precondition: the current item row, when it is selected and the case
    // list has rows; none otherwise.
    std::optional<TransferRow> SelectedItemWithCases();
    // The index of the Import From entry that belongs to the program key, or -1.
    int FindImportEntry(const QString &strKey) const;
    // The file of a transfer from the transfer file dialog, for the selected item row; empty
    // when none was chosen, or when a design file's item has no record to choose its
    // program by. The dialog reports its own failures; anything else that escapes it is
    // shown here rather than let out of the menu's handler.
    TransferFileChoice ChooseTransferFile(bool bImport, const TransferRow &itemRow);
    // A file transfer's start: the selected item with cases and the file chosen for it;
    // none, with the command ended, when either is missing.
    std::optional<std::pair<TransferRow, TransferFileChoice>> StartFileTransfer(bool bImport);
    // The program loaded into the exchange's server; null when the loader has shown and
    // logged why it could not.
    DesignServer *LoadServer(const QVariant &key);
    void endCommand();

    AppContext &m_context;
    ITransferHost &m_host;
    DesignProgramMenus &m_menus;
    ImportExport::Module &m_importExport;
};
