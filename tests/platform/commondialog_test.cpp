#include "platform/commondialog.h"
#include "platform/error.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <QTimer>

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

TEST(CommonDialogTest, RepeatedFilterTextsAreMadeDistinctButShowTheSame)
{
    const QString zeroWidth(QChar(0x200B));
    struct Row { QStringList filters; };
    const Row rows[] = {
        {{"A (*.a)", "B (*.b)"}},
        {{"A (*.a)", "A (*.a)", "A (*.a)"}},
        {{"D Design (*.rvq)", "D Rating (*.rvq)", "D Design (*.rvq)", "X (*.x)", "X (*.x)"}},
    };
    for (const Row &row : rows) {
        const QStringList distinct = QtFileDialogService::DistinctNameFilters(row.filters);
        ASSERT_EQ(distinct.size(), row.filters.size());
        EXPECT_EQ(QSet<QString>(distinct.begin(), distinct.end()).size(), distinct.size())
            << row.filters.join(QLatin1Char(',')).toStdString();
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            EXPECT_EQ(QString(distinct.at(i)).remove(zeroWidth), row.filters.at(i));
            EXPECT_TRUE(distinct.at(i).endsWith(row.filters.at(i).mid(
                row.filters.at(i).lastIndexOf(QLatin1Char('(')))))
                << "the patterns stay last, where the toolkit reads them";
        }
        EXPECT_EQ(distinct.first(), row.filters.first()) << "a first text is unchanged";
    }
}

// The real dialog: the number it reports is the chosen filter's position, also when an
// earlier filter has the same text.
TEST(CommonDialogTest, TheToolkitDialogReportsThePositionOfTheChosenFilter)
{
    const QStringList filters = QtFileDialogService::DistinctNameFilters(
        {QStringLiteral("Kivo file (*.rvq)"), QStringLiteral("Kivo file (*.rvq)"),
         QStringLiteral("Other (*.rvq)")});
    for (const int chosen : {1, 2, 3}) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(filters);
        dialog.show(); // the widgets of the dialog exist once it is shown
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), 3);
        // The user picks the entry in the file type box.
        types->setCurrentIndex(chosen - 1);
        types->activated(chosen - 1);
        EXPECT_EQ(QtFileDialogService::ChosenFilterIndex(dialog, filters, 0), chosen)
            << "filter " << chosen;
        EXPECT_EQ(QString(types->currentText()).remove(QChar(0x200B)),
                  chosen == 3 ? QStringLiteral("Other (*.rvq)")
                              : QStringLiteral("Kivo file (*.rvq)"));
        dialog.reject();
    }
}
