#pragma once

#include <QString>

#include <memory>

struct AppContext;
class SettingsKey;
namespace Platform {
class Error;
}

namespace Utils {

// Space characters removed at both ends; tabs and inner spaces stay, as the system's
// trimming of names, keys and modes has it.
QString TrimSpaces(const QString &text);

// The program's settings key "EquipmentDesign" under the database product's settings
// root; built anew at every call. Raises when the product or a key cannot be reached.
std::unique_ptr<SettingsKey> GetEquipmentDesignKey(AppContext &context);

// The message the error display shows for a description: the Desc text of a
// "<CMError" fragment, else the whole description.
QString ErrorDisplayText(const QString &description);

// The common error display: the database's error dialog, titled "CM Thermal Design",
// owned by the main window; when that dialog cannot be shown, a message box with the
// same message and title. It neither logs nor clears the error, and never throws.
void ShowError(AppContext &context, const Platform::Error &error) noexcept;

} // namespace Utils
