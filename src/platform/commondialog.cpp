/*
 * Carries a dialog control's properties to a file dialog and the user's choice back into them.
 * CommonDialog copies its properties into a request, hands that to the service it was given, and
 * overwrites FileName and FilterIndex from the answer. The Qt service turns the control's filter
 * string into Qt name filters, makes them distinct, and maps the chosen text back to a 1-based
 * position.
 */
#include "commondialog.h"

#include "error.h"

#include <QFileDialog>

namespace Platform {

// Takes the parts in pairs, so an unpaired last part is dropped and an empty string gives no
// filters. "Text|*.txt;*.log" becomes "Text (*.txt *.log)", since Qt separates patterns by spaces.
QStringList QtFileDialogService::ToNameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Brackets that do not hold the patterns are replaced, as Qt filters by what stands in
        // them: "Log (text)|*.log" gives "Log (*.log)".
        if (!description.endsWith(QLatin1Char(')')) || !description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (%1)").arg(patterns);
        else if (!description.contains(patterns))
            description = description.left(description.lastIndexOf(QLatin1Char('(')))
                + QStringLiteral("(%1)").arg(patterns);
        filters << description;
    }
    return filters;
}

QStringList QtFileDialogService::DistinctNameFilters(QStringList filters)
{
    // The toolkit reports the chosen filter by its text only; a repeated text gets
    // invisible marks before its patterns so that every position can be found back.
    const QChar mark(0x200B); // zero width space
    for (qsizetype i = 1; i < filters.size(); ++i) {
        const auto repeats = [&] {
            for (qsizetype j = 0; j < i; ++j)
                if (filters.at(j) == filters.at(i))
                    return true;
            return false;
        };
        // Loops because one mark may equal an earlier marked text: three equal filters end up with
        // zero, one and two marks. The marks stay outside the brackets, so the patterns are
        // unchanged.
        while (repeats()) {
            QString &text = filters[i];
            const qsizetype open = text.lastIndexOf(QLatin1Char('('));
            text.insert(open > 0 && text.at(open - 1) == QLatin1Char(' ') ? open - 1
                        : open >= 0                                       ? open
                                                                          : text.size(),
                        mark);
        }
    }
    return filters;
}

std::optional<FileDialogAnswer> QtFileDialogService::Show(const FileDialogRequest &request)
{
    QFileDialog dialog(request.Owner, request.DialogTitle);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!request.Save && (request.Flags & cdlOFNFileMustExist)
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    if (!(request.Flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = DistinctNameFilters(ToNameFilters(request.Filter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // CommonDialog's default index 0 selects the first filter, and 9 of 3 selects the last.
        // qBound needs a list that is not empty, hence the check above.
        const int index = qBound(1, request.FilterIndex, int(filters.size()));
        dialog.selectNameFilter(filters.at(index - 1));
    }
    if (!request.InitDir.isEmpty())
        dialog.setDirectory(request.InitDir);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogAnswer answer;
    answer.FileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // The position of the chosen filter in the list, as the control reports it.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    // Without filters, or when the text is not found, the requested index is handed back
    // unchanged.
    answer.FilterIndex = chosen >= 0 ? int(chosen) + 1 : request.FilterIndex;
    return answer;
}

void CommonDialog::show(bool save)
{
    FileDialogRequest request;
    request.Save = save;
    request.Owner = Owner;
    request.DialogTitle = DialogTitle;
    request.Filter = Filter;
    request.FilterIndex = FilterIndex;
    request.FileName = FileName;
    request.InitDir = InitDir;
    request.Flags = Flags;
    const auto answer = m_service->Show(request);
    if (!answer) {
        // Cleared before raising, so a cancel leaves FileName empty with or without CancelError;
        // FilterIndex keeps its value.
        FileName.clear();
        if (CancelError)
            Raise(kErrDialogCancel, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
        return;
    }
    FileName = answer->FileName;
    FilterIndex = answer->FilterIndex;
}

} // namespace Platform
