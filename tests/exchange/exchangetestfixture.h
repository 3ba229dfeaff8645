#pragma once

#include "exchange/designprogrammenus.h"
#include "support/exchangefakes.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QTreeWidget>

#include <gtest/gtest.h>

// A main window on fakes with design programs registered in its settings, items put
// straight into its item list, and fake servers in its registry.
class ExchangeTest : public ::testing::Test, public MainWindowFixture {
protected:
    void Register(const QString &programName, const QString &inputPrompt, const QString &modes = {},
                  const QString &serverName = {})
    {
        RegisterProgram(programName, programName,
                        serverName.isEmpty() ? QStringLiteral("Fake.") + programName : serverName,
                        inputPrompt, modes);
    }

    // The start-up: the log, the menus, "Ready".
    void Start() { Form().Form_Load(); }

    // An item of the open workspace, listed as its row tagged with the OID.
    void AddItem(qint32 oid, const QString &cls, bool withRecord = true)
    {
        if (!Form().m_objItems)
            Form().m_objItems = std::make_shared<DbObjectCollection>();
        if (withRecord) {
            auto record = std::make_shared<DbObject>();
            record->SetOID(oid);
            record->SetClass(cls);
            record->SetDatabaseName(QStringLiteral("E-%1").arg(oid));
            Form().m_objItems->Add(record, QString::number(oid));
        }
        auto *row = new QTreeWidgetItem(Form().lstItems, {QStringLiteral("E-%1").arg(oid), cls});
        row->setData(0, Qt::UserRole, QString::number(oid));
    }

    void Select(qint32 oid)
    {
        QTreeWidget *list = Form().lstItems;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (frmMain::ItemRowTag(list->topLevelItem(i)) == QString::number(oid))
                list->setCurrentItem(list->topLevelItem(i));
    }

    DesignProgramMenus &Menus() { return Form().Menus(); }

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
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i)->isEnabled())
                result << (i == 0 ? QStringLiteral("File...")
                                  : DesignProgramMenus::Tag(entries.at(i)));
        return result;
    }

    FakeServerFarm farm{registry};
};
