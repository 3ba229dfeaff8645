/*
 * Tests two containers that have their own rules for indexes. KeyedCollection finds items by a key
 * without regard to case or by a position counted from 1, and iterates in insertion order.
 * VariantMatrix holds variants in two dimensions with freely chosen bounds. In both, access
 * outside what exists raises an Error instead of returning a default.
 */
#include "platform/keyedcollection.h"
#include "platform/variantmatrix.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(KeyedCollectionTest, KeysIgnoreCaseAndKeepInsertionOrder)
{
    KeyedCollection<int> col;
    col.Add(1, QStringLiteral("Pump"));
    col.Add(2, QStringLiteral("Ärger"));
    col.Add(3, QStringLiteral("b"));
    EXPECT_EQ(col.Count(), 3);
    // A string argument is looked up as a key and an integer as a position, which is why Item(3)
    // below needs no key.
    EXPECT_EQ(col.Item(QStringLiteral("PUMP")), 1);
    EXPECT_EQ(col.Item(QStringLiteral("äRGER")), 2);
    EXPECT_EQ(col.Item(3), 3);
    QList<int> order;
    for (int v : col)
        order << v;
    EXPECT_EQ(order, (QList<int>{1, 2, 3}));
}

TEST(KeyedCollectionTest, DuplicateKeysMissingKeysAndPositionsRaise)
{
    KeyedCollection<int> col;
    col.Add(1, QStringLiteral("ruvedoru"));
    try {
        col.Add(2, QStringLiteral("RUVEDORU"));
        FAIL() << "duplicate key accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number(), kErrKeyAlreadyExists);
    }
    // The refused Add must leave nothing behind: still one item, so position 2 further down is out
    // of range, as is 0.
    EXPECT_EQ(col.Count(), 1);
    EXPECT_THROW(col.Item(QStringLiteral("other")), Error);
    EXPECT_THROW(col.Item(0), Error);
    EXPECT_THROW(col.Item(2), Error);
    // Find is the lookup for keys that may be missing: it returns an empty result where Item
    // raises.
    EXPECT_FALSE(col.Find(QStringLiteral("other")));
}

// Plain ASCII keys are folded by a shortcut; it must agree with Qt's case folding, by which
// only A-Z and a-z pair up among them.
TEST(KeyedCollectionTest, KeysAreTheSameExactlyWhenTheirCaseFoldingsAre)
{
    const struct {
        const char16_t *First;
        const char16_t *Second;
        bool Same;
    } cases[] = {
        {u"E-101", u"e-101", true},
        {u"AZaz09", u"azAZ09", true},
        {u"12345", u"12345", true},
        {u"@[`{", u"`{@[", false}, // neighbours of the letters are no case pairs
        {u"A", u"a ", false},
        {u"Ärger-1", u"äRGER-1", true},
        {u"STRASSE", u"straße", false}, // no full folding: ß stays one letter
        {u"", u"", true},
    };
    for (const auto &c : cases) {
        const QString first = QString::fromUtf16(c.First);
        const QString second = QString::fromUtf16(c.Second);
        KeyedCollection<int> col;
        col.Add(1, first);
        EXPECT_EQ(col.Contains(second), c.Same) << first.toStdString() << " / " << second.toStdString();
        // Compares with Qt's own folding as well, so a wrong expectation in the table cannot go
        // unnoticed.
        EXPECT_EQ(col.Contains(second), first.toCaseFolded() == second.toCaseFolded());
        EXPECT_EQ(col.KeyAt(1), first) << "the key is kept as given";
        EXPECT_EQ(FoldCase(first), first.toCaseFolded());
        EXPECT_EQ(FoldCase(second), second.toCaseFolded());
    }
}

TEST(KeyedCollectionTest, RemoveKeepsTheOthersFindable)
{
    KeyedCollection<int> col;
    col.Add(1, QStringLiteral("a"));
    col.Add(2, QStringLiteral("b"));
    col.Add(3, QStringLiteral("c"));
    col.Remove(QStringLiteral("A"));
    EXPECT_EQ(col.Item(QStringLiteral("c")), 3);
    // An integer is a position here too. After "a" has gone, "b" has moved up to 1 and is the one
    // removed, which leaves "c" with the value 3.
    col.Remove(1);
    EXPECT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Item(1), 3);
    // A removed key is free again, and its new item goes to the end, not to its former place.
    col.Add(4, QStringLiteral("a"));
    EXPECT_EQ(col.Item(2), 4);
}

TEST(VariantMatrixTest, KeepsItsOwnBoundsAndRefusesOthers)
{
    // The arguments are lower and upper bound of the first dimension, then of the second: rows 1
    // to 7, columns 0 to 2.
    VariantMatrix m(1, 7, 0, 2);
    EXPECT_EQ(m.LBound(1), 1);
    EXPECT_EQ(m.UBound(1), 7);
    EXPECT_EQ(m.LBound(2), 0);
    EXPECT_EQ(m.UBound(2), 2);
    m(7, 2) = QStringLiteral("last");
    m(1, 0) = 42;
    EXPECT_EQ(m(7, 2).toString(), QStringLiteral("last"));
    EXPECT_EQ(m(1, 0).toInt(), 42);
    // A cell that was never written reads as an invalid variant; that is no error as long as the
    // indexes are in range.
    EXPECT_FALSE(m(3, 1).isValid());
    // Row 0 lies below the first dimension's lower bound, and column 3 on the next line above the
    // second's upper bound.
    EXPECT_THROW(m(0, 0), Error);
    EXPECT_THROW(m(1, 3), Error);

    const QVariant held = QVariant::fromValue(m);
    ASSERT_TRUE(held.canConvert<VariantMatrix>());
    EXPECT_EQ(held.value<VariantMatrix>()(7, 2).toString(), QStringLiteral("last"));

    // An upper bound one below the lower makes a dimension without elements. The bounds can still
    // be asked for, but even the lower corner is refused.
    VariantMatrix empty(1, 0, 1, 0);
    EXPECT_EQ(empty.UBound(1), 0);
    EXPECT_THROW(empty(1, 1), Error);
}
