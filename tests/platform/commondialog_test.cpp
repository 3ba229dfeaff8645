#include "platform/commondialog.h"
#include "platform/error.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(CommonDialogTest, PassesItsPropertiesAndTakesTheAnswer)
{
    FakeFileDialogService service;
    service.Answer(QStringLiteral("/data/run.log"), 2);
    CommonDialog dlg(service);
    dlg.Flags = cdlOFNHideReadOnly;
    dlg.Filter = QStringLiteral("Log File (*.log)|*.log");
    dlg.FilterIndex = 1;
    dlg.DialogTitle = QStringLiteral("Specify the Log File");
    dlg.FileName = QStringLiteral("/tmp/old.log");
    dlg.ShowOpen();
    ASSERT_EQ(service.Requests.size(), 1);
    const FileDialogRequest &r = service.Requests.front();
    EXPECT_FALSE(r.Save);
    EXPECT_EQ(r.Flags, cdlOFNHideReadOnly);
    EXPECT_EQ(r.Filter, QStringLiteral("Log File (*.log)|*.log"));
    EXPECT_EQ(r.DialogTitle, QStringLiteral("Specify the Log File"));
    EXPECT_EQ(r.FileName, QStringLiteral("/tmp/old.log"));
    EXPECT_EQ(dlg.FileName, QStringLiteral("/data/run.log"));
    EXPECT_EQ(dlg.FilterIndex, 2);
}

TEST(CommonDialogTest, CancelRaisesOnlyWithCancelError)
{
    FakeFileDialogService service;
    CommonDialog dlg(service);
    dlg.FileName = QStringLiteral("x");
    dlg.ShowSave();
    EXPECT_TRUE(dlg.FileName.isEmpty());
    EXPECT_TRUE(service.Requests.front().Save);

    dlg.CancelError = true;
    try {
        dlg.ShowOpen();
        FAIL() << "cancel not raised";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number(), kErrDialogCancel);
    }
}

TEST(CommonDialogTest, FiltersBecomeToolkitNameFilters)
{
    struct Row { const char *filter; QStringList expected; };
    const Row rows[] = {
        {"Log File (*.log)|*.log", {"Log File (*.log)"}},
        {"Xml file (*.xml)|*.xml|All files (*.*)|*.*", {"Xml file (*.xml)", "All files (*.*)"}},
        {"Design files|*.rvq;*.rvx", {"Design files (*.rvq *.rvx)"}},
        {"", {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QtFileDialogService::ToNameFilters(QString::fromUtf8(row.filter)), row.expected)
            << row.filter;
}
