/*
 * Gives the exchange tests a common base that wires the menus, the program loader and the commands
 * to a fake host, in-memory settings, a temporary directory and fake servers. A test registers its
 * programs first, then calls Start to open the log and build the menus from the settings, and adds
 * and selects items as needed. Error dialogs are collected in errors, and log lines go to a file
 * that LogText reads back.
 */
#pragma once

#include "exchange/designprogrammenus.h"
#include "exchange/importexport.h"
#include "exchange/transfercommands.h"
#include "fakehost.h"
#include "platform/trap.h"
#include "support/exchangefakes.h"
#include "support/memorysettings.h"
#include "support/tempenv.h"
#include "support/testcontext.h"

#include <QAction>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The exchange on a fake host: design programs registered in its settings, items put
// straight into its item list, and fake servers in its registry.
class ExchangeTest : public ::testing::Test, public TestContext {
protected:
    ExchangeTest()
    {
        // Set before a log is opened, so that the file lands in the directory LogPath points to.
        env.Set("TEMP", env.Path());
        components.MakeKey = [this] { return settings.Root(); };
        components.MakeUtility = [this] {
            using ::testing::_;
            using ::testing::Return;
            auto utility = std::make_unique<::testing::NiceMock<MockDatabaseUtility>>();
            // This must equal the first part of the path in RegisterProgram, or no registered
            // program would be found.
            ON_CALL(*utility, GetSettingsRoot()).WillByDefault(Return(QStringLiteral("root")));
            RecordErrorDialogs(*utility, errors);
            return utility;
        };
    }

    void Register(const QString &programName, const QString &inputPrompt, const QString &modes = {},
                  const QString &serverName = {})
    {
        // The program name doubles as the subkey, and without a server name "Fake." is put before
        // it: hexa is registered as Fake.hexa, the name under which a test has to serve it.
        RegisterProgram(programName, programName,
                        serverName.isEmpty() ? QStringLiteral("Fake.") + programName : serverName,
                        inputPrompt, modes);
    }

    // Registers one design program under EquipmentDesign/DesignPrograms/<subKey>.
    void RegisterProgram(const QString &subKey, const QString &programName,
                         const QString &serverName, const QString &inputPrompt,
                         const QString &modes = {})
    {
        const QString path = QStringLiteral("root/EquipmentDesign/DesignPrograms/") + subKey;
        settings.Set(path, QStringLiteral("ProgramName"), programName);
        settings.Set(path, QStringLiteral("ServerName"), serverName);
        settings.Set(path, QStringLiteral("InputPrompt"), inputPrompt);
        settings.Set(path, QStringLiteral("Modes"), modes);
    }

    // What the start-up does for the exchange: the log, the menus (a failure shown and
    // logged as the start-up's trap does), "Ready".
    void Start()
    {
        // The log comes first, so that a failure of the menu build can be written to it.
        host.status.InitLogFile();
        // Try hands the failure back as a value, so a failed build is reported and the start still
        // reaches "Ready".
        if (auto failure = Platform::Try([&] { menus.BuildDesignProgramMenus(); }))
            host.ReportFailure(*failure);
        host.SetStatusMessage(QStringLiteral("Ready"));
    }

    // An item of the open workspace, listed as its row tagged with the OID.
    void AddItem(qint32 oid, const QString &cls, bool withRecord = true)
    {
        if (!host.m_objItems)
            host.m_objItems = std::make_shared<DbObjectCollection>();
        // Without a record the row is still listed, but looking up its OID finds nothing. Record
        // key and row tag are the same decimal text, which is what links the two.
        if (withRecord) {
            auto record = std::make_shared<DbObject>();
            record->SetOID(oid);
            record->SetClass(cls);
            record->SetDatabaseName(QStringLiteral("E-%1").arg(oid));
            host.m_objItems->Add(record, QString::number(oid));
        }
        // Naming the list as parent appends the row and gives the tree ownership of it.
        auto *row = new QTreeWidgetItem(host.lstItems, {QStringLiteral("E-%1").arg(oid), cls});
        row->setData(0, Qt::UserRole, QString::number(oid));
    }

    void Select(qint32 oid)
    {
        // An OID that matches no row leaves the current row as it is.
        QTreeWidget *list = host.lstItems;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == QString::number(oid))
                list->setCurrentItem(list->topLevelItem(i));
    }

    DesignProgramMenus &Menus() { return menus; }

    static QStringList Captions(const QList<QAction *> &entries)
    {
        QStringList result;
        for (const QAction *entry : entries)
            result << entry->text();
        return result;
    }

    static QStringList Tags(const QList<QAction *> &entries)
    {
        QStringList result;
        for (const QAction *entry : entries)
            result << DesignProgramMenus::Tag(entry);
        return result;
    }

    // The Tags of the enabled entries; element 0 shows as "File...".
    static QStringList Enabled(const QList<QAction *> &entries)
    {
        QStringList result;
        // The first entry has an empty tag, so its caption takes the tag's place to keep it
        // readable in comparisons.
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i)->isEnabled())
                result << (i == 0 ? QStringLiteral("File...")
                                  : DesignProgramMenus::Tag(entries.at(i)));
        return result;
    }

    QString LogPath() const { return env.FilePath(QStringLiteral("CMHXDesign.log")); }
    QString LogText() const { return TempEnv::ReadFile(LogPath()); }

    // Declaration order matters: host precedes the objects built on it, importExport precedes
    // menus, and menus precedes commands. Destruction runs in reverse, so nothing outlives what it
    // was constructed with.
    TempEnv env;
    MemorySettings settings;
    QList<ShownError> errors;
    FakeTransferHost host{context};
    ImportExport::Module importExport{context, host};
    DesignProgramMenus menus{context, host, importExport, host.mnuFileExport, host.mnuFileImport};
    TransferCommands commands{context, host, menus, importExport};
    FakeServerFarm farm{registry};
};
