// Voids of bills settled on the real server: their card approvals made at
// the card server simulator on loopback and cancelled there by the void,
// the approval journal on disk. After every case the simulator's ledger and
// the stored rows agree: each cancelled approval has its cancellation row,
// no card is charged again, and what the close counts as voided is marked.

#include "VoidFixture.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// A whole void of a card and cash bill: the card is cancelled once at the
// card company as a cancellation of the voided bill, the reversal rows
// bring the bill's payments to 0, its lines are marked for the close, and
// the journal keeps nothing once the void is stored.
TEST_F(VoidBillTest, AWholeVoidCancelsTheCardAndMarksTheBill)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    ASSERT_EQ(bill.lines.size(), 2u);
    ASSERT_EQ(bill.payments.size(), 2u);

    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(cancels(), 1);
    const sim::TDecodedRequest sent = server.Received().back();
    EXPECT_EQ(sent.BillNo, 1);  // the voided bill's number, not the terminal's next one
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(cancelRows(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM card_approval WHERE card_yn = '*' AND card_no = '9410123456781234'"), 1);
    EXPECT_TRUE(cards.journal.Entries().empty());
    EXPECT_FALSE(data->InTransaction());
    // Voided once: a second void finds nothing left.
    std::string message;
    EXPECT_FALSE(engine.Read("01", "0001", {}, message));
}

// A partial void of one line: the cash refunded for it is recorded, the
// card stays charged, and only that line is marked.
TEST_F(VoidBillTest, APartialVoidRefundsCashForTheChosenLine)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read({1});
    ASSERT_EQ(bill.lines.size(), 1u);
    TVoidPlan plan;
    plan.cashRefund = bill.LinesTotal();
    // What is given back must be what is voided.
    TVoidPlan tooMuch = WholeVoidPlan(bill);
    EXPECT_EQ(engine.Run(bill, tooMuch).outcome, TVoidOutcome::Refused);

    ASSERT_EQ(engine.Run(bill, plan).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(server.Charged(kCard), 15000);
    EXPECT_EQ(markedLines(), 1);
    EXPECT_EQ(payTotal(), "11000");
    // The other line can still be voided later.
    EXPECT_EQ(read({2}).lines.size(), 1u);
}

// Two equal card lines of one bill (same card, same amount) are two
// approvals: the void cancels both, one after the other.
TEST_F(VoidBillTest, TwoEqualCardsOfOneBillAreBothCancelled)
{
    ringUp("1001");
    ringUp("1002");
    payScreen.card(Currency(10000), kCard, approve(kCard, 10000));
    // The second slip from another terminal's client: this one's repeat
    // rule would hand the first approval back.
    CardSide counter(server.Port(), dir / "Counter");
    TCardApprovalRequest r;
    r.Today = r.SaleDate = ctx.gsToday;
    r.UpjangCode = ctx.gsMasterUpjangCode;
    r.PosNo = ctx.gsMasterPosNo;
    r.BillNo = ctx.giBillNo;
    r.CardData = std::string(kCard) + "=2912";
    r.KeyIn = true;
    r.Amount = 10000;
    payScreen.card(Currency(10000), kCard, counter.channels.ApproveCard(r).AgreeNo);
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    ASSERT_EQ(server.Charged(kCard), 20000);
    const TStoredVoidBill bill = read();
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(cancels(), 2);
    EXPECT_EQ(cancelRows(), 2);
}

// A cancellation the card company refuses: No stops the void and nothing
// is stored; Yes refunds the card's amount in cash, records it, and lists
// the standing approval for a person.
TEST_F(VoidBillTest, ARefusedCancellationStopsTheVoidOrIsRefundedInCash)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    server.Queue({sim::TReplyKind::Refuse, "7001", "거래 정지 카드"});
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Refused);
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(payTotal(), "20000");
    EXPECT_FALSE(data->InTransaction());

    questions.refundAsCash = true;
    server.Queue({sim::TReplyKind::Refuse, "7001", "거래 정지 카드"});
    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_EQ(server.Charged(kCard), 15000);
    ASSERT_EQ(result.forPerson.size(), 1u);
    EXPECT_NE(result.forPerson[0].find("941012******1234"), std::string::npos) << result.forPerson[0];
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(count("SELECT count(*) FROM pay WHERE bill_no = '0001' AND pay_yn = '*' AND pay_code = '" +
                    std::to_string(ctx.giPayCash) + "' AND amt = -15000"),
              1);
    EXPECT_EQ(cancelRows(), 0);
}

// The void's statement fails after the card was cancelled: nothing of the
// void is stored, the cancellation stays journalled as the void's, and the
// leftover settling never turns it into a new charge ("VOID 미완료"). The
// void run again completes without cancelling a second time.
TEST_F(VoidBillTest, ACancellationWhoseVoidFailedIsCompletedNeverChargedAgain)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    breakMarks();
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::NotStored);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(cancelRows(), 0);
    EXPECT_EQ(voidEntries(), 1);

    const TLeftoverReport report = settleLeftovers();
    EXPECT_EQ(report.reversed, 0);
    ASSERT_EQ(report.kept.size(), 1u);
    EXPECT_NE(report.kept[0].find("VOID 미완료"), std::string::npos) << report.kept[0];
    EXPECT_EQ(approvals(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);

    mendMarks();
    const int requests = server.Requests();
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(server.Requests(), requests);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(cancelRows(), 1);
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(voidEntries(), 0);
    EXPECT_TRUE(settleLeftovers().Quiet());
}

// A void whose cancellation is journalled and whose void was stored (the
// clean-up of the journal was missed): the settling finds it held and
// clears it without sending anything.
TEST_F(VoidBillTest, AStoredVoidClearsItsJournalledCancellation)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    TJournalEntry left;
    left.State = TJournalState::Done;
    left.Approve = false;
    left.VoidOfBill = true;
    left.Bill = TBillKey{"20261209", "3101", "01", 1};
    left.Amount = 15000;
    left.CardNo = kCard;
    left.ValidThru = "2912";
    left.OrgAgreeNo = db.query("SELECT old_agree_no FROM card_approval WHERE card_yn = '*'");
    left.AgreeNo = db.query("SELECT agree_no FROM card_approval WHERE card_yn = '*'");
    ASSERT_TRUE(cards.journal.Add(left));
    const int requests = server.Requests();
    const TLeftoverReport report = settleLeftovers();
    EXPECT_EQ(report.cleared, 1);
    EXPECT_EQ(server.Requests(), requests);
    EXPECT_TRUE(cards.journal.Entries().empty());
}

// "Already cancelled" for an approval this void never sent a cancellation
// of (someone cancelled it elsewhere) is no cancellation of this void: the
// cashier is asked, as for any refusal.
TEST_F(VoidBillTest, AlreadyCancelledCountsOnlyForTheVoidsOwnCancellation)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    server.Queue({sim::TReplyKind::Refuse, "8433", "이미 취소된 전표입니다."});
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Refused);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].find("8433"), std::string::npos);
    EXPECT_EQ(markedLines(), 0);

    // This void's cancellation went out and its answer was lost: the card
    // company's "already cancelled" then is that cancellation.
    server.Queue({sim::TReplyKind::Close, "", ""});
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Refused);
    EXPECT_EQ(server.Charged(kCard), 0);
    ASSERT_EQ(voidEntries(), 1);
    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_EQ(cancelRows(), 1);
    EXPECT_EQ(voidEntries(), 0);
}

// Two terminals void one bill at the same moment: the second waits for the
// first's lock, then finds the bill voided and stops; the card is
// cancelled once.
TEST_F(VoidBillTest, OfTwoTerminalsVoidingOneBillOneWins)
{
    ringUp("1001");
    ringUp("1002");
    payScreen.card(Currency(15000), kCard, approve(kCard, 15000));
    payScreen.tenders.offeredKinds.push_back(ctx.giPayEasyCheck);
    payScreen.easyCheck(Currency(5000), "9410555566667777");
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    const TStoredVoidBill bill = read();

    TfrmData otherData(ctx, catalogue, dialogs, offLinePolicy);
    ASSERT_TRUE(otherData.DataModuleCreate(db.user()));
    ASSERT_TRUE(otherData.ConnectDB(false, false));
    CardSide otherCards(server.Port(), dir / "OtherApprovals");
    Questions otherQuestions;
    TLookups otherLookups(otherData, store);
    TVoidEngine other(ctx, otherData, otherLookups, otherCards.channels, otherCards.journal, otherQuestions, "T0002");
    std::string message;
    const std::optional<TStoredVoidBill> otherBill = other.Read("01", "0001", {}, message);
    ASSERT_TRUE(otherBill) << message;

    TVoidResult otherResult;
    std::thread second;
    questions.whileLocked = [&] {
        second = std::thread([&] { otherResult = other.Run(*otherBill, WholeVoidPlan(*otherBill)); });
        // Give the second terminal time to reach the lock and wait there.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    };
    const TVoidResult first = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_TRUE(second.joinable());
    second.join();
    EXPECT_EQ(first.outcome, TVoidOutcome::Voided) << first.message;
    EXPECT_EQ(otherResult.outcome, TVoidOutcome::Refused);
    EXPECT_EQ(otherResult.message, kMsgVoidTaken);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(payTotal(), "0");
}

// Refused before anything is done: during a pre-sale, and once the POS is
// closed.
TEST_F(VoidBillTest, NoVoidDuringAPreSaleOrAfterTheClose)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    ctx.gbPreSale = true;
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).message, kMsgVoidPreSale);
    ctx.gbPreSale = false;
    db.query("INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20261209', '3101', '01')");
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).message, kMsgVoidClosed);
    EXPECT_EQ(cancels(), 0);
    EXPECT_EQ(markedLines(), 0);
}

// The server's cable cut at the steps of a void: the terminal talks to the
// server through a proxy on loopback.
class VoidLostTest : public VoidBillTest {
protected:
    VoidLostTest() : proxy(db.host(), db.port())
    {
        PointServerFilesAt(dir.path(), proxy.port());
        ctx.gsServerIP = "127.0.0.1";
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        EXPECT_TRUE(data->ConnectDB(true, true));
    }
    LoopbackProxy proxy;
};

// Cut right after the card company cancelled the card: the void's
// transaction is gone with its rows, the card stays cancelled and is never
// charged again; once the server is back the void is run again and stored
// without a second cancellation.
TEST_F(VoidLostTest, ACutAfterTheCancellationLeavesAVoidToCompleteNeverACharge)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    proxy.CutBeforeAnswer([this] { return cancels() >= 1; });
    EXPECT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::NotStored);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(cancelRows(), 0);
    EXPECT_EQ(voidEntries(), 1);

    proxy.Restore();
    ctx.gbOffLine = false;
    ASSERT_TRUE(data->ConnectDB(false, false));
    const TLeftoverReport report = settleLeftovers();
    EXPECT_EQ(report.reversed, 0);
    EXPECT_EQ(approvals(), 1);
    const TVoidResult again = engine.Run(read(), WholeVoidPlan(bill));
    ASSERT_EQ(again.outcome, TVoidOutcome::Voided) << again.message;
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(cancelRows(), 1);
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(voidEntries(), 0);
}

// The answer to the void's COMMIT is lost: the server is asked, holds the
// void, and the void is done; nothing is cancelled twice.
TEST_F(VoidLostTest, AVoidWhoseCommitAnswerWasLostIsAskedAbout)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    proxy.CutBeforeAnswer([this] { return markedLines() == 2; });
    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    EXPECT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(cancelRows(), 1);
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(voidEntries(), 0);
}

// The close counts the voided bill as a void and its sales net of it.
TEST_F(VoidBillTest, TheCloseCountsTheBillAsVoided)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read({2});
    TVoidPlan plan;
    plan.cashRefund = bill.LinesTotal();
    ASSERT_EQ(engine.Run(bill, plan).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(db.query("SELECT coalesce(sum(sale_amt), 0)::bigint FROM close_sale_row WHERE bill_kind = 'void'"),
              "11000");
    EXPECT_EQ(db.query("SELECT coalesce(sum(sale_amt), 0)::bigint FROM close_sale_row WHERE bill_kind <> 'void'"),
              "9000");
}

// A line voided for less than it was sold for ("단가조정"): the amount must
// be above 0 and at most the stored amount, compared to the last fraction
// of a won; the cash given back is the corrected amount, the rest of the
// line stays a sale, and the day's sales still equal its payments.
TEST_F(VoidBillTest, ACorrectedLineIsVoidedForItsAmountAndTheRestStaysASale)
{
    settleCardAndCash();
    const struct {
        const char* what;
        Currency amount;
    } refused[] = {
        {"nothing", Currency()},
        {"below nothing", Currency(-1000)},
        {"ten times the line", Currency(90000)},
        {"a fraction of a won above the line", Currency::fromText("9000.0001")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_FALSE(engine.Read(TVoidChoice{"01", "0001", {{1, c.amount, true}}}, message));
        EXPECT_EQ(message, kMsgVoidAmount);
    }

    std::string message;
    const std::optional<TStoredVoidBill> bill = engine.Read(TVoidChoice{"01", "0001", {{1, Currency(6000), true}}}, message);
    ASSERT_TRUE(bill) << message;
    EXPECT_EQ(bill->LinesTotal(), Currency(6000));
    TVoidPlan plan;
    plan.cashRefund = Currency(9000);  // the stored amount is not what is given back
    EXPECT_EQ(engine.Run(*bill, plan).outcome, TVoidOutcome::Refused);
    plan.cashRefund = Currency(6000);
    const TVoidResult result = engine.Run(*bill, plan);
    ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_EQ(payTotal(), "14000");
    EXPECT_EQ(markedLines(), 1);
    EXPECT_EQ(db.query("SELECT sale_amt::bigint || ' ' || sale_qty::bigint || ' ' || sale_yn FROM sale "
                       "WHERE bill_no = '0001' AND bill_seq = 3"),
              "3000 0 Y");
    // What the close counts as sold is what stays paid.
    EXPECT_EQ(db.query("SELECT coalesce(sum(sale_amt), 0)::bigint FROM close_sale_row WHERE bill_kind <> 'void'"),
              "14000");
    EXPECT_EQ(server.Charged(kCard), 15000);
}

// A group bill owes its group every payment row: the void's reversal rows
// too, under the bill's event and group; the group's account nets to 0.
TEST_F(VoidBillTest, AGroupBillsAccountIsGivenBackWithTheVoid)
{
    settleCardAndCash();
    db.query("INSERT INTO event_account (event_no, sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, "
             "pay_seq, group_no, amt) SELECT 'E0001', sale_date, upjang_code, pos_no, bill_no, 'Y', pay_code, pay_seq, "
             "'G01', amt FROM pay WHERE bill_no = '0001'");
    const TStoredVoidBill bill = read();
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    EXPECT_EQ(db.query("SELECT sum(amt)::bigint || ' ' || count(*) FILTER (WHERE pay_yn = '*' AND event_no = "
                       "'E0001' AND group_no = 'G01') FROM event_account"),
              "0 2");
}

// A bill whose payment was modified is no longer paid by the tenders of its
// first payment rows: it is not voided (the modification marks the rows it
// takes back pay_yn 'N').
TEST_F(VoidBillTest, ABillWhosePaymentWasModifiedIsNotVoided)
{
    settleCardAndCash();
    const TStoredVoidBill bill = read();
    db.query("INSERT INTO pay (sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, amt) "
             "VALUES ('20261209', '3101', '01', '0001', 'N', '" + std::to_string(ctx.giPayCash) + "', 1, -5000)");
    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    EXPECT_EQ(result.outcome, TVoidOutcome::Refused);
    EXPECT_EQ(result.message, kMsgVoidModified);
    EXPECT_EQ(cancels(), 0);
    EXPECT_EQ(markedLines(), 0);
}

// The sign pad's images of the voided bill go once the void is stored, not
// before (a void that failed leaves them for the next run), and another
// bill's images stay.
TEST_F(VoidBillTest, TheBillsSignImagesGoOnlyOnceTheVoidIsStored)
{
    settleCardAndCash();
    const std::filesystem::path folder(ctx.gsFolder);
    const std::filesystem::path own = folder / "20261209310101" "0000000001" "N12345678.bmp";
    const std::filesystem::path other = folder / "20261209310101" "0000000002" "Y12345678.bmp";
    for (const auto& f : {own, other}) ASSERT_TRUE(WriteFileAtomically(f, "BM"));
    const TStoredVoidBill bill = read();
    breakMarks();
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::NotStored);
    EXPECT_TRUE(std::filesystem::exists(own));
    mendMarks();
    ASSERT_EQ(engine.Run(bill, WholeVoidPlan(bill)).outcome, TVoidOutcome::Voided);
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_TRUE(std::filesystem::exists(other));
}

// A bill of POS 01 voided on POS 03: the card is cancelled as the voided
// bill's, the reversal rows go on the voided bill under the other POS's
// void cashier, and what was given back moves to POS 03's current bill
// ("01-0001로 VOID"), where it leaves the drawer; POS 01 keeps what it was
// paid ("03-0007에서 VOID"). Each POS's payments still equal its sales, and
// the caller learns that POS 03's current bill number was used.
TEST_F(VoidBillTest, AnotherPOSsBillIsGivenBackThroughThisPOSsCurrentBill)
{
    settleCardAndCash();
    ctx.gsMasterPosNo = ctx.gsPosNo = "03";
    ctx.gsBillNo = "0007";
    ctx.giBillNo = 7;
    const TStoredVoidBill bill = read();
    const TVoidResult result = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_EQ(result.outcome, TVoidOutcome::Voided) << result.message;
    EXPECT_TRUE(result.currentBillUsed);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Received().back().BillNo, 1);  // the voided bill's, not this POS's 7
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(markedLines(), 2);
    const auto byTender = [&](const char* aPos, const char* aBill) {
        return db.query(std::string("SELECT string_agg(pay_code || ':' || s::bigint, ' ' ORDER BY pay_code) FROM "
                                    "(SELECT pay_code, sum(amt) s FROM pay WHERE pos_no = '") +
                        aPos + "' AND bill_no = '" + aBill + "' GROUP BY pay_code) t");
    };
    const std::string cash = std::to_string(ctx.giPayCash), card = std::to_string(ctx.giPayCard);
    // POS 01 keeps what its drawer holds; the transfer takes the sale away.
    EXPECT_EQ(byTender("01", "0001"), "000:-20000 " + cash + ":5000 " + card + ":15000");
    EXPECT_EQ(byTender("03", "0007"), "000:20000 " + cash + ":-5000 " + card + ":-15000");
    EXPECT_EQ(count("SELECT count(*) FROM pay WHERE pos_no = '03' AND remarks = '01-0001로 VOID'"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM pay WHERE pos_no = '01' AND remarks = '03-0007에서 VOID'"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM pay WHERE pos_no = '01' AND pay_yn = '*' AND emp_no = '" +
                    ctx.gsCashierPosVoid + "'"),
              2);
    // Each POS: payments = sales (POS 01's bill is voided, POS 03 sold nothing).
    for (const char* pos : {"01", "03"}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(db.query(std::string("SELECT coalesce(sum(amt), 0)::bigint FROM pay WHERE pos_no = '") + pos + "'"),
                  db.query(std::string("SELECT coalesce(sum(sale_amt), 0)::bigint FROM close_sale_row WHERE "
                                       "bill_kind <> 'void' AND pos_no = '") + pos + "'"));
    }
    // The moved rows are no payment of the bill for a later look.
    std::string message;
    EXPECT_FALSE(engine.Read("01", "0001", {}, message));
}

// The voided total's transfer to this POS fails after the card was
// cancelled: nothing of the void is stored, the cancellation stays the
// voided bill's in the journal, and the void run again completes without
// sending it again.
TEST_F(VoidBillTest, AFailingTransferToThisPOSLeavesTheCancellationToComplete)
{
    settleCardAndCash();
    ctx.gsMasterPosNo = ctx.gsPosNo = "03";
    ctx.gsBillNo = "0007";
    ctx.giBillNo = 7;
    const TStoredVoidBill bill = read();
    db.query("CREATE FUNCTION no_transfer() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.pos_no = '03' AND NEW.pay_code = '000' THEN RAISE EXCEPTION 'transfer refused'; END IF; "
             "RETURN NEW; END $$");
    db.query("CREATE TRIGGER no_transfer BEFORE INSERT ON pay FOR EACH ROW EXECUTE FUNCTION no_transfer()");
    const TVoidResult failed = engine.Run(bill, WholeVoidPlan(bill));
    EXPECT_EQ(failed.outcome, TVoidOutcome::NotStored);
    EXPECT_FALSE(failed.currentBillUsed);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(payTotal(), "20000");
    EXPECT_EQ(count("SELECT count(*) FROM pay WHERE pos_no = '03'"), 0);
    EXPECT_EQ(voidEntries(), 1);
    db.query("DROP TRIGGER no_transfer ON pay");
    const int requests = server.Requests();
    const TVoidResult again = engine.Run(bill, WholeVoidPlan(bill));
    ASSERT_EQ(again.outcome, TVoidOutcome::Voided) << again.message;
    EXPECT_TRUE(again.currentBillUsed);
    EXPECT_EQ(server.Requests(), requests);
    EXPECT_EQ(cancelRows(), 1);
    EXPECT_EQ(voidEntries(), 0);
}

}  // namespace
}  // namespace pos::test
