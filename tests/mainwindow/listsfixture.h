#pragma once

// A real main window, offscreen, over a FakeWorkspace: the design programs registered
// in order, the workspace opened through the File menu's command.

#include "exchange/designprogrammenus.h"
#include "platform/panelstatusbar.h"
#include "platform/trap.h"
#include "support/mainwindowfixture.h"
#include "support/workspacefake.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

class ListsTest : public ::testing::Test, public MainWindowFixture {
protected:
    ListsTest() { workspace.Install(components); }
    // The window goes before the workspace that its components read.
    ~ListsTest() override { form.reset(); }

    std::unique_ptr<DatabaseUtility> makeUtility() override
    {
        std::unique_ptr<DatabaseUtility> utility = MainWindowFixture::makeUtility();
        workspace.InstallOn(static_cast<MockDatabaseUtility &>(*utility));
        return utility;
    }

    // Starts the window with these design programs registered, in this order.
    void Start(const QStringList &programs)
    {
        for (qsizetype i = 0; i < programs.size(); ++i)
            RegisterProgram(QStringLiteral("Program%1").arg(i), programs[i],
                            QStringLiteral("Sample.") + programs[i],
                            programs[i] + QStringLiteral(" input"));
        Form().Form_Load();
        // Whatever the start-up made of the registration, the lists see these programs.
        for (const QString &program : programs) {
            const bool known = !Platform::Try([&] { Form().Menus().m_objDesignPrograms.Item(program); });
            if (!known)
                Form().Menus().m_objDesignPrograms.Add(QStringLiteral("Sample.") + program, program,
                                               program + QStringLiteral(" input"), {}, {}, {}, {});
        }
        errors.clear();
    }

    // Opens the workspace through File, Open Workspace.
    void Open()
    {
        Form().mnuFileWgOpen_Click();
        ASSERT_TRUE(Form().m_dbConnection.IsWorkspaceOpen());
    }

    // Each row's columns joined by "|", and its tag.
    static QStringList Rows(const QTreeWidget *list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = list->topLevelItem(i);
            rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|')
                        + row->data(0, Qt::UserRole).toString();
        }
        return rows;
    }

    static int CurrentIndex(const QTreeWidget *list)
    {
        return list->indexOfTopLevelItem(list->currentItem());
    }

    static int SelectedIndex(const QTreeWidget *list)
    {
        const QList<QTreeWidgetItem *> selected = list->selectedItems();
        return selected.size() == 1 ? list->indexOfTopLevelItem(selected.front()) : -1;
    }

    // The enabled state of Open, Close, Refresh and of Create, Remove, Copy Case.
    QString WorkspaceMenus()
    {
        return flags({Form().mnuFileWgOpen, Form().mnuFileWgClose, Form().mnuFileWgRefresh});
    }
    QString CaseMenus()
    {
        return flags({Form().mnuObjectCaseCreate, Form().mnuObjectCaseRemove,
                      Form().mnuObjectCaseCopy});
    }

    // A real click at a row of a list, or below its last row.
    void ClickRow(QTreeWidget *list, int row)
    {
        Form().show();
        QRect area = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, area.center());
    }
    void ClickEmptyArea(QTreeWidget *list)
    {
        Form().show();
        const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
        const QPoint below(last.left() + 5, last.bottom() + 10);
        ASSERT_LT(below.y(), list->viewport()->height()) << "the list is too small for the test";
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    }

    QString CasesTitle() { return Form().stbCases->PanelText(1); }

    FakeWorkspace workspace;

private:
    static QString flags(std::initializer_list<QAction *> actions)
    {
        QString out;
        for (QAction *action : actions)
            out += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
};
