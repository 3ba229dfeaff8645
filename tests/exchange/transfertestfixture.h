/*
 * Brings the exchange to the point just before a transfer, so that a test only has to trigger the
 * command and check the outcome. SetUp registers programs, starts the exchange, fills the lists
 * and then puts mocks into the host's connection. Derived fixtures change the programs or the
 * item's class by overriding the virtual methods, which SetUp calls. Other helpers stand in a
 * loaded server or close the report window that a transfer brings up.
 */
#pragma once

#include "exchangetestfixture.h"
#include "mockdesignserver.h"
#include "platform/mousepointer.h"
#include "report/reportwindow.h"
#include "support/mockcomponents.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

// The exchange started with the programs a test registers, one item of its class
// selected with two cases, and an open workspace on mocks.
class TransferTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        // Comes before Start so that the programs and their prompts are already in the settings
        // when the exchange starts.
        RegisterPrograms();
        Start();
        menus.SetTransferCommands(&commands);
        FillLists();

        auto transferMock = std::make_unique<::testing::NiceMock<MockObjectDataTransfer>>();
        // The plain pointer is taken before ownership moves to the connection below. It is valid
        // only as long as the connection keeps this mock.
        transfer = transferMock.get();
        using ::testing::_;
        ON_CALL(*transfer, ReadViewData(_, _, _, _, _, _, _, _))
            .WillByDefault(::testing::Return(data));
        host.connection.m_objDataTransfer = std::move(transferMock);
        host.connection.m_objWorkspace =
            std::make_unique<::testing::NiceMock<MockWorkspaceSession>>();
        // Drops whatever the set-up reported, so a test sees only its own errors.
        errors.clear();
    }

    // Export To: 1 "ruvedoru|Design", 2 "ruvedoru|Rating", 3 "hexa";
    // Import From: 1 "ruvedoru", 2 "hexa".
    virtual void RegisterPrograms()
    {
        Register("ruvedoru", "Corvane Shell && Tube", "Design|Rating");
        SetPrompts("ruvedoru", "Kivo+ Input File (*.rvq)|*.rvq", "Kivo+ Results (*.rvq)|*.rvq");
        Register("hexa", "Hexa Designer");
        SetPrompts("hexa", "Hexa Input (*.hxi)|*.hxi", "Hexa Results (*.hxo)|*.hxo");
    }

    void SetPrompts(const QString &subKey, const QString &saveAs, const QString &results,
                    const QString &templateName = {})
    {
        const QString path = QStringLiteral("root/EquipmentDesign/DesignPrograms/") + subKey;
        settings.Set(path, QStringLiteral("SaveAsPrompt"), saveAs);
        settings.Set(path, QStringLiteral("ResultsPrompt"), results);
        settings.Set(path, QStringLiteral("TemplateName"), templateName);
    }

    virtual QString ItemClass() const { return QStringLiteral("ShellAndTubeHeatExchanger"); }

    // Empties the lists first, so it can be called again for a fresh start. The first case, number
    // 7, is made current before the menus are updated, so that they are worked out for a complete
    // selection.
    void FillLists()
    {
        host.lstItems->clear();
        host.lvwCases->clear();
        host.m_objItems.reset();
        AddItem(101, ItemClass());
        Select(101);
        AddCase(7, "Base case");
        AddCase(-2, "Local case");
        host.lvwCases->setCurrentItem(host.lvwCases->topLevelItem(0));
        menus.UpdateDesignProgramMenus(true);
    }

    // The sign of the number decides the text: 7 shows "Global", -2 shows "Restricted". The number
    // itself is kept in the row's user data, and the tree owns the row.
    void AddCase(qint32 id, const QString &name)
    {
        auto *row = new QTreeWidgetItem(host.lvwCases, {name, id > 0 ? "Global" : "Restricted"});
        row->setData(0, Qt::UserRole, id);
    }

    // A server already loaded for the program, as an earlier export leaves it.
    template <class Mock>
    Mock &LoadMock(const QString &key)
    {
        auto mock = std::make_unique<Mock>();
        Mock &server = *mock;
        // Interface must be set before the move, which leaves mock null. Object then owns the
        // server and Interface merely points at it, so the returned reference lasts until Object
        // is replaced. The key must belong to a registered program, as its entry is marked loaded
        // below.
        importExport.m_objHXDesign.Interface = mock.get();
        importExport.m_objHXDesign.Object = std::move(mock);
        menus.m_objDesignPrograms.Item(key)->Loaded = true;
        importExport.m_vntLoadedKey = key;
        return server;
    }

    void ExpectEndedCleanly(const std::string &label)
    {
        EXPECT_EQ(host.GetStatusMessage(), "Ready") << label;
        EXPECT_EQ(host.MousePointer(), Platform::vbDefault) << label;
    }

    // What the report window showed the next time it came up, then closed by OK.
    struct ShownReport {
        bool Shown = false;
        bool Modal = false;
        QString Title;
        QStringList Nodes; // every tree node's text, depth first
    };
    // Call this before the action that brings up the report. A modal window runs its own event
    // loop, and the timer fires inside it, which is the only chance to read and close the window
    // while the caller is blocked. The result is shared with the timer's function, so the caller
    // can look at it afterwards.
    std::shared_ptr<ShownReport> CloseNextReport(std::function<void()> whileShown = {})
    {
        auto shown = std::make_shared<ShownReport>();
        // Owned by the fixture's window: a report that never comes up leaves no timer
        // behind for a later test.
        auto *timer = new QTimer(&host.window);
        timer->setSingleShot(true);
        timer->start(0);
        QObject::connect(timer, &QTimer::timeout, [this, shown, whileShown] {
            // The timer fires once. If events are processed while no report is visible, the chance
            // is spent and Shown stays false.
            ReportWindow *window = host.report.ExistingWindow();
            if (!window || !window->isVisible())
                return;
            shown->Shown = true;
            shown->Modal = window->isModal();
            shown->Title = window->lblTitle->text();
            // A named std::function, because a lambda can't call itself by name. A node is added
            // before its children, giving the depth-first order.
            std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *node) {
                shown->Nodes << node->text(0);
                for (int i = 0; i < node->childCount(); ++i)
                    walk(node->child(i));
            };
            for (int i = 0; i < window->tvwObjects->topLevelItemCount(); ++i)
                walk(window->tvwObjects->topLevelItem(i));
            // Runs after the window has been recorded and before it is closed, so changes made
            // here don't appear in the record.
            if (whileShown)
                whileShown();
            host.report.OKButton_Click();
        });
        return shown;
    }

    QString Options(const QString &name) const
    {
        return settings.Get(QStringLiteral("root/EquipmentDesign/Options"), name).toString();
    }
    // Tells a value that was never written from one stored as empty text, which Options alone
    // can't show.
    bool HasOption(const QString &name) const
    {
        return settings.Has(QStringLiteral("root/EquipmentDesign/Options"), name);
    }

    ::testing::NiceMock<MockObjectDataTransfer> *transfer = nullptr;
    // The default answer to a read: pairs of name and value, with 101 matching the item selected
    // in FillLists.
    const QVariant data = QVariantList{QVariantList{"Object", 101}, QVariantList{"Duty", 1250.5}};
};
