// The modification's two screens driven through their widgets, offscreen,
// with a fake modifier: the bill screen proposes the previous bill and
// closes with the bill the modifier passed; the modification screen is the
// payment screen over the modification model and closes with OK once the
// lines equal the bill. The rules are the models' and are tested with them.

#include "../../PayFixture.h"
#include "../ModifyFakes.h"
#include "QtApp.h"

#include "controls/ZoTextFit.h"
#include "core/ui/TfrmKeyFrame.h"
#include "payment/modify/ui/TfrmPayModify.h"
#include "payment/modify/ui/PayModifyScreen.h"
#include "payment/modify/ui/TfrmPayModifyBill.h"
#include "payment/ui/TPayTenderButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace pos::test {
namespace {

using F = TPayField;
using K = TPayKind;

// The picture a person looks at; no text on it may be cut.
void shoot(QWidget& aScreen, const char* aName)
{
    EXPECT_TRUE(aScreen.grab().save(QString::fromStdString(::testing::TempDir()) + aName));
    const std::vector<TCutText> cuts = FindCutTexts(aScreen);
    EXPECT_TRUE(cuts.empty()) << DescribeCutTexts(cuts).toStdString();
}

class PayModifyScreenTest : public AppFirst, public PayFixture {
protected:
    FakeModifier modifier;
};

TEST_F(PayModifyScreenTest, TheBillScreenClosesWithTheBillThatPassed)
{
    ctx.giBillNo = 6;
    TPayModifyBillModel model(ctx, modifier, dialogs);
    TfrmPayModifyBill screen(TScreenEnv{}, model);
    ASSERT_TRUE(ShowActive(screen));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("결제 조정 전표"));
    EXPECT_EQ(screen.edtBillNo->text(), QStringLiteral("0005"));
    shoot(screen, "paymodify-bill.png");

    modifier.readMessage = "VOID 또는 결제 조정한 전표는 결제 조정을 할 수 없습니다.";
    QTest::keyClick(screen.edtBillNo, Qt::Key_Return);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(shown(), std::vector<std::string>{modifier.readMessage});

    modifier.bill = CashBill("0003", Currency(30000));
    screen.edtBillNo->selectAll();
    QTest::keyClicks(screen.edtBillNo, "3");
    QTest::keyClick(screen.edtBillNo, Qt::Key_Return);
    EXPECT_EQ(modifier.read.back(), "0003");
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    ASSERT_TRUE(model.Bill());
    EXPECT_EQ(model.Bill()->billNo, "0003");
}

TEST_F(PayModifyScreenTest, TheModificationScreenSettlesOnTheBillsAmount)
{
    TPayModifyModel model(ctx, store, dialogs, lookups, modifier, CashBill("0005", Currency(30000)), approvals,
                          launchers);
    TfrmPayModify screen(TScreenEnv{}, model);
    ASSERT_TRUE(ShowActive(screen));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("결제 조정"));
    EXPECT_EQ(screen.lblBill->text(), QStringLiteral("전표 0005"));
    EXPECT_EQ(screen.lblSumAmt->text(), QStringLiteral("30,000"));
    EXPECT_EQ(screen.TenderButton(K::Event), nullptr);  // a bill of no group
    EXPECT_EQ(screen.Edit(F::CashAmt)->text(), QStringLiteral("30000"));
    EXPECT_TRUE(screen.Edit(F::CashAmt)->hasFocus());
    shoot(screen, "paymodify.png");

    QLineEdit* amount = screen.Edit(F::CashAmt);
    amount->selectAll();
    QTest::keyClicks(amount, "10000");
    QTest::keyClick(amount, Qt::Key_Return);
    QTest::keyClick(screen.Edit(F::CashNo), Qt::Key_Return);
    ASSERT_EQ(model.Lines().cash.size(), 1u);
    EXPECT_TRUE(screen.isVisible());
    shoot(screen, "paymodify-cash.png");

    QTest::mouseClick(screen.TenderButton(K::Card), Qt::LeftButton);
    EXPECT_EQ(screen.Edit(F::CardAmt)->text(), QStringLiteral("20000"));
    QTest::keyClick(screen.Edit(F::CardAmt), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), screen.Edit(F::CardNo));
    QTest::keyClicks(screen.Edit(F::CardNo), QString::fromLatin1(kTrack));
    QTest::keyClick(screen.Edit(F::CardNo), Qt::Key_Return);
    QTest::keyClick(screen.Edit(F::CardHalbuMonth), Qt::Key_Return);
    ASSERT_EQ(modifier.runs.size(), 1u) << ::testing::PrintToString(shown());
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

// The launcher runs the screen as a sale whatever mode the sale screen is
// in, gives the mode back, and hands back the outcome with the lines: a
// failed attempt's message was said on the screen and is not left for the
// caller, an unknown outcome's is.
TEST_F(PayModifyScreenTest, TheLauncherPaysASaleAndSaysHowItEnded)
{
    ctx.giSaleGubun = 2;
    ctx.giSign = -1;
    TPayModifyDeps deps{TScreenEnv{}, ctx, store, dialogs, lookups, modifier, approvals, launchers, nullptr};
    const auto payCash = [] {
        auto* s = qobject_cast<TfrmPayModify*>(QApplication::activeModalWidget());
        if (s == nullptr) return;
        QTest::keyClick(s->Edit(F::CashAmt), Qt::Key_Return);
        QTest::keyClick(s->Edit(F::CashNo), Qt::Key_Return);
        if (QWidget* w = QApplication::activeModalWidget()) w->close();  // still open: leave
    };
    struct Case {
        TModifyResult result;
        const char* leftForCaller;
    };
    const Case cases[] = {{{TModifyOutcome::Modified, "", {}, 0}, ""},
                          {{TModifyOutcome::NotStored, "결제 내역을 저장하지 못했습니다.", {}, 0}, ""},
                          {{TModifyOutcome::Unknown, "결과를 확인하지 못했습니다.", {}, 0}, "결과를 확인하지 못했습니다."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.message);
        modifier.runs.clear();
        modifier.results = {c.result};
        QTimer::singleShot(0, payCash);
        const TPayModifyRun run = RunPayModifyScreen(deps, CashBill("0005", Currency(30000)));
        ASSERT_EQ(modifier.runs.size(), 1u);
        EXPECT_EQ(modifier.runs[0].lines.cash.at(0).Amt, Currency(30000));
        EXPECT_EQ(run.result.outcome, c.result.outcome);
        EXPECT_EQ(run.result.message, c.leftForCaller);
        EXPECT_EQ(run.lines.cash.at(0).Amt, Currency(30000));
        ASSERT_TRUE(run.bill);
        EXPECT_EQ(run.bill->billNo, "0005");
        EXPECT_EQ(ctx.giSaleGubun, 2);
        EXPECT_EQ(ctx.giSign, -1);
    }
}

}  // namespace
}  // namespace pos::test
