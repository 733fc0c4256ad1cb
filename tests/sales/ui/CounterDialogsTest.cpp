// The guest-count and pre-sale date dialogs driven by their keys,
// offscreen: Enter moves and confirms, a required count cannot be closed
// away, a return bill's guests come back negative; the date range is
// confirmed by Enter and refused at five days.

#include "QtApp.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "sales/ui/TfrmGuestCount.h"
#include "sales/ui/TfrmPreSale.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pos::test {
namespace {

class CounterDialogs : public ::testing::Test {
protected:
    CounterDialogs() { env.context = &context; }
    AppFirst app;
    TTerminalContext context;
    ScriptedDialogService dialogs;
    TScreenEnv env;
};

TEST_F(CounterDialogs, GuestCountEnterMovesThenConfirmsWithTheSignOfAReturnBill)
{
    // Both counts start at zero and the last argument, 2, is the return-bill case of the test
    // name: the 3 typed below comes back from Counts() as -3.
    TfrmGuestCount form(env, dialogs, {0, 0}, false, 2);
    ASSERT_TRUE(ShowActive(form));
    form.edtKoreanCount->setFocus();
    // Selecting all first makes the typed "3" replace whatever the field held instead of being
    // added to it.
    form.edtKoreanCount->selectAll();
    QTest::keyClicks(form.edtKoreanCount, "3");
    // The first Enter only moves focus to the foreign count, so the dialog must still be open; the
    // second Enter accepts.
    QTest::keyClick(form.edtKoreanCount, Qt::Key_Return);
    EXPECT_TRUE(form.edtForeignCount->hasFocus());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.edtForeignCount, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Counts().korean, -3);
    EXPECT_EQ(form.Counts().foreign, 0);
}

TEST_F(CounterDialogs, ARequiredGuestCountCannotBeClosedAwayEmpty)
{
    // With the required flag set and both counts empty, Escape is refused: the dialog stays open
    // and the message is shown with a beep.
    TfrmGuestCount form(env, dialogs, {0, 0}, true, 0);
    ASSERT_TRUE(ShowActive(form));
    QTest::keyClick(form.edtKoreanCount, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, kMsgGuestCountRequired);
    EXPECT_TRUE(dialogs.last()->beep);
    form.edtForeignCount->setText("2");
    // Once one count is non-zero the same Escape closes the dialog, and the count typed is kept.
    QTest::keyClick(form.edtKoreanCount, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Counts().foreign, 2);
}

TEST_F(CounterDialogs, PreSaleDatesAreConfirmedByEnterAndFiveDaysAreRefused)
{
    // The sale date is 20261209, and the from label already shows the next day, 2026-12-10.
    TfrmPreSale form(env, dialogs, "20261209");
    ASSERT_TRUE(ShowActive(form));
    EXPECT_EQ(form.lblDateFrom->text(), "2026-12-10");
    // As the labels below show, button n is n days after the sale date: buttons 0 and 4 are 12-09
    // and 12-13, five days in all, one more than allowed.
    form.PressDate(0);
    form.PressDate(4);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, "날짜 범위는 최대 4일 이내로 선택하셔야 합니다.");
    // Buttons 2 and 3 give 12-11 to 12-12, two days, which Enter accepts.
    form.PressDate(2);
    form.PressDate(3);
    EXPECT_EQ(form.lblDateFrom->text(), "2026-12-11");
    EXPECT_EQ(form.lblDateTo->text(), "2026-12-12");
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Range() gives compact yyyymmdd dates while the labels show them with dashes.
    EXPECT_EQ(form.Range().DateFrom(), "20261211");
    EXPECT_EQ(form.Range().DateTo(), "20261212");
}

}  // namespace
}  // namespace pos::test
