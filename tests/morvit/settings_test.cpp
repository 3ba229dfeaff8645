/*
 * Exercises a hierarchical key store that keeps its values in one ini file under the fixture's
 * environment. The tests either write through keys obtained from equipmentDesign, or plant raw
 * bytes with writeFile first and then open keys on them. Results are read back through keys and,
 * where the exact content matters, straight from disk. Later tests give the store files it cannot
 * parse, read or write, and expect kErrSettings with the file's bytes left as they were.
 */
#include "morvitfixture.h"

#include "morvit/morviterror.h"
#include "morvit/morvitsettingskey.h"

#include <QDir>
#include <QDateTime>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace Morvit;

class SettingsTest : public MorvitTest {
protected:
    QString settingsFile() const
    {
        // Planted files and direct disk checks both use this path, so it must name the very file
        // the keys use. If the two differed, writeFile would plant content that no key reads.
        return m_env.FilePath(QStringLiteral("config/Corvane/Plantwise.conf"));
    }

    // Replaces the whole file. The ASSERT needs a void return type and leaves only this helper, so
    // a calling test goes on after a failed open. The QFile closes on return, so the bytes are out
    // before a key reads them.
    void writeFile(const QByteArray &text)
    {
        // Opening a QFile does not create missing folders, and a test may call this before a key
        // has written anything.
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The key the program uses: the root path, then EquipmentDesign.
    std::unique_ptr<SettingsKey> equipmentDesign()
    {
        const QString root = m_components.NewDatabaseUtility()->GetSettingsRoot();
        // The parent keys are temporaries that die at the end of this statement, so a key has to
        // stay usable without the keys it was opened from. Every call builds a new chain.
        return m_components.NewSettingsKey()->OpenSubKey(root)->OpenSubKey(
            QStringLiteral("EquipmentDesign"));
    }
};

TEST_F(SettingsTest, ValuesLiveInTheProductsFileUnderTheConfigFolder)
{
    std::unique_ptr<SettingsKey> options = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    options->SetStringValue(QStringLiteral("LogFileName"), {},
                            QStringLiteral("/var/log/thermal.log"));
    options->SetLongValue(QStringLiteral("LogData"), {}, 1);

    ASSERT_TRUE(QFile::exists(settingsFile()));
    const QString text = TempEnv::ReadFile(settingsFile());
    EXPECT_TRUE(text.contains(QStringLiteral("[EquipmentDesign]"))) << text.toStdString();
    // The first level of the path becomes the section and deeper levels are joined to the name
    // with a backslash, so EquipmentDesign, Options, LogData is stored as Options\LogData under
    // [EquipmentDesign]. The writeFile texts of other tests rely on this layout.
    EXPECT_TRUE(text.contains(QStringLiteral("Options\\LogData=1"))) << text.toStdString();

    // A later run reads them back through a fresh chain of keys.
    bool found = false;
    std::unique_ptr<SettingsKey> again = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    EXPECT_EQ(again->GetStringValue(QStringLiteral("LogFileName"), &found),
              QStringLiteral("/var/log/thermal.log"));
    EXPECT_TRUE(found);
    EXPECT_EQ(again->GetLongValue(QStringLiteral("LogData"), &found), 1);
    EXPECT_TRUE(found);
}

TEST_F(SettingsTest, MissingValuesReadAsEmptyAndZeroWithoutCreatingAnything)
{
    std::unique_ptr<SettingsKey> key = equipmentDesign()->OpenSubKey(QStringLiteral("Position"));
    // Starts as true so that the EXPECT_FALSE below proves the call cleared it. It is set to true
    // again before the number is read for the same reason.
    bool found = true;
    EXPECT_EQ(key->GetStringValue(QStringLiteral("Splitter"), &found), QString());
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(key->GetLongValue(QStringLiteral("Height"), &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(key->GetLongValue(QStringLiteral("Width")), 0);
    EXPECT_TRUE(key->SubKeys().empty());
    // Opening a key, reading values and listing sub keys must all leave the disk alone; only a
    // write may bring the file into being.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(SettingsTest, PathsAndNamesOpenTheSameKeys)
{
    equipmentDesign()
        ->OpenSubKey(QStringLiteral("DesignPrograms\\Kivo"))
        ->SetStringValue(QStringLiteral("ProgramName"), {}, QStringLiteral("kivo"));
    // This key is opened without the settings root, while equipmentDesign goes through it. The
    // test therefore also holds that both ways lead to the same place in the store.
    std::unique_ptr<SettingsKey> top = m_components.NewSettingsKey();
    // One value written under a backslash path is looked up with forward slashes, then with extra
    // backslashes at both ends, and last one level at a time.
    for (const QString &path : {QStringLiteral("EquipmentDesign/DesignPrograms/Kivo"),
                                QStringLiteral("\\EquipmentDesign\\DesignPrograms\\Kivo\\")})
        EXPECT_EQ(top->OpenSubKey(path)->GetStringValue(QStringLiteral("ProgramName")),
                  QStringLiteral("kivo"))
            << path.toStdString();
    EXPECT_EQ(top->OpenSubKey(QStringLiteral("EquipmentDesign"))
                  ->OpenSubKey(QStringLiteral("DesignPrograms"))
                  ->OpenSubKey(QStringLiteral("Kivo"))
                  ->GetStringValue(QStringLiteral("ProgramName")),
              QStringLiteral("kivo"));
}

TEST_F(SettingsTest, SubKeysComeInTheStoresOrderEachOnce)
{
    // Ruvedoru holds two values and a nested section, so a listing built from full paths would
    // meet it several times; it must still come out as one sub key.
    writeFile("[EquipmentDesign/DesignPrograms/Revazuda]\nProgramName=revazuda\n"
              "[EquipmentDesign/DesignPrograms/Lamixplus]\nProgramName=lamixplus\n"
              "[EquipmentDesign/DesignPrograms/Ruvedoru]\nProgramName=ruvedoru\nServerName=S\n"
              "[EquipmentDesign/DesignPrograms/Ruvedoru/Nested]\nX=1\n");
    std::vector<std::unique_ptr<SettingsKey>> keys =
        equipmentDesign()->OpenSubKey(QStringLiteral("DesignPrograms"))->SubKeys();
    QStringList programs;
    for (const auto &key : keys)
        programs << key->GetStringValue(QStringLiteral("ProgramName"));
    // The file has Revazuda first, but the keys come sorted by name: Lamixplus, Revazuda,
    // Ruvedoru.
    EXPECT_EQ(programs, (QStringList{"lamixplus", "revazuda", "ruvedoru"}));
    // Index 2 is Ruvedoru after sorting, and its single child is Nested.
    EXPECT_EQ(keys.at(2)->SubKeys().size(), 1u);
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeReadAsConvertedNotAsFailures)
{
    // Text that is no whole number reads as 0 (yes, 0.25), and so does 99999999999, which is
    // beyond the qint32 maximum of 2147483647. Blanks around a number are ignored, so " 7200 "
    // gives 7200.
    writeFile("[EquipmentDesign]\n"
              "Options\\LogData=yes\n"
              "Options\\Height= 7200 \n"
              "Options\\Width=99999999999\n"
              "Options\\Ratio=0.25\n"
              "Options\\Prompt=Design, Rating\n");
    std::unique_ptr<SettingsKey> options = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    struct Row {
        const char *name;
        qint32 number;
    };
    for (const Row &row :
         {Row{"LogData", 0}, Row{"Height", 7200}, Row{"Width", 0}, Row{"Ratio", 0}}) {
        bool found = false;
        EXPECT_EQ(options->GetLongValue(QString::fromLatin1(row.name), &found), row.number)
            << row.name;
        // A value that cannot be converted still counts as found. Only this flag tells a stored
        // but unusable value from a missing one, since both read as 0.
        EXPECT_TRUE(found) << row.name;
    }
    options->SetLongValue(QStringLiteral("Count"), {}, -5);
    EXPECT_EQ(options->GetStringValue(QStringLiteral("Count")), QStringLiteral("-5"));
    // Qt's ini format takes an unquoted comma as a list separator, yet the key must hand back one
    // text with the comma and the blank in place. The read comes after Count was written, so the
    // value has to survive that write too.
    EXPECT_EQ(options->GetStringValue(QStringLiteral("Prompt")), QStringLiteral("Design, Rating"));
}

TEST_F(SettingsTest, TextValuesRoundTripUnchanged)
{
    // Most entries hold something the ini format or QSettings treats specially: separators,
    // comment signs, quotes, a leading @, backslashes, non-Latin letters, outer blanks. The empty
    // string must come back as found, unlike a missing value, and the last entry checks a very
    // long line.
    const QStringList values{
        QStringLiteral("Corvane Shell && Tube"),
        QStringLiteral("Kivo+ Input File (*.rvq)|*.rvq"),
        QStringLiteral("a, b; c = d # e"),
        QStringLiteral("\"quoted\" and 'single'"),
        QStringLiteral("@Variant(x)"),
        QString::fromUtf8("C:\\Programme\\Wärme\\日本"),
        QStringLiteral("  spaced  "),
        QString(),
        QString(20000, QLatin1Char('z')),
    };
    std::unique_ptr<SettingsKey> key =
        equipmentDesign()->OpenSubKey(QString::fromUtf8("Sub key ü"));
    for (int i = 0; i < values.size(); ++i)
        key->SetStringValue(QStringLiteral("V%1").arg(i), {}, values.at(i));
    // A second key opened by name forces the blank and the ü in the key's own name through the
    // same round trip as the values.
    std::unique_ptr<SettingsKey> again =
        equipmentDesign()->OpenSubKey(QString::fromUtf8("Sub key ü"));
    for (int i = 0; i < values.size(); ++i) {
        bool found = false;
        EXPECT_EQ(again->GetStringValue(QStringLiteral("V%1").arg(i), &found), values.at(i)) << i;
        EXPECT_TRUE(found) << i;
    }
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenGivesANumberedError)
{
    QDir().mkpath(settingsFile()); // a folder where the file should be
    std::unique_ptr<SettingsKey> options = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    EXPECT_EQ(ErrorOf([&] { options->SetLongValue(QStringLiteral("LogData"), {}, 1); }),
              kErrSettings);
    // The refused 1 must not linger in memory: the read gives 0. A folder in the file's place thus
    // reads as an empty store, whereas the FIFO in a later test makes reads fail as well.
    EXPECT_EQ(options->GetLongValue(QStringLiteral("LogData")), 0);
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNotOverwritten)
{
    const QByteArray broken("[EquipmentDesign\nOptions\\LogData=1\n; the user's notes\n");
    writeFile(broken);
    std::unique_ptr<SettingsKey> options = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    EXPECT_EQ(ErrorOf([&] {
                  options->SetStringValue(QStringLiteral("ReportDirectory"), {},
                                          QStringLiteral("/tmp"));
              }),
              kErrSettings);
    // Compared as bytes, so that a lost comment or a changed line end would show as well as a lost
    // value.
    EXPECT_EQ(TempEnv::ReadBytes(settingsFile()), broken);
}

// A registration as a user writes it by hand, with its comments and the quoting that a
// prompt holding a comma needs.
static QByteArray handWritten(const QByteArray &firstPrompt)
{
    // The prompt goes in raw, so the caller supplies any quotes or damage. Four backslashes here
    // are two in the file and one in the value read. The text ends inside the Options section, so
    // lines appended by a caller become values of Options.
    return "; registered by hand\r\n"
           "[EquipmentDesign/DesignPrograms/Lamixplus]\r\n"
           "ProgramName=lamixplus\r\n"
           "ServerName=SampleDesign.LamixPlus\r\n"
           "InputPrompt=" + firstPrompt + "\r\n"
           "SaveAsPrompt=Lamix+ Input File (*.lxi)|*.lxi\r\n"
           "\r\n"
           "[EquipmentDesign/DesignPrograms/Ruvedoru]\r\n"
           "ProgramName=ruvedoru\r\n"
           "ServerName=SampleDesign.Ruvedoru\r\n"
           "InputPrompt=Corvane Shell && Tube\r\n"
           "TemplateName=C:\\\\Designs\\\\blank.rvq\r\n"
           "\r\n"
           "[EquipmentDesign/Options]\r\n"
           "LogData=1\r\n"
           "ReportDirectory=/home/engineer/reports\r\n";
}

TEST_F(SettingsTest, AFileThatDoesNotReadBackAsItStandsIsNeverRewritten)
{
    struct Case {
        const char *what;
        QByteArray text;
    };
    // In the third case the backslash stands right before the line end, so the SaveAsPrompt line
    // would be taken as part of the prompt. The last case ends with the quote open and no newline.
    const Case cases[] = {
        {"a quote left open", handWritten("\"Corvane Plate, PHE")},
        {"a section without its bracket", "[EquipmentDesign\nOptions\\LogData=1\n; notes\n"},
        {"a backslash joining two lines", handWritten("Corvane Plate\\")},
        {"an open quote in the last line", "[EquipmentDesign]\nOptions\\LogFileName=\"/tmp/a"},
    };
    for (const Case &c : cases) {
        writeFile(c.text);
        // A run reads at start-up before it writes at shut-down.
        std::unique_ptr<SettingsKey> options =
            equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
        // The results of these reads are not checked. They are here so that the write meets a
        // store that has already been read, and must refuse even then.
        options->GetLongValue(QStringLiteral("LogData"));
        equipmentDesign()->OpenSubKey(QStringLiteral("DesignPrograms"))->SubKeys();
        QString description;
        EXPECT_EQ(ErrorOf([&] { options->SetLongValue(QStringLiteral("LogData"), {}, 0); },
                          &description),
                  kErrSettings)
            << c.what;
        EXPECT_TRUE(description.contains(QStringLiteral("Plantwise.conf"))) << c.what;
        // A second write, through a new chain of keys and to another group, must be refused too;
        // one reported error does not clear the way for the next write.
        EXPECT_EQ(ErrorOf([&] {
                      equipmentDesign()
                          ->OpenSubKey(QStringLiteral("Position"))
                          ->SetStringValue(QStringLiteral("Splitter"), {}, QStringLiteral("0.5"));
                  }),
                  kErrSettings)
            << c.what;
        EXPECT_EQ(TempEnv::ReadBytes(settingsFile()), c.text) << c.what;
    }
}

// Files of this process may grow only up to a length, as on a nearly full disk: a write
// past it fails (EFBIG; the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    // The signal is ignored in the initializer, before the body lowers the limit, so the limit is
    // never in force while SIGXFSZ could still end the process.
    explicit FileSizeLimit(qint64 bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit limit = m_old;
        // Only the soft limit changes. The hard limit stays as it was, which lets the destructor
        // raise the soft one again without special rights.
        limit.rlim_cur = rlim_t(bytes);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Undoes the constructor in reverse order: the limit goes back first, the signal handler after
    // it.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    struct rlimit m_old {};
    void (*m_signal)(int);
};

TEST_F(SettingsTest, AWriteCutShortLeavesTheFileAsItWasAndSaysSo)
{
    // Long enough that the lock file, which a write takes first, still fits under the limit.
    QByteArray text = handWritten("\"Corvane Plate, PHE\"");
    for (int i = 0; i < 40; ++i)
        text += "Note" + QByteArray::number(i) + "=a line of notes that makes the file long\r\n";
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    const QString reports(200, QLatin1Char('r'));

    struct Case {
        const char *what;
        qint64 limit;
    };
    // In the first case even the present content would not fit. In the second it would, with 16
    // bytes to spare, but the new ReportDirectory is 200 characters in place of 22 and adds 178.
    const Case cases[] = {
        {"the file as it stands is past the limit", text.size() / 2},
        {"only the changed file is", text.size() + 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Planted anew for each case, because the previous pass ends with a write that succeeds
        // and changes the file.
        writeFile(text);
        std::unique_ptr<SettingsKey> options =
            equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
        ASSERT_EQ(options->GetLongValue(QStringLiteral("LogData")), 1);

        QString description;
        qint32 error = 0;
        {
            // The limit covers the whole process, so it is confined to this block and lifted
            // before the checks and the second write.
            FileSizeLimit limit(c.limit);
            error = ErrorOf(
                [&] { options->SetStringValue(QStringLiteral("ReportDirectory"), {}, reports); },
                &description);
        }
        EXPECT_EQ(error, kErrSettings);
        EXPECT_TRUE(description.contains(QStringLiteral("Plantwise.conf' cannot be written.")))
            << description.toStdString();
        EXPECT_EQ(TempEnv::ReadBytes(settingsFile()), text);
        // Hidden files are listed too, so a lock file or a half-written temporary file left in the
        // folder would fail this.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Plantwise.conf")});

        // Once writes go out again, the same change is kept with everything else.
        options->SetStringValue(QStringLiteral("ReportDirectory"), {}, reports);
        EXPECT_EQ(options->GetStringValue(QStringLiteral("ReportDirectory")), reports);
        EXPECT_EQ(options->GetStringValue(QStringLiteral("Note39")),
                  QStringLiteral("a line of notes that makes the file long"));
        const auto programs = equipmentDesign()->OpenSubKey(QStringLiteral("DesignPrograms"));
        EXPECT_EQ(programs->SubKeys().size(), 2u);
    }
}

TEST_F(SettingsTest, AQuotedCommaIsReadAndKeptWhenTheFileIsRewritten)
{
    writeFile(handWritten("\"Corvane Plate, PHE\""));
    std::unique_ptr<SettingsKey> programs =
        equipmentDesign()->OpenSubKey(QStringLiteral("DesignPrograms"));
    ASSERT_EQ(programs->SubKeys().size(), 2u);
    // Changing one unrelated value is enough to make the store write the file out again; the rows
    // below are read after that.
    equipmentDesign()->OpenSubKey(QStringLiteral("Options"))->SetLongValue(
        QStringLiteral("LogData"), {}, 0);

    struct Row {
        const char *key;
        const char *name;
        QString value;
    };
    const Row rows[] = {
        {"Lamixplus", "InputPrompt", QStringLiteral("Corvane Plate, PHE")},
        {"Lamixplus", "SaveAsPrompt", QStringLiteral("Lamix+ Input File (*.lxi)|*.lxi")},
        {"Ruvedoru", "ServerName", QStringLiteral("SampleDesign.Ruvedoru")},
        {"Ruvedoru", "TemplateName", QStringLiteral("C:\\Designs\\blank.rvq")},
    };
    // The programs key was opened before the rewrite, so it must also give the right values from
    // the new file.
    for (const Row &row : rows)
        EXPECT_EQ(programs->OpenSubKey(QString::fromLatin1(row.key))
                      ->GetStringValue(QString::fromLatin1(row.name)),
                  row.value)
            << row.key << "/" << row.name;
    EXPECT_EQ(equipmentDesign()->OpenSubKey(QStringLiteral("Options"))->GetLongValue(
                  QStringLiteral("LogData")),
              0);
}

TEST_F(SettingsTest, ASettingsPathThatIsNoRegularFileIsAnUnreadableStoreNotAWait)
{
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A store that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    std::unique_ptr<SettingsKey> options = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    EXPECT_EQ(ErrorOf([&] { options->GetLongValue(QStringLiteral("LogData")); }), kErrSettings);
    EXPECT_EQ(ErrorOf([&] { options->GetStringValue(QStringLiteral("LogFileName")); }),
              kErrSettings);
    EXPECT_EQ(ErrorOf([&] { options->SubKeys(); }), kErrSettings);
    EXPECT_EQ(ErrorOf([&] { options->SetLongValue(QStringLiteral("LogData"), {}, 1); }),
              kErrSettings);
    EXPECT_FALSE(QFileInfo(settingsFile()).isFile()); // still the FIFO
}

TEST_F(SettingsTest, ReadsFollowTheFileWhenAnotherProgramChangesIt)
{
    writeFile("[EquipmentDesign]\nOptions\\LogData=1\n");
    // This one key is used to the end of the test, so each change has to be noticed without
    // opening the key again.
    std::unique_ptr<SettingsKey> options = equipmentDesign()->OpenSubKey(QStringLiteral("Options"));
    ASSERT_EQ(options->GetLongValue(QStringLiteral("LogData")), 1);

    // Another length.
    writeFile("[EquipmentDesign]\nOptions\\LogData=12\nOptions\\LogFileName=/tmp/x.log\n");
    EXPECT_EQ(options->GetLongValue(QStringLiteral("LogData")), 12);
    EXPECT_EQ(options->GetStringValue(QStringLiteral("LogFileName")), QStringLiteral("/tmp/x.log"));

    // The same length, written later.
    writeFile("[EquipmentDesign]\nOptions\\LogData=34\nOptions\\LogFileName=/tmp/y.log\n");
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Two quick writes can get the same time stamp, and the length is equal here as well.
        // Moving the time five seconds ahead leaves a difference that the store can see.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                     QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(options->GetLongValue(QStringLiteral("LogData")), 34);
    EXPECT_EQ(options->GetStringValue(QStringLiteral("LogFileName")), QStringLiteral("/tmp/y.log"));

    // Removed: the values are missing again, and a write creates the file anew.
    ASSERT_TRUE(QFile::remove(settingsFile()));
    bool found = true;
    EXPECT_EQ(options->GetLongValue(QStringLiteral("LogData"), &found), 0);
    EXPECT_FALSE(found);
    options->SetLongValue(QStringLiteral("LogData"), {}, 7);
    EXPECT_EQ(options->GetLongValue(QStringLiteral("LogData")), 7);
}
