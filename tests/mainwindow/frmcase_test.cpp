// The case name dialog as a real window, shown modally and driven with the keyboard.
#include "mainwindow/frmcase.h"
#include "platform/messagebox.h"
#include "platform/twips.h"
#include "support/testcontext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// TestContext supplies the context handed to the dialog and the message box that answers for the
// user.
class FrmCaseTest : public ::testing::Test, public TestContext {
protected:
    // Opens the dialog modally, runs the steps inside its loop, and returns what it
    // accepted and whether it was still open after the steps.
    struct Outcome {
        QString typed;
        // Read right after the steps, before run() closes a dialog they left open.
        bool stillOpen = false;
        QWidget *focus = nullptr;
    };
    // exec() blocks, so the steps are queued first and run inside its loop. The typed text is read
    // only after the loop has ended, as a caller of the dialog would read it.
    Outcome run(const std::function<void(frmCase &)> &steps)
    {
        frmCase dialog(context);
        dialog.Form_Load();
        Outcome outcome;
        // With the dialog as its context object, the timer can't fire once the dialog is gone.
        QTimer::singleShot(0, &dialog, [&] {
            steps(dialog);
            outcome.stillOpen = dialog.isVisible();
            outcome.focus = dialog.focusWidget();
            // Steps that leave the dialog open, such as Esc, would otherwise keep exec() from ever
            // returning.
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        dialog.exec();
        outcome.typed = dialog.TypedText();
        return outcome;
    }
    static void type(frmCase &d, const QString &text) { QTest::keyClicks(d.TextBox, text); }
};

TEST_F(FrmCaseTest, TheWindowAsDesigned)
{
    frmCase dialog(context);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmCase"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create case"));
    EXPECT_EQ(dialog.Label->text(), QStringLiteral("Enter a case name:"));
    EXPECT_EQ(dialog.btnOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Cancel"));
    // The design size is in twips and is converted for this dialog's screen, so the check doesn't
    // depend on the resolution.
    EXPECT_EQ(dialog.size(), QSize(Platform::TwipsToPixelsX(4125, &dialog), Platform::TwipsToPixelsY(1485, &dialog)));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog.TextBox->geometry(),
              QRect(Platform::TwipsToPixelsX(180, &dialog), Platform::TwipsToPixelsY(450, &dialog),
                    Platform::TwipsToPixelsX(3825, &dialog), Platform::TwipsToPixelsY(315, &dialog)));
    // With no default button, Enter reaches no button by itself. The text box has to handle the
    // key, which the enter cases below rely on.
    for (QPushButton *button : {dialog.btnOK, dialog.btnCancel}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_EQ(dialog.TextBox->nextInFocusChain(), dialog.btnOK);
    EXPECT_EQ(dialog.btnOK->nextInFocusChain(), dialog.btnCancel);
    EXPECT_TRUE(dialog.TypedText().isEmpty());
}

TEST_F(FrmCaseTest, WhatEachWayOfClosingLeaves)
{
    struct Case {
        const char *name;
        std::function<void(frmCase &)> steps;
        QString typed;
        bool stillOpen;
        bool refused = false; // the empty-name message comes up
    };
    // Only Enter and OK hand the text over; after Cancel or the close button it reads empty. Outer
    // spaces are trimmed but tabs stay, so a general whitespace trim would break the "\tC\t" case.
    // Esc goes to both the text box and the dialog, because a plain QDialog would close on it.
    const std::vector<Case> cases{
        {"enter-trims-outer-spaces", [](frmCase &d) { type(d, QStringLiteral("  Winter  peak ")); QTest::keyClick(d.TextBox, Qt::Key_Return); },
         QStringLiteral("Winter  peak"), false},
        {"keypad-enter", [](frmCase &d) { type(d, QStringLiteral("A")); QTest::keyClick(d.TextBox, Qt::Key_Enter); },
         QStringLiteral("A"), false},
        {"ok-click", [](frmCase &d) { type(d, QStringLiteral("B")); QTest::mouseClick(d.btnOK, Qt::LeftButton); },
         QStringLiteral("B"), false},
        {"tabs-are-no-spaces", [](frmCase &d) { d.TextBox->setText(QStringLiteral("\tC\t")); d.btnOK->click(); },
         QStringLiteral("\tC\t"), false},
        {"cancel", [](frmCase &d) { type(d, QStringLiteral("D")); d.btnCancel->click(); }, QString(), false},
        {"close-button", [](frmCase &d) { type(d, QStringLiteral("E")); d.close(); }, QString(), false},
        {"esc-does-nothing", [](frmCase &d) { type(d, QStringLiteral("F")); QTest::keyClick(d.TextBox, Qt::Key_Escape); QTest::keyClick(&d, Qt::Key_Escape); },
         QString(), true},
        {"spaces-then-cancel", [](frmCase &d) { type(d, QStringLiteral("   ")); d.btnOK->click(); d.btnCancel->click(); }, QString(), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An answer is queued only where a message is expected.
        if (c.refused)
            messageBox.Answers = {Platform::vbOK};
        const Outcome outcome = run(c.steps);
        // Empty again means that the queued answer was used, so the message did come up.
        EXPECT_TRUE(messageBox.Answers.empty());
        EXPECT_EQ(outcome.typed, c.typed);
        EXPECT_EQ(outcome.stillOpen, c.stillOpen);
    }
}

TEST_F(FrmCaseTest, AnEmptyNameIsRefusedWithAMessageAndTheFocusBackInTheTextBox)
{
    for (const QString &text : {QString(), QStringLiteral("    ")}) {
        messageBox.Calls.clear();
        messageBox.Answers = {Platform::vbOK};
        const Outcome outcome = run([&](frmCase &d) {
            // The focus is moved away first; otherwise finding it in the text box would prove
            // nothing. click() itself doesn't move it.
            d.btnCancel->setFocus();
            d.TextBox->setText(text);
            d.btnOK->click();
        });
        EXPECT_TRUE(outcome.stillOpen);
        EXPECT_TRUE(outcome.typed.isEmpty());
        EXPECT_EQ(outcome.focus ? outcome.focus->objectName() : QString(), QStringLiteral("TextBox"));
        // Stops the test before front() is called on an empty list, and shows that the message
        // came up just once.
        ASSERT_EQ(messageBox.Calls.size(), 1);
        EXPECT_EQ(messageBox.Calls.front().Prompt, QStringLiteral("Please type a case name"));
        EXPECT_EQ(messageBox.Calls.front().Style, Platform::vbInformation | Platform::vbOKOnly);
        EXPECT_EQ(messageBox.Calls.front().Title, Platform::kApplicationTitle);
    }
}

TEST_F(FrmCaseTest, EachOpeningStartsEmpty)
{
    frmCase dialog(context);
    // A leftover result would look like a newly typed name after Cancel, since callers read
    // TypedText however the dialog closed. Loading must clear both it and the text box.
    dialog.SetTypedText(QStringLiteral("old"));
    dialog.Form_Load();
    EXPECT_TRUE(dialog.TypedText().isEmpty());
    EXPECT_TRUE(dialog.TextBox->text().isEmpty());
}

} // namespace
