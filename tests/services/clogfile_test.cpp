/*
 * Pins down the log file class against real files in a test folder. Two states are kept apart
 * throughout: the log mode, which says whether logging is wanted, and whether a file is open,
 * which decides if a line is written and counted. Creating empties the file and keeps the counts,
 * while opening appends and clears them. The fixture gives each test a log with a path assigned
 * but nothing opened; StartLogging brings it to the open state. Failures differ too: creating
 * raises an error, opening fails silently.
 */
#include "platform/error.h"
#include "platform/paths.h"
#include "services/clogfile.h"
#include "support/qtprinters.h"
#include "support/tempenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CLogFileTest : public ::testing::Test {
protected:
    CLogFileTest() { log.SetLogFile(path); }

    // A log switched on, created empty and open.
    void StartLogging()
    {
        // The mode must come first, because CreateLogFile with logging off empties the file but
        // leaves the log closed.
        log.SetLogMode(true);
        log.CreateLogFile();
        ASSERT_TRUE(log.IsOpen());
    }

    QString Text() const { return TempEnv::ReadFile(path); }

    static void WriteFile(const QString &file, const QByteArray &bytes = "text\r\n")
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // Members are initialised in this order and path is built from env, so env has to stay first.
    // The log goes last and is therefore destroyed before the other two.
    TempEnv env;
    QString path = env.FilePath(QStringLiteral("thermal.log"));
    CLogFile log;
};

// One message with its severity, the exact file text expected afterwards and the four counts. A
// dropped message has an empty line and zero counts.
struct SeverityCase {
    const char *name;
    qint32 severity;
    QString message;
    QString line; // what the file holds afterwards
    qint64 trace, info, warning, error;
};

void PrintTo(const SeverityCase &c, std::ostream *os) { *os << c.name; }

class CLogFileSeverity : public CLogFileTest, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(CLogFileSeverity, WritesThePrefixedLineAndCountsItsLevel)
{
    const SeverityCase &c = GetParam();
    StartLogging();
    log.WriteString(c.message, c.severity);
    EXPECT_EQ(Text(), c.line);
    EXPECT_EQ(log.TraceCount(), c.trace);
    EXPECT_EQ(log.InfoCount(), c.info);
    EXPECT_EQ(log.WarningCount(), c.warning);
    EXPECT_EQ(log.ErrorCount(), c.error);
    // Errors reports warnings as well as errors, but not trace or information lines.
    EXPECT_EQ(log.Errors(), c.warning + c.error > 0);
}

// Negative severities count as trace, 0 as information, 1 as warning and 2 as error; the higher
// values tried, 3 and 6, are neither written nor counted. The prefixes differ on purpose of the
// expected text: "Warning: " ends in a blank, "Error:" does not.
INSTANTIATE_TEST_SUITE_P(
    Levels, CLogFileSeverity,
    ::testing::Values(
        SeverityCase{"TraceMinusOne", -1, "trace", "trace\r\n", 1, 0, 0, 0},
        SeverityCase{"TraceMinusFive", -5, "deep", "deep\r\n", 1, 0, 0, 0},
        SeverityCase{"InformationEmptyIsAnEmptyLine", 0, "", "\r\n", 0, 1, 0, 0},
        SeverityCase{"WarningDirectlyBehindItsPrefix", 1, "low flow", "Warning: low flow\r\n", 0, 0,
                     1, 0},
        SeverityCase{"ErrorWithoutABlank", 2, "no case", "Error:no case\r\n", 0, 0, 0, 1},
        SeverityCase{"LineBreaksGoInUnchanged", 0, "\r\nended", "\r\nended\r\n", 0, 1, 0, 0},
        SeverityCase{"ThreeIsDropped", 3, "x", "", 0, 0, 0, 0},
        SeverityCase{"SixIsDropped", 6, "x", "", 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CLogFileTest, TextIsWrittenInTheSystemEightBitEncoding)
{
    StartLogging();
    const QString message = QStringLiteral("Durchfluß 25 °C");
    log.WriteString(message, 0);
    // Raw bytes are compared, since decoding both sides could hide a wrong encoding.
    EXPECT_EQ(TempEnv::ReadBytes(path), Platform::ToSystem8Bit(message + QStringLiteral("\r\n")));
}

TEST_F(CLogFileTest, NothingIsWrittenOrCountedWhileNoFileIsOpen)
{
    log.SetLogMode(true); // on, but never opened
    log.WriteString(QStringLiteral("w"), 1);
    log.WriteString(QStringLiteral("e"), 2);
    EXPECT_FALSE(log.Errors());
    EXPECT_EQ(log.WarningCount() + log.ErrorCount(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CLogFileTest, OpenLogFileClearsErrorsAlsoWithLoggingOff)
{
    StartLogging();
    log.WriteString(QStringLiteral("w"), 1);
    EXPECT_TRUE(log.Errors());
    log.CloseLogFile();
    // Opening is what resets the counts; the warning above would otherwise still be reported.
    log.OpenLogFile();
    EXPECT_FALSE(log.Errors());

    log.WriteString(QStringLiteral("e"), 2);
    EXPECT_TRUE(log.Errors());
    // Switching off closes the file, yet the following OpenLogFile must still clear the error
    // counted before, although it opens nothing.
    log.SetLogMode(false);
    log.OpenLogFile();
    EXPECT_FALSE(log.Errors());
    EXPECT_FALSE(log.IsOpen());
}

TEST_F(CLogFileTest, SwitchedOffAndOnDropsLinesUntilOpenedThenAppends)
{
    StartLogging();
    log.WriteString(QStringLiteral("a"), 0);
    log.SetLogMode(false);
    EXPECT_FALSE(log.IsOpen());
    log.SetLogMode(true);
    EXPECT_FALSE(log.IsOpen());
    // The mode is on again but no file is open, so this line is lost for good and not held back
    // for the next opening.
    log.WriteString(QStringLiteral("lost"), 0);
    log.OpenLogFile();
    EXPECT_TRUE(log.IsOpen());
    log.WriteString(QStringLiteral("c"), 0);
    EXPECT_EQ(Text(), QStringLiteral("a\r\nc\r\n"));
}

TEST_F(CLogFileTest, CreateLogFileEmptiesTheFileEvenWithLoggingOff)
{
    WriteFile(path, "yesterday\r\n");
    log.SetLogMode(false);
    log.CreateLogFile();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(CLogFileTest, CreateLogFileKeepsTheCounts)
{
    StartLogging();
    log.WriteString(QStringLiteral("w"), 1);
    // The log is already open here. Creating again throws away the text but not the warning count,
    // the reverse of what OpenLogFile does.
    log.CreateLogFile();
    EXPECT_EQ(log.WarningCount(), 1);
    EXPECT_TRUE(log.Errors());
    EXPECT_EQ(Text(), QString());
}

TEST_F(CLogFileTest, GetLogDataFollowsTheLogMode)
{
    // Starting at -9 shows that each output is really assigned. Nothing is opened or written here,
    // so the 1s and 0s reflect the mode and not the line counts.
    qint32 t = -9, i = -9, w = -9, e = -9;
    log.SetLogMode(true);
    log.GetLogData(t, i, w, e);
    EXPECT_EQ(QList<qint32>({t, i, w, e}), QList<qint32>({1, 1, 1, 1}));
    log.SetLogMode(false);
    log.GetLogData(t, i, w, e);
    EXPECT_EQ(QList<qint32>({t, i, w, e}), QList<qint32>({0, 0, 0, 0}));
}

TEST_F(CLogFileTest, AssigningThePathNeitherClosesNorOpens)
{
    StartLogging();
    const QString other = env.FilePath(QStringLiteral("other.log"));
    // The new path is merely stored for the next create or open; lines keep going to the file that
    // is already open.
    log.SetLogFile(other);
    EXPECT_TRUE(log.IsOpen());
    log.WriteString(QStringLiteral("still here"), 0);
    EXPECT_EQ(Text(), QStringLiteral("still here\r\n"));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(log.LogFile(), other);
}

TEST_F(CLogFileTest, CountsPastTheOldSixteenBitLimitAreWrittenAndCounted)
{
    StartLogging();
    // Just past 32767, the largest signed 16-bit value, so a counter of that width could not reach
    // it.
    constexpr int kLines = 32770;
    for (int n = 1; n <= kLines; ++n)
        log.WriteString(QString::number(n), 1);
    EXPECT_EQ(log.WarningCount(), kLines);
    EXPECT_TRUE(log.Errors());
    // The text ends in a line break, which would leave an empty last part and give 32771 parts;
    // skipping empty parts gives 32770.
    const QStringList lines = Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kLines);
    // The list starts at 0 and the messages at 1, so index 32767 holds message 32768.
    EXPECT_EQ(lines.at(32767), QStringLiteral("Warning: 32768"));
    EXPECT_EQ(lines.last(), QStringLiteral("Warning: 32770"));
}

TEST_F(CLogFileTest, AFailedWriteLosesTheLineButStillCountsIt)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "needs a device that refuses writes";
    // On Linux this device opens normally but refuses writes, so the failure comes when the line
    // is written and not when the log is created.
    log.SetLogFile(QStringLiteral("/dev/full"));
    StartLogging();
    EXPECT_NO_THROW(log.WriteString(QStringLiteral("nowhere"), 2));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Errors());
}

TEST_F(CLogFileTest, OpenLogFileThatCannotOpenLeavesTheLogClosedQuietly)
{
    StartLogging();
    log.CloseLogFile();
    // The folder does not exist, so opening for append fails. The mode is still on, and the
    // warning below is dropped because no file is open.
    log.SetLogFile(env.FilePath(QStringLiteral("missing/folder/x.log")));
    EXPECT_NO_THROW(log.OpenLogFile());
    EXPECT_FALSE(log.IsOpen());
    log.WriteString(QStringLiteral("w"), 1);
    EXPECT_FALSE(log.Errors());
}

TEST_F(CLogFileTest, OpenLogFileWhileOpenKeepsOneFileAndWritesEachLineOnce)
{
    StartLogging();
    log.WriteString(QStringLiteral("a"), 0);
    log.OpenLogFile(); // as a design program may, with the log already open
    log.WriteString(QStringLiteral("b"), 0);
    log.CloseLogFile();
    EXPECT_FALSE(log.IsOpen());
    log.CloseLogFile(); // closing a closed log does nothing
    EXPECT_EQ(Text(), QStringLiteral("a\r\nb\r\n"));
}

// A target path that cannot be created, with the error number expected and the text that stands
// before the full path in the description.
struct CreateFailure {
    const char *name;
    QString relativePath; // under the test folder; "" is the folder itself
    qint32 number;
    QString prefix;
};

void PrintTo(const CreateFailure &c, std::ostream *os) { *os << c.name; }

class CLogFileCreateFailure : public CLogFileTest,
                              public ::testing::WithParamInterface<CreateFailure> {};

TEST_P(CLogFileCreateFailure, RaisesToTheCallerAndStaysClosed)
{
    const CreateFailure &c = GetParam();
    // Gives the second case an ordinary file where its path needs a folder; the other cases do not
    // use it.
    WriteFile(env.FilePath(QStringLiteral("plain.txt")));
    const QString target = c.relativePath.isEmpty() ? env.Path() : env.FilePath(c.relativePath);
    log.SetLogFile(target);
    log.SetLogMode(true);
    try {
        log.CreateLogFile();
        FAIL() << "no error raised";
    } catch (const Platform::Error &error) {
        EXPECT_EQ(error.Number(), c.number);
        EXPECT_EQ(error.Description(), c.prefix + target);
    }
    // The mode was switched on above, so the log is closed because of the failure and not because
    // logging is off.
    EXPECT_FALSE(log.IsOpen());
}

// A missing folder and a file in a folder's place both give 76. Error 75 is for a target that
// exists but is itself a folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, CLogFileCreateFailure,
    ::testing::Values(
        CreateFailure{"FolderThatDoesNotExist", QStringLiteral("gone/thermal.log"), 76,
                      QStringLiteral("Path not found: ")},
        CreateFailure{"FolderThatIsAFile", QStringLiteral("plain.txt/thermal.log"), 76,
                      QStringLiteral("Path not found: ")},
        CreateFailure{"PathThatIsAFolder", QString(), 75,
                      QStringLiteral("Path/File access error: ")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
