// The void screen driven through its widgets, offscreen, over bills settled
// on the real server, their cards cancelled at the card server simulator on
// loopback: the stored payments reach the lists, the VOID button follows
// the balance, and pressing it voids the bill. The rules are the model's
// and are tested with it.

#include "../VoidPayFixture.h"
#include "QtApp.h"

#include "controls/ZoPosButton.h"
#include "controls/ZoTextFit.h"
#include "core/ui/TfrmKeyFrame.h"
#include "payment/ui/TPayTenderButton.h"
#include "payment/ui/TfrmPayFrame.h"
#include "payment/ui/TfrmVoid.h"
#include "payment/ui/VoidScreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace pos::test {
namespace {

using F = TPayField;
using K = TPayKind;

class VoidScreenTest : public AppFirst, public VoidPayFixture {
protected:
    TfrmVoid& show(const std::vector<int>& aSeqs = {})
    {
        model = openVoid(aSeqs);
        EXPECT_TRUE(model);
        screen = std::make_unique<TfrmVoid>(TScreenEnv{}, *model);
        EXPECT_TRUE(ShowActive(*screen));
        return *screen;
    }
    void touch(QWidget* aWidget) const { QTest::mouseClick(aWidget, Qt::LeftButton); }
    void keypad(const QString& aKeys) const
    {
        for (const QChar c : aKeys) screen->fraKeyPad->KeyByCaption(QString(c))->Click();
    }
    bool closedWith(QDialog::DialogCode aCode) const { return !screen->isVisible() && screen->result() == aCode; }
    // The picture a person looks at; no text on it may be cut.
    void shoot(const char* aName) const
    {
        EXPECT_TRUE(screen->grab().save(QString::fromStdString(::testing::TempDir()) + aName));
        const std::vector<TCutText> cuts = FindCutTexts(*screen);
        EXPECT_TRUE(cuts.empty()) << DescribeCutTexts(cuts).toStdString();
    }

    std::unique_ptr<TVoidPayModel> model;
    std::unique_ptr<TfrmVoid> screen;
};

// A whole void: the card and cash of the bill are listed, the button is
// enabled at once, and pressing it cancels the card and closes with OK.
TEST_F(VoidScreenTest, AWholeVoidIsPressedAndDone)
{
    settleCardAndCash();
    TfrmVoid& s = show();
    EXPECT_EQ(s.Frame(K::Cash)->GetCount(), 1);
    EXPECT_EQ(s.PayAmtLabel(K::Card)->text(), QStringLiteral("-15,000"));
    EXPECT_EQ(s.lblSumAmt->text(), QStringLiteral("-20,000"));
    EXPECT_EQ(s.lblChangeAmt->text(), QStringLiteral("0"));
    touch(s.TenderButton(K::Card));
    EXPECT_EQ(s.Frame(K::Card)->GetCount(), 1);
    EXPECT_EQ(s.Frame(K::Card)->GetDataItem(0, 0).asText(), "941012******1234");
    EXPECT_TRUE(s.btnVoid->isEnabled());
    EXPECT_FALSE(s.btnPayCashMan->isVisible());
    shoot("void-whole.png");

    touch(s.btnVoid);
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(model->VoidResult().outcome, TVoidOutcome::Voided) << model->VoidResult().message;
    EXPECT_EQ(ledger("CANCEL"), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(paid("0001"), "0");
    EXPECT_FALSE(s.panPayCardExecute->isVisible());
}

// A partial void: the card line is removed, the cash panel proposes what is
// left, the keypad's Enter takes it as a cash refund, and only then is the
// button enabled.
TEST_F(VoidScreenTest, APartialVoidEnablesTheButtonOnceBalanced)
{
    settleCardAndCash();
    TfrmVoid& s = show({1});
    EXPECT_FALSE(s.btnVoid->isEnabled());
    touch(s.TenderButton(K::Card));
    touch(s.DeleteButton(K::Card));
    EXPECT_EQ(s.Frame(K::Card)->GetCount(), 0);
    EXPECT_FALSE(s.btnVoid->isEnabled());
    touch(s.TenderButton(K::Cash));
    EXPECT_EQ(s.Edit(F::CashAmt)->text(), QStringLiteral("4000"));
    EXPECT_FALSE(s.Edit(F::CashNo)->isEnabled());
    keypad(QStringLiteral("4000"));
    s.fraKeyPad->KeyByCaption(QStringLiteral("Enter"))->Click();
    EXPECT_EQ(s.Frame(K::Cash)->GetCount(), 2);
    EXPECT_EQ(s.lblChangeAmt->text(), QStringLiteral("0"));
    ASSERT_TRUE(s.btnVoid->isEnabled());
    shoot("void-partial.png");

    touch(s.btnVoid);
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(ledger("CANCEL"), 0);
    EXPECT_EQ(paid("0001"), "11000");
}

// Escape leaves the screen with nothing sent.
TEST_F(VoidScreenTest, EscapeLeavesWithNothingSent)
{
    settleCardAndCash();
    TfrmVoid& s = show();
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_TRUE(closedWith(QDialog::Rejected));
    EXPECT_EQ(ledger("CANCEL"), 0);
    EXPECT_EQ(paid("0001"), "20000");
}

// The launcher: the bill read whole, the screen shown until the cashier
// voids it, and the result handed back; a bill with nothing left to void
// opens no screen and says why.
TEST_F(VoidScreenTest, TheLauncherShowsTheScreenAndSaysHowTheVoidEnded)
{
    settleCardAndCash();
    TVoidDeps deps{TScreenEnv{}, ctx, store, dialogs, lookups, engine, nullptr};
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto* s = qobject_cast<TfrmVoid*>(QApplication::activeModalWidget())) {
            shown = true;
            QTest::mouseClick(s->btnVoid, Qt::LeftButton);
        }
    });
    QTimer::singleShot(5000, [] {  // never left hanging should the click miss
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    const TVoidResult voided = RunVoidScreen(deps, TVoidChoice{"01", "0001", {}}, "");
    EXPECT_TRUE(shown);
    EXPECT_EQ(voided.outcome, TVoidOutcome::Voided) << voided.message;
    EXPECT_EQ(ledger("CANCEL"), 1);

    shown = false;
    QTimer::singleShot(0, [&shown] { shown = QApplication::activeModalWidget() != nullptr; });
    const TVoidResult again = RunVoidScreen(deps, TVoidChoice{"01", "0001", {}}, "");
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(again.outcome, TVoidOutcome::Refused);
    ASSERT_TRUE(dialogs.last());
    EXPECT_FALSE(dialogs.last()->text.empty());
    EXPECT_TRUE(again.message.empty());  // said here, not again by the caller
    EXPECT_EQ(ledger("CANCEL"), 1);
}

}  // namespace
}  // namespace pos::test
