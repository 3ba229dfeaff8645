// Where the log may not go: a name planted in a folder that others can write or a path
// through a link planted there, a file that holds a workspace or the settings (under any
// of its names), and a chosen file that cannot be opened.
#include "servicesfixture.h"

#include "platform/messagebox.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A time follows this, so the tests compare the start of the log alone.
const QString kStartLine = QStringLiteral("Corvane Morvit Equipment Design started at ");
const QByteArray kPrecious("somebody else's file\n");

// Gives the log a private folder to fall back to and records the error dialogs. Tests steer the
// log path through TEMP, the LogFileName option or the menu, and then look at logFile and at the
// bytes on disk.
class LogSafetyTest : public ServicesFixture {
protected:
    LogSafetyTest()
    {
        // The factory makes a new mock at each call, but the mocks share the one errors list, so a
        // dialog is recorded whichever utility raised it.
        components.MakeUtility = [this] {
            auto utility = std::make_unique<::testing::NiceMock<MockDatabaseUtility>>();
            ON_CALL(*utility, GetSettingsRoot())
                .WillByDefault(::testing::Return(QStringLiteral("root")));
            RecordErrorDialogs(*utility, errors);
            return utility;
        };
        own = env.FilePath(QStringLiteral("run"));
        QDir().mkpath(own);
        // Mode 0700: no other ordinary user can write here, which makes the folder fit to take
        // over the log when a shared one is refused.
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.Set("XDG_RUNTIME_DIR", own);
    }

    // A folder like the system's shared temporary one: everybody writes, sticky.
    QString SharedFolder()
    {
        const QString folder = env.FilePath(QStringLiteral("shared"));
        // The mode mkpath gives is cut by the umask, so chmod sets the full one afterwards. The
        // leading 1 is the sticky bit: anyone may add names, but not remove those of other users.
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 01777);
        return folder;
    }

    QString Victim()
    {
        const QString victim = env.FilePath(QStringLiteral("victim.txt"));
        WriteFile(victim, kPrecious);
        return victim;
    }

    // A real workspace file: a database with a table in it.
    QString Workspace(const QString &name)
    {
        const QString path = env.FilePath(name);
        {
            // The handle and the query live in this inner block because removeDatabase() below
            // needs both gone; the connection name can then be used again for another workspace.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("logsafety"));
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY)")));
            EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO item VALUES (1)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("logsafety"));
        return path;
    }

    QString OwnLog() const { return own + QStringLiteral("/CMHXDesign.log"); }

    // A second name of file, a hard link, under name in the scratch folder.
    QString HardLink(const QString &file, const QString &name)
    {
        // A hard link is an ordinary file sharing the inode of the first name, so resolving paths
        // does not show that the two are one; device and inode numbers do.
        const QString link = env.FilePath(name);
        EXPECT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()),
                  0);
        return link;
    }

    QString own;
    QList<ShownError> errors;
};

// Each case plants something under the very name the log would take in the shared folder.
// InitLogFile must leave it alone, open the log in the user's own folder and say so in that log.
TEST_F(LogSafetyTest, ANamePlantedInASharedFolderIsNeverFollowedAndTheLogMovesToTheUsersOwn)
{
    struct Case {
        const char *what;
        std::function<void(const QString &planted, const QString &victim)> plant;
        bool needsRoot;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const QString &planted, const QString &victim) {
             ASSERT_TRUE(QFile::link(victim, planted));
         },
         false},
        {"a link to nowhere yet",
         [](const QString &planted, const QString &victim) {
             // The target is gone, so the link dangles: opening the planted name for creation
             // would make the victim's file through it.
             ASSERT_TRUE(QFile::remove(victim));
             ASSERT_TRUE(QFile::link(victim, planted));
         },
         false},
        {"a file of another owner",
         [](const QString &planted, const QString &) {
             WriteFile(planted, kPrecious);
             ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
         },
         true},
        {"a second name of another file",
         [](const QString &planted, const QString &victim) {
             // This is a regular file with the same owner as the user's own, so a check for
             // symbolic links or for the owner lets it through; its link count of 2 gives it away.
             ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                              QFile::encodeName(planted).constData()),
                       0);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue; // only root can give a file to another owner
        const QString shared = SharedFolder();
        const QString planted = shared + QStringLiteral("/CMHXDesign.log");
        const QString victim = Victim();
        c.plant(planted, victim);
        // The default log folder comes from TEMP, so the planted name is exactly the one
        // InitLogFile would use.
        env.Set("TEMP", shared);

        front.InitLogFile();
        EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), OwnLog());
        EXPECT_TRUE(logFile->IsOpen());
        const QString text = TempEnv::ReadFile(OwnLog());
        EXPECT_TRUE(text.startsWith(kStartLine)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Warning: The log file ") + planted
                                  + QStringLiteral(" lies in a folder that other users can write")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(OwnLog())) << text.toStdString();
        if (QFileInfo::exists(victim))
            EXPECT_EQ(TempEnv::ReadBytes(victim), kPrecious);
        else
            EXPECT_FALSE(QFileInfo::exists(victim)) << "nothing made through the link";
        if (QFileInfo(planted).isSymLink() || QFileInfo(planted).isFile())
            EXPECT_TRUE(QFileInfo(planted).isSymLink() || TempEnv::ReadBytes(planted) == kPrecious);

        // Opening it later, as Log File... or a design program would, is refused as well.
        logFile->CloseLogFile();
        // The move to the user's own folder belongs to InitLogFile. Here OpenLogFile refuses by
        // leaving the log closed, and CreateLogFile by throwing.
        logFile->SetLogFile(planted);
        logFile->OpenLogFile();
        EXPECT_FALSE(logFile->IsOpen());
        EXPECT_THROW(logFile->CreateLogFile(), Platform::Error);
        if (QFileInfo::exists(victim))
            EXPECT_EQ(TempEnv::ReadBytes(victim), kPrecious);

        // The next case plants under the same name, and making a link fails if that name is taken.
        QDir(shared).removeRecursively();
        QFile::remove(victim);
        QFile::remove(OwnLog());
    }
}

// Here the file at the end of the path need not be a link itself: a folder on the way is. The
// whole route has to be examined, not just the last name.
TEST_F(LogSafetyTest, APathThroughALinkPlantedInASharedFolderIsNeverFollowed)
{
    // A victim's own folder, and a link to it that another user planted in a shared folder.
    const QString home = env.FilePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/notes"));
    // The victim's folder is private, so a check of the folder where the file really lies would
    // find nothing to refuse.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString shared = SharedFolder();
    ASSERT_TRUE(QFile::link(home, shared + QStringLiteral("/sub")));
    // The user's own folder, where a link of the user's own is followed.
    const QString mine = env.FilePath(QStringLiteral("mine"));
    QDir().mkpath(mine + QStringLiteral("/logs"));
    QFile::setPermissions(mine, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Two links in a row: mine/thermal.log leads to shared/sub/victim.txt, and sub leads to home.
    // The first lies in a private folder, so the refusal must come from following it one step
    // further.
    ASSERT_TRUE(QFile::link(shared + QStringLiteral("/sub/victim.txt"),
                            mine + QStringLiteral("/thermal.log")));
    ASSERT_TRUE(QFile::link(mine + QStringLiteral("/logs"), mine + QStringLiteral("/current")));

    struct Case {
        const char *what;
        QString logName;
        QString target;
        bool followed;
    };
    const Case cases[] = {
        {"a file under the planted link", shared + QStringLiteral("/sub/victim.txt"),
         home + QStringLiteral("/victim.txt"), false},
        {"a folder further down", shared + QStringLiteral("/sub/notes/victim.txt"),
         home + QStringLiteral("/notes/victim.txt"), false},
        {"the user's own link that leads through it", mine + QStringLiteral("/thermal.log"),
         home + QStringLiteral("/victim.txt"), false},
        {"the user's own link outside any shared folder",
         mine + QStringLiteral("/current/thermal.log"), mine + QStringLiteral("/logs/thermal.log"),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.target, kPrecious);
        SetOption(QStringLiteral("LogFileName"), c.logName);

        front.InitLogFile();
        const QString text = TempEnv::ReadFile(c.followed ? c.target : OwnLog());
        EXPECT_TRUE(text.startsWith(kStartLine)) << text.toStdString();
        if (c.followed) {
            // The log keeps the name as it was configured, with the link in it, although the text
            // lands in mine/logs.
            EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), c.logName);
            EXPECT_FALSE(text.contains(QStringLiteral("Warning:"))) << text.toStdString();
            logFile->CloseLogFile();
            continue;
        }
        EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), OwnLog());
        const QString warning = QStringLiteral("Warning: The log file ") + c.logName
            + QStringLiteral(" lies in a folder that other users can write");
        EXPECT_TRUE(text.contains(warning)) << text.toStdString();
        EXPECT_EQ(TempEnv::ReadBytes(c.target), kPrecious);

        // Opening it later, as Log File... or a design program would, is refused as well.
        logFile->CloseLogFile();
        logFile->SetLogFile(c.logName);
        logFile->OpenLogFile();
        EXPECT_FALSE(logFile->IsOpen());
        EXPECT_THROW(logFile->CreateLogFile(), Platform::Error);
        EXPECT_EQ(TempEnv::ReadBytes(c.target), kPrecious);
        QFile::remove(OwnLog());
    }
}

// The counterpart to the planted names: a shared folder as such is no reason to refuse. A file
// that the user's own run created there is taken again at the next start.
TEST_F(LogSafetyTest, TheUsersOwnFileInASharedFolderIsUsedAndANewOneIsPrivate)
{
    const QString shared = SharedFolder();
    env.Set("TEMP", shared);
    const QString log = shared + QStringLiteral("/CMHXDesign.log");

    front.InitLogFile();
    EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), log);
    // The mask keeps the read and write bits of group and others; an empty result means none of
    // the four is set, while execute bits are not looked at.
    EXPECT_EQ(QFileInfo(log).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup
                                              | QFile::WriteGroup),
              QFileDevice::Permissions());
    front.WriteToLog(QStringLiteral("first run"), 0);
    logFile->CloseLogFile();

    // The next start empties the same file and warns of nothing.
    front.InitLogFile();
    EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), log);
    front.WriteToLog(QStringLiteral("second run"), 0);
    const QString text = TempEnv::ReadFile(log);
    EXPECT_TRUE(text.startsWith(kStartLine));
    EXPECT_FALSE(text.contains(QStringLiteral("first run")));
    EXPECT_FALSE(text.contains(QStringLiteral("Warning:")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("second run\r\n")));
    EXPECT_FALSE(QFileInfo::exists(OwnLog()));
}

// A refused name is treated at start-up as if no name were set: the log goes to its default path,
// not to the private folder used for planted names, and the named file keeps its bytes.
TEST_F(LogSafetyTest, AWorkspaceOrTheSettingsFileNamedAsTheLogCountsAsNoFileAtStartUp)
{
    const QString config = env.FilePath(QStringLiteral("config"));
    env.Set("XDG_CONFIG_HOME", config);
    QDir().mkpath(config + QStringLiteral("/Corvane"));
    const QString settingsFile = config + QStringLiteral("/Corvane/Plantwise.conf");
    WriteFile(settingsFile, "[EquipmentDesign]\nOptions\\LogData=1\n");
    const QString workspace = Workspace(QStringLiteral("plant.pwx"));
    // The second workspace has another extension, so the file must be known by something other
    // than a .pwx ending.
    const QString other = Workspace(QStringLiteral("other workspace.db"));

    // Workspace and settings file come under several spellings: the plain path, a hard link, and a
    // path that reaches the same place through . and .. parts.
    const QString names[] = {
        workspace,
        other,
        HardLink(workspace, QStringLiteral("plant-second-name.pwx")),
        settingsFile,
        config + QStringLiteral("/./Corvane/../Corvane/Plantwise.conf"),
        HardLink(settingsFile, QStringLiteral("Plantwise-second-name.conf")),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = TempEnv::ReadBytes(name);
        SetOption(QStringLiteral("LogFileName"), name);
        front.InitLogFile();
        EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), DefaultLogPath());
        front.WriteToLog(QStringLiteral("a line"), 2);
        logFile->CloseLogFile();
        EXPECT_EQ(TempEnv::ReadBytes(name), before);
        EXPECT_TRUE(TempEnv::ReadFile(DefaultLogPath()).startsWith(kStartLine));
    }
}

// When the user picks such a file from the menu, the refusal is told: a message names the file,
// and the running log stays open where it was.
TEST_F(LogSafetyTest, LogFileRefusesAWorkspaceOrTheSettingsFileWithAMessage)
{
    const QString config = env.FilePath(QStringLiteral("config"));
    env.Set("XDG_CONFIG_HOME", config);
    QDir().mkpath(config + QStringLiteral("/Corvane"));
    const QString settingsFile = config + QStringLiteral("/Corvane/Plantwise.conf");
    WriteFile(settingsFile, "[EquipmentDesign]\nOptions\\LogData=1\n");
    const QString workspace = Workspace(QStringLiteral("open.pwx"));

    front.InitLogFile();
    for (const QString &name : {workspace, settingsFile,
                                HardLink(settingsFile, QStringLiteral("settings.log"))}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = TempEnv::ReadBytes(name);
        messageBox.Calls.clear();
        messageBox.Answers = {Platform::vbOK};
        fileDialogs.Answer(name);
        front.mnuOptionsLogFile_Click();
        ASSERT_EQ(messageBox.Calls.size(), 1);
        EXPECT_TRUE(messageBox.Calls.at(0).Prompt.contains(name));
        // 0x70 keeps the icon bits of the style and drops the button bits; vbExclamation is 48,
        // which is 0x30.
        EXPECT_EQ(messageBox.Calls.at(0).Style & 0x70, Platform::vbExclamation);
        // The log carries on where it was.
        EXPECT_EQ(QDir::fromNativeSeparators(logFile->LogFile()), DefaultLogPath());
        EXPECT_TRUE(logFile->IsOpen());
        front.WriteToLog(QStringLiteral("still here"), 0);
        EXPECT_EQ(TempEnv::ReadBytes(name), before);
    }
    EXPECT_TRUE(TempEnv::ReadFile(DefaultLogPath()).endsWith(QStringLiteral("still here\r\n")));
    EXPECT_TRUE(errors.isEmpty());
}

// The chosen name is kept in logFile even when opening it fails; the failure is reported once
// through the recorded error dialog, not the message box.
TEST_F(LogSafetyTest, LogFileThatCannotBeOpenedIsShownNotSilent)
{
    struct Case {
        const char *what;
        QString chosen;
        bool logging;
        bool shown;
    };
    const Case cases[] = {
        {"a folder that does not exist", env.FilePath(QStringLiteral("missing/new.log")), true,
         true},
        {"a folder in place of the file", env.FilePath(QStringLiteral("afolder")), true, true},
        {"logging off: nothing is opened", env.FilePath(QStringLiteral("missing/off.log")),
         false, false},
        {"a file that can be opened", env.FilePath(QStringLiteral("fine.log")), true, false},
    };
    QDir().mkpath(env.FilePath(QStringLiteral("afolder")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Run again for each case, so the one that switches logging off does not carry over into
        // the next.
        front.InitLogFile();
        if (!c.logging)
            front.mnuOptionsLogStatus_Click();
        errors.clear();
        fileDialogs.Answer(c.chosen);
        EXPECT_NO_THROW(front.mnuOptionsLogFile_Click());
        EXPECT_EQ(logFile->LogFile(), c.chosen);
        // The missing folder gives true && !true, so the log must be closed; fine.log gives true
        // && !false, so it must be open.
        EXPECT_EQ(logFile->IsOpen(), c.logging && !c.shown);
        ASSERT_EQ(errors.size(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(errors.at(0).Message.contains(QDir::toNativeSeparators(c.chosen)))
                << errors.at(0).Message.toStdString();
            EXPECT_EQ(errors.at(0).Title, QStringLiteral("CM Thermal Design"));
        }
        EXPECT_TRUE(messageBox.Calls.isEmpty());
        logFile->CloseLogFile();
    }
}

} // namespace
