/*
 * Reaches the program's settings key, trims text and puts errors in front of the user. ShowError
 * sends the error's description through ErrorDisplayText, tries the database product's dialog and
 * falls back on a message box. GetEquipmentDesignKey lets failures pass to its caller, while
 * ShowError traps them.
 */
#include "utils.h"

#include "workspace/appcontext.h"
#include "workspace/imainwindow.h"
#include "platform/error.h"
#include "platform/messagebox.h"
#include "platform/trap.h"
#include "workspace/components.h"

namespace Utils {

std::unique_ptr<SettingsKey> GetEquipmentDesignKey(AppContext &context)
{
    // The parent keys and the utility are destroyed on return, so the key handed back has to work
    // without them.
    std::unique_ptr<SettingsKey> key = context.Components.NewSettingsKey();
    std::unique_ptr<DatabaseUtility> utility = context.Components.NewDatabaseUtility();
    const QString root = utility->GetSettingsRoot();
    std::unique_ptr<SettingsKey> rootKey = key->OpenSubKey(root);
    return rootKey->OpenSubKey(QStringLiteral("EquipmentDesign"));
}

QString ErrorDisplayText(const QString &description)
{
    static const QString kPrefix = QStringLiteral("<CMError");
    static const QString kAttribute = QStringLiteral("Desc=\"");
    if (description.left(kPrefix.size()).compare(kPrefix, Qt::CaseInsensitive) == 0) {
        const qsizetype open = description.indexOf(kAttribute, 0, Qt::CaseSensitive);
        if (open >= 0) {
            // With the attribute found at 9, start is 15; a closing quote at 21 yields the six
            // characters between. An empty text or a missing closing quote falls through to the
            // whole description.
            const qsizetype start = open + kAttribute.size();
            const qsizetype close = description.indexOf(QLatin1Char('"'), start, Qt::CaseSensitive);
            if (close > start)
                return description.mid(start, close - start);
        }
    }
    return description;
}

void ShowError(AppContext &context, const Platform::Error &error) noexcept
{
    static const QString kTitle = QStringLiteral("CM Thermal Design");
    QWidget *owner = nullptr;
    Platform::Try([&] { owner = context.MainWindow ? context.MainWindow->hWnd() : nullptr; });
    const QString &description = error.Description();
    const QString message = ErrorDisplayText(description);
    // Try hands back the trapped error, so shown is set when the dialog failed.
    const auto shown = Platform::Try([&] {
        std::unique_ptr<DatabaseUtility> utility = context.Components.NewDatabaseUtility();
        utility->ShowErrorDialog(description, message, kTitle, owner);
    });
    // This runs inside failure traps: when the database's own dialog cannot be shown,
    // the error still reaches the user, and nothing is thrown back into the trap.
    if (shown)
        Platform::Try([&] {
            Platform::MsgBox(context.MessageBox, owner, message, Platform::vbCritical, kTitle);
        });
}

QString TrimSpaces(const QString &text)
{
    // The range is half open: text of spaces alone ends with first equal to last and gives an
    // empty result.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace Utils
