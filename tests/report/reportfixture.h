#pragma once

// A transfer report on fakes: the database's error dialog is recorded, file dialogs and
// message boxes are scripted, TEMP points into a private folder.

#include "platform/componentregistry.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"
#include "support/tempenv.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTreeWidget>

#include <gmock/gmock.h>

class ReportFixture : public ::testing::Test, public TestContext {
protected:
    ReportFixture()
    {
        env.Set("TEMP", env.Path());
        components.MakeUtility = [this] {
            auto utility = std::make_unique<::testing::NiceMock<MockDatabaseUtility>>();
            RecordErrorDialogs(*utility, errors);
            return utility;
        };
    }

    // Replaces the report text by fragments and loads it.
    bool Load(const QString &fragments, bool bCheckXML = false)
    {
        report.ClearXMLErrorText();
        report.AddXMLErrorText(fragments);
        return report.LoadXMLErrors(bCheckXML);
    }

    QTreeWidget &Tree() { return *report.Window().tvwObjects; }

    // Lets a closed window finish its destruction.
    static void FlushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempEnv env;
    QList<ShownError> errors;
    frmReport report{context};
};

// The tree as text: one line per node, two blanks of indent per level, then the node's
// text and its image key in brackets.
QString DumpTree(const QTreeWidget &tree);
