// Settling bills against the real server and the real off-line queue: on
// line, off line, with the connection cut in the middle, with statements
// that fail, a duplicate bill number and a refused room transfer. After
// every case a bill is on the server or in the queue whole, or nowhere with
// its lines still on the screen, and no bill number is used twice.

#include "CardServerSim.h"
#include "LoopbackProxy.h"
#include "SettlementFixture.h"

#include "payment/CashTendered.h"

#include "core/FileIO.h"
#include "db/DbPassword.h"
#include "lookups/Lookups.h"
#include "payment/CashTendered.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalClock.h"
#include "payment/approval/ApprovalDriver.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/approval/CardServerLink.h"
#include "payment/approval/LeftoverApprovals.h"
#include "payment/approval/ZoCard.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/recording/BillNumbers.h"
#include "sales/recording/PayRecording.h"
#include "sales/recording/Settlement.h"
#include "sales/recording/StoredApprovals.h"
#include "db/DbWork.h"
#include "sync/OffLineBill.h"
#include "sync/OffLineQueue.h"
#include "sync/Upload.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pos::test {
namespace {

class SettlementTest : public SettlementFixture {
protected:
    // Bill 0001 paid by card 9410123456781234 (approval 30001) on line, then
    // bill 0002 by card 9410999988887777 (approval 30002) off line.
    void settleCardBillsOnAndOffLine()
    {
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        ringUp("1001");
        payScreen.card(Currency(9000), "9410123456781234", "30001");
        ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
        ctx.gbOffLine = true;
        bill.ClearBill();
        ringUp("1002");
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        payScreen.card(Currency(11000), "9410999988887777", "30002");
        ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    }
    // Bill 0001 paid by two cards, both approved with the sign pad on.
    void payBySignedCards()
    {
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        ringUp("1001");
        ringUp("1002");
        payScreen.card(Currency(9000), "9410123456781234", "30001");
        payScreen.card(Currency(11000), "9410999988887777", "30002");
        for (TPayCardList& line : payScreen.tenders.card) line.SignYN = true;
    }
    // Where the approval driver leaves the sign pad's image of an approval
    // of bill aBillNo ("Y" a new approval, "N" a cancellation).
    std::filesystem::path signFile(const char* aBillNo, const char* aKind, const char* aAgreeNo) const
    {
        return dir / (std::string("20261209" "3101" "01" "00000000") + aBillNo + aKind + aAgreeNo + ".bmp");
    }
};

// A small bitmap as the sign pad leaves it: "BM" and its own length first.
std::string bitmap()
{
    std::string bytes(62, '\x5a');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[2] = static_cast<char>(bytes.size());
    bytes[3] = bytes[4] = bytes[5] = '\0';
    return bytes;
}

std::string hex(const std::string& aBytes)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    for (const char c : aBytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return out;
}

TEST_F(SettlementTest, OnLineABillIsStoredWholeAndTheNextNumberIsKept)
{
    ringUp("1001");
    ringUp("1002", 2);  // 9,000 + 22,000
    payScreen.cash(Currency(50000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(saleRows("0001"), 2);
    EXPECT_EQ(paid("0001"), "31000");  // 50,000 in, 19,000 change out
    EXPECT_EQ(db.query("SELECT amt::bigint FROM pay WHERE bill_no = '0001' AND pay_seq = 0"), "-19000");
    EXPECT_EQ(printer.printed, std::vector<Currency>{Currency(31000)});
    EXPECT_EQ(payScreen.stored, std::vector<Currency>{Currency(50000)});
    EXPECT_TRUE(bill.IsFinished());
    EXPECT_EQ(numbers.NextOf("20261209"), 2);
    EXPECT_EQ(ctx.gsBillNo, "0002");
    EXPECT_FALSE(data->InTransaction());
    struct stat st {};
    ASSERT_EQ(::stat((dir / kBillNoFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the bill-number file is the owner's only
}

TEST_F(SettlementTest, TheServersNumberIsTakenBeforeTheBill)
{
    // Another terminal of this POS number stored bill 0007 (a restored
    // computer, say): this one catches up instead of colliding.
    db.query("INSERT INTO pay (sale_date, upjang_code, pos_no, bill_no, pay_yn, pay_code, pay_seq, amt) "
             "VALUES ('20261209', '3101', '01', '0007', 'Y', '110', 1, 1000)");
    ringUp("1001");
    payScreen.cash(Currency(9000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(saleRows("0008"), 1);
    EXPECT_EQ(numbers.NextOf("20261209"), 9);
}

TEST_F(SettlementTest, OffLineTheBillGoesIntoTheQueueAsOneBill)
{
    ctx.gbOffLine = true;
    ringUp("1002");
    payScreen.cash(Currency(11000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 1);
    EXPECT_EQ(queued(TOffLineQueue::Pay), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / kPendingBillFile));
    EXPECT_TRUE(std::filesystem::exists(dir / "Sale"));
    EXPECT_EQ(saleRows("0001"), 0);
    EXPECT_EQ(numbers.NextOf("20261209"), 2);

    // At an outlet that may not sell off line the cashier is told so, and
    // nothing is taken.
    bill.ClearBill();
    store.SetUpjangData(0, UpjangItem::OffLineYN, "N");
    ringUp("1001");
    payScreen.tenders = {};
    payScreen.tenders.offeredKinds = {ctx.giPayCash};
    payScreen.cash(Currency(9000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(dialogs.last()->text, "Off Line 상태입니다.\r한식당은(는) Off Line시 판매를 할 수 없습니다.");
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 1);
    EXPECT_EQ(numbers.NextOf("20261209"), 2);
}

TEST_F(SettlementTest, AStatementThatFailsLeavesNothingAndTheBillOpen)
{
    // The server refuses sale rows of a menu it was told to refuse.
    db.query("CREATE FUNCTION refuse_sale() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN IF NEW.menu_code = '1002' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END$$");
    db.query("CREATE TRIGGER refuse_sale BEFORE INSERT ON sale FOR EACH ROW EXECUTE FUNCTION refuse_sale()");
    ringUp("1001");
    ringUp("1002");
    payScreen.cash(Currency(20000));
    // The payment screen hears of the failure once the attempt is taken
    // back, so that what it asks the server is not lost with the attempt.
    payScreen.whenNotStored = [this] { EXPECT_FALSE(data->InTransaction()); };
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(dialogs.last()->text.rfind(kMsgSaleNotSaved, 0), 0u);
    // The payment rows written before went with the attempt.
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(lines(), 2);
    EXPECT_FALSE(bill.IsFinished());
    EXPECT_FALSE(data->InTransaction());
    EXPECT_TRUE(payScreen.stored.empty());
    EXPECT_EQ(payScreen.notStored, std::vector<Currency>{Currency(20000)});  // its approvals are undone
    // Once the server takes it, the same bill goes through under its number.
    db.query("DROP TRIGGER refuse_sale ON sale");
    EXPECT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(saleRows("0001"), 2);
    EXPECT_EQ(paid("0001"), "20000");
}

TEST_F(SettlementTest, AFailedCommitUsesUpTheNumber)
{
    // A check the server makes only at the commit.
    db.query("CREATE FUNCTION refuse_at_commit() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN RAISE EXCEPTION 'refused at commit'; END$$");
    db.query("CREATE CONSTRAINT TRIGGER refuse_at_commit AFTER INSERT ON sale DEFERRABLE INITIALLY DEFERRED "
             "FOR EACH ROW EXECUTE FUNCTION refuse_at_commit()");
    ringUp("1001");
    payScreen.cash(Currency(9000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(payScreen.notStored.size(), 1u);
    // The number was taken before the commit: the next attempt has its own.
    EXPECT_EQ(numbers.NextOf("20261209"), 2);
    db.query("DROP TRIGGER refuse_at_commit ON sale");
    numbers.Load();
    EXPECT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(saleRows("0002"), 1);
}

TEST_F(SettlementTest, ADuplicateNumberAdvancesItForTheNextAttempt)
{
    // The server holds a sale row under bill 0001 without its payment rows
    // (so the number check does not see it): the bill is refused as a
    // duplicate, and the next attempt uses 0002.
    db.query("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code) "
             "VALUES ('20261210', '3101', '01', '0001', 1, 'Y', 'X')");
    db.query("CREATE FUNCTION clash() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN IF NEW.bill_no = '0001' THEN NEW.sale_date := '20261210'; END IF; RETURN NEW; END$$");
    db.query("CREATE TRIGGER clash BEFORE INSERT ON sale FOR EACH ROW EXECUTE FUNCTION clash()");
    ringUp("1001");
    payScreen.cash(Currency(9000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(ctx.gsBillNo, "0002");
    EXPECT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(saleRows("0002"), 1);
}

TEST_F(SettlementTest, APaymentRowThatFailsKeepsThePaymentScreenOpen)
{
    db.query("CREATE FUNCTION refuse_pay() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN IF NEW.pay_seq = 0 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END$$");
    db.query("CREATE TRIGGER refuse_pay BEFORE INSERT ON pay FOR EACH ROW EXECUTE FUNCTION refuse_pay()");
    ringUp("1001");
    payScreen.cash(Currency(10000));  // the change row (sequence 0) is refused
    EXPECT_EQ(settle(), TSettlement::TOutcome::Cancelled);
    EXPECT_EQ(dialogs.last()->text.rfind(kMsgPayNotSaved, 0), 0u);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(numbers.NextOf("20261209"), 1);
    EXPECT_EQ(lines(), 1);
}

// A server's refusal may quote the row it refused: the card number in it
// is masked on the screen and in the day log, for the payment rows and for
// the sale rows alike.
TEST_F(SettlementTest, ARefusalQuotingACardNumberIsShownAndLoggedMasked)
{
    db.query("CREATE FUNCTION refuse_quoting() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN RAISE EXCEPTION 'refused 9410123456781234'; END$$");
    const struct {
        const char* table;
        TSettlement::TOutcome outcome;
    } cases[] = {{"card_approval", TSettlement::TOutcome::Cancelled}, {"sale", TSettlement::TOutcome::Failed}};
    for (const auto& c : cases) {
        db.query(std::string("CREATE TRIGGER refuse_quoting BEFORE INSERT ON ") + c.table +
                 " FOR EACH ROW EXECUTE FUNCTION refuse_quoting()");
        bill.ClearBill();
        ringUp("1001");
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        payScreen.card(Currency(9000), "9410123456781234", "50001");
        EXPECT_EQ(settle(), c.outcome) << c.table;
        ASSERT_NE(dialogs.last(), nullptr);
        EXPECT_EQ(dialogs.last()->text.find("9410123456781234"), std::string::npos) << dialogs.last()->text;
        EXPECT_NE(dialogs.last()->text.find("941012"), std::string::npos) << dialogs.last()->text;
        EXPECT_EQ(log().find("9410123456781234"), std::string::npos) << c.table;
        db.query(std::string("DROP TRIGGER refuse_quoting ON ") + c.table);
    }
}

TEST_F(SettlementTest, ABillNumberThatCannotBeKeptStoresNothing)
{
    for (const bool offLine : {false, true}) {
        ctx.gbOffLine = offLine;
        std::filesystem::create_directory(dir / kBillNoFile);  // the file cannot be replaced
        ringUp("1001");
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash};
        payScreen.cash(Currency(9000));
        EXPECT_EQ(settle(), TSettlement::TOutcome::Failed) << offLine;
        EXPECT_EQ(dialogs.last()->text, kMsgBillNoNotSaved);
        EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
        EXPECT_EQ(queued(TOffLineQueue::Sale), 0);
        EXPECT_EQ(payScreen.notStored.size(), offLine ? 2u : 1u);
        std::filesystem::remove(dir / kBillNoFile);
        bill.ClearBill();
    }
}

TEST_F(SettlementTest, AQueueThatCannotBeWrittenTakesTheWholeBillBack)
{
    ctx.gbOffLine = true;
    std::filesystem::create_directory(dir / "Pay");  // the payment queue file cannot be replaced
    ringUp("1002");
    payScreen.cash(Currency(11000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    // Neither the sale nor the payment stays queued, in memory or in the files.
    EXPECT_EQ(queued(TOffLineQueue::Sale), 0);
    EXPECT_EQ(queued(TOffLineQueue::Pay), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Sale"));
    EXPECT_FALSE(std::filesystem::exists(dir / kPendingBillFile));
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(payScreen.notStored.size(), 1u);
}

// A bill that cannot be queued off line says why, and nothing of it stays
// queued: a tender with no off-line form, a pending-bill file that cannot
// be written, a different record queued under the bill's key.
TEST_F(SettlementTest, ABillThatCannotBeQueuedSaysWhy)
{
    ctx.gbOffLine = true;
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    } cases[] = {
        {"a gift voucher",
         [this] {
             TPayGiftCardList voucher;
             voucher.GiftCardNo = "1010001";
             voucher.GiftCardName = "상품권";
             voucher.UnitAmt = voucher.Amt = Currency(9000);
             voucher.Count = Currency(1);
             payScreen.tenders.giftCard.push_back(voucher);
             payScreen.tenders.received = Currency(9000);
         },
         "Off Line으로 보관할 수 없는 내역이 있습니다."},
        {"a pending-bill file that cannot be written",
         [this] {
             std::filesystem::create_directory(dir / kPendingBillFile);
             payScreen.cash(Currency(9000));
         },
         "미결 전표 파일(Pending.bill)을 쓸 수 없습니다."},
        {"another record under the bill's key",
         [this] {
             std::vector<std::string> other(52, "0");
             other[0] = "20261209", other[1] = "3101", other[2] = "01", other[3] = ctx.gsBillNo, other[4] = "1";
             other[5] = "Y", other[6] = "1001", other[47] = "another bill", other[50] = "{-}";
             ASSERT_TRUE(queues.AddOffLineData("Sale", other));
             payScreen.cash(Currency(9000));
         },
         "같은 번호의 다른 전표가 이미 Off Line 자료에 있습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bill.ClearBill();
        ringUp("1001");
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayGiftCard};
        dialogs.clear();
        c.arrange();
        const std::size_t sales = queues.Lines(TOffLineQueue::Sale).size();
        EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
        ASSERT_NE(dialogs.last(), nullptr);
        EXPECT_EQ(dialogs.last()->text.rfind(std::string(kMsgSaleNotSaved) + c.reason, 0), 0u) << dialogs.last()->text;
        EXPECT_EQ(queues.Lines(TOffLineQueue::Sale).size(), sales);
        EXPECT_EQ(queued(TOffLineQueue::Pay), 0);
        EXPECT_EQ(lines(), 1);
        std::filesystem::remove(dir / kPendingBillFile);
    }
}

// The cable is pulled after the payment was recorded: the server loses the
// open transaction with the payment rows, and the whole bill, payment and
// sale, goes into the queue instead.
class SettlementLostTest : public SettlementTest {
protected:
    SettlementLostTest() : proxy(db.host(), db.port())
    {
        PointServerFilesAt(dir.path(), proxy.port());
        ctx.gsServerIP = "127.0.0.1";
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        EXPECT_TRUE(data->ConnectDB(true, true));
    }
    LoopbackProxy proxy;
};

TEST_F(SettlementLostTest, ABillCutInTheMiddleIsQueuedWhole)
{
    ringUp("1002");
    payScreen.cash(Currency(11000));
    payScreen.afterSave = [this] { proxy.Cut(); };
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_TRUE(ctx.gbOffLine);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 1);
    EXPECT_EQ(queued(TOffLineQueue::Pay), 1);
    EXPECT_NE(queues.Lines(TOffLineQueue::Sale)[0].find("'Off Line'"), std::string::npos);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(numbers.NextOf("20261209"), 2);
    EXPECT_EQ(payScreen.stored.size(), 1u);  // queued counts as stored
}

// The image went to the server with the payment and was lost with the
// transaction: the bill queued instead asks for the signature on paper.
TEST_F(SettlementLostTest, ASignedCardOfABillQueuedAfterTheCutAsksForASignature)
{
    payBySignedCards();
    ASSERT_TRUE(WriteFileAtomically(signFile("01", "Y", "30001"), bitmap()));
    payScreen.afterSave = [this] { proxy.Cut(); };
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(queued(TOffLineQueue::Card), 2);
    EXPECT_FALSE(printer.pays.at(0).card.at(0).SignYN);
    EXPECT_FALSE(std::filesystem::exists(signFile("01", "Y", "30001")));
    proxy.Restore();
    EXPECT_EQ(count("SELECT count(*) FROM card_sign"), 0);
}

TEST_F(SettlementLostTest, AnOutletThatMayNotSellOffLineKeepsTheBill)
{
    store.SetUpjangData(0, UpjangItem::OffLineYN, "N");
    offLinePolicy.sellsOffLine = true;  // the data module's question is not what this test is about
    ringUp("1002");
    payScreen.cash(Currency(11000));
    payScreen.afterSave = [this] { proxy.Cut(); };
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 0);
    EXPECT_EQ(queued(TOffLineQueue::Pay), 0);
    EXPECT_EQ(lines(), 1);
    EXPECT_FALSE(bill.IsFinished());
    EXPECT_TRUE(payScreen.stored.empty());
    EXPECT_EQ(payScreen.notStored.size(), 1u);
    proxy.Restore();
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
}

// The cable is pulled at the one moment that leaves the outcome unknown:
// the server has run the COMMIT (stored the bill, or refused it at the
// commit) and its answer never reaches the terminal. Before anything else
// the terminal asks the server whether it holds the bill, and goes on from
// what it hears: a bill the server holds is stored, printed and keeps its
// approvals, never settled a second time under the next number.
class SettlementAnswerLostTest : public SettlementLostTest {
protected:
    SettlementAnswerLostTest() : watcher(db.connect())
    {
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        // A check the server makes only at the commit, when the test asks
        // for a refusal; the lock it takes outlives the rollback, so the
        // test can tell that the server has run the COMMIT.
        db.query("CREATE FUNCTION refuse_at_commit() RETURNS trigger LANGUAGE plpgsql AS "
                 "$$BEGIN IF EXISTS (SELECT 1 FROM refusals) THEN PERFORM pg_advisory_lock(4700 + NEW.bill_no::integer); "
                 "RAISE EXCEPTION 'refused at commit'; END IF; RETURN NULL; END$$");
        db.query("CREATE TABLE refusals (x integer)");
        db.query("GRANT SELECT ON refusals TO " + db.user());
        db.query("CREATE CONSTRAINT TRIGGER refuse_at_commit AFTER INSERT ON sale DEFERRABLE INITIALLY DEFERRED "
                 "FOR EACH ROW EXECUTE FUNCTION refuse_at_commit()");
    }

    enum class Server { Commits, Refuses };
    // The bill on the screen (9,000 by card) settled with the answer to its
    // COMMIT lost; aStayCut: no server answers afterwards either.
    TSettlement::TOutcome settleAnswerLost(Server aServer, bool aStayCut = false)
    {
        if (aServer == Server::Refuses) db.query("INSERT INTO refusals VALUES (1)");
        const std::string billNo = ctx.gsBillNo;
        proxy.CutBeforeAnswer(
            [this, billNo] {
                const std::string sql =
                    "SELECT (SELECT count(*) FROM pay WHERE bill_no = '" + billNo + "') + (SELECT count(*) FROM "
                    "pg_locks WHERE locktype = 'advisory' AND objid = 4700 + " + std::to_string(std::stoi(billNo)) +
                    " AND database = (SELECT oid FROM pg_database WHERE datname = current_database()))";
                return PgTestDatabase::run(watcher.get(), sql) != "0";
            },
            aStayCut);
        const TSettlement::TOutcome outcome = settle();
        EXPECT_TRUE(proxy.CutDone());
        db.query("DELETE FROM refusals");
        return outcome;
    }
    void ringUpCardBill(const char* aAgreeNo)
    {
        bill.ClearBill();
        ringUp("1001");
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        payScreen.card(Currency(9000), "9410123456781234", aAgreeNo);
    }
    int payRows(const std::string& aBillNo) const
    {
        return count("SELECT count(*) FROM pay WHERE bill_no = '" + aBillNo + "'");
    }
    bool shownLostWhileSettling() const
    {
        for (const std::string& text : shown())
            if (text == kMsgLostWhileSettling) return true;
        return false;
    }

    PgConnHandle watcher;  // the proxy's look at the server
};

TEST_F(SettlementAnswerLostTest, ABillTheServerStoredIsStoredOnceWhateverTheOutlet)
{
    for (const bool sellsOffLine : {false, true}) {
        SCOPED_TRACE(sellsOffLine ? "sells off line" : "may not sell off line");
        store.SetUpjangData(0, UpjangItem::OffLineYN, sellsOffLine ? "Y" : "N");
        offLinePolicy.sellsOffLine = sellsOffLine;
        dialogs.answers = {true};  // "지금 On Line을 다시 시도할까요?" where the outlet may not sell off line
        payScreen.stored.clear();
        printer.printed.clear();
        ringUpCardBill(sellsOffLine ? "40002" : "40001");
        const std::string billNo = ctx.gsBillNo;
        ASSERT_EQ(settleAnswerLost(Server::Commits), TSettlement::TOutcome::Stored) << testing::PrintToString(shown());
        EXPECT_FALSE(ctx.gbOffLine);  // the server answered the question
        EXPECT_FALSE(shownLostWhileSettling());
        EXPECT_EQ(payRows(billNo), 1);
        EXPECT_EQ(saleRows(billNo.c_str()), 1);
        EXPECT_EQ(queued(TOffLineQueue::Sale), 0);  // not queued beside the stored bill
        EXPECT_EQ(queued(TOffLineQueue::Card), 0);
        EXPECT_EQ(payScreen.stored.size(), 1u);  // its approval stays with it
        EXPECT_TRUE(payScreen.notStored.empty());
        EXPECT_EQ(printer.printed, std::vector<Currency>{Currency(9000)});
        EXPECT_TRUE(bill.IsFinished());
        EXPECT_NE(ctx.gsBillNo, billNo);  // the next bill has a number of its own
    }
    EXPECT_EQ(count("SELECT count(*) FROM card_approval"), 2);
    EXPECT_NE(log().find("the server holds the work"), std::string::npos);
}

TEST_F(SettlementAnswerLostTest, ABillTheServerRefusedAtItsCommitGoesAsABillLostOnTheWay)
{
    // Where the outlet may not sell off line, the cashier hears that the
    // bill was not stored and its approval is undone; elsewhere it is queued.
    for (const bool sellsOffLine : {false, true}) {
        SCOPED_TRACE(sellsOffLine ? "sells off line" : "may not sell off line");
        store.SetUpjangData(0, UpjangItem::OffLineYN, sellsOffLine ? "Y" : "N");
        offLinePolicy.sellsOffLine = sellsOffLine;
        dialogs.answers = {true};
        dialogs.clear();
        ringUpCardBill(sellsOffLine ? "40012" : "40011");
        const std::string billNo = ctx.gsBillNo;
        const TSettlement::TOutcome outcome = settleAnswerLost(Server::Refuses);
        EXPECT_EQ(payRows(billNo), 0);
        if (sellsOffLine) {
            EXPECT_EQ(outcome, TSettlement::TOutcome::Stored);
            EXPECT_EQ(queued(TOffLineQueue::Sale), 1);
            EXPECT_EQ(queued(TOffLineQueue::Card), 1);
        } else {
            EXPECT_EQ(outcome, TSettlement::TOutcome::Failed);
            EXPECT_TRUE(shownLostWhileSettling()) << testing::PrintToString(shown());
            EXPECT_EQ(payScreen.notStored.size(), 1u);
            EXPECT_EQ(queued(TOffLineQueue::Sale), 0);
            EXPECT_EQ(lines(), 1);
        }
        EXPECT_EQ(numbers.NextOf("20261209"), std::stoi(billNo) + 1);  // the number is used up either way
    }
}

// No server answers the question: the outcome stays unknown. The bill is
// queued under its number, also where the outlet may not sell off line, so
// that its approval stands and it is never settled again; the upload then
// meets the copy the server holds and does not store it twice.
TEST_F(SettlementAnswerLostTest, ABillWhoseOutcomeNobodyCanTellIsQueuedAndNeverStoredTwice)
{
    store.SetUpjangData(0, UpjangItem::OffLineYN, "N");
    offLinePolicy.sellsOffLine = false;
    dialogs.answers = {};  // the cashier chooses to shut down; the test's shut-down returns
    ringUpCardBill("40021");
    ASSERT_EQ(settleAnswerLost(Server::Commits, true), TSettlement::TOutcome::Stored)
        << testing::PrintToString(shown());
    EXPECT_TRUE(payScreen.notStored.empty());  // the approval is not undone
    EXPECT_EQ(payScreen.stored.size(), 1u);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 1);
    EXPECT_EQ(queued(TOffLineQueue::Card), 1);
    EXPECT_EQ(numbers.NextOf("20261209"), 2);
    EXPECT_EQ(payRows("0001"), 1);
    EXPECT_NE(log().find("its outcome is unknown"), std::string::npos);

    proxy.Restore();
    ASSERT_TRUE(data->ConnectDB(false, true));
    EXPECT_TRUE(UploadData(*data, queues, false));
    EXPECT_EQ(payRows("0001"), 1);
    EXPECT_EQ(saleRows("0001"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM card_approval"), 1);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 0);  // nothing is left to send
    EXPECT_EQ(queued(TOffLineQueue::Pay), 0);
}

// An account tender is asked again when the payment is stored: a room the
// hotel does not know (or a guest who checked out meanwhile) refuses the
// payment, selects the room tender again and writes nothing.
TEST_F(SettlementTest, AnAccountNoLongerValidIsRefusedWhenThePaymentIsStored)
{
    TPayRoomList room;
    room.RoomNo = "01201";
    room.Amt = Currency(9000);
    room.UpjangCode = "2001";
    room.RsvNo = "R1";
    room.ManageNo = 1;
    ringUp("1001");
    payScreen.tenders.room.push_back(room);
    payScreen.tenders.received = Currency(9000);
    EXPECT_EQ(settle(), TSettlement::TOutcome::Cancelled);
    EXPECT_EQ(payScreen.refused, ctx.giPayRoom);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM room_charge"), 0);
    EXPECT_EQ(lines(), 1);
}

// Quick cash on a return: the cashier may type the amount handed back with
// or without its minus. The payment rows take the bill's sign either way and
// sum to the sale, and the bill as printed says the same.
TEST_F(SettlementTest, QuickCashOnAReturnPaysBackWhateverSignWasTyped)
{
    const struct {
        const char* billNo;
        std::int64_t typed;
    } cases[] = {{"0001", 9000}, {"0002", -9000}};
    for (const auto& c : cases) {
        bill.ClearBill();
        ctx.giSaleGubun = 2;
        ctx.giSign = -1;
        ringUp("1001");
        ASSERT_EQ(bill.Totals().due, Currency(-9000));
        bill.SetTendered(Currency(c.typed));
        ASSERT_EQ(settlement->PayCash(view), TSettlement::TOutcome::Stored) << c.typed;
        EXPECT_EQ(paid(c.billNo), "-9000") << c.typed;
        EXPECT_EQ(db.query(std::string("SELECT sum(sale_amt)::bigint FROM sale WHERE bill_no = '") + c.billNo + "'"),
                  "-9000")
            << c.typed;
        ASSERT_FALSE(printer.bills.empty());
        const TPayLines& printed = printer.bills.back().pay;
        ASSERT_EQ(printed.cash.size(), 1u);
        EXPECT_EQ(printed.cash[0].Amt, Currency(-9000)) << c.typed;
        EXPECT_EQ(printed.received, Currency(-9000)) << c.typed;
    }
}

// Quick cash far beyond the bill (more change than the largest banknote) is
// asked about first: no stores nothing and keeps the bill; yes stores it.
TEST_F(SettlementTest, QuickCashFarBeyondTheBillIsAskedAboutFirst)
{
    ringUp("1001");
    bill.SetTendered(Currency(9999999999));
    dialogs.answers = {false};
    EXPECT_EQ(settlement->PayCash(view), TSettlement::TOutcome::Cancelled);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, AskCashTendered(Currency(9999999999), Currency(9999990999)));
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(lines(), 1);
    bill.SetTendered(Currency(59000));  // one banknote too many: change, no question
    dialogs.clear();
    EXPECT_EQ(settlement->PayCash(view), TSettlement::TOutcome::Stored);
    EXPECT_EQ(dialogs.last(), nullptr);
    EXPECT_EQ(paid("0001"), "9000");
}

// Two EasyCheck slips of one card and amount are two payments: an EasyCheck
// line's number is always "이지체크", so it never repeats an approval.
TEST_F(SettlementTest, TwoEasyCheckSlipsOfOneCardAndAmountAreBothStored)
{
    ringUp("1002", 2);
    payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayEasyCheck};
    payScreen.easyCheck(Currency(11000), "9410123456781234");
    payScreen.easyCheck(Currency(11000), "9410123456781234");
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(paid("0001"), "22000");
    EXPECT_EQ(count("SELECT count(*) FROM card_approval WHERE bill_no = '0001'"), 2);
}

// The cashier leaves the payment screen with a card approved for the bill
// (and does not cancel it there): the bill is not stored, so the card must
// not stay charged. The approval is undone as the screen closes, after the
// bill's transaction is taken back, as for a bill that failed: the real
// journal, the card server on loopback, the server asked whether a stored
// bill holds the approval.
TEST_F(SettlementTest, LeavingThePaymentScreenUndoesItsApprovals)
{
    sim::TCardServerSim server;
    ASSERT_TRUE(server.Listen());
    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard cardClient(link, clock);
    cardClient.SetHost("127.0.0.1");
    cardClient.SetPort(server.Port());
    TMissingApprovalDriver noDriver("no driver here: cards go over the dedicated line");
    TApprovalJournal journal(dir / "Approvals");
    ASSERT_TRUE(journal.Open());
    TApprovalChannels channels(noDriver, cardClient, journal);
    TBillStoredApprovals stored(*data, queues);
    TChannelReverser reverser(channels, TReversalContext{true, ctx.gsToday, false, 0});
    const std::string cardNo = "9410123456781234";

    ringUp("1001");
    payScreen.onShow = [&] {
        TCardApprovalRequest request;
        request.Today = request.SaleDate = ctx.gsToday;
        request.UpjangCode = ctx.gsMasterUpjangCode;
        request.PosNo = ctx.gsMasterPosNo;
        request.BillNo = ctx.giBillNo;
        request.CardData = cardNo + "=2912";
        request.KeyIn = true;
        request.Amount = 9000;
        EXPECT_EQ(channels.ApproveCard(request).Outcome, TCardOutcome::Approved);
    };
    payScreen.leave = true;
    TLeftoverReport report;
    payScreen.whenNotStored = [&] {
        EXPECT_FALSE(data->InTransaction());
        report = SettleLeftoverApprovals(journal, stored, reverser);
    };
    EXPECT_EQ(settle(), TSettlement::TOutcome::Cancelled);
    EXPECT_EQ(payScreen.notStored.size(), 1u);
    EXPECT_EQ(report.reversed, 1);
    EXPECT_EQ(server.Charged(cardNo), 0);
    EXPECT_TRUE(journal.Entries().empty());
    // The bill stays on the screen, nothing of it stored.
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_FALSE(data->InTransaction());
}

// A card number is kept whole in the card approval alone: the payment row
// on line and the payment queue line off line keep it masked.
TEST_F(SettlementTest, ACardNumberIsKeptWholeOnlyInTheApproval)
{
    settleCardBillsOnAndOffLine();
    EXPECT_EQ(db.query("SELECT detail2 FROM pay WHERE bill_no = '0001' AND pay_seq = 1"), "941012******1234");
    EXPECT_EQ(db.query("SELECT card_no || '=' || valid_thru FROM card_approval"), "9410123456781234=2912");
    ASSERT_EQ(queued(TOffLineQueue::Pay), 1);
    const std::string pay = queues.Lines(TOffLineQueue::Pay)[0];
    EXPECT_NE(pay.find("'941099******7777'"), std::string::npos) << pay;
    EXPECT_EQ(pay.find("9410999988887777"), std::string::npos) << pay;
    EXPECT_EQ(pay.find("=2912"), std::string::npos) << pay;
    ASSERT_EQ(queued(TOffLineQueue::Card), 1);
    EXPECT_NE(queues.Lines(TOffLineQueue::Card)[0].find("'9410999988887777'"), std::string::npos);
}

// The sign pad's image of a card approval is stored with the bill and the
// approval marked signed; its company slip then needs no signature line. A
// card line without an image asks for the signature on paper, whatever the
// approval said. The bill's image files go only after the commit.
TEST_F(SettlementTest, ASignPadImageIsStoredWithItsApprovalAndItsFileGoesAfterTheCommit)
{
    payBySignedCards();
    const std::string image = bitmap();
    ASSERT_TRUE(WriteFileAtomically(signFile("01", "Y", "30001"), image));
    ASSERT_TRUE(WriteFileAtomically(signFile("01", "N", "39999"), image));  // a line cancelled on the screen
    ASSERT_TRUE(WriteFileAtomically(signFile("02", "Y", "30003"), image));  // the next bill's
    payScreen.afterSave = [&] { EXPECT_TRUE(std::filesystem::exists(signFile("01", "Y", "30001"))); };
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");

    EXPECT_EQ(db.query("SELECT string_agg(card_seq || sign_yn, ',' ORDER BY card_seq) FROM card_approval"), "1Y,2N");
    EXPECT_EQ(db.query("SELECT card_seq || ' ' || agree_no || ' ' || amt::bigint || ' ' || encode(sign_image, 'hex') "
                       "FROM card_sign"),
              "1 30001 9000 " + hex(image));
    EXPECT_EQ(count("SELECT count(*) FROM card_sign"), 1);
    ASSERT_EQ(printer.pays.size(), 1u);
    ASSERT_EQ(printer.pays[0].card.size(), 2u);
    EXPECT_TRUE(printer.pays[0].card[0].SignYN);
    EXPECT_FALSE(printer.pays[0].card[1].SignYN) << "no image: the slip asks for a signature";
    EXPECT_FALSE(std::filesystem::exists(signFile("01", "Y", "30001")));
    EXPECT_FALSE(std::filesystem::exists(signFile("01", "N", "39999")));
    EXPECT_TRUE(std::filesystem::exists(signFile("02", "Y", "30003")));
}

// A file that is no whole bitmap (a driver still writing it, say) is no
// signature: nothing is stored for it and the slip asks for one.
TEST_F(SettlementTest, ASignFileThatIsNoBitmapIsNoSignature)
{
    payBySignedCards();
    ASSERT_TRUE(WriteFileAtomically(signFile("01", "Y", "30001"), bitmap().substr(0, 40)));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(count("SELECT count(*) FROM card_sign"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM card_approval WHERE sign_yn = 'Y'"), 0);
    EXPECT_FALSE(printer.pays.at(0).card.at(0).SignYN);
    EXPECT_NE(log().find("not a whole bitmap"), std::string::npos) << log();
}

// Off line the queue's card line has no place for an image: the slip asks
// for the signature on paper and the file goes once the bill is queued.
TEST_F(SettlementTest, OffLineASignPadImageIsNotKeptAndTheSlipAsksForASignature)
{
    ctx.gbOffLine = true;
    payBySignedCards();
    ASSERT_TRUE(WriteFileAtomically(signFile("01", "Y", "30001"), bitmap()));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(queued(TOffLineQueue::Card), 2);
    EXPECT_FALSE(printer.pays.at(0).card.at(0).SignYN);
    EXPECT_FALSE(std::filesystem::exists(signFile("01", "Y", "30001")));
}

// A signature that cannot be stored stores nothing of the payment: the
// payment screen stays open with its lines, and the image waits.
TEST_F(SettlementTest, ASignatureThatCannotBeStoredKeepsThePaymentScreenOpen)
{
    db.query("CREATE FUNCTION refuse_sign() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN RAISE EXCEPTION 'no room for images'; END$$");
    db.query("CREATE TRIGGER refuse_sign BEFORE INSERT ON card_sign FOR EACH ROW EXECUTE FUNCTION refuse_sign()");
    payBySignedCards();
    ASSERT_TRUE(WriteFileAtomically(signFile("01", "Y", "30001"), bitmap()));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Cancelled);
    EXPECT_EQ(dialogs.last()->text.rfind(kMsgPayNotSaved, 0), 0u);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM card_approval"), 0);
    EXPECT_EQ(lines(), 2);
    EXPECT_TRUE(std::filesystem::exists(signFile("01", "Y", "30001")));
}

// Which approvals left in the journal a stored bill holds: on the server, in
// the off-line queue, or, when neither can be asked, no answer at all.
TEST_F(SettlementTest, AJournalledApprovalIsFoundInTheBillThatHoldsIt)
{
    const auto entry = [](const std::string& aAgreeNo, const std::string& aCardNo) {
        TJournalEntry e;
        e.State = TJournalState::Done;
        e.Bill = {"20261209", "3101", "01", 1};
        e.Time = "20261209101500";
        e.CardNo = aCardNo;
        e.AgreeNo = aAgreeNo;
        return e;
    };
    settleCardBillsOnAndOffLine();

    TBillStoredApprovals stored(*data, queues);
    // Off line only the queue can be asked.
    EXPECT_EQ(stored.Holds(entry("30002", "9410999988887777")), std::optional<bool>(true));
    EXPECT_EQ(stored.Holds(entry("30001", "9410123456781234")), std::nullopt);
    ASSERT_TRUE(data->ConnectDB(false, true));
    ctx.gbOffLine = false;
    struct Case {
        const char* agreeNo;
        const char* cardNo;
        std::optional<bool> held;
    };
    const Case cases[] = {
        {"30001", "9410123456781234", true},   // on the server
        {"30002", "9410999988887777", true},   // in the queue
        {"30001", "9410999988887777", false},  // the approval number of another card
        {"39999", "9410123456781234", false},  // an approval no bill holds
    };
    for (const Case& c : cases) EXPECT_EQ(stored.Holds(entry(c.agreeNo, c.cardNo)), c.held) << c.agreeNo;
    // A leftover is never looked up inside a bill's open transaction.
    TDbWork open(*data);
    EXPECT_EQ(stored.Holds(entry("30001", "9410123456781234")), std::nullopt);
}

}  // namespace
}  // namespace pos::test

