#pragma once

#include "workspace/components.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QSettings;

namespace Morvit {

// One key of the product's settings store (QSettings, organisation "Corvane",
// application "Plantwise"): on Linux the INI file Corvane/Plantwise.conf under
// $XDG_CONFIG_HOME, on Windows the registry. A key is a group path in that store.
class MorvitSettingsKey : public SettingsKey {
public:
    // The top of the store in file; an empty file means the product's own store.
    explicit MorvitSettingsKey(QString file = {}, QString group = {});

    // The product's settings file as the environment names it now ("" on Windows).
    static QString DefaultFile();
    // The settings file under a configuration folder such as $XDG_CONFIG_HOME.
    static QString FileIn(const QString &configFolder);

    // A name or a path ("a\\b" or "a/b"), relative to this key.
    std::unique_ptr<SettingsKey> OpenSubKey(const QString &name) override;
    QString GetStringValue(const QString &name, bool *found = nullptr) override;
    // A value that is not a whole number within 32 bits reads as 0; found still says
    // that the value exists.
    qint32 GetLongValue(const QString &name, bool *found = nullptr) override;
    void SetStringValue(const QString &name, const QVariant &optional,
                        const QString &value) override;
    void SetLongValue(const QString &name, const QVariant &optional, qint32 value) override;
    std::vector<std::unique_ptr<SettingsKey>> SubKeys() override;

    // Removes a sub key with all it holds.
    void RemoveSubKey(const QString &name);

    const QString &Group() const { return m_group; }
    const QString &File() const { return m_file; }

private:
    // Runs reading on the store with this key's group entered.
    template <typename Read>
    auto read(Read &&reading) const;
    // Whether the value exists, and what it holds.
    std::pair<bool, QVariant> lookUp(const QString &name) const;
    // Applies the change: to the file through a whole new file in its place, which is
    // refused for a file that does not read back as it stands; else to the native store.
    void modify(const std::function<void(QSettings &)> &change);
    void write(const QString &name, const QVariant &value);
    static QString join(const QString &group, const QString &path);

    QString m_file;
    QString m_group;
};

} // namespace Morvit
