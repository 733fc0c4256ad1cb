// The payment screen driven through its widgets, offscreen: what the cashier
// types, swipes and touches reaches the model, and the model's state (texts,
// focus, panels, summary, lists, waiting panel, result) reaches the widgets.
// The rules themselves are the model's and are tested with it.

#include "../DemoAccounts.h"
#include "../PayFixture.h"
#include "QtApp.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"
#include "controls/ZoRoundRect.h"
#include "core/ui/TfrmKeyFrame.h"
#include "lookups/ui/GuestListScreens.h"
#include "lookups/ui/TfrmEvent.h"
#include "lookups/ui/TfrmGolfList.h"
#include "lookups/ui/TfrmHotelList.h"
#include "payment/ui/PayScreen.h"
#include "payment/ui/TPayTenderButton.h"
#include "payment/ui/TfrmPay.h"
#include "payment/ui/TfrmPayFrame.h"
#include "payment/ui/TfrmRemark.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace pos::test {
namespace {

using F = TPayField;
using K = TPayKind;

// The approvals as the screen sees them while a request is out.
struct PeekingApprovals : FakeApprovals {
    // Runs while the request is out, before the fake answers. It records whether the waiting panel
    // is up and the screen disabled at that moment. The request itself is then recorded by
    // FakeApprovals, which is why the test reads peeking.approveCard.
    TCardAnswer ApproveCard(const TCardRequest& aRequest) override
    {
        // Until show() sets screen, nothing is peeked and the request is only forwarded.
        if (screen != nullptr) {
            waitingShown = screen->panPayCardExecute->isVisible();
            screenDisabled = !screen->isEnabled();
        }
        return FakeApprovals::ApproveCard(aRequest);
    }
    TfrmPay* screen = nullptr;
    // Both flags stay false unless a card request reaches ApproveCard after show(). A test
    // asserting them true therefore also proves the request happened.
    bool waitingShown = false, screenDisabled = false;
};

// What the cashier does on a shown screen.
struct Hands {
    TfrmPay* screen = nullptr;

    QWidget* focused() const { return QApplication::focusWidget(); }
    // Clicks one keypad key per character, looked up by its caption. Every character of aKeys must
    // be a caption on the keypad.
    void keypad(const QString& aKeys) const
    {
        for (const QChar c : aKeys) screen->fraKeyPad->KeyByCaption(QString(c))->Click();
    }
    void keypadEnter() const { screen->fraKeyPad->KeyByCaption(QStringLiteral("Enter"))->Click(); }
    void touch(QWidget* aWidget) const { QTest::mouseClick(aWidget, Qt::LeftButton); }
    // Checks focus first, so the text goes where the screen put focus and not merely where the
    // test aims. ASSERT_EQ here returns only from this helper, and the calling test carries on
    // after a failure.
    void typeEnter(QLineEdit* aEdit, const QString& aText) const
    {
        ASSERT_EQ(focused(), aEdit);
        QTest::keyClicks(aEdit, aText);
        QTest::keyClick(aEdit, Qt::Key_Return);
    }
    // A dialog that is still shown keeps its earlier result, so both the visibility and the code
    // are checked.
    bool closedWith(QDialog::DialogCode aCode) const { return !screen->isVisible() && screen->result() == aCode; }
};

class PayScreenTest : public AppFirst, public PayFixture {
protected:
    // Builds a fresh model over the fixture's fakes, with waiting as its approvals. The steps run
    // in a set order: the screen is created, waiting is attached to it, and only then do peeking
    // and hands point at it.
    TfrmPay& show(Currency aDue)
    {
        model = std::make_unique<TPayModel>(ctx, store, dialogs, lookups, recorder, waiting, launchers);
        model->SetSumAmt(aDue);
        screen = std::make_unique<TfrmPay>(TScreenEnv{}, *model);
        waiting.Attach(screen.get());
        peeking.screen = screen.get();
        hands.screen = screen.get();
        EXPECT_TRUE(ShowActive(*screen));
        return *screen;
    }

    PeekingApprovals peeking;
    // Members are built in declaration order, so peeking exists before waiting takes a reference
    // to it.
    TPayWaitingApprovals waiting{peeking};
    std::unique_ptr<TfrmPay> screen;
    Hands hands;
};

TEST_F(PayScreenTest, CashThroughTheKeypadRecordsThePaymentAndClosesWithOk)
{
    // Due 43,000: the cash panel opens first, proposing the whole due, with focus on the cash
    // number field.
    TfrmPay& s = show(Currency(43000));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("결제"));
    EXPECT_EQ(s.size(), QSize(800, 600));
    EXPECT_TRUE(s.Panel(K::Cash)->isVisible());
    EXPECT_FALSE(s.Panel(K::Card)->isVisible());
    EXPECT_EQ(hands.focused(), s.Edit(F::CashNo));
    EXPECT_EQ(s.Edit(F::CashAmt)->text(), QStringLiteral("43000"));
    EXPECT_EQ(s.lblSumAmt->text(), QStringLiteral("43,000"));

    hands.touch(s.Edit(F::CashAmt));
    EXPECT_EQ(hands.focused(), s.Edit(F::CashAmt));
    // Selected text is what the keypad digits replace, so typing 50000 does not append to 43000.
    EXPECT_EQ(s.Edit(F::CashAmt)->selectedText(), QStringLiteral("43000")) << "the proposal is typed over";
    hands.keypad(QStringLiteral("50000"));
    EXPECT_EQ(s.PayAmtLabel(K::Cash)->text(), QStringLiteral("50,000"));
    // Change is 50,000 received minus 43,000 due.
    EXPECT_EQ(s.lblChangeAmt->text(), QStringLiteral("7,000"));
    // The first Enter takes the amount and moves focus back to the number field. The second Enter,
    // on the number, settles the bill.
    hands.keypadEnter();
    EXPECT_EQ(hands.focused(), s.Edit(F::CashNo));
    hands.keypadEnter();

    EXPECT_TRUE(hands.closedWith(QDialog::Accepted));
    ASSERT_EQ(recorder.handed.size(), 1u);
    EXPECT_EQ(recorder.handed[0].cash.at(0).Amt, Currency(50000));
    // The labels are read after the screen has closed; the received amount and the change stay on
    // them.
    EXPECT_EQ(s.lblGetAmt->text(), QStringLiteral("50,000"));
    EXPECT_EQ(s.lblChangeAmt->text(), QStringLiteral("7,000"));
}

TEST_F(PayScreenTest, TenderButtonsLabelsAndPageKeysSelectThePanels)
{
    TfrmPay& s = show(Currency(43000));
    // The tender buttons are all created up front. Panels are then shown by selection, never built
    // per kind.
    ASSERT_EQ(s.imgPay.size(), 8u);
    hands.touch(s.TenderButton(K::Card));
    EXPECT_TRUE(s.TenderButton(K::Card)->Selected());
    EXPECT_FALSE(s.TenderButton(K::Cash)->Selected());
    EXPECT_TRUE(s.Panel(K::Card)->isVisible());
    EXPECT_TRUE(s.Frame(K::Card)->isVisible());
    EXPECT_FALSE(s.Frame(K::Cash)->isVisible());
    EXPECT_EQ(hands.focused(), s.Edit(F::CardAmt));
    EXPECT_FALSE(s.Edit(F::CardAgreeNo)->isEnabled()) << "asked on a return only";

    // PageDown moves from the card panel to the easy-check panel.
    QTest::keyClick(s.Edit(F::CardAmt), Qt::Key_PageDown);
    EXPECT_TRUE(s.Panel(K::EasyCheck)->isVisible());
    // Three PageUps step from easy-check to card to cash, then wrap from the first panel to the
    // last, which is credit.
    QTest::keyClick(s.Edit(F::EasyCheckAmt), Qt::Key_PageUp);
    QTest::keyClick(s.Edit(F::CardAmt), Qt::Key_PageUp);
    QTest::keyClick(s.Edit(F::CashNo), Qt::Key_PageUp);
    EXPECT_TRUE(s.Panel(K::Credit)->isVisible()) << "from the first to the last";

    // Touching a tender's amount label selects its panel, just as its button does.
    hands.touch(s.PayAmtLabel(K::GiftCard));
    EXPECT_TRUE(s.Panel(K::GiftCard)->isVisible());
    EXPECT_EQ(s.btnPayGiftCard[0]->CurrentCaption(), QStringLiteral("리조트 상품권 1만원"));
    // A gift-card button fills in its number and face value, then moves focus to the count.
    hands.touch(s.btnPayGiftCard[1]);
    EXPECT_EQ(s.Edit(F::GiftCardNo)->text(), QStringLiteral("105"));
    EXPECT_EQ(hands.focused(), s.Edit(F::GiftCardCount));
    EXPECT_EQ(s.InfoLabels(K::GiftCard).at(0)->text(), QStringLiteral("리조트 상품권 5만원"));
    EXPECT_EQ(s.InfoLabels(K::GiftCard).at(2)->text(), QStringLiteral("50,000"));
    // Next pages the gift-card buttons. Here the second page has fewer kinds, so its second button
    // is disabled.
    hands.touch(s.btnPayGiftCardNext);
    EXPECT_EQ(s.btnPayGiftCard[0]->CurrentCaption(), QStringLiteral("온천 이용권"));
    EXPECT_FALSE(s.btnPayGiftCard[1]->isEnabled());
}

TEST_F(PayScreenTest, ACardSwipedIntoTheAmountFieldIsApprovedBehindTheWaitingPanel)
{
    TfrmPay& s = show(Currency(43000));
    hands.touch(s.TenderButton(K::Card));
    ASSERT_EQ(hands.focused(), s.Edit(F::CardAmt));
    // The swipe arrives as keystrokes in the focused amount field, framed by ";" and "?". The
    // amount keeps its proposal of 43,000, and the track fills the card fields instead.
    hands.typeEnter(s.Edit(F::CardAmt), QStringLiteral(";") + QString::fromLatin1(kTrack) + QStringLiteral("?"));
    EXPECT_EQ(s.Edit(F::CardAmt)->text(), QStringLiteral("43000"));
    EXPECT_EQ(s.Edit(F::CardNo)->text(), QStringLiteral("411111******1111")) << "a swiped number shows masked";
    EXPECT_EQ(s.Edit(F::CardValidThru)->text(), QStringLiteral("2812"));
    // An expiry read from the track is locked against editing.
    EXPECT_FALSE(s.Edit(F::CardValidThru)->isEnabled());
    EXPECT_EQ(hands.focused(), s.Edit(F::CardHalbuMonth));
    QTest::keyClicks(s.Edit(F::CardHalbuMonth), QStringLiteral("3"));
    EXPECT_EQ(s.lblPayCardHalbu->text(), QStringLiteral("할부"));
    // Enter on the instalment months sends the approval. Approval and close both happen inside
    // this key click.
    QTest::keyClick(s.Edit(F::CardHalbuMonth), Qt::Key_Return);

    ASSERT_EQ(peeking.approveCard.size(), 1u);
    EXPECT_EQ(peeking.approveCard[0].CardData, kTrack);
    // Both flags were set inside ApproveCard, so they prove the panel was up and the screen
    // disabled during the request. The next checks show both were undone afterwards.
    EXPECT_TRUE(peeking.waitingShown);
    EXPECT_TRUE(peeking.screenDisabled);
    EXPECT_TRUE(hands.closedWith(QDialog::Accepted));
    EXPECT_FALSE(s.panPayCardExecute->isVisible());
    EXPECT_TRUE(s.isEnabled());
}

TEST_F(PayScreenTest, EscapeWithApprovedCardsAsksFirst)
{
    TfrmPay& s = show(Currency(43000));
    hands.touch(s.TenderButton(K::Card));
    // Type-then-Enter over amount, number and instalment months adds one approved card line.
    hands.typeEnter(s.Edit(F::CardAmt), QStringLiteral("10000"));
    hands.typeEnter(s.Edit(F::CardNo), QString::fromLatin1(kTrack));
    hands.typeEnter(s.Edit(F::CardHalbuMonth), QStringLiteral("0"));
    ASSERT_EQ(model->Lines().card.size(), 1u);
    EXPECT_EQ(s.Frame(K::Card)->Row(0)->Text(0), QStringLiteral("411111******1111"));
    EXPECT_TRUE(s.DeleteButton(K::Card)->isEnabled());

    // The first question answered yes cancels every approved card at the card service, and the
    // screen stays open.
    dialogs.answers = {true};  // cancel them all
    QTest::keyClick(hands.focused(), Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(peeking.cancelCard.size(), 1u);
    EXPECT_EQ(s.Frame(K::Card)->GetCount(), 0);
    EXPECT_FALSE(s.DeleteButton(K::Card)->isEnabled());

    // After the cancel, the amount field proposes the whole due again.
    EXPECT_EQ(s.Edit(F::CardAmt)->text(), QStringLiteral("43000"));
    hands.touch(s.Edit(F::CardAmt));
    hands.typeEnter(s.Edit(F::CardAmt), QStringLiteral("10000"));
    hands.typeEnter(s.Edit(F::CardNo), QString::fromLatin1(kTrack));
    hands.typeEnter(s.Edit(F::CardHalbuMonth), QStringLiteral("0"));
    ASSERT_EQ(model->Lines().card.size(), 1u);
    hands.touch(s.TenderButton(K::Cash));
    // Answering no to the same question on the close button closes the screen with Rejected, and
    // nothing reaches the recorder.
    dialogs.answers = {false};  // not now: the settlement undoes them once the screen is closed
    s.btnClose->Click();
    EXPECT_TRUE(hands.closedWith(QDialog::Rejected));
    EXPECT_EQ(shown().back(), kAskCancelCards);
    EXPECT_TRUE(recorder.handed.empty());
}

TEST_F(PayScreenTest, DeleteInAFieldDeletesTheCurrentLineOfItsPanel)
{
    TfrmPay& s = show(Currency(43000));
    hands.touch(s.Edit(F::CashAmt));
    // Two cash lines of 10,000 and 20,000 are added, each by Enter on the amount and then on the
    // number.
    hands.typeEnter(s.Edit(F::CashAmt), QStringLiteral("10000"));
    QTest::keyClick(s.Edit(F::CashNo), Qt::Key_Return);
    hands.touch(s.Edit(F::CashAmt));
    hands.typeEnter(s.Edit(F::CashAmt), QStringLiteral("20000"));
    QTest::keyClick(s.Edit(F::CashNo), Qt::Key_Return);
    ASSERT_EQ(s.Frame(K::Cash)->GetCount(), 2);
    // Touching a row makes it the panel's current line. Delete in a field acts on that line.
    hands.touch(s.Frame(K::Cash)->Row(0));
    EXPECT_EQ(model->Current(K::Cash), 0);
    QTest::keyClick(hands.focused(), Qt::Key_Delete);
    ASSERT_EQ(model->Lines().cash.size(), 1u);
    EXPECT_EQ(model->Lines().cash[0].Amt, Currency(20000));
    // The proposal is recomputed from the remaining line: 43,000 minus 20,000 is 23,000.
    EXPECT_EQ(s.Edit(F::CashAmt)->text(), QStringLiteral("23000"));
    EXPECT_EQ(s.Frame(K::Cash)->lblSum->text(), QStringLiteral("20,000원"));
}

TEST_F(PayScreenTest, NoTenderShowsNoScreen)
{
    // With no tender data there is nothing to pay with.
    store.glPayData.clear();
    TScreenEnv env;
    TPayDeps deps{env, ctx, store, dialogs, lookups, recorder, approvals, launchers};
    TPaySummary summary;
    // A sentinel of 1 shows that RunPayScreen left the summary untouched.
    summary.received = Currency(1);
    EXPECT_FALSE(RunPayScreen(deps, Currency(43000), &summary));
    EXPECT_EQ(summary.received, Currency(1)) << "nothing ran";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---------------------------------------------------------------------------
// The reason dialog

class RemarkScreenTest : public AppFirst, public ::testing::Test {
protected:
    TTerminalContext ctx;
    ScriptedDialogService dialogs;
};

TEST_F(RemarkScreenTest, ConfirmsAReasonOfTheMinimumAndCancelsEmpty)
{
    // The last argument is the minimum length, 2 characters. The empty string is the starting
    // text.
    TfrmRemark remark(TScreenEnv{}, dialogs, "'외상 결제' 사유를 입력하십시오.", "", 2);
    ASSERT_TRUE(ShowActive(remark));
    EXPECT_EQ(remark.windowTitle(), QStringLiteral("사유"));
    // insert() puts the text in without key events, as an input method does for Hangul.
    remark.edtRemark->insert(QStringLiteral("회"));  // typed by an input method
    QTest::keyClick(remark.edtRemark, Qt::Key_Return);
    // One character is below the minimum: Enter keeps the dialog open and shows the message.
    EXPECT_TRUE(remark.isVisible());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "사유를 2 글자 이상 입력하셔야 합니다.");
    // The insert goes in at the cursor after the first character, so the reason becomes the full
    // phrase.
    remark.edtRemark->insert(QStringLiteral("식 비용"));
    remark.btnOK->Click();
    EXPECT_EQ(remark.result(), QDialog::Accepted);
    EXPECT_EQ(remark.Remarks(), "회식 비용");

    // Starts with a reason already in the field, to show that Escape clears it anyway.
    TfrmRemark cancelled(TScreenEnv{}, dialogs, "사유", "처음 사유", 2);
    ASSERT_TRUE(ShowActive(cancelled));
    QTest::keyClick(cancelled.edtRemark, Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_TRUE(cancelled.edtRemark->text().isEmpty());
}

// ---------------------------------------------------------------------------
// The account tenders against the demo resort's database

class PayScreenServerTest : public AppFirst, public ServerTerminal {
protected:
    PayScreenServerTest() { SetUpDemoBuffet(db, ctx, store); }

    // aLaunchers: the look-ups the list buttons open (null: the fake ones).
    TfrmPay& show(Currency aDue, TPayLaunchers* aLaunchers = nullptr)
    {
        model = std::make_unique<TPayModel>(ctx, store, dialogs, lookups, recorder, approvals,
                                            aLaunchers != nullptr ? *aLaunchers : launchers);
        model->SetSumAmt(aDue);
        screen = std::make_unique<TfrmPay>(TScreenEnv{}, *model);
        hands.screen = screen.get();
        EXPECT_TRUE(ShowActive(*screen));
        return *screen;
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.shown) texts.push_back(box.text);
        return texts;
    }

    // Declared in dependency order: store needs noServer, and lookups needs store. The
    // initializers rely on this order.
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    TLookups lookups{*data, store};
    FakeRecorder recorder;
    FakeApprovals approvals;
    FakeLaunchers launchers;
    std::unique_ptr<TPayModel> model;
    std::unique_ptr<TfrmPay> screen;
    Hands hands;
};

TEST_F(PayScreenServerTest, ARoomIsLookedUpShownAndCharged)
{
    // Due 96,000: 60,000 goes to a room, so 36,000 is left.
    TfrmPay& s = show(Currency(96000));
    hands.touch(s.TenderButton(K::Room));
    hands.typeEnter(s.Edit(F::RoomAmt), QStringLiteral("60000"));
    ASSERT_EQ(hands.focused(), s.Edit(F::RoomNo));
    hands.typeEnter(s.Edit(F::RoomNo), QStringLiteral("1203"));
    const std::vector<QLabel*>& info = s.InfoLabels(K::Room);
    EXPECT_EQ(info.at(0)->text(), QStringLiteral("1071234500"));
    EXPECT_EQ(info.at(1)->text(), QStringLiteral("한서윤"));
    EXPECT_EQ(info.at(5)->text(), QStringLiteral("기명 회원"));
    // After the look-up, the room number stays selected. The second Enter confirms the line
    // instead of searching again.
    EXPECT_EQ(s.Edit(F::RoomNo)->selectedText(), QStringLiteral("1203"));
    QTest::keyClick(s.Edit(F::RoomNo), Qt::Key_Return);
    ASSERT_EQ(s.Frame(K::Room)->GetCount(), 1);
    // The typed 1203 is stored as the five-digit room number 01203.
    EXPECT_EQ(s.Frame(K::Room)->Row(0)->Text(0), QStringLiteral("01203"));
    EXPECT_EQ(s.Frame(K::Room)->Row(0)->Text(6), QStringLiteral("60,000"));
    EXPECT_EQ(hands.focused(), s.Edit(F::RoomAmt));
    // The amount proposal is the remainder, 96,000 minus 60,000.
    EXPECT_EQ(s.Edit(F::RoomAmt)->text(), QStringLiteral("36000"));
    EXPECT_TRUE(info.at(1)->text().isEmpty()) << "the next room is looked up anew";
}

TEST_F(PayScreenServerTest, ACreditCustomerBeyondTheBalanceIsRefusedOnTheScreen)
{
    TfrmPay& s = show(Currency(500000));
    hands.touch(s.TenderButton(K::Credit));
    // Enter on the amount takes the whole 500,000 due as proposed.
    QTest::keyClick(s.Edit(F::CreditAmt), Qt::Key_Return);
    hands.typeEnter(s.Edit(F::CreditMemberNo), QStringLiteral("0012345678"));
    // The customer's balance of 392,000 is below 500,000. The look-up shows the customer but
    // refuses the amount and returns focus to it.
    EXPECT_EQ(shown(), std::vector<std::string>{kMsgPrepayShort});
    EXPECT_EQ(s.InfoLabels(K::Credit).at(1)->text(), QStringLiteral("청솔건설"));
    EXPECT_EQ(s.InfoLabels(K::Credit).at(3)->text(), QStringLiteral("392,000"));
    EXPECT_EQ(hands.focused(), s.Edit(F::CreditAmt));
    QTest::keyClick(s.Edit(F::CreditAmt), Qt::Key_Return);
    QTest::keyClick(s.Edit(F::CreditMemberNo), Qt::Key_Return);
    EXPECT_EQ(s.Frame(K::Credit)->GetCount(), 0);
    // Trying the same amount again is refused again, with a second message, and no line is added.
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_TRUE(s.isVisible());
}

// ---------------------------------------------------------------------------
// The list buttons open the real look-up screens over the demo rows; what the
// cashier picks there pays the bill.

// The restaurants never name an ad-hoc group.
struct NoRemarks : TRemarksLauncher {
    // Fails the test if any ad-hoc group name is asked for while a look-up is open.
    bool GetRemarks(const std::string& aCaption, std::string&, int, bool) override
    {
        ADD_FAILURE() << "asked " << aCaption;
        return false;
    }
};

// The cashier at the look-up screen the list button opened modally: what
// aPick does there, once the screen is up.
template <class Screen>
void AtLookUp(QObject& aOwner, std::function<void(Screen&)> aPick, bool& aOpened)
{
    // The list button opens its look-up with a modal loop that blocks the test's click until it
    // closes. A timer owned by aOwner polls every 10 ms from inside that loop instead. Once the
    // active modal widget is a Screen, it stops and runs aPick there. aOpened is captured by
    // reference, so it must outlive the click. If no Screen ever appears, the timer keeps polling
    // until aOwner is destroyed.
    auto* poll = new QTimer(&aOwner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, aPick, &aOpened] {
        auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget());
        if (screen == nullptr) return;
        poll->stop();
        aOpened = true;
        aPick(*screen);
    });
    poll->start(10);
}

// Types aText into a look-up's search field as an input method does, then Enter.
void SearchFor(QLineEdit* aEdit, const QString& aText)
{
    // Text is inserted rather than keyed, since QTest key clicks do not compose Hangul.
    aEdit->insert(aText);
    QTest::keyClick(aEdit, Qt::Key_Return);
}

class PayListButtonsTest : public PayScreenServerTest {
protected:
    // Pays the whole bill with aKind: the amount, the list button, the pick
    // on the look-up screen (aPick), then Enter on the number until the
    // line is added and the bill settled.
    template <class Screen>
    void payThroughTheList(TPayKind aKind, TZoPosButton* TfrmPay::*aButton, std::function<void(Screen&)> aPick)
    {
        TfrmPay& s = show(Currency(43000), &screenLaunchers);
        hands.touch(s.TenderButton(aKind));
        // The whole 43,000 is typed as the amount, so one line settles the bill.
        hands.typeEnter(s.Edit(AmountField(aKind)), QStringLiteral("43000"));
        ASSERT_EQ(hands.focused(), s.Edit(NumberField(aKind)));
        bool opened = false;
        AtLookUp<Screen>(s, aPick, opened);
        // Blocks until aPick has closed the look-up.
        hands.touch(s.*aButton);
        ASSERT_TRUE(opened) << "the list button opened no look-up";
        // The offscreen platform hands activation back only when asked.
        s.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
        EXPECT_EQ(hands.focused(), s.Edit(NumberField(aKind)));
        // How many Enters a kind needs before it settles differs, so up to three are sent. Sending
        // stops as soon as the recorder has a summary.
        for (int i = 0; i < 3 && recorder.handed.empty(); ++i) QTest::keyClick(s.Edit(NumberField(aKind)), Qt::Key_Return);
        // On failure, the messages shown so far are printed to explain why nothing was settled.
        ASSERT_EQ(recorder.handed.size(), 1u) << ::testing::PrintToString(shown());
        EXPECT_EQ(s.result(), QDialog::Accepted);
    }

    // Built in declaration order: the look-up screens use guestRows and remarks, and the launchers
    // use the screens.
    TServerGuestLists guestRows{*data};
    NoRemarks remarks;
    TGuestListScreens guestScreens{TScreenEnv{}, ctx, store, dialogs, guestRows, remarks};
    TPayScreenLaunchers screenLaunchers{TScreenEnv{}, dialogs, guestScreens};
};

TEST_F(PayListButtonsTest, ARoomFoundByTheGuestsNamePaysTheBill)
{
    // The guest name finds room 01203.
    payThroughTheList<TfrmHotelList>(K::Room, &TfrmPay::btnPayRoom, [](TfrmHotelList& aList) {
        SearchFor(aList.edtSearch, QStringLiteral("한서윤"));
        EXPECT_EQ(aList.lblRoomNo->text(), QStringLiteral("01203"));
        // The search empties the field. Enter on an empty field picks the shown row and closes the
        // look-up.
        QTest::keyClick(aList.edtSearch, Qt::Key_Return);  // the search emptied the field: accept
    });
    const TPayRoomList& line = recorder.handed.at(0).room.at(0);
    EXPECT_EQ(line.RoomNo, "01203");
    EXPECT_EQ(line.MemberNo, "1071234500");
    EXPECT_EQ(line.Amt, Currency(43000));
}

TEST_F(PayListButtonsTest, ALockerFoundByTheTeeOffHourPaysTheBill)
{
    payThroughTheList<TfrmGolfList>(K::Locker, &TfrmPay::btnLocker, [](TfrmGolfList& aList) {
        // The search is by tee-off hour; hour 07 finds locker 102.
        SearchFor(aList.edtLockerNo, QStringLiteral("07"));
        EXPECT_EQ(aList.lblLockerNo->text(), QStringLiteral("102"));
        QTest::keyClick(aList.edtLockerNo, Qt::Key_Return);
    });
    const TPayLockerList& line = recorder.handed.at(0).locker.at(0);
    EXPECT_EQ(line.LockerNo, "102");
    EXPECT_EQ(line.ComeName, "오지석");
    EXPECT_EQ(line.Amt, Currency(43000));
}

TEST_F(PayListButtonsTest, AContractFoundByItsNamePaysTheBill)
{
    ctx.gbEventMode = true;  // the group's discount is on the bill
    ctx.gsEventNo = "4124010500";
    payThroughTheList<TfrmEvent>(K::Event, &TfrmPay::btnPayEvent, [](TfrmEvent& aContract) {
        // Whatever the field holds is cleared first, so the search is by the contract's name
        // alone.
        aContract.edtSearch->clear();
        SearchFor(aContract.edtSearch, QStringLiteral("워크숍"));
        EXPECT_EQ(aContract.values.at("연회번호")->text(), QStringLiteral("4124010500"));
        QTest::keyClick(aContract.edtSearch, Qt::Key_Return);
    });
    const TPayEventList& line = recorder.handed.at(0).event.at(0);
    EXPECT_EQ(line.MemberName, "새봄전자");
    EXPECT_EQ(line.Amt, Currency(43000));
}

}  // namespace
}  // namespace pos::test
