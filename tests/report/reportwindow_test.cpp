/*
 * Drives the report window as a user would and checks its layout, its lifetime and the saving of
 * the report. The report object makes the window on first use and drops it on closing, but keeps
 * the directory, file, title and document, so a later window can show them again. Saving runs
 * through a scripted file dialog: a test queues an answer or a cancel first, triggers the save,
 * and then reads the recorded request, the file on disk and the collected errors.
 */
#include "reportfixture.h"

#include "platform/paths.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using ReportWindowTest = ReportFixture;

namespace {

// Turns a rectangle in twips, 1440 to the inch, into pixels for the given widget. Each of the four
// numbers is converted on its own. At 96 dots per inch a pixel is 15 twips, so a left edge of 120
// becomes 8 and a width of 4815 becomes 321.
QRect twipsRect(int left, int top, int width, int height, const QWidget *widget)
{
    return QRect(Platform::TwipsToPixelsX(left, widget), Platform::TwipsToPixelsY(top, widget),
                 Platform::TwipsToPixelsX(width, widget), Platform::TwipsToPixelsY(height, widget));
}

// Both elements have OID 1, so a load with regrouping moves the graphic under E-101, and a load
// without it leaves two top-level entries.
const QString kSample = QStringLiteral(
    "<WriteView Name=\"E-101\" OID=\"1\"><Att Name=\"Duty\" Type=\"Real\"/></WriteView>"
    "<Graphic Name=\"G\" OID=\"1\"/>");

} // namespace

TEST_F(ReportWindowTest, ControlsStandAtTheirDesignedPlaces)
{
    ReportWindow &window = report.Window();
    EXPECT_EQ(window.objectName(), QStringLiteral("frmReport"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(window.size(), twipsRect(0, 0, 4815, 3465, &window).size());

    struct Row { const char *name; int left, top, width, height; };
    const Row rows[] = {
        {"Picture1", 120, 120, 495, 495},     {"tvwObjects", 120, 720, 4575, 2175},
        {"SaveButton", 2040, 3000, 1335, 375},
        {"OKButton", 3480, 3000, 1215, 375},
    };
    for (const Row &row : rows) {
        // Finds the controls by object name, so renaming one fails at the null check that follows
        // before its geometry is read.
        auto *control = window.findChild<QWidget *>(QString::fromLatin1(row.name));
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(control->geometry(), twipsRect(row.left, row.top, row.width, row.height, &window))
            << row.name;
    }
    // The title keeps its place and height; it may widen to show the whole caption.
    const QRect title = twipsRect(720, 240, 2655, 255, &window);
    EXPECT_EQ(window.lblTitle->pos(), title.topLeft());
    EXPECT_EQ(window.lblTitle->height(), title.height());
    // The label must be at least as wide as designed and at least as wide as its text needs,
    // whichever is more.
    EXPECT_GE(window.lblTitle->width(),
              std::max(title.width(), window.lblTitle->sizeHint().width()));
    EXPECT_EQ(window.lblTitle->text(), QStringLiteral("Simulation results transferred"));
    EXPECT_EQ(window.SaveButton->text(), QStringLiteral("Save To &File..."));
    EXPECT_EQ(window.OKButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(window.Picture1->pixmap().size(), QSize(32, 32));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(ReportWindowTest, ResizingAnchorsTheTreeAndButtonsAndKeepsTheSmallestSize)
{
    report.Show(false);
    ReportWindow &window = report.Window();
    // The starting positions are taken only after the window is on the screen, so that showing it
    // cannot shift them later.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize designed = window.size();
    const QRect tree = window.tvwObjects->geometry();
    const QPoint save = window.SaveButton->pos();
    const QPoint ok = window.OKButton->pos();
    const QPoint title = window.lblTitle->pos();

    window.resize(designed + QSize(200, 120));
    // A window system may apply a new size with a delay, so the check repeats for up to two
    // seconds before it fails.
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), designed + QSize(200, 120), 2000);
    // The tree takes up the whole gain of 200 by 120 with its top left corner fixed, while both
    // buttons move by the same amount and keep their size.
    EXPECT_EQ(window.tvwObjects->geometry(), QRect(tree.topLeft(), tree.size() + QSize(200, 120)));
    EXPECT_EQ(window.SaveButton->pos(), save + QPoint(200, 120));
    EXPECT_EQ(window.OKButton->pos(), ok + QPoint(200, 120));
    EXPECT_EQ(window.lblTitle->pos(), title);

    // Below the size it was made with, the window snaps back to that size.
    window.resize(designed - QSize(100, 100));
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), designed, 2000);
    EXPECT_EQ(window.tvwObjects->geometry(), tree);
    EXPECT_EQ(window.SaveButton->pos(), save);
    EXPECT_EQ(window.OKButton->pos(), ok);
}

// Follows two windows of one report object from creation to deletion, the first closed by OK and
// the second by its close box.
TEST_F(ReportWindowTest, TheWindowIsMadeOnFirstUseAndDestroyedByOK)
{
    report.SetReportDirectory(QStringLiteral("/reports"));
    report.SetReportFile(QStringLiteral("/data/run.rvq"));
    report.SetFormTitleLabel(QStringLiteral("Thermal design results transferred"));
    // Setting the fields alone must not create a window.
    EXPECT_EQ(report.ExistingWindow(), nullptr);

    ASSERT_TRUE(Load(kSample));
    // A QPointer turns null when its object is deleted, which lets the test see the end of the
    // window without touching freed memory.
    QPointer<ReportWindow> first = report.ExistingWindow();
    ASSERT_TRUE(first);
    report.Show(false);
    first->OKButton->click();
    // The report lets go of the window at once, but the object itself is only expected to be gone
    // after the pending deletions have run.
    EXPECT_EQ(report.ExistingWindow(), nullptr);
    FlushDeletes();
    EXPECT_TRUE(first.isNull());

    // The fields outlive the window.
    EXPECT_EQ(report.ReportDirectory(), QStringLiteral("/reports"));
    EXPECT_EQ(report.XMLDocument().documentElement().childNodes().size(), 2);
    EXPECT_TRUE(report.XMLErrorText().endsWith(QStringLiteral("</Errors>")));

    // A new window starts with the designed caption until a load sets the title.
    EXPECT_EQ(report.Window().lblTitle->text(), QStringLiteral("Simulation results transferred"));
    // This load regroups, so the graphic appears below Duty inside E-101, and the title set before
    // the first window was made shows up in the second.
    ASSERT_TRUE(Load(kSample, true));
    EXPECT_EQ(report.Window().lblTitle->text(),
              QStringLiteral("Thermal design results transferred"));
    EXPECT_GE(report.Window().lblTitle->width(), report.Window().lblTitle->sizeHint().width());
    EXPECT_EQ(DumpTree(Tree()), QStringLiteral("E-101 [Pass]\n  Duty [Real]\n  Graphic [Pfd]"));

    // The close box does the same as OK.
    QPointer<ReportWindow> second = report.ExistingWindow();
    report.Show(false);
    second->close();
    EXPECT_EQ(report.ExistingWindow(), nullptr);
    FlushDeletes();
    EXPECT_TRUE(second.isNull());
}

// Show(true) returns only after the window has closed, so the click on OK has to be arranged
// beforehand.
TEST_F(ReportWindowTest, ModalShowingWaitsUntilOK)
{
    ASSERT_TRUE(Load(kSample));
    QPointer<ReportWindow> window = report.ExistingWindow();
    bool wasModal = false;
    // The timer fires once the event loop inside Show runs. Capturing by reference works because
    // Show is still on the stack at that moment.
    QTimer::singleShot(0, [&] {
        wasModal = window && QApplication::activeModalWidget() == window.data();
        if (window)
            window->OKButton->click();
    });
    report.Show(true);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(report.ExistingWindow(), nullptr);
    FlushDeletes();
    EXPECT_TRUE(window.isNull());
}

// The dialog opens in the report directory if one is set, else in the folder of the report file,
// else in the temporary folder. The name offered is the file name with its last extension replaced
// by .xml: "/data/in/case.v2.rvq" gives "case.v2.xml". Without a file the name stays empty.
TEST_F(ReportWindowTest, TheSaveDialogOffersFolderAndNameByTheRules)
{
    const QString temp = env.Path();
    struct Row {
        const char *name;
        QString directory, file, initDir, fileName;
    };
    const Row rows[] = {
        {"nothing-set", "", "", temp, ""},
        {"folder-of-the-file", "", "/data/in/run.rvq", "/data/in", "run.xml"},
        {"directory-wins", "/reports", "/data/in/run.rvq", "/reports", "run.xml"},
        {"directory-only", "/reports", "", "/reports", ""},
        {"file-without-folder", "", "run.rvq", temp, "run.xml"},
        {"last-extension-only", "", "/data/in/case.v2.rvq", "/data/in", "case.v2.xml"},
        {"file-in-the-root", "", "/run", "/", "run.xml"},
    };
    ASSERT_TRUE(Load(kSample));
    for (const Row &row : rows) {
        // Clears the requests of the row before, so that the count of one below belongs to this
        // row alone.
        fileDialogs.Requests.clear();
        report.SetReportDirectory(row.directory);
        report.SetReportFile(row.file);
        // The cancel must be queued before the save, which asks for its answer while it runs.
        fileDialogs.Cancel();
        report.SaveButton_Click();
        ASSERT_EQ(fileDialogs.Requests.size(), 1) << row.name;
        const Platform::FileDialogRequest &request = fileDialogs.Requests.front();
        EXPECT_TRUE(request.Save) << row.name;
        // Compared with forward slashes, since the folder may come back with the separators of the
        // platform.
        EXPECT_EQ(QDir::fromNativeSeparators(request.InitDir), row.initDir) << row.name;
        EXPECT_EQ(request.FileName, row.fileName) << row.name;
        EXPECT_EQ(request.Filter, QStringLiteral("Xml file (*.xml)|*.xml|All files (*.*)|*.*"));
        EXPECT_EQ(request.DialogTitle, QStringLiteral("Report file name"));
        EXPECT_EQ(request.Flags, Platform::cdlOFNOverwritePrompt);
        EXPECT_EQ(request.Owner, report.ExistingWindow());
        // A cancel changes nothing and shows nothing.
        EXPECT_EQ(report.ReportDirectory(), row.directory) << row.name;
    }
    EXPECT_TRUE(messageBox.Calls.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ReportWindowTest, SavingWritesTheParsedReportAndRemembersItsFolder)
{
    ASSERT_TRUE(Load(kSample + QStringLiteral("<WriteView Name=\"W\u00e4rme \u03b4\"/>"), true));
    QDir(env.Path()).mkdir(QStringLiteral("out"));
    const QString target = QDir::toNativeSeparators(env.FilePath(QStringLiteral("out/saved")));
    fileDialogs.Answer(target);
    report.Window().SaveButton->click();

    // Written under exactly the typed name: no extension is added.
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".xml")));
    const QByteArray bytes = TempEnv::ReadBytes(target);
    // An indent of -1 adds no white space between elements. The file is this text in the system's
    // 8-bit character set, closed with a carriage return and line feed.
    EXPECT_EQ(bytes, Platform::ToSystem8Bit(report.XMLDocument().toString(-1)
                                            + QStringLiteral("\r\n")));
    EXPECT_TRUE(bytes.endsWith("</Errors>\r\n"));
    EXPECT_EQ(report.ReportDirectory(),
              QDir::toNativeSeparators(env.FilePath(QStringLiteral("out"))));

    // The file holds the regrouped document, not the raw report text.
    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(Platform::FromSystem8Bit(bytes)));
    const QDomElement view = saved.documentElement().firstChildElement();
    // The graphic follows Duty inside the first view, which is its place only after regrouping.
    EXPECT_EQ(view.lastChildElement().tagName(), QStringLiteral("Graphic"));
    EXPECT_EQ(saved.documentElement().lastChildElement().attribute(QStringLiteral("Name")),
              QStringLiteral("W\u00e4rme \u03b4"));

    // The next dialog opens in the saved file's folder; a cancel there says nothing.
    fileDialogs.Cancel();
    report.SaveButton_Click();
    // The save stored the folder "out" as the report directory, and the next request starts from
    // there.
    EXPECT_EQ(fileDialogs.Requests.back().InitDir, report.ReportDirectory());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ReportWindowTest, SavingOverAnExistingFileReplacesIt)
{
    ASSERT_TRUE(Load(kSample));
    const QString target = env.FilePath(QStringLiteral("report.xml"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Far longer than the report, so that old bytes left behind the new text would show in the
        // comparison. The inner block closes the file before the save opens it.
        old.write(QByteArray(100000, 'x'));
    }
    fileDialogs.Answer(target);
    report.SaveButton_Click();
    // The dialog was asked to confirm the overwrite.
    EXPECT_TRUE(fileDialogs.Requests.front().Flags & Platform::cdlOFNOverwritePrompt);
    EXPECT_EQ(TempEnv::ReadBytes(target),
              Platform::ToSystem8Bit(report.XMLDocument().toString(-1) + QStringLiteral("\r\n")));
}

TEST_F(ReportWindowTest, AFailedSaveChangesNothingAndSaysSo)
{
    ASSERT_TRUE(Load(kSample));
    report.SetReportDirectory(QStringLiteral("/reports"));
    // A folder that cannot be written: a plain file stands where the folder should be.
    const QString blocker = env.FilePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The two answers are used up in order: the first save meets a file in place of a folder, the
    // second a folder that does not exist and must not be created.
    fileDialogs.Answer(blocker + QStringLiteral("/report.xml"));
    fileDialogs.Answer(env.FilePath(QStringLiteral("missing/folder/report.xml")));
    // One save is called directly and one through the button, as neither way may let an exception
    // out.
    EXPECT_NO_THROW(report.SaveButton_Click());
    EXPECT_NO_THROW(report.Window().SaveButton->click());

    EXPECT_EQ(report.ReportDirectory(), QStringLiteral("/reports"));
    EXPECT_EQ(fileDialogs.Requests.size(), 2);
    EXPECT_FALSE(QFile::exists(env.FilePath(QStringLiteral("missing"))));
    // The user is told each time that the report was not written.
    ASSERT_EQ(errors.size(), 2);
    for (const auto &shown : errors) {
        EXPECT_TRUE(shown.Message.startsWith(QStringLiteral("Path/File access error")))
            << shown.Message.toStdString();
        EXPECT_EQ(shown.Title, QStringLiteral("CM Thermal Design"));
    }
    // A failed save leaves the window open, so the user can try another place.
    EXPECT_NE(report.ExistingWindow(), nullptr);
}

// The font is chosen while the window is being made. The first window is therefore closed and the
// system locale changed before the next call to Window() makes a new one.
TEST_F(ReportWindowTest, TheCharacterSetIsSetWhenTheWindowIsMade)
{
    const QFont designed = report.Window().tvwObjects->font();
    report.ExistingWindow()->OKButton->click();

    context.SystemLcid = [] { return Platform::kLcidJapanese; };
    EXPECT_NE(report.Window().tvwObjects->font(), designed);
}
