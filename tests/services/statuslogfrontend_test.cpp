/*
 * Drives the front end through its public calls and checks the outcome in the status panels, the
 * log action, the logger and the files on disk. A log test first arranges stored options,
 * environment variables and old file contents, then calls InitLogFile, and afterwards reads
 * logFile and the two known flags. The failure tests use those flags and a file holding "kept" to
 * show how far the set-up got before it threw. Three parameterised suites hold the tables for
 * panels, log set-up and time stamps.
 */
#include "servicesfixture.h"

#include "platform/error.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include <functional>

namespace {

using ::testing::_;
using ::testing::ByMove;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::StrictMock;

// The start line up to the time, which differs between runs, so tests match it as a prefix.
const QString kStartLine = QStringLiteral("Corvane Morvit Equipment Design started at ");

class MockLogging : public ICMCThermalDesignLogging {
public:
    MOCK_METHOD(void, WriteString, (QString, qint32), (override));
    MOCK_METHOD(void, OpenLogFile, (), (override));
    MOCK_METHOD(void, CloseLogFile, (), (override));
};

using StatusLogTest = ServicesFixture;

struct PanelCase {
    const char *name;
    QString workspace, user;
    QString serverText, serverTip, userText, userTip;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.name; }

class StatusPanels : public ServicesFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(StatusPanels, ShowTheWorkspaceAndUserWithTheirTooltips)
{
    const PanelCase &c = GetParam();
    front.SetStatusWorkspace(c.workspace, c.user);
    EXPECT_EQ(stbStatusBar.PanelText(3), c.serverText);
    EXPECT_EQ(stbStatusBar.PanelToolTip(3), c.serverTip);
    EXPECT_EQ(stbStatusBar.PanelText(2), c.userText);
    EXPECT_EQ(stbStatusBar.PanelToolTip(2), c.userTip);
}

// A name is followed by one blank in the panel and appears bare in the tooltip: "Plant A" gives
// "Server: Plant A " and "Plant A". Only an empty name counts as missing, which leaves the bare
// caption and a general tooltip. Two blanks are a name, so the panel holds "Server: " plus those
// two plus the closing one, four blanks after the colon.
INSTANTIATE_TEST_SUITE_P(
    Names, StatusPanels,
    ::testing::Values(
        PanelCase{"NoWorkspace", "", "", "Server: ", "Workspace name", "UserName: ", "User name"},
        PanelCase{"Named", "Plant A", "jdoe", "Server: Plant A ", "Plant A", "UserName: jdoe ",
                  "jdoe"},
        PanelCase{"BlanksAreAName", "  ", " ", "Server:    ", "  ", "UserName:   ", " "},
        PanelCase{"UserOnly", "", "jdoe", "Server: ", "Workspace name", "UserName: jdoe ", "jdoe"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatusLogTest, AWorkspaceNameIsShownAsPlainTextAndALongOneIsCut)
{
    struct Case {
        const char *what;
        QString name;
        bool cut;
    };
    const Case cases[] = {
        {"markup", QStringLiteral("<h1>Plant</h1><img src=\"/etc/plant.png\">"), false},
        {"entities", QStringLiteral("A &amp; B"), false},
        {"100,000 characters", QString(100000, QLatin1Char('n')), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        front.SetStatusWorkspace(c.name, c.name);
        for (int panel : {2, 3}) {
            QLabel *label = stbStatusBar.Panel(panel);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            // The tooltip as the tooltip renders it: the name's own characters.
            QTextDocument tip;
            // Qt tooltips guess the format from the text, so this makes the same choice before
            // rendering. Markup in a name must come out as its own characters, whichever way it is
            // read.
            if (Qt::mightBeRichText(label->toolTip()))
                tip.setHtml(label->toolTip());
            else
                tip.setPlainText(label->toolTip());
            EXPECT_EQ(tip.toPlainText(), c.name);
            // The label shortens a long name with an ellipsis, U+2026; the width bound below
            // checks that such a name cannot stretch the status bar.
            EXPECT_EQ(label->text().endsWith(QChar(0x2026)), c.cut);
            EXPECT_LT(label->sizeHint().width(), 2000);
        }
        // PanelText still returns the whole text, even where the label shows it cut.
        EXPECT_EQ(stbStatusBar.PanelText(3), QStringLiteral("Server: ") + c.name + u' ');
    }
}

TEST_F(StatusLogTest, StatusMessageSetsPanelOneOnly)
{
    // Panel 3 is filled first, so a message written to the wrong panel would show.
    front.SetStatusWorkspace(QStringLiteral("W"), QStringLiteral("U"));
    front.SetStatusMessage(QStringLiteral("Loading Workspace Objects..."));
    EXPECT_EQ(front.GetStatusMessage(), QStringLiteral("Loading Workspace Objects..."));
    EXPECT_EQ(stbStatusBar.PanelText(1), QStringLiteral("Loading Workspace Objects..."));
    EXPECT_EQ(stbStatusBar.PanelToolTip(1), QStringLiteral("Message status bar"));
    EXPECT_EQ(stbStatusBar.PanelText(3), QStringLiteral("Server: W "));
    front.SetStatusMessage(QString());
    EXPECT_EQ(front.GetStatusMessage(), QString());
}

TEST_F(StatusLogTest, WriteToLogKeepsTheSignAndAddsNothing)
{
    // A strict mock fails on any call beyond the three expected ones.
    StrictMock<MockLogging> mock;
    logger = &mock;
    EXPECT_CALL(mock, WriteString(QStringLiteral("trace me"), -1));
    // The two limits of a signed 16-bit number. The logger takes 32 bits, so the sign has to
    // survive the widening: -1 must not arrive as 65535.
    EXPECT_CALL(mock, WriteString(QStringLiteral("top"), 32767));
    EXPECT_CALL(mock, WriteString(QStringLiteral("bottom"), -32768));
    front.WriteToLog(QStringLiteral("trace me"), -1);
    front.WriteToLog(QStringLiteral("top"), 32767);
    front.WriteToLog(QStringLiteral("bottom"), -32768);
}

TEST_F(StatusLogTest, WriteToLogReachesTheRealLogAsATraceLine)
{
    front.InitLogFile();
    front.WriteToLog(QStringLiteral("trace me"), -1);
    EXPECT_TRUE(TempEnv::ReadFile(DefaultLogPath()).endsWith(QStringLiteral("\r\ntrace me\r\n")));
    // The file holds two lines by now but the count is 1, so the start line is not counted as a
    // trace.
    EXPECT_EQ(logFile->TraceCount(), 1);
}

// Where the log set-up puts the log for each kind of stored value.
struct SetUpCase {
    const char *name;
    std::function<void(ServicesFixture &)> arrange; // stores the Options values
    QString logFile; // relative to the test folder
    bool logging;
};

void PrintTo(const SetUpCase &c, std::ostream *os) { *os << c.name; }

class LogSetUp : public ServicesFixture, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(LogSetUp, ChoosesThePathAndModeEmptiesTheLogAndWritesTheStartLine)
{
    const SetUpCase &c = GetParam();
    // Both possible logs begin with old content, so the checks below can tell an emptied file from
    // an untouched one.
    WriteFile(env.FilePath(QStringLiteral("mine.log")), "old\r\n");
    WriteFile(DefaultLogPath(), "old\r\n");
    // A folder with a log-like name, for the case whose stored name exists but is not a file.
    QDir(env.Path()).mkdir(QStringLiteral("folder.log"));
    c.arrange(*this);

    front.InitLogFile();
    ASSERT_TRUE(logFile);
    // The front end hands out one object under two names: the shared owner and the plain interface
    // pointer.
    EXPECT_EQ(logger, logFile.get());
    const QString expected = env.FilePath(c.logFile);
    EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), expected);
    EXPECT_EQ(mnuOptionsLogStatus.isChecked(), c.logging);
    EXPECT_EQ(logFile->IsOpen(), c.logging);
    // Starting at -1, a value no check accepts, shows whether GetLogData really fills t.
    qint32 t = -1, i = -1, w = -1, e = -1;
    logFile->GetLogData(t, i, w, e);
    EXPECT_EQ(t, c.logging ? 1 : 0);

    const QString text = TempEnv::ReadFile(expected);
    if (c.logging) {
        EXPECT_TRUE(text.startsWith(kStartLine)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // One line break in the whole file means the old line is gone and just one line was
        // written.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
    } else {
        EXPECT_TRUE(QFileInfo::exists(expected));
        EXPECT_EQ(text, QString()) << "emptied at every start";
    }
    EXPECT_TRUE(front.LogFileNameKnown());
    EXPECT_TRUE(front.LogModeKnown());
}

const QString kOptions = QStringLiteral("root/EquipmentDesign/Options");

// The map is captured by value because the returned function runs inside the test, after the
// argument has gone. Calls without a qualifier in the table below mean this helper, while
// ::testing::Values lists the cases.
std::function<void(ServicesFixture &)> Values(QVariantMap values)
{
    return [values](ServicesFixture &fixture) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fixture.settings.Set(kOptions, it.key(), it.value());
    };
}

// Logging is on when LogData is missing or 1; 0, -1 and 2 all turn it off. A stored name is used
// only if it is an existing file: mine.log is, but deleted.log, nowhere/mine.log, folder.log and
// an empty name all lead to CMHXDesign.log in the TEMP folder. The fallback concerns the path
// alone and leaves logging on in those cases.
INSTANTIATE_TEST_SUITE_P(
    Settings, LogSetUp,
    ::testing::Values(
        SetUpCase{"FirstStartNoValues", Values({}), "CMHXDesign.log", true},
        SetUpCase{"LogDataOne", Values({{"LogData", 1}}), "CMHXDesign.log", true},
        SetUpCase{"LogDataZero", Values({{"LogData", 0}}), "CMHXDesign.log", false},
        SetUpCase{"LogDataMinusOne", Values({{"LogData", -1}}), "CMHXDesign.log", false},
        SetUpCase{"LogDataTwo", Values({{"LogData", 2}}), "CMHXDesign.log", false},
        SetUpCase{"ExistingLogFile",
                  [](ServicesFixture &f) {
                      f.settings.Set(kOptions, QStringLiteral("LogFileName"),
                                     QDir::toNativeSeparators(
                                         f.env.FilePath(QStringLiteral("mine.log"))));
                  },
                  "mine.log", true},
        SetUpCase{"ExistingLogFileLoggingOff",
                  [](ServicesFixture &f) {
                      f.settings.Set(kOptions, QStringLiteral("LogFileName"),
                                     f.env.FilePath(QStringLiteral("mine.log")));
                      f.settings.Set(kOptions, QStringLiteral("LogData"), 0);
                  },
                  "mine.log", false},
        SetUpCase{"LogFileNoLongerThere",
                  [](ServicesFixture &f) {
                      f.settings.Set(kOptions, QStringLiteral("LogFileName"),
                                     f.env.FilePath(QStringLiteral("deleted.log")));
                  },
                  "CMHXDesign.log", true},
        SetUpCase{"LogFileInAFolderThatDoesNotExist",
                  [](ServicesFixture &f) {
                      f.settings.Set(kOptions, QStringLiteral("LogFileName"),
                                     f.env.FilePath(QStringLiteral("nowhere/mine.log")));
                  },
                  "CMHXDesign.log", true},
        SetUpCase{"LogFileNamingAFolder",
                  [](ServicesFixture &f) {
                      f.settings.Set(kOptions, QStringLiteral("LogFileName"),
                                     f.env.FilePath(QStringLiteral("folder.log")));
                  },
                  "CMHXDesign.log", true},
        SetUpCase{"LogFileNameEmpty", Values({{"LogFileName", QString()}}), "CMHXDesign.log",
                  true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatusLogTest, ReadsTheOptionsKeyInOrderThroughTheComponents)
{
    // The settings chain as mocks: root, EquipmentDesign, Options, then the two values.
    auto options = std::make_unique<StrictMock<MockSettingsKey>>();
    {
        ::testing::InSequence order;
        // A null pointer here means a missing name is not told apart from an empty one. The number
        // does need its found flag, since a stored 0 turns logging off but a missing value turns
        // it on.
        EXPECT_CALL(*options, GetStringValue(QStringLiteral("LogFileName"), nullptr))
            .WillOnce(Return(QString()));
        EXPECT_CALL(*options, GetLongValue(QStringLiteral("LogData"), ::testing::NotNull()))
            .WillOnce([](const QString &, bool *found) {
                *found = false;
                return 0; // missing counts as on
            });
    }
    // The chain is built from the innermost key outwards, because each key moves into the return
    // value of its parent and its expectations have to be set before that.
    auto design = std::make_unique<StrictMock<MockSettingsKey>>();
    EXPECT_CALL(*design, OpenSubKey(QStringLiteral("Options")))
        .WillOnce(Return(ByMove(std::move(options))));
    auto root = std::make_unique<StrictMock<MockSettingsKey>>();
    EXPECT_CALL(*root, OpenSubKey(QStringLiteral("EquipmentDesign")))
        .WillOnce(Return(ByMove(std::move(design))));
    auto key = std::make_unique<StrictMock<MockSettingsKey>>();
    EXPECT_CALL(*key, OpenSubKey(QStringLiteral("root"))).WillOnce(Return(ByMove(std::move(root))));
    // Removing the fixture's factory lets the queued key be served in place of the in-memory tree.
    components.MakeKey = nullptr;
    components.Keys.push_back(std::move(key));

    front.InitLogFile();
    EXPECT_TRUE(logFile->IsOpen());
    EXPECT_TRUE(mnuOptionsLogStatus.isChecked());
}

TEST_F(StatusLogTest, AValueOfTheWrongTypeFailsToTheCallerAndMarksNoOptionKnown)
{
    // A store that refuses to read a text value as a number.
    auto options = std::make_unique<NiceMock<MockSettingsKey>>();
    ON_CALL(*options, GetStringValue(_, _)).WillByDefault(Return(QString()));
    ON_CALL(*options, GetLongValue(QStringLiteral("LogData"), _))
        .WillByDefault([](const QString &, bool *) -> qint32 {
            throw Platform::Error(13, QStringLiteral("Type mismatch"),
                                  QStringLiteral("SettingsKey"));
        });
    auto design = std::make_unique<NiceMock<MockSettingsKey>>();
    EXPECT_CALL(*design, OpenSubKey(QStringLiteral("Options")))
        .WillOnce(Return(ByMove(std::move(options))));
    auto root = std::make_unique<NiceMock<MockSettingsKey>>();
    EXPECT_CALL(*root, OpenSubKey(_)).WillOnce(Return(ByMove(std::move(design))));
    auto key = std::make_unique<NiceMock<MockSettingsKey>>();
    EXPECT_CALL(*key, OpenSubKey(_)).WillOnce(Return(ByMove(std::move(root))));
    components.MakeKey = nullptr;
    components.Keys.push_back(std::move(key));
    // The empty name above selects this default log, so its content shows whether the set-up
    // opened it before failing.
    WriteFile(DefaultLogPath(), "kept\r\n");

    try {
        front.InitLogFile();
        FAIL() << "the set-up swallowed the failure";
    } catch (const Platform::Error &error) {
        EXPECT_EQ(error.Number(), 13);
        EXPECT_EQ(error.Description(), QStringLiteral("Type mismatch"));
    }
    ASSERT_TRUE(logFile); // made first, so the shut-down still finds a log object
    EXPECT_FALSE(logFile->IsOpen());
    // The name was read without trouble before the number failed, yet neither flag is set; one
    // readable option is not enough.
    EXPECT_FALSE(front.LogFileNameKnown());
    EXPECT_FALSE(front.LogModeKnown());
    EXPECT_EQ(TempEnv::ReadFile(DefaultLogPath()), QStringLiteral("kept\r\n"));
}

TEST_F(StatusLogTest, AStoreThatCannotBeReachedFailsBeforeAnyFileIsTouched)
{
    // The very first key cannot be opened, so the failure comes earlier than in the test above,
    // yet the log object already exists.
    settings.FailingPaths << QStringLiteral("root");
    WriteFile(DefaultLogPath(), "kept\r\n");
    EXPECT_THROW(front.InitLogFile(), Platform::Error);
    ASSERT_TRUE(logFile);
    EXPECT_FALSE(front.LogFileNameKnown());
    EXPECT_FALSE(front.LogModeKnown());
    EXPECT_EQ(TempEnv::ReadFile(DefaultLogPath()), QStringLiteral("kept\r\n"));
}

TEST_F(StatusLogTest, ALogFolderThatDoesNotExistFailsToTheCallerWithThePath)
{
    const QString temp = env.FilePath(QStringLiteral("no-such-temp"));
    env.Set("TEMP", temp);
    try {
        front.InitLogFile();
        FAIL() << "no error raised";
    } catch (const Platform::Error &error) {
        EXPECT_EQ(error.Number(), 76);
        EXPECT_TRUE(error.Description().contains(QStringLiteral("CMHXDesign.log")))
            << error.Description().toStdString();
    }
    EXPECT_FALSE(logFile->IsOpen());
    // The path and mode were settled before the file failed; the shut-down may save them.
    EXPECT_TRUE(front.LogFileNameKnown());
    EXPECT_TRUE(front.LogModeKnown());
    // The set-up reports the missing folder and does not create it.
    EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(StatusLogTest, WithTempUnsetTheLogGoesToTheUsersOwnFolder)
{
    env.Set("TEMP", std::nullopt);
    const QString runtime = env.FilePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Set here so that the value of the machine running the test plays no part. With TEMP gone,
    // this folder is the next choice.
    env.Set("XDG_RUNTIME_DIR", runtime);
    front.InitLogFile();
    EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()),
              runtime + QStringLiteral("/CMHXDesign.log"));
    const QString text = TempEnv::ReadFile(runtime + QStringLiteral("/CMHXDesign.log"));
    EXPECT_TRUE(text.startsWith(kStartLine));
}

TEST_F(StatusLogTest, WithTempAndTheRuntimeFolderUnsetTheLogGoesUnderTheUsersCache)
{
    env.Set("TEMP", std::nullopt);
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    const QString cache = env.FilePath(QStringLiteral("cache"));
    // The test does not create this folder, so the set-up has to make it before the log can be
    // written.
    env.Set("XDG_CACHE_HOME", cache);
    front.InitLogFile();
    const QFileInfo log(QDir::fromNativeSeparators(logFile->LogFile()));
    EXPECT_TRUE(log.absoluteFilePath().startsWith(cache + u'/')) << log.filePath().toStdString();
    EXPECT_EQ(log.fileName(), QStringLiteral("CMHXDesign.log"));
    EXPECT_TRUE(TempEnv::ReadFile(log.filePath()).startsWith(kStartLine));
    // Nobody else may plant a file or a link there.
    const QFileDevice::Permissions folder = QFileInfo(log.absolutePath()).permissions();
    EXPECT_FALSE(folder & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

struct StampCase {
    const char *locale;
    QString line;
};

void PrintTo(const StampCase &c, std::ostream *os) { *os << c.locale; }

class StampLine : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampLine, HoldsTheTimeOfDayAndTheDateInTheLocalesFormats)
{
    // An afternoon hour shows 12-hour against 24-hour clocks, and 7 March shows the order of day
    // and month: 14:05:09 becomes 2:05:09 PM with 3/7/24 for en_US, and the date becomes 07.03.24
    // for de_DE.
    const QDateTime when(QDate(2024, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(StatusLogFrontEnd::StampLine(QStringLiteral("started"), when,
                                           QLocale(QString::fromLatin1(GetParam().locale))),
              GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, StampLine,
    ::testing::Values(
        StampCase{"en_US", "Corvane Morvit Equipment Design started at 2:05:09 PM on 3/7/24"},
        StampCase{"de_DE", "Corvane Morvit Equipment Design started at 14:05:09 on 07.03.24"},
        StampCase{"ja_JP",
                  QStringLiteral("Corvane Morvit Equipment Design started at 14時05分09秒 on "
                                 "2024/03/07")}),
    [](const auto &info) { return std::string(info.param.locale); });

TEST(StampLineNow, EndedLineUsesTheSystemLocaleAndTheCurrentTime)
{
    // The date is read on both sides of the call, so a run across midnight still passes.
    const QDate before = QDate::currentDate();
    const QString line = StatusLogFrontEnd::StampLine(QStringLiteral("ended"));
    const QDate after = QDate::currentDate();
    // Builds the expected tail for one date. The time in the middle is not compared, since it
    // moves on during the test.
    const auto on = [](const QDate &date) {
        return QStringLiteral(" on ") + QLocale::system().toString(date, QLocale::ShortFormat);
    };
    EXPECT_TRUE(line.startsWith(QStringLiteral("Corvane Morvit Equipment Design ended at ")));
    EXPECT_TRUE(line.endsWith(on(before)) || line.endsWith(on(after))) << line.toStdString();
}

} // namespace
