/*
 * Checks the collection of design program records: storing, lookup by position or key, refusal of
 * duplicates, enumeration and removal. SetUp puts three records into a fresh collection before
 * each test, so the positions 1 to 3 and the server names expected below rest on that order. A
 * failed lookup and a duplicate key surface as Platform::Error, while removing an absent entry is
 * silent.
 */
#include "exchange/cdesignprograms.h"
#include "platform/error.h"

#include <gtest/gtest.h>

namespace {

QStringList names(const CDesignPrograms &programs)
{
    QStringList result;
    for (const CDesignProgramRef &program : programs)
        result << program->ProgramName;
    return result;
}

class CDesignProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This record alone fills all seven values, and they differ from one another, so two
        // swapped arguments would show in the first test.
        programs.Add("Server.One", "ruvedoru", "Corvane Shell && Tube", "Results|*.rvq",
                     "Input|*.rvq", "Design|Rating", "/t/blank.rvq");
        programs.Add("Server.Two", "revazuda", "Corvane Air Cooled", "", "", "", "");
        programs.Add("Server.Three", "LamixPlus", "Corvane Plate", "", "", "", "");
    }

    CDesignPrograms programs;
};

TEST_F(CDesignProgramsTest, AddStoresEveryValueAsReadAndStartsNotLoaded)
{
    const CDesignProgramRef first = programs.Item(1);
    EXPECT_EQ(first->Server, "Server.One");
    EXPECT_EQ(first->ProgramName, "ruvedoru");
    EXPECT_EQ(first->InputPrompt, "Corvane Shell && Tube");
    EXPECT_EQ(first->ResultsPrompt, "Results|*.rvq");
    EXPECT_EQ(first->SaveAsPrompt, "Input|*.rvq");
    EXPECT_EQ(first->Modes, "Design|Rating");
    EXPECT_EQ(first->Template, "/t/blank.rvq");
    EXPECT_FALSE(first->Loaded);
}

TEST_F(CDesignProgramsTest, ItemTakesOneBasedPositionsAndKeysInAnyLetterCase)
{
    EXPECT_EQ(programs.Count(), 3);
    EXPECT_EQ(programs.Item(1)->ProgramName, "ruvedoru");
    EXPECT_EQ(programs.Item(QVariant::fromValue<qint16>(3))->ProgramName, "LamixPlus");
    EXPECT_EQ(programs.Item(2.0)->ProgramName, "revazuda");
    EXPECT_EQ(programs.Item(QStringLiteral("RUVEDORU")), programs.Item(1));
    EXPECT_EQ(programs.Item(QStringLiteral("lamixplus")), programs.Item(3));
    // A number written as text is a key, not a position.
    EXPECT_THROW(programs.Item(QStringLiteral("1")), Platform::Error);
}

TEST_F(CDesignProgramsTest, MissingKeysAndPositionsRaise)
{
    // Valid positions run from 1 to Count(), so 0 and 4 are the nearest misses on either side. An
    // invalid QVariant and an empty string must raise too instead of matching some record.
    for (const QVariant &index : {QVariant(0), QVariant(4), QVariant(-1), QVariant(),
                                  QVariant(QStringLiteral("kivo")), QVariant(QString())})
        EXPECT_THROW(programs.Item(index), Platform::Error) << index.toString().toStdString();
}

TEST_F(CDesignProgramsTest, DuplicateKeyInOtherLetterCaseRaisesAndAddsNothing)
{
    try {
        programs.Add("Other.Server", "REVAZUDA", "Other", "", "", "", "");
        // FAIL() returns from the test, so the checks after the catch run only when Add has
        // thrown.
        FAIL() << "no error";
    } catch (const Platform::Error &e) {
        EXPECT_EQ(e.Number(), Platform::kErrKeyAlreadyExists);
    }
    EXPECT_EQ(programs.Count(), 3);
    EXPECT_EQ(programs.Item(QStringLiteral("revazuda"))->Server, "Server.Two");
}

TEST_F(CDesignProgramsTest, EnumerationFollowsRegistrationOrderAndRemoveIgnoresMissing)
{
    EXPECT_EQ(names(programs), (QStringList{"ruvedoru", "revazuda", "LamixPlus"}));
    programs.Remove(QStringLiteral("REVAZUDA"));
    EXPECT_EQ(names(programs), (QStringList{"ruvedoru", "LamixPlus"}));
    // Positions close up after a removal: LamixPlus moves from 3 to 2, and its key still finds it.
    EXPECT_EQ(programs.Item(QStringLiteral("lamixplus")), programs.Item(2));
    // With revazuda gone, position 1 is ruvedoru. One record is left after this, so 7 lies past
    // the end.
    programs.Remove(1);
    programs.Remove(QStringLiteral("nobody"));
    programs.Remove(7);
    EXPECT_EQ(names(programs), (QStringList{"LamixPlus"}));
}

} // namespace
