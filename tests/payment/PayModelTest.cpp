// The payment model without a window: the tenders offered, the amounts the
// summary shows, every field's Enter, the approvals it asks for and what it
// makes of their answers, the settling of sales and returns and the close
// rules. The recording, the approvals and the screens it opens are fakes
// that keep what they were asked (PayFixture.h).

#include "PayFixture.h"

#include "payment/CashTendered.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pos::test {
namespace {

using F = TPayField;
using K = TPayKind;

// ---------------------------------------------------------------------------
// Bills and tender entries: what settles, and with which lines.

struct BillCase {
    // Shown as the parameterised test's name.
    const char* name;
    // A return's bill is negative.
    long long due;  // signed
    bool isReturn;
    // The cashier's steps on the opened model, run through the fixture's public helpers.
    std::function<void(PayFixture&)> entries;
    // Whether the steps end with the bill recorded.
    bool settles;
    // Checked only when the case settles.
    long long received, change;  // as recorded
};

class PayBillTest : public PayFixture, public ::testing::WithParamInterface<BillCase> {};

TEST_P(PayBillTest, SettlesWhenTheLinesCoverTheBill)
{
    const BillCase& c = GetParam();
    // makeReturn sets the context's sale kind and sign before the model is built.
    if (c.isReturn) makeReturn();
    open(Currency(c.due));
    c.entries(*this);
    // The messages shown are printed on failure.
    EXPECT_EQ(settled(), c.settles) << ::testing::PrintToString(shown());
    if (!c.settles) {
        // A bill left open has handed nothing to the recorder.
        EXPECT_TRUE(recorder.handed.empty());
        return;
    }
    // Settling hands the lines to the recorder exactly once.
    ASSERT_EQ(recorder.handed.size(), 1u);
    const TPayLines& paid = recorder.handed.front();
    EXPECT_EQ(paid.due, Currency(c.due));
    EXPECT_EQ(paid.received, Currency(c.received));
    EXPECT_EQ(paid.change, Currency(c.change));
    // The summary stays as it was recorded: the sale screen reads it.
    EXPECT_EQ(model->Summary().received, Currency(c.received));
    EXPECT_EQ(model->Summary().change, Currency(c.change));
}

// Each case names its bill and its steps, plus the received and change amounts the recording must
// carry.
const BillCase kBills[] = {
    {"CashAboveTheBillGivesChange", 43000, false,
     [](PayFixture& f) {
         // 50000 is typed, then Enter on the receipt field adds the line: received 50000, change
         // 50000 - 43000 = 7000.
         f.typeEnter(F::CashAmt, "50000");
         f.enter(F::CashNo);
     },
     true, 50000, 7000},
    {"EnterOnTheProposedCashPaysTheBill", 43000, false, [](PayFixture& f) { f.enter(F::CashNo); },
     true, 43000, 0},
    {"BillOfZeroSettlesWithACashLineOfZero", 0, false,
     [](PayFixture& f) { f.typeEnter(F::CashAmt, "0"); }, true, 0, 0},
    {"PartCashDoesNotSettle", 43000, false,
     [](PayFixture& f) {
         // 20000 of 43000 leaves 23000 unpaid, so the model stays open and records nothing.
         f.typeEnter(F::CashAmt, "20000");
         f.enter(F::CashNo);
     },
     false, 0, 0},
    {"TwoCashLinesSettle", 43000, false,
     [](PayFixture& f) {
         // The second Enter takes the 23000 the amount field proposes after the first line, so
         // 20000 + 23000 covers the bill with no change.
         f.typeEnter(F::CashAmt, "20000");
         f.enter(F::CashNo);
         f.enter(F::CashNo);  // the rest, proposed
     },
     true, 43000, 0},
    {"CardAboveTheRemainingIsResetWithoutCash", 43000, false,
     [](PayFixture& f) { f.payByCard("50000"); }, true, 43000, 0},
    {"CardAboveTheRemainingStaysWhenCashCoversTheChange", 43000, false,
     [](PayFixture& f) {
         // 10000 cash plus a 40000 card is 50000. The 7000 over is within the 10000 cash, so the
         // card keeps its amount and the change is 7000.
         f.typeEnter(F::CashAmt, "10000");
         f.enter(F::CashNo);
         f.payByCard("40000");
     },
     true, 50000, 7000},
    {"CardAboveTheCashCoverIsReset", 43000, false,
     [](PayFixture& f) {
         // Only 5000 is paid in cash, so the card comes back to 43000 - 5000 = 38000 and the bill
         // records 43000 with no change.
         f.typeEnter(F::CashAmt, "5000");
         f.enter(F::CashNo);
         f.payByCard("45000");  // change 7000 out of 5000 cash: back to 38000
     },
     true, 43000, 0},
    {"ReturnRefundEqualToTheBill", -43000, true, [](PayFixture& f) { f.enter(F::CashNo); },
     true, -43000, 0},
    {"ReturnCashRefundAboveTheBill", -43000, true,
     [](PayFixture& f) {
         // A return records negative amounts: 50000 paid out on a bill of -43000 records received
         // -50000 and change -7000.
         f.typeEnter(F::CashAmt, "50000");
         f.enter(F::CashNo);
     },
     true, -50000, -7000},
    {"ReturnVoucherRefundAboveTheBillWithoutCashStaysOpen", -43000, true,
     [](PayFixture& f) {
         f.model->Select(K::GiftCard);
         // The first voucher button. Five are proposed because 5 x 10000 is the least that reaches
         // 43000.
         f.model->GiftCardClick(0);  // 10,000 won vouchers, 5 proposed
         // -50000 is refunded against -43000 with no cash to take the 7000 over, so the model
         // stays open.
         f.typeEnter(F::GiftCardCount, "5");
     },
     false, 0, 0},
    {"ReturnVoucherRefundAboveTheBillWithinTheCash", -43000, true,
     [](PayFixture& f) {
         // The 10000 cash comes first, so the voucher excess has cash to be taken from; received
         // is 10000 + 40000 as a refund.
         f.typeEnter(F::CashAmt, "10000");
         f.enter(F::CashNo);
         f.model->Select(K::GiftCard);
         f.model->GiftCardClick(0);
         f.typeEnter(F::GiftCardCount, "4");  // -50,000 refunded: 7,000 over, less than the 10,000 cash
     },
     true, -50000, -7000},
    {"ReturnCardRefundAboveTheBillIsReset", -43000, true,
     [](PayFixture& f) {
         f.model->Select(K::Card);
         // A card refund of 50000 is brought back to the bill's 43000, then asked for once the
         // original approval number is typed.
         f.typeEnter(F::CardAmt, "50000");
         f.swipe(F::CardNo, kTrack);
         f.typeEnter(F::CardHalbuMonth, "0");
         f.typeEnter(F::CardAgreeNo, "12345678");
     },
     true, -43000, 0},
};

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Bills, PayBillTest, ::testing::ValuesIn(kBills),
                         [](const ::testing::TestParamInfo<BillCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------
// Tenders offered and the summary

TEST_F(PayFixture, OffLineOffersOnlyCashCardAndEasyCheckInTheListsOrder)
{
    // Off line, only codes 125, 110 and 120 get a button, in the order of the list. The repeated
    // 110 shows once, and the first one offered is selected.
    ctx.gbOffLine = true;
    store.glPayData.clear();
    for (std::int64_t code : {170, 125, 130, 110, 430, 140, 120, 150, 160, 110}) store.AddPayData("x", code);
    open(Currency(43000));
    std::vector<K> kinds;
    for (const TPayTender& t : model->Tenders()) kinds.push_back(t.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::EasyCheck, K::Cash, K::Card}));
    // The codes offered also travel with the lines for recording.
    EXPECT_EQ(model->Lines().offeredKinds, (std::vector<std::int64_t>{125, 110, 120}));
    EXPECT_EQ(model->Selected(), K::EasyCheck);

    ctx.gbOffLine = false;
    open(Currency(43000));
    // On line, the ten codes minus 430 and the repeated 110 leave eight.
    EXPECT_EQ(model->Tenders().size(), 8u) << "the prepay code has no button and each kind shows once";
}

TEST_F(PayFixture, NoTenderMeansNoScreen)
{
    store.glPayData.clear();
    // Code 430 alone gives no button.
    store.AddPayData("선수금", 430);
    open(Currency(43000));
    EXPECT_TRUE(model->Tenders().empty());
    // With no tender, nothing is selected.
    EXPECT_FALSE(model->Selected());
}

TEST_F(PayFixture, SummaryCountsTheTypedAmountOnceAndFollowsTheLines)
{
    open(Currency(43000));
    // Opening proposes the whole due in the cash amount, and the summary already counts it as
    // received.
    EXPECT_EQ(model->Text(F::CashAmt), "43000");
    EXPECT_EQ(model->Summary().received, Currency(43000));

    typeEnter(F::CashAmt, "20000");
    enter(F::CashNo);  // a line of 20,000; 23,000 proposed
    EXPECT_EQ(model->Text(F::CashAmt), "23000");
    // The 20000 line plus the 23000 proposed gives 43000: the typed amount counts once, not on top
    // of a line.
    EXPECT_EQ(model->PayAmt(K::Cash), Currency(43000));
    EXPECT_EQ(model->Summary().change, Currency(0));

    // A partial card approval counts once, and the rest is proposed again.
    payByCard("13000");
    EXPECT_EQ(model->PayAmt(K::Card), Currency(23000));
    EXPECT_EQ(model->Text(F::CardAmt), "10000");
    EXPECT_EQ(model->Focused(), F::CardNo);

    // Another panel: the card panel's typed amount no longer counts.
    model->Select(K::Room);
    EXPECT_EQ(model->PayAmt(K::Card), Currency(13000));
    EXPECT_EQ(model->PayAmt(K::Cash), Currency(20000));
    EXPECT_EQ(model->Text(F::RoomAmt), "10000");
    EXPECT_EQ(model->Summary().received, Currency(43000));

    // Deleting the cash line proposes its amount again on the cash panel.
    model->Select(K::Cash);
    // Removing the 20000 cash line leaves only the card's 13000, so cash proposes 30000.
    model->DeleteClick(K::Cash);
    EXPECT_TRUE(model->Lines().cash.empty());
    EXPECT_EQ(model->Text(F::CashAmt), "30000");
}

TEST_F(PayFixture, PageUpAndPageDownWrapRoundTheTenders)
{
    open(Currency(43000));
    // Page Up from the first tender wraps to the last of the eight.
    model->SelectPrior();
    EXPECT_EQ(model->Selected(), K::Credit);
    // Page Down from the last wraps back to the first.
    model->SelectNext();
    EXPECT_EQ(model->Selected(), K::Cash);
    model->SelectNext();
    EXPECT_EQ(model->Selected(), K::Card);
    // Selecting a panel puts the focus on its amount.
    EXPECT_EQ(model->Focused(), F::CardAmt);
}

TEST_F(PayFixture, RecordingRefusedStaysOpenOnTheTenderItNames)
{
    // The recorder refuses once and names tender code 130.
    recorder.answers.push_back({false, 130});
    open(Currency(43000));
    enter(F::CashNo);
    EXPECT_EQ(model->Result(), TPayResult::Open);
    // The refusal leaves the model open, with the panel of the code it named selected and the cash
    // line kept.
    EXPECT_EQ(model->Selected(), K::Room);
    ASSERT_EQ(model->Lines().cash.size(), 1u);
    // The next line tries again.
    model->Select(K::Cash);
    model->DeleteClick(K::Cash);
    // The second recording is accepted, so the recorder has been handed two in total.
    enter(F::CashNo);
    EXPECT_TRUE(settled());
    EXPECT_EQ(recorder.handed.size(), 2u);
}

TEST_F(PayFixture, NothingChangesOnceRecorded)
{
    open(Currency(43000));
    typeEnter(F::CashAmt, "50000");
    enter(F::CashNo);
    ASSERT_TRUE(settled());
    // After settling, typing, Enter and selecting another panel change nothing.
    type(F::CashAmt, "1");
    enter(F::CashNo);
    model->Select(K::Card);
    EXPECT_EQ(model->Selected(), K::Cash);
    EXPECT_EQ(model->Lines().cash.size(), 1u);
    EXPECT_EQ(model->PayAmt(K::Cash), Currency(50000));
    // A recorded bill closes without a question.
    EXPECT_TRUE(model->CloseQuery());
}

// ---------------------------------------------------------------------------
// Cards

TEST_F(PayFixture, ASwipedCardIsApprovedWithItsTrackAndLandsInTheList)
{
    open(Currency(43000));
    // An instalment of 1 is typed; the request carries 0.
    payByCard("43000", "1");
    ASSERT_EQ(approvals.approveCard.size(), 1u);
    const TCardRequest& r = approvals.approveCard[0];
    EXPECT_TRUE(r.Approval);
    EXPECT_EQ(r.CardData, kTrack);
    EXPECT_FALSE(r.KeyIn);
    // The expiry is the track's four digits after the separator.
    EXPECT_EQ(r.ValidThru, "2812");
    EXPECT_EQ(r.Amount, Currency(43000));
    EXPECT_EQ(r.HalbuMonth, 0) << "an instalment below 2 is a lump sum";
    ASSERT_TRUE(settled());
    const TPayCardList& line = recorder.handed[0].card.at(0);
    EXPECT_EQ(line.CardNo, kCardNo);
    // The recorded line writes the expiry with a slash and the instalment in months.
    EXPECT_EQ(line.VaildThru, "28/12");
    EXPECT_EQ(line.HalbuMonth, "0개월");
    // The fake's first approval number.
    EXPECT_EQ(line.AgreeNo, "30000001");
    EXPECT_EQ(line.Amt, Currency(43000));
    EXPECT_EQ(line.TrackTwo, kTrack);
    EXPECT_EQ(line.CompanyName, "한빛카드");
}

TEST_F(PayFixture, ATypedCardOpensTheExpiryAndIsSentKeyedIn)
{
    open(Currency(43000));
    model->Select(K::Card);
    // The expiry field stays disabled until a number is typed by hand.
    EXPECT_FALSE(model->Enabled(F::CardValidThru));
    enter(F::CardAmt);
    typeEnter(F::CardNo, kCardNo);
    EXPECT_TRUE(model->Enabled(F::CardValidThru));
    EXPECT_EQ(model->Focused(), F::CardValidThru);
    typeEnter(F::CardValidThru, "2812");
    EXPECT_EQ(model->Focused(), F::CardHalbuMonth);
    type(F::CardHalbuMonth, "3");
    EXPECT_EQ(model->HalbuCaption(K::Card), "할부");
    enter(F::CardHalbuMonth);
    ASSERT_EQ(approvals.approveCard.size(), 1u);
    EXPECT_TRUE(approvals.approveCard[0].KeyIn);
    // Keyed in, the card data is the number, a separator and the typed expiry.
    EXPECT_EQ(approvals.approveCard[0].CardData, std::string(kCardNo) + "=2812");
    EXPECT_EQ(approvals.approveCard[0].HalbuMonth, 3);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(recorder.handed[0].card[0].KeyIn);
    EXPECT_EQ(recorder.handed[0].card[0].HalbuMonth, "3개월");
}

TEST_F(PayFixture, ACardCheckSendsTheFocusToTheFieldAtFault)
{
    open(Currency(43000));
    model->Select(K::Card);
    enter(F::CardAmt);
    // Eight digits are too few for a card. The check comes only when the approval would be asked
    // for, and it then clears the number and sends the focus back to it.
    typeEnter(F::CardNo, "41111111");  // too short: asks the expiry first
    typeEnter(F::CardValidThru, "2812");
    enter(F::CardHalbuMonth);
    EXPECT_TRUE(approvals.approveCard.empty());
    EXPECT_EQ(model->Focused(), F::CardNo);
    EXPECT_EQ(model->Text(F::CardNo), "");
}

TEST_F(PayFixture, ACardSwipedIntoTheAmountFieldGoesToTheCardNumber)
{
    open(Currency(43000));
    model->Select(K::Card);
    ASSERT_EQ(model->Focused(), F::CardAmt);
    // The reader types the track where the focus is: the amount field.
    const std::string swiped = std::string(";") + kTrack + "?";
    // KeyPress lets the key handling see the track; Change then shows the amount and the track
    // together, as the reader left them.
    model->KeyPress(F::CardAmt, swiped);
    model->Change(F::CardAmt, "43000" + swiped);
    enter(F::CardAmt);
    // The amount keeps its digits. The number and expiry come from the track, with the sentinels
    // stripped, and the expiry stays disabled as for any swipe.
    EXPECT_EQ(model->Text(F::CardAmt), "43000");
    EXPECT_EQ(model->Text(F::CardNo), kCardNo);
    EXPECT_EQ(model->Text(F::CardValidThru), "2812");
    EXPECT_FALSE(model->Enabled(F::CardValidThru));
    EXPECT_EQ(model->Focused(), F::CardHalbuMonth);
    enter(F::CardHalbuMonth);
    ASSERT_EQ(approvals.approveCard.size(), 1u);
    EXPECT_EQ(approvals.approveCard[0].CardData, kTrack) << "the track without its sentinels";
    EXPECT_EQ(approvals.approveCard[0].Amount, Currency(43000));
}

TEST_F(PayFixture, ACardSwipedOnTheSaleScreenIsTakenAsASwipe)
{
    // A track left by the sale screen opens the model on the card panel filled from it, and the
    // context's copy is emptied.
    ctx.gsTempMemberNo = std::string(";") + kTrack + "?";
    open(Currency(43000));
    EXPECT_EQ(model->Selected(), K::Card);
    EXPECT_EQ(model->Text(F::CardNo), kCardNo);
    EXPECT_EQ(model->Text(F::CardValidThru), "2812");
    EXPECT_EQ(model->Text(F::CardAmt), "43000");
    EXPECT_EQ(model->Focused(), F::CardHalbuMonth);
    EXPECT_TRUE(ctx.gsTempMemberNo.empty());
    enter(F::CardHalbuMonth);
    ASSERT_EQ(approvals.approveCard.size(), 1u);
    EXPECT_EQ(approvals.approveCard[0].CardData, kTrack) << "the track reaches the approval";
    EXPECT_FALSE(approvals.approveCard[0].KeyIn);
    EXPECT_TRUE(settled());
}

// A swiped card's number shows masked (first 6 and last 4 digits) while the
// model keeps it whole for the approval; a typed number shows as typed. A
// masked number is replaced, never edited: a swipe behind it or typing over
// it is a new entry, any other edit empties the field. The track stays with
// the card panel alone.
TEST_F(PayFixture, ASwipedCardNumberShowsMaskedAndItsTrackStaysWithThePanel)
{
    ctx.gsTempMemberNo = std::string(";") + kTrack + "?";
    open(Currency(43000));
    EXPECT_EQ(model->Text(F::CardNo), kCardNo);
    // Masked: the first six and last four digits, with the middle starred.
    EXPECT_EQ(model->Shown(F::CardNo), "411111******1111");
    EXPECT_TRUE(ctx.gsCardTrack2.empty()) << "no copy of the track outside the panel";

    model->Change(F::CardNo, "411111******111");  // a backspace in the masked field
    // Removing one character from a masked number empties the field.
    EXPECT_EQ(model->Text(F::CardNo), "");
    model->Change(F::CardNo, "5441234567890123");
    EXPECT_EQ(model->Shown(F::CardNo), "5441234567890123") << "typed: shown as typed";
    model->Change(F::CardNo, "");
    swipe(F::CardNo, kTrack);
    EXPECT_EQ(model->Shown(F::CardNo), "411111******1111");
    EXPECT_EQ(model->Shown(F::CardValidThru), "2812");
    model->Change(F::CardNo, "411111******11115");  // typed behind it
    // A character typed behind a masked number starts a new entry with that character alone.
    EXPECT_EQ(model->Text(F::CardNo), "5");
    model->Change(F::CardNo, "");
    swipe(F::CardNo, kTrack);
    swipe(F::CardNo, kTrack);  // read twice: the second swipe replaces the first
    EXPECT_EQ(model->Text(F::CardNo), kCardNo);
    enter(F::CardHalbuMonth);
    ASSERT_EQ(approvals.approveCard.size(), 1u);
    EXPECT_EQ(approvals.approveCard[0].CardData, kTrack);
    // Both the whole number and the whole track reach the approval, though only the mask was
    // shown.
    EXPECT_EQ(approvals.approveCard[0].CardNo, kCardNo);

    ctx.gsCardTrack2 = kTrack;
    // ResetBill empties the context's track even when something put one there.
    ctx.ResetBill();
    EXPECT_TRUE(ctx.gsCardTrack2.empty()) << "the bill's end forgets any track";
}

TEST_F(PayFixture, AMemberNumberLeftForTheDiscountIsNoCard)
{
    // Ten digits without track sentinels are taken as a member number: left for the discount, with
    // cash selected and nothing shown.
    ctx.gsTempMemberNo = "1071234500";
    open(Currency(43000));
    EXPECT_EQ(model->Selected(), K::Cash);
    EXPECT_EQ(ctx.gsTempMemberNo, "1071234500");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PayFixture, ASecondIdenticalCardLineIsNotAdded)
{
    open(Currency(43000));
    TCardAnswer same;
    same.Outcome = TApprovalOutcome::Approved;
    same.Line.AgreeNo = "30001234";
    // Three approvals are answered with the same number.
    approvals.cardAnswers = {same, same, same};
    payByCard("20000");
    // The same card and amount again: the card company answers with the
    // same approval.
    typeEnter(F::CardAmt, "20000");
    // The same card and the same 20000 with the same approval as the first line, so the line is
    // not added a second time.
    swipe(F::CardNo, kTrack);
    typeEnter(F::CardHalbuMonth, "0");
    // The rest, proposed.
    swipe(F::CardNo, kTrack);
    typeEnter(F::CardHalbuMonth, "0");
    EXPECT_EQ(approvals.approveCard.size(), 3u);
    ASSERT_EQ(model->Lines().card.size(), 2u) << "the same approval of 20,000 once, the one of 23,000 too";
    EXPECT_EQ(model->Lines().card[0].Amt, Currency(20000));
    EXPECT_EQ(model->Lines().card[1].Amt, Currency(23000));
    EXPECT_TRUE(settled());
}

// The card company handed back the same approval number, but an EasyCheck
// slip's number is always "이지체크": a second slip of the same card and
// amount is a second payment.
TEST_F(PayFixture, TwoEasyCheckSlipsOfOneCardAndAmountAreTwoPayments)
{
    open(Currency(30000));
    model->Select(K::EasyCheck);
    // Each slip of 15000 is confirmed by a Yes; two slips make 30000 and settle.
    for (int slip = 0; slip < 2; ++slip) {
        type(F::EasyCheckAmt, "15000");
        swipe(F::EasyCheckNo, kTrack);
        dialogs.answers = {true};
        typeEnter(F::EasyCheckHalbuMonth, "0");
    }
    ASSERT_TRUE(settled());
    ASSERT_EQ(recorder.handed.size(), 1u);
    ASSERT_EQ(recorder.handed[0].easyCheck.size(), 2u);
    EXPECT_EQ(recorder.handed[0].received, Currency(30000));
}

// However the approval is reached, an amount beyond the bill is not asked
// for: here the cashier typed it and touched the card number instead of
// pressing Enter in the amount field. The amount comes back as what is
// left to pay, the card stays, and the next Enter asks for that.
TEST_F(PayFixture, ACardAmountBeyondTheBillIsResetWhereverTheApprovalStarts)
{
    const struct {
        const char* name;
        bool refund;
    } cases[] = {{"sale", false}, {"refund", true}};
    for (const auto& c : cases) {
        // Both cases share one fixture: the approvals are cleared and open replaces the model,
        // while the return mode set for the refund stays, the sale going first.
        approvals.approveCard.clear();
        if (c.refund) makeReturn();
        open(Currency(c.refund ? -15000 : 15000));
        model->Select(K::Card);
        type(F::CardAmt, "20000");
        // The focus moves to the card number without Enter on the amount, so the amount check that
        // Enter makes there is skipped.
        model->SetFocus(F::CardNo);  // a touch, not Enter
        swipe(F::CardNo, kTrack);
        typeEnter(F::CardHalbuMonth, "0");
        // For a refund, the original approval number is the last field.
        const F last = c.refund ? F::CardAgreeNo : F::CardHalbuMonth;
        if (c.refund) typeEnter(F::CardAgreeNo, "30001234");
        EXPECT_TRUE(approvals.approveCard.empty()) << c.name;
        // The 20000 came back as the 15000 due, and nothing was sent.
        EXPECT_EQ(model->Text(F::CardAmt), "15000") << c.name;
        EXPECT_EQ(model->Text(F::CardNo), kCardNo) << c.name;
        EXPECT_EQ(model->Focused(), last) << c.name;
        // The next Enter asks for 15000 and settles.
        enter(last);
        ASSERT_EQ(approvals.approveCard.size(), 1u) << c.name;
        EXPECT_EQ(approvals.approveCard[0].Amount, Currency(15000)) << c.name;
        EXPECT_TRUE(settled()) << c.name;
    }
}

TEST_F(PayFixture, AFailingDriverOffersEasyCheckWithTheCardData)
{
    // A refusal coded CONN, which the model takes for a failing driver. After the error it offers
    // EasyCheck, and the queued Yes accepts.
    approvals.cardAnswers.push_back(FakeApprovals::Refused("CONN", "카드 서버에 연결할 수 없습니다"));
    dialogs.answers = {true};
    open(Currency(43000));
    payByCard("43000", "3");
    // Error text: the caption, a carriage return, then the message with the code in brackets.
    EXPECT_EQ(shown().front(), "카드 승인 에러 :\r카드 서버에 연결할 수 없습니다(CONN)");
    EXPECT_EQ(shown().back(), kAskPayEasyCheck);
    EXPECT_EQ(model->Selected(), K::EasyCheck);
    // The amount, number, expiry and instalment move to the EasyCheck panel, with the focus on its
    // instalment.
    EXPECT_EQ(model->Text(F::EasyCheckAmt), "43000");
    EXPECT_EQ(model->Text(F::EasyCheckNo), kCardNo);
    EXPECT_EQ(model->Text(F::EasyCheckValidThru), "2812");
    EXPECT_EQ(model->Text(F::EasyCheckHalbuMonth), "3");
    EXPECT_EQ(model->Focused(), F::EasyCheckHalbuMonth);
    // This Yes confirms the slip.
    dialogs.answers = {true};
    enter(F::EasyCheckHalbuMonth);
    ASSERT_TRUE(settled());
    const TPayCardList& line = recorder.handed[0].easyCheck.at(0);
    // An EasyCheck line carries the fixed EasyCheck text in place of an approval number.
    EXPECT_EQ(line.AgreeNo, "이지체크");
    EXPECT_EQ(line.TrackTwo, kTrack);
    EXPECT_FALSE(line.KeyIn);
    EXPECT_EQ(approvals.approveCard.size(), 1u) << "EasyCheck asks for no approval";
}

TEST_F(PayFixture, ARefusalWithACodeOrAnUncertainAnswerOffersNoEasyCheck)
{
    // A refusal with an ordinary code, an uncertain answer and the other-amount code; none of them
    // offers EasyCheck.
    approvals.cardAnswers = {FakeApprovals::Refused("7003", "한도 초과"),
                             FakeApprovals::Refused("TIME", "응답 없음", TApprovalOutcome::Uncertain),
                             FakeApprovals::Refused(kCodeOtherAmount, "다른 금액")};
    open(Currency(43000));
    payByCard("43000");
    payByCard("43000");
    payByCard("43000");
    EXPECT_EQ(shown(), (std::vector<std::string>{"카드 승인 에러 :\r한도 초과(7003)", "카드 승인 에러 :\r응답 없음(TIME)",
                                                 "카드 승인 에러 :\r다른 금액(PART)"}));
    // Nothing is added. The card panel keeps the 43000, with the focus on the number for another
    // try.
    EXPECT_TRUE(model->Lines().card.empty());
    EXPECT_EQ(model->Selected(), K::Card);
    EXPECT_EQ(model->Text(F::CardAmt), "43000") << "the amount stays for another try";
    EXPECT_EQ(model->Focused(), F::CardNo);
}

TEST_F(PayFixture, AReturnRefundsWithTheOriginalApprovalNumber)
{
    makeReturn();
    open(Currency(-43000));
    model->Select(K::Card);
    // On a return, the approval number field is open for the original approval.
    EXPECT_TRUE(model->Enabled(F::CardAgreeNo));
    enter(F::CardAmt);
    swipe(F::CardNo, kTrack);
    typeEnter(F::CardHalbuMonth, "0");
    EXPECT_EQ(model->Focused(), F::CardAgreeNo);
    // Without the original number, no request is sent.
    enter(F::CardAgreeNo);  // no number yet
    EXPECT_TRUE(approvals.approveCard.empty());
    typeEnter(F::CardAgreeNo, "30000777");
    ASSERT_EQ(approvals.approveCard.size(), 1u);
    // A refund goes out with Approval false, the original number and a positive amount; the line
    // records -43000.
    EXPECT_FALSE(approvals.approveCard[0].Approval);
    EXPECT_EQ(approvals.approveCard[0].OrgAgreeNo, "30000777");
    EXPECT_EQ(approvals.approveCard[0].Amount, Currency(43000));
    ASSERT_TRUE(settled());
    EXPECT_EQ(recorder.handed[0].card[0].Amt, Currency(-43000));
    EXPECT_EQ(recorder.handed[0].card[0].OldAgreeNo, "30000777");
}

TEST_F(PayFixture, AnAlreadyCancelledSlipIsStoredOnlyWhenTheCashierInsists)
{
    makeReturn();
    // Two refusals of a slip already cancelled. The first question is answered No, the second Yes.
    approvals.cardAnswers = {FakeApprovals::Refused("8433", "기취소 거래"), FakeApprovals::Refused("8433", "기취소 거래")};
    dialogs.answers = {false, true};
    open(Currency(-43000));
    for (int i = 0; i < 2; ++i) {
        model->Select(K::Card);
        enter(F::CardAmt);
        swipe(F::CardNo, kTrack);
        typeEnter(F::CardHalbuMonth, "0");
        typeEnter(F::CardAgreeNo, "30000777");
        if (i == 0) {
            // After the No, nothing is stored.
            EXPECT_TRUE(model->Lines().card.empty());
        }
    }
    ASSERT_TRUE(settled());
    const TPayCardList& line = recorder.handed[0].card.at(0);
    // Stored with the typed original number, the business date and company code 01.
    EXPECT_EQ(line.AgreeNo, "30000777");
    EXPECT_EQ(line.AgreeDate, "20240105");
    EXPECT_EQ(line.CompanyCode, "01");
}

TEST_F(PayFixture, DeletingACardLineCancelsItsApprovalFirst)
{
    open(Currency(43000));
    payByCard("20000");
    approvals.cardAnswers.push_back(FakeApprovals::Refused("9999", "취소 불가"));
    dialogs.answers = {false, true, true};
    // No: nothing is sent.
    model->DeleteKey(F::CardNo);  // No
    EXPECT_TRUE(approvals.cancelCard.empty());
    // Yes, but the scripted refusal keeps the line.
    model->DeleteKey(F::CardNo);  // Yes, refused: the line stays
    ASSERT_EQ(approvals.cancelCard.size(), 1u);
    EXPECT_EQ(model->Lines().card.size(), 1u);
    // Yes, and the fake's default answer approves the cancellation.
    model->DeleteClick(K::Card);  // Yes, cancelled
    EXPECT_TRUE(model->Lines().card.empty());
    const TCardRequest& r = approvals.cancelCard.back();
    EXPECT_FALSE(r.Approval);
    // The cancellation quotes the line's approval 30000001, its 20000 and its track.
    EXPECT_EQ(r.OrgAgreeNo, "30000001");
    EXPECT_EQ(r.Amount, Currency(20000));
    EXPECT_EQ(r.CardData, kTrack);
    EXPECT_EQ(shown()[0], "411111******1111 카드를 승인 취소 하시겠습니까?") << "the card number masked";
    // With no card line left, the card amount proposes the whole 43000 again.
    EXPECT_EQ(model->Text(F::CardAmt), "43000");
}

// ---------------------------------------------------------------------------
// EasyCheck and cash receipts

TEST_F(PayFixture, EasyCheckIsRegisteredOnConfirmationWithInstalmentOneAsZero)
{
    open(Currency(43000));
    model->Select(K::EasyCheck);
    enter(F::EasyCheckAmt);
    swipe(F::EasyCheckNo, kTrack);
    // An instalment of 1 shows the lump-sum caption and is recorded as zero months.
    type(F::EasyCheckHalbuMonth, "1");
    EXPECT_EQ(model->HalbuCaption(K::EasyCheck), "일시불");
    dialogs.answers = {false};
    // A No to the confirmation adds no slip.
    enter(F::EasyCheckHalbuMonth);
    EXPECT_TRUE(model->Lines().easyCheck.empty()) << "No adds nothing";
    dialogs.answers = {true};
    enter(F::EasyCheckHalbuMonth);
    ASSERT_TRUE(settled());
    const TPayCardList& line = recorder.handed[0].easyCheck.at(0);
    EXPECT_EQ(line.HalbuMonth, "0개월");
    EXPECT_EQ(line.AgreeNo, "이지체크");
    // The line takes the business date; its bank and joining number come from the fixture's code
    // tables.
    EXPECT_EQ(line.AgreeDate, "20240105");
    EXPECT_EQ(line.BankName, "한빛은행");
    EXPECT_EQ(line.CardJoinNo, "0012345");
    EXPECT_TRUE(approvals.approveCard.empty());
}

TEST_F(PayFixture, ACashReceiptCoversTheCashThatPaysTheBill)
{
    open(Currency(43000));
    typeEnter(F::CashAmt, "50000");
    // false picks a business receipt.
    model->CashManClick(false);
    typeEnter(F::CashNo, "1234567891");
    ASSERT_EQ(approvals.approveCash.size(), 1u);
    // The receipt covers 43000, the part of the 50000 that pays the bill; the 7000 change is left
    // out.
    EXPECT_EQ(approvals.approveCash[0].Amount, Currency(43000));
    EXPECT_FALSE(approvals.approveCash[0].Individual);
    ASSERT_TRUE(settled());
    const TPayCashList& line = recorder.handed[0].cash.at(0);
    EXPECT_EQ(line.ManYNName, "사업자");
    EXPECT_EQ(line.AgreeAmt, Currency(43000));
    EXPECT_EQ(line.Amt, Currency(50000));
    // The identity is kept in the line's Track2.
    EXPECT_EQ(line.Track2, "1234567891");
    EXPECT_EQ(recorder.handed[0].change, Currency(7000));
}

TEST_F(PayFixture, DeletingACashReceiptLineCancelsTheReceiptFirst)
{
    open(Currency(90000));
    typeEnter(F::CashAmt, "20000");
    // An eleven-digit mobile number makes a personal receipt.
    typeEnter(F::CashNo, "01012345678");
    ASSERT_EQ(model->Lines().cash.size(), 1u);
    EXPECT_EQ(model->Lines().cash[0].ManYNName, "개인");
    dialogs.answers = {true};
    // Delete on the receipt field asks with the identity partly masked, and the queued Yes
    // cancels.
    model->DeleteKey(F::CashNo);
    EXPECT_EQ(shown(), std::vector<std::string>{"휴대폰 : 010-1234-**** 현금영수증을 승인 취소 하시겠습니까?"});
    ASSERT_EQ(approvals.cancelCash.size(), 1u);
    const TCashRequest& r = approvals.cancelCash[0];
    EXPECT_FALSE(r.Approval);
    EXPECT_TRUE(r.Individual);
    EXPECT_EQ(r.Identity, "01012345678");
    EXPECT_EQ(r.Amount, Currency(20000));
    // The fake's first cash approval number.
    EXPECT_EQ(r.OrgAgreeNo, "50000001");
    EXPECT_TRUE(model->Lines().cash.empty());
    // The cash amount proposes the whole 90000 again.
    EXPECT_EQ(model->Text(F::CashAmt), "90000");
}

TEST_F(PayFixture, ARefusedCashReceiptAddsNoLineAndProposesTheCashAgain)
{
    TCashAnswer refused;
    refused.ErrCode = "1001";
    refused.Message = "식별번호 오류";
    approvals.cashAnswers.push_back(refused);
    open(Currency(43000));
    typeEnter(F::CashAmt, "20000");
    typeEnter(F::CashNo, "01012345678");
    EXPECT_EQ(shown(), std::vector<std::string>{"현금영수증 승인 에러 :\r식별번호 오류(1001)"});
    EXPECT_TRUE(model->Lines().cash.empty());
    // No line is added: the amount is proposed again at 43000 and the identity is cleared, with
    // the focus on it.
    EXPECT_EQ(model->Text(F::CashAmt), "43000");
    EXPECT_EQ(model->Text(F::CashNo), "");
    EXPECT_EQ(model->Focused(), F::CashNo);
}

// A cash receipt is issued only to an identity the tax office takes: anything
// else is refused before it is sent (a receipt issued to it could never be
// corrected), and the number stays selected for the cashier to type again.
TEST_F(PayFixture, ACashReceiptIdentityIsCheckedBeforeItIsSent)
{
    // Each identity, with whether it reaches the approval.
    const struct {
        const char* identity;
        bool sent;
    } cases[] = {
        {"12", false},
        {"0101234567", true},                  // mobile, 10 digits
        {"01012345678", true},                 // mobile, 11 digits
        {"02123456789", false},                // a telephone, no mobile
        {"1234567891", true},                  // business number
        {"1234567890", false},                 // business number, wrong check digit
        {"8001011234560", true},               // resident number
        {"8001011234567", false},              // resident number, wrong check digit
        {"4111111111111111", true},            // a card number typed
        {"9410123456789012345", true},         // a cash-receipt card
        {";4111111111111111=2812101?", true},  // a card swiped
        {"4111-1111", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity);
        // Approvals and dialogs are cleared and the model reopened for each case.
        approvals.approveCash.clear();
        dialogs.clear();
        open(Currency(43000));
        typeEnter(F::CashAmt, "20000");
        typeEnter(F::CashNo, c.identity);
        EXPECT_EQ(approvals.approveCash.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(model->Lines().cash.size(), c.sent ? 1u : 0u);
        if (c.sent) continue;
        // A refused identity shows one error starting with the fixed text, before any request.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogService::Kind::Err);
        EXPECT_TRUE(dialogs.shown[0].text.starts_with("현금영수증 발급 번호가 올바르지 않습니다."));
        EXPECT_EQ(model->Focused(), F::CashNo);
        // The focus and selection are on the identity, and the amount stays at 20000.
        EXPECT_TRUE(model->SelectAll());
        EXPECT_EQ(model->Text(F::CashAmt), "20000");
    }
}

// Cash leaving more change than the largest banknote is a mistyped amount
// until the cashier says otherwise: no is the amount field again, yes settles.
TEST_F(PayFixture, CashFarBeyondTheBillIsAskedAboutBeforeItSettles)
{
    // The default limit sits at 50000 of change: 93000 - 43000 = 50000 is not asked about, while
    // 93001 leaves 50001 and is.
    const struct {
        const char* name;
        const char* cash;
        bool isReturn;
        bool asked;
        bool answer;
        bool settles;
    } cases[] = {
        {"one banknote too many is change", "93000", false, false, false, true},
        {"a won beyond is asked: no", "93001", false, true, false, false},
        {"mistyped, no", "9999999999", false, true, false, false},
        {"mistyped, yes", "9999999999", false, true, true, true},
        {"a return pays out: never asked", "9999999", true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.handed.clear();
        dialogs.clear();
        dialogs.answers = {c.answer};
        // Sale or return is set directly on the context for each case.
        ctx.giSaleGubun = c.isReturn ? 2 : 0;
        ctx.giSign = c.isReturn ? -1 : 1;
        open(Currency(c.isReturn ? -43000 : 43000));
        typeEnter(F::CashAmt, c.cash);
        enter(F::CashNo);
        EXPECT_EQ(settled(), c.settles);
        ASSERT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogService::Kind::Ask);
            // The question quotes the cash and the change, which is the cash minus 43000.
            EXPECT_EQ(dialogs.shown[0].text, AskCashTendered(Currency::fromText(c.cash),
                                                             Currency::fromText(c.cash) - Currency(43000)));
        }
        if (!c.settles) {
            EXPECT_TRUE(recorder.handed.empty());
            // Unsettled, the focus returns to the cash amount.
            EXPECT_EQ(model->Focused(), F::CashAmt);
        }
    }
}

TEST_F(PayFixture, TheLargestBanknoteIsTheTerminalsOwn)
{
    // This terminal's own limit: 60000 leaves 17000 change, above 10000, so the question comes up.
    ctx.giLargestBanknote = 10000;
    open(Currency(43000));
    typeEnter(F::CashAmt, "60000");
    enter(F::CashNo);
    EXPECT_FALSE(settled());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A keyed card that cannot be valid is stopped before anything is sent: its
// number's check digit, and for a sale its expiry against the business date
// (20240105 here). A refund cancels an approval of a card that may have
// expired since.
TEST_F(PayFixture, AKeyedCardIsCheckedBeforeItIsSent)
{
    // Checked against the business date 20240105: 2401 is the business month and passes, 2312 is
    // the month before and fails, and month 13 fails as a bad card.
    const struct {
        const char* name;
        const char* cardNo;
        const char* validThru;
        bool isReturn;
        const char* message;  // nullptr: sent
    } cases[] = {
        {"good card", kCardNo, "2812", false, nullptr},
        {"expires this month", kCardNo, "2401", false, nullptr},
        {"check digit wrong", "4111111111111112", "2812", false, "카드 마그네틱이 손상되었거나 정상적인 카드가 아닙니다."},
        {"expired", kCardNo, "2001", false, "카드 유효기간이 만료되었습니다."},
        {"expired last month", kCardNo, "2312", false, "카드 유효기간이 만료되었습니다."},
        {"no month", kCardNo, "2813", false, "카드 마그네틱이 손상되었거나 정상적인 카드가 아닙니다."},
        {"refund of an expired card", kCardNo, "2001", true, nullptr},
        {"refund, check digit wrong", "4111111111111112", "2812", true,
         "카드 마그네틱이 손상되었거나 정상적인 카드가 아닙니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        approvals.approveCard.clear();
        dialogs.clear();
        ctx.giSaleGubun = c.isReturn ? 2 : 0;
        ctx.giSign = c.isReturn ? -1 : 1;
        open(Currency(c.isReturn ? -43000 : 43000));
        model->Select(K::Card);
        enter(F::CardAmt);
        typeEnter(F::CardNo, c.cardNo);
        typeEnter(F::CardValidThru, c.validThru);
        // A refund needs the original approval number before anything is sent.
        if (c.isReturn) {
            enter(F::CardHalbuMonth);
            typeEnter(F::CardAgreeNo, "12345678");
        } else {
            enter(F::CardHalbuMonth);
        }
        if (!c.message) {
            EXPECT_EQ(approvals.approveCard.size(), 1u);
            continue;
        }
        EXPECT_TRUE(approvals.approveCard.empty());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        // The error beeps, and the focus returns to the number.
        EXPECT_TRUE(dialogs.shown[0].beep);
        EXPECT_EQ(model->Focused(), F::CardNo);
    }
}

// ---------------------------------------------------------------------------
// Gift vouchers

TEST_F(PayFixture, VoucherButtonsPageThroughTheKindsInUse)
{
    open(Currency(43000));
    const TGiftCardPages& pages = model->GiftCardPages();
    // Five buttons fill the first page; the second holds only the sixth voucher in use, and a
    // further Next wraps to the first.
    ASSERT_NE(pages.Button(4), nullptr);
    EXPECT_EQ(pages.Button(0)->Name, "리조트 상품권 1만원");
    model->GiftCardNextClick();
    EXPECT_EQ(pages.Button(0)->Name, "온천 이용권");
    EXPECT_EQ(pages.Button(1), nullptr) << "retired and unused vouchers are not offered";
    model->GiftCardNextClick();
    EXPECT_EQ(pages.Button(0)->Name, "리조트 상품권 1만원");
}

TEST_F(PayFixture, AVoucherProposesTheCountThatPaysTheRest)
{
    open(Currency(43000));
    model->Select(K::GiftCard);
    EXPECT_EQ(model->Focused(), F::GiftCardNo);
    // 2 picks the second button, whose code 105 goes into the field.
    typeEnter(F::GiftCardNo, "2");  // the second button: 50,000 won
    EXPECT_EQ(model->Text(F::GiftCardNo), "105");
    EXPECT_EQ(model->Focused(), F::GiftCardCount);
    // One voucher of 50000 covers 43000 and leaves 7000 change.
    EXPECT_EQ(model->Text(F::GiftCardCount), "1");
    EXPECT_EQ(model->Summary().change, Currency(7000));
    enter(F::GiftCardCount);
    ASSERT_TRUE(settled());
    const TPayGiftCardList& line = recorder.handed[0].giftCard.at(0);
    EXPECT_EQ(line.GiftCardNo, "105");
    EXPECT_EQ(line.UnitAmt, Currency(50000));
    EXPECT_EQ(line.Count, Currency(1));
    EXPECT_EQ(line.Amt, Currency(50000));
}

TEST_F(PayFixture, ATypedVoucherNumberFindsItsKindByItsCode)
{
    open(Currency(43000));
    model->Select(K::GiftCard);
    // A number whose leading digits match no voucher kind's code.
    typeEnter(F::GiftCardNo, "9990000001");
    EXPECT_EQ(shown(), std::vector<std::string>{kMsgNoGiftCard});
    // The leading 201 matches the third voucher kind's code, at 10000 each; five are proposed
    // since 5 x 10000 is the least that reaches 43000.
    typeEnter(F::GiftCardNo, "2010004567");
    ASSERT_NE(model->GiftCard(), nullptr);
    EXPECT_EQ(model->GiftCard()->Name, "제휴 상품권 1만원");
    EXPECT_EQ(model->Text(F::GiftCardCount), "5");
    // Two vouchers make 20000. The line keeps the full typed number, and the focus returns for
    // another voucher.
    typeEnter(F::GiftCardCount, "2");
    ASSERT_EQ(model->Lines().giftCard.size(), 1u);
    EXPECT_EQ(model->Lines().giftCard[0].GiftCardNo, "2010004567");
    EXPECT_EQ(model->Focused(), F::GiftCardNo);
    EXPECT_EQ(model->PayAmt(K::GiftCard), Currency(20000));
}

// ---------------------------------------------------------------------------
// Closing

struct CloseCase {
    const char* name;
    // Answers to the close question, in order.
    std::vector<bool> answers;
    bool closes;
    std::vector<std::string> shown;
    // How many card cancellations are sent.
    std::size_t cancelled;
};

class PayCloseTest : public PayFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PayCloseTest, ApprovedCardsAreCancelledOrReportedBeforeClosing)
{
    const CloseCase& c = GetParam();
    open(Currency(43000));
    // Two approvals of 10000, numbered 30000001 and 30000002, come before the close.
    payByCard("10000");
    payByCard("10000");
    ASSERT_EQ(model->Lines().card.size(), 2u);
    // The cash panel is selected so a Yes can be seen bringing the card panel back.
    model->Select(K::Cash);
    dialogs.answers = {c.answers.begin(), c.answers.end()};
    EXPECT_EQ(model->CloseQuery(), c.closes);
    EXPECT_EQ(shown(), c.shown);
    // No closes as cancelled and keeps the approvals; Yes cancels them and stays open.
    EXPECT_EQ(model->Result(), c.closes ? TPayResult::Cancelled : TPayResult::Open);
    ASSERT_EQ(approvals.cancelCard.size(), c.cancelled);
    if (c.cancelled > 0) {
        // Last line first, without another question.
        EXPECT_EQ(approvals.cancelCard[0].OrgAgreeNo, "30000002");
        EXPECT_EQ(approvals.cancelCard[1].OrgAgreeNo, "30000001");
        EXPECT_TRUE(model->Lines().card.empty());
        EXPECT_EQ(model->Selected(), K::Card);
        EXPECT_EQ(model->Text(F::CardAmt), "43000");
    }
}

INSTANTIATE_TEST_SUITE_P(Close, PayCloseTest,
                         ::testing::Values(CloseCase{"No", {false}, true, {kAskCancelCards}, 0},
                                           CloseCase{"Yes", {true}, false, {kAskCancelCards}, 2}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

// EasyCheck slips can be cancelled on the EasyCheck terminal only: leaving
// them is confirmed, and No keeps the screen open with them.
TEST_F(PayFixture, LeavingEasyCheckSlipsAsksFirst)
{
    open(Currency(43000));
    model->Select(K::EasyCheck);
    type(F::EasyCheckAmt, "10000");
    swipe(F::EasyCheckNo, kTrack);
    // This Yes confirms the slip.
    dialogs.answers = {true};
    typeEnter(F::EasyCheckHalbuMonth, "0");
    ASSERT_EQ(model->Lines().easyCheck.size(), 1u);
    dialogs.clear();
    dialogs.answers = {false};
    // No keeps the screen and the slip.
    EXPECT_FALSE(model->CloseQuery());
    EXPECT_EQ(shown(), std::vector<std::string>{kAskLeaveEasyCheck});
    EXPECT_EQ(model->Result(), TPayResult::Open);
    EXPECT_EQ(model->Lines().easyCheck.size(), 1u);
    dialogs.answers = {true};
    // Yes closes as cancelled.
    EXPECT_TRUE(model->CloseQuery());
    EXPECT_EQ(model->Result(), TPayResult::Cancelled);
}

TEST_F(PayFixture, TheCancelAllRunKeepsALineWhoseCancellationFails)
{
    open(Currency(43000));
    payByCard("10000");
    payByCard("12000");
    // The first cancellation sent takes this refusal. Cancelling runs from the last line, so the
    // 12000 line is refused and the 10000 line is cancelled.
    approvals.cardAnswers.push_back(FakeApprovals::Refused("9999", "취소 불가"));  // the last line's
    dialogs.answers = {true};
    EXPECT_FALSE(model->CloseQuery());
    EXPECT_EQ(approvals.cancelCard.size(), 2u);
    // The card still stands charged: its line stays, and the cashier is told.
    ASSERT_EQ(model->Lines().card.size(), 1u);
    EXPECT_EQ(model->Lines().card[0].Amt, Currency(12000));
    // The question, the error, then a notice that the line was kept.
    EXPECT_EQ(shown(), (std::vector<std::string>{kAskCancelCards, "카드 승인 에러 :\r취소 불가(9999)", kMsgCancelKept}));
    // Closing again asks again about the line left.
    dialogs.clear();
    dialogs.answers = {true};
    EXPECT_FALSE(model->CloseQuery());
    EXPECT_EQ(approvals.cancelCard.size(), 3u);
    EXPECT_TRUE(model->Lines().card.empty());
    dialogs.clear();
    // With nothing left to cancel, closing asks nothing.
    EXPECT_TRUE(model->CloseQuery());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PayFixture, CashReceiptsAreCancelledFromTheLastUpToAPlainCashLine)
{
    open(Currency(90000));
    typeEnter(F::CashAmt, "10000");
    // A plain line, without a receipt.
    enter(F::CashNo);  // plain
    typeEnter(F::CashAmt, "20000");
    typeEnter(F::CashNo, "01012345678");
    typeEnter(F::CashAmt, "30000");
    typeEnter(F::CashNo, "01098765432");
    ASSERT_EQ(model->Lines().cash.size(), 3u);
    dialogs.answers = {true};
    // Yes cancels the receipts from the last, 30000 then 20000. The plain 10000 line that ends the
    // run is removed too, and the screen stays open.
    EXPECT_FALSE(model->CloseQuery());
    ASSERT_EQ(approvals.cancelCash.size(), 2u);
    EXPECT_EQ(approvals.cancelCash[0].Identity, "01098765432");
    EXPECT_EQ(approvals.cancelCash[0].Amount, Currency(30000));
    EXPECT_FALSE(approvals.cancelCash[0].Approval);
    EXPECT_TRUE(model->Lines().cash.empty()) << "the plain line went too and ended the run";
    dialogs.answers = {};
    // With no lines left, the model closes with no answer queued.
    EXPECT_TRUE(model->CloseQuery());
}

}  // namespace
}  // namespace pos::test
