#include "transfercommands.h"

#include "designprogrammenus.h"
#include "importexport.h"
#include "itransferhost.h"
#include "platform/mousepointer.h"
#include "platform/trap.h"
#include "workspace/appcontext.h"

TransferCommands::TransferCommands(AppContext &context, ITransferHost &host,
                                   DesignProgramMenus &menus, ImportExport::Module &importExport)
    : m_context(context), m_host(host), m_menus(menus), m_importExport(importExport)
{
}

// Every road's end: the default pointer, then "Ready". Never throws.
void TransferCommands::endCommand()
{
    // The two steps are independent: a failure to reset the pointer must not keep the status from
    // returning to "Ready".
    Platform::ResumeNext next;
    next([&] { m_host.SetMousePointer(Platform::vbDefault); });
    next([&] { m_host.SetStatusMessage(QStringLiteral("Ready")); });
}

TransferFileChoice TransferCommands::ChooseTransferFile(bool bImport, const TransferRow &itemRow)
{
    TransferFileChoice choice;
    if (auto failure = Platform::Try([&] {
            const std::optional<TransferRow> caseRow = m_host.CurrentCaseRow();
            DbObjectRef record;
            // The result is not tested, because a record that was not found stays null and
            // SelectTransferFile accepts that.
            m_host.FindObject(itemRow.Tag.toString(), record);
            choice = SelectTransferFile(bImport, m_menus.m_objDesignPrograms,
                                        m_host.ImportExportDialog(), m_context.MessageBox,
                                        itemRow.Text, caseRow ? caseRow->Text : QString(),
                                        record.get(), m_host.hWnd());
        })) {
        m_host.ReportFailure(*failure);
        return {};
    }
    // An "RVQ" file without an item record arrives with a file name but no program. Dropping the
    // whole choice here lets StartFileTransfer test FileName alone.
    if (choice.ProgramName.isEmpty())
        return {};
    return choice;
}

std::optional<std::pair<TransferRow, TransferFileChoice>>
TransferCommands::StartFileTransfer(bool bImport)
{
    const std::optional<TransferRow> itemRow = SelectedItemWithCases();
    if (!itemRow) {
        endCommand();
        return std::nullopt;
    }
    TransferFileChoice choice = ChooseTransferFile(bImport, *itemRow);
    if (choice.FileName.isEmpty()) {
        endCommand();
        return std::nullopt;
    }
    return std::pair{*itemRow, std::move(choice)};
}

DesignServer *TransferCommands::LoadServer(const QVariant &key)
{
    // The server belongs to the import/export module and is reused by each load, so the pointer
    // returned is borrowed and must not be deleted.
    DesignServer &server = m_importExport.m_objHXDesign;
    m_importExport.LoadDesignProgram(m_menus.m_objDesignPrograms, key, server);
    return server ? &server : nullptr;
}

std::optional<TransferRow> TransferCommands::SelectedItemWithCases()
{
    std::optional<TransferRow> itemRow = m_host.CurrentItemRow();
    if (!itemRow || !itemRow->Selected || m_host.CaseRowCount() < 1)
        return std::nullopt;
    return itemRow;
}
