#pragma once

#include <QList>
#include <QString>

#include <optional>

class CDesignPrograms;
class DbObject;
class QWidget;
namespace Platform {
class CommonDialog;
class IMessageBox;
} // namespace Platform

// The file of one transfer and what goes with it. FileName is empty when no file was
// chosen, and then so are the other two.
struct TransferFileChoice {
    QString FileName;
    // The mode name of an export filter made for one mode, else the program's key.
    QString Mode;
    // The key of the registered program that handles the file. Empty next to a chosen
    // file only when the file ends in "RVQ" and the item had no record.
    QString ProgramName;

    bool operator==(const TransferFileChoice &) const = default;
};

// One filter of the transfer file dialog, numbered from 1 in the order of Values.
struct TransferFileFilter {
    QString Text; // "Description|pattern"
    QString Mode;
    QString ProgramName;
};

struct TransferFileFilters {
    QString Filter; // the texts joined by "|": the dialog's filter list
    QList<TransferFileFilter> Values;
};

// The filters built from the registered prompts: ResultsPrompt for an import,
// SaveAsPrompt (one filter per mode) for an export; the first program with a given
// prompt (exact text) wins. A prompt that is not one description and one pattern gets
// no filter, so that the dialog's filter positions stay those of Values. nullopt when
// a program with modes has a SaveAsPrompt without "(": no filter text can be made.
std::optional<TransferFileFilters> BuildTransferFileFilters(bool bImport,
                                                           const CDesignPrograms &programs);

// Asks for the file of a transfer in dlg (Open for an import, Save for an export) and
// works out the program and mode that go with it. strItemText and strCaseText are the
// selected rows' texts for the title; pItemRecord is the selected item's record found
// by its row tag, or null, and is read only for a file ending in "RVQ". A cancel or any
// failure of the dialog gives the empty choice quietly; an "RVQ" file for an item whose
// class has no registered known program shows a message on box first.
TransferFileChoice SelectTransferFile(bool bImport, const CDesignPrograms &programs,
                                      Platform::CommonDialog &dlg, Platform::IMessageBox &box,
                                      const QString &strItemText, const QString &strCaseText,
                                      const DbObject *pItemRecord, QWidget *owner);
