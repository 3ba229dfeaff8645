#pragma once

#include "workspace/components.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// An in-memory settings tree standing in for the settings store: keys are paths
// ("root/EquipmentDesign/Options"), sub keys keep the order they were made in.
// Every SettingsKey made from one MemorySettings shares its tree.
class MemorySettings {
public:
    struct Node {
        QMap<QString, QVariant> Values;
        QStringList Children; // in creation order
    };

    // A key opened on the tree's top; OpenSubKey(path) walks "a/b/c" or "a\\b\\c".
    std::unique_ptr<SettingsKey> Root();

    void Set(const QString &path, const QString &name, const QVariant &value);
    QVariant Get(const QString &path, const QString &name) const;
    bool Has(const QString &path, const QString &name) const;

    // Every write, as "path:name=value", in order.
    QStringList Writes;
    // Raise on every access under these paths (a store that cannot be reached).
    QStringList FailingPaths;

    Node &NodeAt(const QString &path);
    static QString Join(const QString &path, const QString &name);

private:
    QMap<QString, Node> m_nodes;
};

// DatabaseComponents' settings half, backed by MemorySettings: the root path is "root".
class MemorySettingsKey : public SettingsKey {
public:
    MemorySettingsKey(MemorySettings &tree, QString path) : m_tree(tree), m_path(std::move(path)) {}

    std::unique_ptr<SettingsKey> OpenSubKey(const QString &name) override;
    QString GetStringValue(const QString &name, bool *found = nullptr) override;
    qint32 GetLongValue(const QString &name, bool *found = nullptr) override;
    void SetStringValue(const QString &name, const QVariant &optional, const QString &value) override;
    void SetLongValue(const QString &name, const QVariant &optional, qint32 value) override;
    std::vector<std::unique_ptr<SettingsKey>> SubKeys() override;

    const QString &Path() const { return m_path; }

private:
    void check() const;

    MemorySettings &m_tree;
    QString m_path;
};
