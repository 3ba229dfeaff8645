// The window's layout kept under "Position": the round trip, each rule of the restore, and
// the ratios' text in the user's locale.
#include "mainwindow/cvsplit.h"
#include "mainwindow/windowlayout.h"
#include "platform/twips.h"
#include "support/mainwindowfixture.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The settings node of the layout values. Recorded writes begin with this path, a colon and then
// the name.
const QString kPosition = QStringLiteral("root/EquipmentDesign/Position");

class WindowLayoutTest : public ::testing::Test, public MainWindowFixture {
protected:
    WindowLayoutTest() { RegisterProgram(QStringLiteral("A"), QStringLiteral("ruvedoru"), QStringLiteral("S.A"), QStringLiteral("In")); }
    // The default locale belongs to the whole process, so a test that changes it would otherwise
    // affect the tests that run after it.
    ~WindowLayoutTest() override { QLocale::setDefault(QLocale::c()); }

    // Takes the window as it is, which may be none before the first restart. Form() would create
    // one just for the conversion.
    int px(double twips) { return Platform::TwipsToPixelsX(twips, form.get()); }
    int py(double twips) { return Platform::TwipsToPixelsY(twips, form.get()); }
    void position(const QString &name, const QVariant &value) { settings.Set(kPosition, name, value); }
    QVariant stored(const QString &name) { return settings.Get(kPosition, name); }

    // A fresh window started on what the settings hold now.
    frmMain &restart()
    {
        // The old window must be gone first, so that Form() builds a new one that reads the
        // settings again.
        form.reset();
        Form().Form_Load();
        return Form();
    }
    int column(int i) { return Form().lstItems->header()->sectionSize(i); }
};

TEST_F(WindowLayoutTest, RatiosAreTheLocalesTextOfASinglePrecisionNumber)
{
    struct Case {
        const char *locale;
        double ratio;
        QString text;
    };
    // Seven significant digits, rounded: 2/3 ends in 7, and 12345.678 keeps two decimals. Only the
    // decimal sign depends on the locale.
    const Case cases[] = {
        {"en_US", 0.5, QStringLiteral("0.5")},
        {"en_US", 1.0 / 3, QStringLiteral("0.3333333")},
        {"en_US", 0.45617, QStringLiteral("0.45617")},
        {"de_DE", 0.45617, QStringLiteral("0,45617")},
        {"fr_FR", 2.0 / 3, QStringLiteral("0,6666667")},
        {"en_US", 12345.678, QStringLiteral("12345.68")}, // seven digits, no grouping
        {"de_DE", 12345.5, QStringLiteral("12345,5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(WindowLayout::RatioText(c.ratio, locale), c.text);
        EXPECT_FLOAT_EQ(WindowLayout::RatioValue(c.text, locale), float(c.ratio));
    }
    // What another locale wrote, or no number at all, reads as 0.
    const QLocale english(QStringLiteral("en_US"));
    // A comma is neither a decimal sign nor accepted as grouping in this English locale. Words
    // that number parsers often take, such as nan and inf, must give 0 too, so that they can't
    // reach the layout.
    for (const QString &text : {QStringLiteral("0,5"), QStringLiteral("abc"), QString(), QStringLiteral("1,234.5"),
                                QStringLiteral("nan"), QStringLiteral("inf")})
        EXPECT_EQ(WindowLayout::RatioValue(text, english), 0.0f) << text.toStdString();
}

TEST_F(WindowLayoutTest, SizeBarAndColumnsSurviveARestart)
{
    // A locale with a decimal comma, so a ratio written or read with a fixed point would be found
    // out.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    frmMain &first = restart();
    first.show();
    first.resize(px(10500), py(6300));
    first.Splitter().SetSplitBarPosition(6000);
    first.Splitter().ResizePanes(0);
    first.lstItems->header()->resizeSection(0, 150);
    first.lstItems->header()->resizeSection(1, 90);
    // Copied as plain values, because the window they come from is destroyed by the next restart.
    const QSize outer = first.frameGeometry().size();
    const int bar = first.picSplit->x();
    const int listWidth = first.lstItems->width();
    // Closing the window is what writes the layout.
    first.close();

    // Written after the Options values, in their order, as the locale writes them.
    QStringList order;
    // An entry such as the path followed by ":Height=6300" is cut down to "Height", so the order
    // can be compared without the values.
    for (const QString &write : settings.Writes)
        if (write.startsWith(kPosition + QLatin1Char(':')))
            order << write.mid(kPosition.size() + 1).section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(order, (QStringList{"Height", "Width", "Splitter", "ListWidth1", "ListWidth2"}));
    EXPECT_TRUE(settings.Writes.first().contains(QStringLiteral("Options")));
    const double widthTwips = Platform::PixelsToTwipsX(outer.width(), &first);
    EXPECT_EQ(stored("Height").toInt(), qRound(Platform::PixelsToTwipsY(outer.height(), &first)));
    EXPECT_EQ(stored("Width").toInt(), qRound(widthTwips));
    // The bar's place is divided by the outer width, both in twips. A bar at 6000 in a width of
    // 10500 is written as 0,5714286.
    EXPECT_EQ(stored("Splitter").toString(),
              WindowLayout::RatioText(std::round(Platform::PixelsToTwipsX(bar, &first)) / widthTwips));
    EXPECT_TRUE(stored("Splitter").toString().contains(QLatin1Char(',')));
    // Pixels of the column over twips of the list: 150 over 6000 gives 0.025. The restore
    // multiplies by twips again and gets back 150 pixels.
    EXPECT_EQ(stored("ListWidth1").toString(),
              WindowLayout::RatioText(150 / Platform::PixelsToTwipsX(listWidth, &first)));

    frmMain &second = restart();
    second.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(second.frameGeometry().size(), outer);
    // One pixel of tolerance, as the place went through twips and a rounded ratio and back.
    EXPECT_NEAR(second.picSplit->x(), bar, 1);
    EXPECT_NEAR(second.lstItems->width(), listWidth, 1);
    EXPECT_NEAR(column(0), 150, 1);
    EXPECT_NEAR(column(1), 90, 1);
    second.close();
    // A second round gives the same values again: nothing creeps.
    frmMain &third = restart();
    third.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(third.frameGeometry().size(), outer);
}

TEST_F(WindowLayoutTest, EachRuleOfTheRestore)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QSize designed(px(7890), py(5280));
    const int designedBar = px(3600);
    // Each column is designed as half of 3375 twips, halved in whole pixels: 225 pixels would give
    // 112.
    const int designedColumn = px(3375) / 2;
    // One set of stored values and the layout expected from it. An empty variant means that the
    // value is not stored at all.
    struct Case {
        const char *name;
        QVariant height, width, splitter, list1, list2;
        std::optional<QSize> size; // none: the designed size
        int barTwips;              // where the bar is expected, twips; 0: the designed place
        std::optional<std::pair<double, double>> columns; // ratios applied to the bar's place
    };
    // Height and width count only as a pair, and without a usable pair the splitter is ignored
    // too. The splitter must lie strictly between 0 and 1. The two list widths also count only
    // together, but they apply even when the window's size was refused.
    const Case cases[] = {
        {"first-start", {}, {}, {}, {}, {}, std::nullopt, 0, std::nullopt},
        {"all-valid", 6000, 9000, "0.5", "0.03", "0.02", QSize(px(9000), py(6000)), 4500, {{0.03, 0.02}}},
        {"width-zero", 6000, 0, "0.5", "0.03", "0.02", std::nullopt, 0, {{0.03, 0.02}}},
        {"width-negative", 6000, -9000, "0.5", {}, {}, std::nullopt, 0, std::nullopt},
        {"height-negative", -1, 9000, "0.5", {}, {}, std::nullopt, 0, std::nullopt},
        {"not-numbers", "abc", "9000", "abc", "x", "y", std::nullopt, 0, std::nullopt},
        {"splitter-zero", 6000, 9000, "0", {}, {}, QSize(px(9000), py(6000)), 0, std::nullopt},
        {"splitter-one", 6000, 9000, "1", {}, {}, QSize(px(9000), py(6000)), 0, std::nullopt},
        {"splitter-negative", 6000, 9000, "-1", {}, {}, QSize(px(9000), py(6000)), 0, std::nullopt},
        {"splitter-above-one", 6000, 9000, "1.5", {}, {}, QSize(px(9000), py(6000)), 0, std::nullopt},
        {"splitter-of-another-locale", 6000, 9000, "0,5", {}, {}, QSize(px(9000), py(6000)), 0, std::nullopt},
        {"only-one-list-width", {}, {}, {}, "0.03", "0", std::nullopt, 0, std::nullopt},
        {"huge-list-widths", 6000, 9000, "0.5", "1e30", "0.02", QSize(px(9000), py(6000)), 4500, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[name, value] : {std::pair{"Height", c.height}, {"Width", c.width}, {"Splitter", c.splitter},
                                          {"ListWidth1", c.list1}, {"ListWidth2", c.list2}}) {
            // A value left over from the case before is removed, so that absent really means
            // absent.
            if (value.isValid())
                position(QString::fromLatin1(name), value);
            else
                settings.NodeAt(kPosition).Values.remove(QString::fromLatin1(name));
        }
        errors.clear();
        frmMain &f = restart();
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(f.GetStatusMessage(), QStringLiteral("Ready"));
        EXPECT_EQ(f.frameGeometry().size(), c.size.value_or(designed));
        const int bar = c.barTwips ? px(c.barTwips) : designedBar;
        EXPECT_EQ(f.picSplit->x(), bar);
        EXPECT_EQ(f.lstItems->width(), bar);
        if (c.columns) {
            // The ratios are applied to the bar's place in twips: 0.03 of 4500 is 135 pixels, and
            // of the designed 3600 it is 108.
            const double n = c.barTwips ? c.barTwips : 3600;
            EXPECT_EQ(column(0), qRound(c.columns->first * n));
            EXPECT_EQ(column(1), qRound(c.columns->second * n));
        } else {
            EXPECT_EQ(column(0), designedColumn);
            EXPECT_EQ(column(1), designedColumn);
        }
    }
}

TEST_F(WindowLayoutTest, ASizeBelowTheMinimumIsRaisedBeforeTheSplitterApplies)
{
    position(QStringLiteral("Height"), 1000);
    position(QStringLiteral("Width"), 2000);
    position(QStringLiteral("Splitter"), QStringLiteral("0.5"));
    frmMain &f = restart();
    EXPECT_EQ(f.frameGeometry().size(), QSize(px(4000), py(3000)));
    const double width = Platform::PixelsToTwipsX(f.frameGeometry().width(), &f);
    // Half of the raised width of 4000 is 2000. Applied to the stored width of 2000, the ratio
    // would have put the bar at 1000.
    EXPECT_EQ(f.picSplit->x(), px(std::nearbyint(width * 0.5)));
}

TEST_F(WindowLayoutTest, ASizeLargerThanTheScreenIsHeldToIt)
{
    // The largest 32-bit number: a conversion or an added frame that overflowed could turn it
    // negative or small, which the lower bound on the width would catch.
    position(QStringLiteral("Height"), 2147483647);
    position(QStringLiteral("Width"), 2147483647);
    position(QStringLiteral("Splitter"), QStringLiteral("0.25"));
    frmMain &f = restart();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(f.frameGeometry().width(), screen.width());
    EXPECT_LE(f.frameGeometry().height(), screen.height());
    EXPECT_GE(f.frameGeometry().width(), px(4000));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(WindowLayoutTest, ARestoredWindowIsCentredWhollyOnItsScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    struct Case {
        const char *name;
        int width, height; // stored, pixels
        QSize outer;       // the window's outer size once shown, frame included
    };
    const QSize minimum(px(4000), py(3000));
    const Case cases[] = {
        {"screen-sized", area.width(), area.height(), area.size()},
        {"wider-than-the-screen", area.width() * 2, area.height() - 100,
         QSize(area.width(), area.height() - 100)},
        {"larger-than-the-designed-size", area.width() - 40, area.height() - 60,
         QSize(area.width() - 40, area.height() - 60)},
        {"smaller-than-the-designed-size", minimum.width() + 10, minimum.height() + 10,
         minimum + QSize(10, 10)},
        {"below-the-minimum", 50, 50, minimum},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        position(QStringLiteral("Width"), qRound(Platform::PixelsToTwipsX(c.width, nullptr)));
        position(QStringLiteral("Height"), qRound(Platform::PixelsToTwipsY(c.height, nullptr)));
        position(QStringLiteral("Splitter"), QStringLiteral("0.5"));
        frmMain &f = restart();
        f.show();
        QCoreApplication::processEvents();
        ASSERT_NE(f.frameGeometry().size(), f.size()) << "no frame to see counted";
        const QRect outer = f.frameGeometry();
        EXPECT_EQ(outer.size(), c.outer);
        EXPECT_TRUE(area.contains(outer)) << outer.x() << "," << outer.y();
        EXPECT_NEAR(outer.center().x(), area.center().x(), 1);
        EXPECT_NEAR(outer.center().y(), area.center().y(), 1);
        // The bar's share is taken of the width as it came back.
        EXPECT_NEAR(f.picSplit->x(), px(Platform::PixelsToTwipsX(c.outer.width(), &f) * 0.5), 1);
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(WindowLayoutTest, ASettingsStoreThatFailsIsShownAndTheWindowStaysUp)
{
    // Only the layout's node fails, so the window can still load the rest of its settings.
    settings.FailingPaths << kPosition;
    frmMain &f = restart();
    // Several values are kept under this node, yet its failure may be reported only once.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(f.GetStatusMessage(), QStringLiteral("Ready"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("\r\nError:")));
}

} // namespace
