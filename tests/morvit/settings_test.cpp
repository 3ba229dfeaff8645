#include "morvitfixture.h"

#include "morvit/morviterror.h"
#include "morvit/morvitsettingskey.h"

#include <QDir>
#include <QFile>

using namespace Morvit;

class SettingsTest : public MorvitTest {
protected:
    QString settingsFile() const
    {
        return m_env.FilePath(QStringLiteral("config/Corvane/Plantwise.conf"));
    }

    void writeFile(const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The key the program uses: the root path, then EquipmentDesign.
    std::unique_ptr<SettingsKey> equipmentDesign()
    {
        const QString root = m_components.NewDatabaseUtility()->GetSettingsRoot();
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
    bool found = true;
    EXPECT_EQ(key->GetStringValue(QStringLiteral("Splitter"), &found), QString());
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(key->GetLongValue(QStringLiteral("Height"), &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(key->GetLongValue(QStringLiteral("Width")), 0);
    EXPECT_TRUE(key->SubKeys().empty());
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(SettingsTest, PathsAndNamesOpenTheSameKeys)
{
    equipmentDesign()
        ->OpenSubKey(QStringLiteral("DesignPrograms\\Kivo"))
        ->SetStringValue(QStringLiteral("ProgramName"), {}, QStringLiteral("kivo"));
    std::unique_ptr<SettingsKey> top = m_components.NewSettingsKey();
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
    writeFile("[EquipmentDesign/DesignPrograms/Revazuda]\nProgramName=revazuda\n"
              "[EquipmentDesign/DesignPrograms/Lamixplus]\nProgramName=lamixplus\n"
              "[EquipmentDesign/DesignPrograms/Ruvedoru]\nProgramName=ruvedoru\nServerName=S\n"
              "[EquipmentDesign/DesignPrograms/Ruvedoru/Nested]\nX=1\n");
    std::vector<std::unique_ptr<SettingsKey>> keys =
        equipmentDesign()->OpenSubKey(QStringLiteral("DesignPrograms"))->SubKeys();
    QStringList programs;
    for (const auto &key : keys)
        programs << key->GetStringValue(QStringLiteral("ProgramName"));
    EXPECT_EQ(programs, (QStringList{"lamixplus", "revazuda", "ruvedoru"}));
    EXPECT_EQ(keys.at(2)->SubKeys().size(), 1u);
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeReadAsConvertedNotAsFailures)
{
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
        EXPECT_TRUE(found) << row.name;
    }
    options->SetLongValue(QStringLiteral("Count"), {}, -5);
    EXPECT_EQ(options->GetStringValue(QStringLiteral("Count")), QStringLiteral("-5"));
    EXPECT_EQ(options->GetStringValue(QStringLiteral("Prompt")), QStringLiteral("Design, Rating"));
}

TEST_F(SettingsTest, TextValuesRoundTripUnchanged)
{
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
    EXPECT_EQ(TempEnv::ReadBytes(settingsFile()), broken);
}
