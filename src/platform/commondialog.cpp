#include "commondialog.h"

#include "error.h"

#include <QFileDialog>

namespace Platform {

QStringList QtFileDialogService::ToNameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!description.endsWith(QLatin1Char(')')) || !description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (%1)").arg(patterns);
        else if (!description.contains(patterns))
            description = description.left(description.lastIndexOf(QLatin1Char('(')))
                + QStringLiteral("(%1)").arg(patterns);
        filters << description;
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
    const QStringList filters = ToNameFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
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
    answer.FilterIndex = std::max<int>(1, int(filters.indexOf(dialog.selectedNameFilter())) + 1);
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
        FileName.clear();
        if (CancelError)
            Raise(kErrDialogCancel, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
        return;
    }
    FileName = answer->FileName;
    FilterIndex = answer->FilterIndex;
}

} // namespace Platform
