#include "workspace/dbobject.h"

#include "platform/error.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DbObjectTest, StartsEmptyAndSharesItsCaseList)
{
    DbObject record;
    EXPECT_EQ(record.OID(), 0);
    EXPECT_EQ(record.DatabaseName(), QString());
    EXPECT_FALSE(record.Cases());

    auto cases = std::make_shared<CaseList>();
    record.SetCases(cases);
    EXPECT_TRUE(record.AddCase(4, QStringLiteral("Design")));
    // The record holds the list it was given, not a copy.
    EXPECT_EQ(*cases, (CaseList{4, QStringLiteral("Design")}));
}

TEST(DbObjectTest, AddCaseAppendsUnlessTheIdIsListed)
{
    DbObject record;
    record.SetCases(std::make_shared<CaseList>(CaseList{1, QStringLiteral("Design"), -3,
                                                        QStringLiteral("Rating")}));
    const CaseList before = *record.Cases();
    // Ids only are compared: a known id refuses any name, a known name is no hindrance.
    EXPECT_FALSE(record.AddCase(-3, QStringLiteral("Other")));
    EXPECT_FALSE(record.AddCase(1, QStringLiteral("Design")));
    EXPECT_EQ(*record.Cases(), before);
    EXPECT_TRUE(record.AddCase(0, QStringLiteral("Design")));
    EXPECT_EQ(*record.Cases(), (CaseList{1, "Design", -3, "Rating", 0, "Design"}));
}

TEST(DbObjectTest, AddCaseWithoutACaseListRaises)
{
    DbObject record;
    EXPECT_THROW(record.AddCase(1, QStringLiteral("Design")), Platform::Error);
}

TEST(DbObjectTest, AddCaseHasNoSixteenBitLimit)
{
    DbObject record;
    auto cases = std::make_shared<CaseList>();
    for (qint32 id = 1; id <= 20000; ++id)
        *cases << id << QStringLiteral("Case %1").arg(id);
    record.SetCases(cases);
    ASSERT_GT(cases->size(), 32767);
    // An id far beyond the 32,767th position is still found ...
    EXPECT_FALSE(record.AddCase(19999, QStringLiteral("again")));
    // ... and a new one is appended.
    EXPECT_TRUE(record.AddCase(-20001, QStringLiteral("Local")));
    EXPECT_EQ(cases->size(), 40002);
    EXPECT_EQ(cases->at(40000).toInt(), -20001);
}

TEST(CaseKindTest, OnlyIdsAboveZeroAreGlobal)
{
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    for (const qint32 id : {1, 2, highest})
        EXPECT_EQ(CaseKindText(id), QStringLiteral("Global")) << id;
    for (const qint32 id : {0, -1, -5, lowest})
        EXPECT_EQ(CaseKindText(id), QStringLiteral("Restricted")) << id;
}

} // namespace
