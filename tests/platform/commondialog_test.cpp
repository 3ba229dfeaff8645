/*
 * Tests the file dialog wrapper in two layers. CommonDialog runs against a fake service that
 * records requests and plays back answers, which shows how properties travel out and results come
 * back. QtFileDialogService is then tested on its filter conversion alone and finally with a real
 * QFileDialog, which a timer operates from inside the dialog's own event loop.
 */
#include "platform/commondialog.h"
#include "platform/error.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Platform;

// The values sent differ from the values answered, for example filter index 1 against 2, so the
// last two checks prove that the answer replaced the properties.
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
    // No answer is queued, and the fake then reports a cancel. Without CancelError the only sign
    // of it is that FileName, "x" before the call, comes back empty.
    FakeFileDialogService service;
    CommonDialog dlg(service);
    dlg.FileName = QStringLiteral("x");
    dlg.ShowSave();
    EXPECT_TRUE(dlg.FileName.isEmpty());
    EXPECT_TRUE(service.Requests.front().Save);

    // The same cancel now has to arrive as an exception; FAIL catches a ShowOpen that returns
    // normally.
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
    // Filter strings alternate description and patterns, separated by bars. A description that
    // already ends in its patterns is kept as it is; "Design files" with "*.rvq;*.rvx" gets them
    // appended in brackets, with the semicolon turned into a blank. An empty filter gives an empty
    // list, not a list with one empty entry.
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
    // U+200B takes up no width, so texts that differ only by it look alike to the user.
    // QFileDialog reports the selected filter as text, and equal texts would leave the position
    // open.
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
            // Cuts from the last opening bracket, so "D Design (*.rvq)" gives "(*.rvq)". A marker
            // placed behind or inside the patterns would fail here.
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
    TempEnv env;
    const QString path = env.FilePath(QStringLiteral("run.rvq"));
    {
        // The file stays empty; it only has to exist, since the request below sets
        // cdlOFNFileMustExist. The inner block closes it before the dialog opens.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const int chosen : {1, 2, 3}) {
        // Drives the modal dialog from its own event loop: choose the filter and the file,
        // accept, and try again while the toolkit still loads the folder; give up by
        // rejecting, so that the test fails instead of hanging.
        int ticks = 0;
        QString seen;
        QTimer driver;
        // Show blocks, so this handler runs inside it. It captures locals by reference, and driver
        // is declared after ticks and seen, so it is destroyed before them.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // 500 ticks of 10 ms are about five seconds. A rejected dialog gives an empty answer,
            // and the ASSERT after Show reports it.
            if (++ticks > 500) {
                driver.stop();
                if (dialog)
                    dialog->reject();
                return;
            }
            if (!dialog)
                return;
            // The combo box and the name box are found by the object names that Qt's own dialog
            // gives its children. If either is missing, the handler gives up at once instead of
            // waiting out the ticks.
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            if (!types) {
                driver.stop();
                dialog->reject();
                return;
            }
            // The combo box counts from 0 and FilterIndex from 1, so the third filter is index 2.
            types->setCurrentIndex(chosen - 1);
            seen = types->currentText();
            // Typed into the name box, as a user does: selectFile() on a shown dialog
            // selects nothing once the toolkit has loaded the folder, which made this
            // test pass or fail by the loader's timing.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                driver.stop();
                dialog->reject();
                return;
            }
            name->setText(path);
            // QFileDialog::accept is protected, so the call goes through the public QDialog one
            // and still reaches the override.
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
            // A dialog that is still visible has not taken the name yet, so the timer keeps
            // running for another try.
            if (!dialog->isVisible())
                driver.stop();
        });
        driver.start(10);

        QtFileDialogService service;
        FileDialogRequest request;
        request.Filter = QStringLiteral("Kivo file (*.rvq)|*.rvq|Kivo file (*.rvq)|*.rvq"
                                        "|Other (*.rvq)|*.rvq");
        // Every round starts on filter 1, so an answer of 2 or 3 can only come from the choice
        // made in the dialog.
        request.FilterIndex = 1;
        request.InitDir = env.Path();
        request.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
        const auto answer = service.Show(request);
        ASSERT_TRUE(answer) << "filter " << chosen;
        EXPECT_EQ(answer->FilterIndex, chosen);
        // The combo text of a repeated filter may carry invisible marks, which are removed before
        // comparing.
        EXPECT_EQ(QString(seen).remove(QChar(0x200B)),
                  chosen == 3 ? QStringLiteral("Other (*.rvq)") : QStringLiteral("Kivo file (*.rvq)"));
        EXPECT_EQ(QDir::fromNativeSeparators(answer->FileName), path);
    }
}
