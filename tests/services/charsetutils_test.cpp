/*
 * Exercises CharSetUtils::SetControlsCharSet on a small window whose children carry fonts of their
 * own. The fixture builds the widgets, and Run puts a chosen system LCID into the shared context
 * before it makes the call. The tests take the fonts down first and compare them afterwards,
 * because the call changes the widgets in place.
 */
#include "platform/componentregistry.h"
#include "workspace/appcontext.h"
#include "services/charsetutils.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"
#include "support/qtprinters.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class CharSetTest : public ::testing::Test, public TestContext {
protected:
    CharSetTest()
    {
        window.setObjectName(QStringLiteral("window"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Case"), &window));
        auto *bold = new QLineEdit(&window);
        QFont font(QStringLiteral("DejaVu Serif"), 11);
        font.setBold(true);
        // Family, size and weight are set on this control itself, so the first test can tell
        // whether the call keeps them.
        bold->setFont(font);
        bold->setObjectName(QStringLiteral("bold"));
        layout->addWidget(bold);
        auto *group = new QGroupBox(&window);
        auto *inner = new QVBoxLayout(group);
        // A grandchild with a font of its own: the window's font does not reach it.
        auto *button = new QPushButton(QStringLiteral("OK"), group);
        button->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 7));
        inner->addWidget(button);
        layout->addWidget(group);
    }

    QList<QWidget *> Controls()
    {
        // findChildren searches the whole tree, so the button inside the group box is included,
        // but it leaves out the window itself.
        return QList<QWidget *>{&window} + window.findChildren<QWidget *>();
    }

    void Run(qint32 lcid)
    {
        context.SystemLcid = [lcid] { return lcid; };
        CharSetUtils::SetControlsCharSet(context, &window);
    }

    QWidget window;
};

TEST_F(CharSetTest, OnAJapaneseSystemEveryControlPrefersAJapaneseFontAfterItsOwn)
{
    QMap<QWidget *, QFont> before;
    for (QWidget *control : Controls())
        before.insert(control, control->font());
    Run(1041);
    const QString japanese = CharSetUtils::JapaneseFamilies().constFirst();
    for (QWidget *control : Controls()) {
        const QFont font = control->font();
        const QStringList families = font.families();
        SCOPED_TRACE(control->metaObject()->className());
        ASSERT_FALSE(families.isEmpty());
        // family() gives the first entry of families(), so the old family must still lead and the
        // Japanese one may come in only behind it, as a fallback.
        EXPECT_EQ(families.constFirst(), before.value(control).family());
        EXPECT_TRUE(families.contains(japanese)) << families.join(u',').toStdString();
        EXPECT_EQ(font.pointSizeF(), before.value(control).pointSizeF());
        EXPECT_EQ(font.bold(), before.value(control).bold());
    }
}

TEST_F(CharSetTest, ElsewhereNothingChanges)
{
    QMap<QWidget *, QFont> before;
    for (QWidget *control : Controls())
        before.insert(control, control->font());
    // The fonts are not reset between rounds, so a change made under one LCID would still show in
    // the next.
    for (qint32 lcid : {1033, 2052, 1042}) {
        Run(lcid);
        for (QWidget *control : Controls()) {
            EXPECT_EQ(control->font(), before.value(control)) << lcid;
            EXPECT_EQ(control->font().families(), before.value(control).families()) << lcid;
        }
    }
}

TEST_F(CharSetTest, NeverFails)
{
    context.SystemLcid = []() -> qint32 { throw std::runtime_error("no locale"); };
    EXPECT_NO_THROW(CharSetUtils::SetControlsCharSet(context, &window));
    context.SystemLcid = nullptr;
    EXPECT_NO_THROW(CharSetUtils::SetControlsCharSet(context, &window));
    context.SystemLcid = [] { return 1041; };
    EXPECT_NO_THROW(CharSetUtils::SetControlsCharSet(context, nullptr));
}

TEST_F(CharSetTest, RunningTwiceAddsNoFamilyTwice)
{
    Run(1041);
    // The first run has already added the Japanese family here, so a second run that appended
    // without looking would make the list longer.
    const QStringList once = window.font().families();
    Run(1041);
    EXPECT_EQ(window.font().families(), once);
}

} // namespace
