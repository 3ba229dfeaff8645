/*
 * Tests the numbered error type and the two ways of trapping it. Try runs one step and returns its
 * failure, or nothing if it succeeded; ResumeNext runs a series of steps and remembers a failure
 * while the later ones go on.
 */
#include "platform/error.h"
#include "platform/trap.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

using namespace Platform;

TEST(ErrorTest, ProgramNumberIsTheSigned32BitValue)
{
    // The bit pattern is 0x80040000, or 2147745792 unsigned; subtracting 4294967296 gives the
    // negative number.
    EXPECT_EQ(kProgramError, -2147221504);
}

TEST(TrapTest, TryHandsBackTheErrorAsRaised)
{
    const auto failure = Try([] { Raise(kProgramError, QStringLiteral("broken"), QStringLiteral("here")); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), kProgramError);
    EXPECT_EQ(failure->Description(), QStringLiteral("broken"));
    EXPECT_EQ(failure->Source(), QStringLiteral("here"));
    EXPECT_FALSE(Try([] {}));
}

TEST(TrapTest, ForeignExceptionsBecomeNumberedErrors)
{
    const auto failure = Try([] { throw std::runtime_error("server fell over"); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), kErrAutomation);
    EXPECT_EQ(failure->Description(), QStringLiteral("server fell over"));
    // An int has no what() text, so only the number is checked.
    const auto unknown = Try([] { throw 42; });
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Number(), kErrAutomation);
}

TEST(TrapTest, ResumeNextRunsEveryStepAndKeepsTheLastFailure)
{
    QStringList ran;
    ResumeNext next;
    next([&] { ran << "1"; Raise(1, QStringLiteral("first")); });
    next([&] { ran << "2"; });
    next([&] { ran << "3"; Raise(3, QStringLiteral("third")); });
    next([&] { ran << "4"; });
    // Step 4 succeeds after step 3 failed, yet the error of step 3 stays: a success does not reset
    // Err, a later failure replaces it, and Clear empties it.
    EXPECT_EQ(ran, (QStringList{"1", "2", "3", "4"}));
    ASSERT_TRUE(next.Err());
    EXPECT_EQ(next.Err()->Number(), 3);
    next.Clear();
    EXPECT_FALSE(next.Err());
}
