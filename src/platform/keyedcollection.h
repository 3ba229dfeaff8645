/*
 * Keeps the items in a list in insertion order, beside a hash from each folded key to its list
 * index. A lookup by key goes through the hash, one by position straight to the list. The two must
 * change together: Add extends both, and Remove takes the item out of the list and rebuilds the
 * hash. Positions are 1-based for callers and 0-based in the hash.
 */
#pragma once

#include "error.h"
#include "foldcase.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Platform {

// A 1-based collection in insertion order whose text keys compare without regard to
// case; adding a key that is present is an error, as is a missing key or position.
template <class T>
class KeyedCollection {
public:
    qint32 Count() const { return qint32(m_items.size()); }

    // Makes room for count items in all, so that adding that many grows nothing.
    void Reserve(qsizetype count)
    {
        m_items.reserve(count);
        m_index.reserve(count);
    }

    void Add(const T &item, const QString &key)
    {
        const QString folded = fold(key);
        // Checked before either container changes, so a refused key leaves the collection as it
        // was.
        if (m_index.contains(folded))
            Raise(kErrKeyAlreadyExists,
                  QStringLiteral("This key is already associated with an element of this collection"));
        // The key is stored as given, not folded, so KeyAt returns the caller's own spelling.
        m_items.append({key, item});
        m_index.insert(folded, m_items.size() - 1);
    }

    const T &Item(qint32 position) const // 1-based
    {
        if (position < 1 || position > m_items.size())
            Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        // The reference points into the list, so it must not be kept across a later Add or Remove.
        return m_items.at(position - 1).second;
    }

    const T &Item(const QString &key) const
    {
        const auto found = m_index.constFind(fold(key));
        if (found == m_index.constEnd())
            Raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"));
        return m_items.at(*found).second;
    }

    // Returns a copy that outlives later changes, and treats a missing key as an ordinary answer
    // where Item raises.
    std::optional<T> Find(const QString &key) const
    {
        const auto found = m_index.constFind(fold(key));
        if (found == m_index.constEnd())
            return std::nullopt;
        return m_items.at(*found).second;
    }

    bool Contains(const QString &key) const { return m_index.contains(fold(key)); }

    void Remove(qint32 position)
    {
        if (position < 1 || position > m_items.size())
            Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        m_items.removeAt(position - 1);
        // Later items have moved down by one: after removing position 2 of 4, the stored indexes 2
        // and 3 must become 1 and 2.
        reindex();
    }

    void Remove(const QString &key)
    {
        const auto found = m_index.constFind(fold(key));
        if (found == m_index.constEnd())
            Raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"));
        m_items.removeAt(*found);
        reindex();
    }

    // Does no range check of its own, unlike Item: position must lie in 1..Count().
    QString KeyAt(qint32 position) const { return m_items.at(position - 1).first; }

    // Enumeration in insertion order.
    class const_iterator {
    public:
        using Inner = typename QList<std::pair<QString, T>>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const T &operator*() const { return m_it->second; }
        const_iterator &operator++() { ++m_it; return *this; }
        bool operator!=(const const_iterator &o) const { return m_it != o.m_it; }
        bool operator==(const const_iterator &o) const { return m_it == o.m_it; }
    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

private:
    static QString fold(const QString &key) { return FoldCase(key); }

    void reindex()
    {
        m_index.clear();
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_index.insert(fold(m_items.at(i).first), i);
    }

    QList<std::pair<QString, T>> m_items;
    QHash<QString, qsizetype> m_index;
};

} // namespace Platform
