/*
 * Drives the log viewer frmTextFile through loading, failure texts, centring and layout, and the
 * ShowTextFile function that opens one. exec() blocks until the dialog closes, so the tests that
 * show a viewer queue a zero-delay timer beforehand; it fires inside the modal loop, reads the
 * viewer and closes it. The centring arithmetic is tested apart, without a window.
 */
#include "platform/componentregistry.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "workspace/appcontext.h"
#include "services/charsetutils.h"
#include "services/frmtextfile.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"
#include "support/qtprinters.h"
#include "support/tempenv.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FrmTextFileTest : public ::testing::Test, public TestContext {
protected:
    void Write(const QString &path, const QString &text)
    {
        // The text goes out in the system's 8-bit encoding, with the line ends as given, since the
        // file is not opened in text mode. The file closes when this goes out of scope, so its
        // bytes are written out before a viewer reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Platform::ToSystem8Bit(text));
    }

    // Shows the viewer modally, reads what it shows, closes it.
    QString ShowAndRead(frmTextFile &viewer)
    {
        // This marker stays if the timer never runs, which keeps such a case apart from an empty
        // text box.
        QString seen = QStringLiteral("<never shown>");
        QTimer::singleShot(0, &viewer, [&] {
            seen = viewer.txtBox->toPlainText();
            viewer.accept();
        });
        viewer.exec();
        return seen;
    }

    // Declared before the viewer, so it outlives it: members are destroyed in reverse order.
    TempEnv env;
    frmTextFile viewer{context};
};

TEST_F(FrmTextFileTest, StandsAsDesigned)
{
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("CMThermal Design Messages"));
    EXPECT_EQ(viewer.txtBox->objectName(), QStringLiteral("txtBox"));
    EXPECT_TRUE(viewer.txtBox->isReadOnly());
    EXPECT_EQ(viewer.width(), Platform::TwipsToPixelsX(5250, &viewer));
    EXPECT_EQ(viewer.height(), Platform::TwipsToPixelsY(4410, &viewer));
}

TEST_F(FrmTextFileTest, LoadsTheWholeFileEachShowing)
{
    const QString path = env.FilePath(QStringLiteral("CMHXDesign.log"));
    Write(path, QStringLiteral("Corvane started\r\nWarning: Kühler\r\n\r\nError:stop\r\n"));
    viewer.SetFileName(path);
    EXPECT_EQ(ShowAndRead(viewer),
              QStringLiteral("Corvane started\nWarning: Kühler\n\nError:stop\n"));

    // The name is not set again: a second showing must read the file anew rather than repeat the
    // old text.
    Write(path, QStringLiteral("second run\r\n"));
    EXPECT_EQ(ShowAndRead(viewer), QStringLiteral("second run\n"));
}

struct LoadFailure {
    const char *name;
    QString relative; // under the test folder; "" is the folder itself
    // Compared as the start of the error line, so whatever follows it stays free.
    QString errorPart;
};

// GoogleTest finds this through argument-dependent lookup and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const LoadFailure &c, std::ostream *os) { *os << c.name; }

class FrmTextFileFailure : public FrmTextFileTest,
                           public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(FrmTextFileFailure, ShowsWhyTheFileCouldNotBeLoaded)
{
    const QString path =
        GetParam().relative.isEmpty() ? env.Path() : env.FilePath(GetParam().relative);
    viewer.SetFileName(path);
    const QString shown = ShowAndRead(viewer);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Unable to open logfile ") + path + u'\n'
                                 + GetParam().errorPart))
        << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FrmTextFileFailure,
    ::testing::Values(LoadFailure{"Missing", QStringLiteral("gone.log"),
                                  QStringLiteral("Error 53 : File not found")},
                      LoadFailure{"AFolder", QString(),
                                  QStringLiteral("Error 75 : Path/File access error (")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FrmTextFileTest, ANameNeverSetShowsTheFailureToo)
{
    // With an empty name the line break follows the space directly; the error number is left open.
    EXPECT_TRUE(ShowAndRead(viewer).startsWith(QStringLiteral("Unable to open logfile \nError ")));
}

struct CentreCase {
    double screen, window;
    qint64 edge;
};

void PrintTo(const CentreCase &c, std::ostream *os) { *os << c.screen << " - " << c.window; }

class FrmTextFileCentre : public ::testing::TestWithParam<CentreCase> {};

// Rounding to a whole number comes first, then the halving drops any fraction. 19201 - 5250 =
// 13951 halves to 6975.5 and gives 6975; 2999 - 5250 = -2251 halves to -1125.5 and gives -1125,
// not -1126. A window larger than its screen thus gets a negative edge.
TEST_P(FrmTextFileCentre, RoundsHalfToEvenThenHalvesTowardsZero)
{
    EXPECT_EQ(frmTextFile::CentredEdge(GetParam().screen, GetParam().window), GetParam().edge);
}

INSTANTIATE_TEST_SUITE_P(Edges, FrmTextFileCentre,
                         ::testing::Values(CentreCase{19200, 5250, 6975},
                                           CentreCase{19201, 5250, 6975},
                                           CentreCase{19202, 5250, 6976},
                                           CentreCase{5250.5, 0, 2625}, // 5250.5 -> 5250
                                           CentreCase{5251.5, 0, 2626}, // 5251.5 -> 5252
                                           CentreCase{5250.6, 0, 2625},
                                           CentreCase{3000, 5250, -1125},
                                           CentreCase{2999, 5250, -1125}));

TEST_F(FrmTextFileTest, IsCentredOnItsScreenWhenLoaded)
{
    viewer.SetFileName(env.FilePath(QStringLiteral("any.log")));
    viewer.Form_Load();
    const QScreen *screen = viewer.screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    // The middle, give or take the rounding to whole twips and pixels.
    EXPECT_NEAR(viewer.x() + viewer.width() / 2.0, area.x() + area.width() / 2.0, 2.0);
    EXPECT_NEAR(viewer.y() + viewer.height() / 2.0, area.y() + area.height() / 2.0, 2.0);
    EXPECT_GT(viewer.x(), area.x());
}

TEST_F(FrmTextFileTest, TheTextBoxFillsTheWindowAtAnySize)
{
    viewer.SetFileName(env.FilePath(QStringLiteral("any.log")));
    QRect box, window;
    QTimer::singleShot(0, &viewer, [&] {
        viewer.resize(640, 200);
        // Delivers pending layout work now, so that the geometry read below belongs to the new
        // size.
        QApplication::sendPostedEvents();
        viewer.layout()->activate();
        box = viewer.txtBox->geometry();
        window = viewer.rect();
        viewer.accept();
    });
    viewer.exec();
    EXPECT_EQ(box, window);
    EXPECT_EQ(window.size(), QSize(640, 200));
}

TEST_F(FrmTextFileTest, LoadSetsTheCharacterSetFirst)
{
    // This test never writes any.log, so it also covers the font of a viewer whose file is
    // missing.
    context.SystemLcid = [] { return 1041; };
    viewer.SetFileName(env.FilePath(QStringLiteral("any.log")));
    viewer.Form_Load();
    EXPECT_TRUE(viewer.txtBox->font().families().contains(
        CharSetUtils::JapaneseFamilies().constFirst()));
}

TEST_F(FrmTextFileTest, ShowTextFileReturnsOnceTheViewerIsClosed)
{
    const QString path = env.FilePath(QStringLiteral("x.log"));
    Write(path, QStringLiteral("line\r\n"));
    QString seen;
    QTimer::singleShot(0, [&] {
        // ShowTextFile makes the viewer itself, so the test looks it up among the top-level
        // widgets while the call is still blocked.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<frmTextFile *>(top); shown && shown->isVisible()) {
                seen = shown->txtBox->toPlainText();
                EXPECT_TRUE(shown->isModal());
                shown->reject();
            }
    });
    ShowTextFile(context, nullptr, path);
    EXPECT_EQ(seen, QStringLiteral("line\n"));
}

} // namespace
