// Payment modifications broken at their steps: a statement that fails on
// the server, the commit refused, the server's cable cut. Afterwards the
// card company's ledger and the stored rows must agree: the old card is
// cancelled at most once, the new one is charged, the rows the close counts
// equal the bill (the old tender or the new, never both, never neither),
// and a modification cut off after its cancellation is completed from what
// was kept, never turned into a charge of nobody.

#include "ModifyFixture.h"

#include "LoopbackProxy.h"

#include "core/FileIO.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

class ModifyFaultTest : public ModifyTest {
protected:
    // Bill 0001 paid by card (kCard); the new payment: another card,
    // approved on the modification screen for bill 0001.
    std::string settleByCard()
    {
        TPayLines old = offering(ctx);
        old.card.push_back(approveFor(ctx.giBillNo, kCard, 20000));
        old.received = Currency(20000);
        return settleWith(old);
    }
    TPayLines newCard(const std::string& aBillNo = "0001")
    {
        TPayLines t = offering(ctx);
        t.card.push_back(approveFor(BillNumberOf(aBillNo), kOtherCard, 20000));
        return paying(t);
    }
    void failOn(const std::string& aTable, const std::string& aWhen, const std::string& aWhere)
    {
        db.query("CREATE FUNCTION refuse_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "RAISE EXCEPTION 'refused on purpose'; END $$");
        db.query("CREATE TRIGGER refuse_row " + aWhen + " ON " + aTable + " FOR EACH ROW WHEN (" + aWhere +
                 ") EXECUTE FUNCTION refuse_row()");
    }
    void mend(const std::string& aTable)
    {
        db.query("DROP TRIGGER refuse_row ON " + aTable);
        db.query("DROP FUNCTION refuse_row()");
    }
    // The old card's charge at the card company, and the new one's.
    int oldCharged() const { return server.Charged(kCard); }
    int newCharged() const { return server.Charged(kOtherCard); }
};

// A failing statement at each step. Before the old card's cancellation
// goes out nothing of it is undone: the bill stays paid by the old card,
// unmodified, nothing kept. From the cancellation on, the modification is
// kept and completes once the fault is gone (run again from the screen, or
// at the next start), with the cancellation it made: the old card is
// cancelled exactly once and the bill ends paid by the new card.
TEST_F(ModifyFaultTest, AFailingStatementAtEachStepLeavesTheOldOrTheNewPaymentNeverNeither)
{
    const struct {
        const char* what;
        const char* table;
        const char* when;
        const char* where;
        bool afterCancel;
        bool fromStart;  // completed by the next start rather than from the screen
    } cases[] = {
        {"the old rows' mark", "pay", "BEFORE UPDATE", "NEW.pay_yn = 'N'", false, false},
        {"the new payment row", "pay", "BEFORE INSERT", "NEW.pay_yn = 'Y'", false, false},
        {"the new card's approval row", "card_approval", "BEFORE INSERT", "NEW.card_yn = 'Y'", false, false},
        {"the cancellation row", "card_approval", "BEFORE INSERT", "NEW.card_yn = '*'", true, false},
        {"the commit", "card_approval", "AFTER INSERT", "NEW.card_yn = '*'", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string billNo = settleByCard();
        const std::string where = " bill_no = '" + billNo + "'";
        const int cancelledBefore = cancels();
        const std::int64_t oldBefore = oldCharged(), newBefore = newCharged();
        const TModifyBill bill = readForModify(billNo);
        const TPayLines now = newCard(billNo);
        if (std::string(c.when) == "AFTER INSERT") {
            // Refused only when the transaction commits.
            db.query("CREATE FUNCTION refuse_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "RAISE EXCEPTION 'refused on purpose'; END $$");
            db.query(std::string("CREATE CONSTRAINT TRIGGER refuse_row AFTER INSERT ON ") + c.table +
                     " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (" + c.where +
                     ") EXECUTE FUNCTION refuse_row()");
        } else {
            failOn(c.table, c.when, c.where);
        }
        // The sign pad's image of the new card: it goes only once the
        // modification is stored.
        const std::filesystem::path image = std::filesystem::path(ctx.gsFolder) /
            ("20261209" "3101" "01" "000000" + billNo + "Y" + now.card.front().AgreeNo + ".bmp");
        ASSERT_TRUE(WriteFileAtomically(image, "BM"));
        const TModifyResult failed = modifier.Run(bill, now);
        EXPECT_EQ(failed.outcome, TModifyOutcome::NotStored) << failed.message;
        EXPECT_TRUE(std::filesystem::exists(image));
        EXPECT_EQ(failed.unfinished, c.afterCancel);
        EXPECT_EQ(cancels() - cancelledBefore, c.afterCancel ? 1 : 0);
        EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE pay_yn = 'N' AND" + where), 0);
        EXPECT_EQ(counted(billNo), "20000");  // still the old card's
        EXPECT_EQ(records.Pending().size(), c.afterCancel ? 1u : 0u);
        mend(c.table);

        // The leftover settling leaves the new card alone while the
        // modification is kept (it would otherwise refund it, leaving the
        // bill paid by nobody).
        TBillStoredApprovals stored(*data, queues);
        TModifyHeldApprovals held(stored, records);
        TChannelReverser reverser(channels, TReversalContext{true, ctx.gsToday, false, 0});
        SettleLeftoverApprovals(cards.journal, held, reverser);
        if (!c.afterCancel) {
            // Nothing was undone: the new approval is reversed like any of a
            // bill not stored, and the bill stands paid by the old card.
            EXPECT_EQ(newCharged() - newBefore, 0);
            EXPECT_EQ(oldCharged() - oldBefore, 0);
            EXPECT_TRUE(cards.journal.Entries().empty());
            continue;
        }
        EXPECT_EQ(newCharged() - newBefore, 20000);
        if (c.fromStart) {
            const std::vector<std::string> said = modifier.CompletePending();
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said.front(), "01-" + billNo + "번 전표의 결제 조정을 마쳤습니다.");
        } else {
            const TModifyResult again = modifier.Run(bill, now);
            ASSERT_EQ(again.outcome, TModifyOutcome::Modified) << again.message;
        }
        EXPECT_EQ(cancels() - cancelledBefore, 1);
        EXPECT_EQ(oldCharged() - oldBefore, -20000);
        EXPECT_EQ(newCharged() - newBefore, 20000);
        EXPECT_EQ(counted(billNo), "20000");
        EXPECT_EQ(rows("SELECT count(*) FROM card_approval WHERE card_yn = '*' AND" + where), 1);
        EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE pay_yn = 'N' AND" + where), 1);
        EXPECT_FALSE(std::filesystem::exists(image));
        EXPECT_TRUE(records.Pending().empty());
        EXPECT_TRUE(cards.journal.Entries().empty());
    }
}

// A hotel that refuses the reversal's folio transfer stops the
// modification: nothing is written, and the room tender is named.
TEST_F(ModifyFaultTest, ARefusedRoomTransferStopsTheModification)
{
    TPayLines old = offering(ctx);
    old.room.push_back({"01201", "1012345600", "한서윤", "한서윤", "", "", Currency(20000), "2001", "R1", 1});
    old.received = Currency(20000);
    settleWith(old);
    const TModifyBill bill = readForModify();
    db.query("ALTER TABLE hotel_folio_route RENAME TO hotel_folio_route_away");  // the hotel's module fails
    TPayLines cash = offering(ctx);
    cash.cash.push_back(cashLine(20000));
    const TModifyResult result = modifier.Run(bill, paying(cash));
    EXPECT_EQ(result.outcome, TModifyOutcome::NotStored);
    EXPECT_EQ(result.selectKind, ctx.giPayRoom);
    EXPECT_EQ(db.query("SELECT sum(amount)::bigint || ' ' || count(*) FROM room_charge"), "20000 1");
    EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE pay_yn = 'N'"), 0);
}

// An EasyCheck slip is cancelled on its own terminal: the cashier's
// confirmation is asked while the bill is locked and recorded on the old
// row; nothing goes to the card company.
TEST_F(ModifyFaultTest, AnEasyCheckSlipIsConfirmedByTheCashierAndRecorded)
{
    TPayLines old = offering(ctx);
    old.offeredKinds.push_back(ctx.giPayEasyCheck);
    payScreen.tenders = old;
    payScreen.easyCheck(Currency(20000), kCard);
    old = payScreen.tenders;
    const std::string billNo = settleWith(old);
    int asked = 0;
    questions.whileLocked = [&] { ++asked; };
    const int sent = static_cast<int>(server.Ledger().size());
    TPayLines cash = offering(ctx);
    cash.cash.push_back(cashLine(20000));
    const TModifyResult result = modifier.Run(readForModify(billNo), paying(cash));
    ASSERT_EQ(result.outcome, TModifyOutcome::Modified) << result.message;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(static_cast<int>(server.Ledger().size()), sent);
    EXPECT_EQ(db.query("SELECT remarks FROM pay WHERE pay_yn = 'N' AND bill_no = '" + billNo + "'"), "이지체크 취소 확인");
    EXPECT_EQ(counted(billNo), "20000");
}

// The server's cable cut at the steps of a modification: the terminal
// talks to the server through a proxy on loopback.
class ModifyLostTest : public ModifyFaultTest {
protected:
    ModifyLostTest() : proxy(db.host(), db.port())
    {
        PointServerFilesAt(dir.path(), proxy.port());
        ctx.gsServerIP = "127.0.0.1";
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        EXPECT_TRUE(data->ConnectDB(true, true));
    }
    void reconnect()
    {
        proxy.Restore();
        ctx.gbOffLine = false;
        ASSERT_TRUE(data->ConnectDB(false, false));
    }
    LoopbackProxy proxy;
};

// Cut right after the card company cancelled the old card: the
// transaction is gone with its rows, the old card stays cancelled; the next
// start completes the modification with that cancellation.
TEST_F(ModifyLostTest, ACutAfterTheOldCancellationIsCompletedAtTheNextStart)
{
    settleByCard();
    const TModifyBill bill = readForModify();
    const TPayLines now = newCard();
    proxy.CutBeforeAnswer([this] { return cancels() >= 1; });
    const TModifyResult cut = modifier.Run(bill, now);
    EXPECT_NE(cut.outcome, TModifyOutcome::Modified);
    EXPECT_TRUE(cut.unfinished);
    EXPECT_EQ(cancels(), 1);
    reconnect();
    EXPECT_EQ(counted(), "20000");
    EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE pay_yn = 'N'"), 0);

    const std::vector<std::string> said = modifier.CompletePending();
    EXPECT_EQ(said.size(), 1u);
    TBillStoredApprovals stored(*data, queues);
    TModifyHeldApprovals held(stored, records);
    TChannelReverser reverser(channels, TReversalContext{true, ctx.gsToday, false, 0});
    const TLeftoverReport report = SettleLeftoverApprovals(cards.journal, held, reverser);
    EXPECT_EQ(report.reversed, 0);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(oldCharged(), 0);
    EXPECT_EQ(newCharged(), 20000);
    EXPECT_EQ(counted(), "20000");
    EXPECT_EQ(rows("SELECT count(*) FROM pay WHERE pay_yn = 'N'"), 1);
    EXPECT_TRUE(records.Pending().empty());
    EXPECT_TRUE(cards.journal.Entries().empty());
}

// The answer to the COMMIT is lost: the server is asked, holds the
// modification, and it is done; nothing is cancelled twice.
TEST_F(ModifyLostTest, AModificationWhoseCommitAnswerWasLostIsAskedAbout)
{
    settleByCard();
    const TModifyBill bill = readForModify();
    const TPayLines now = newCard();
    proxy.CutBeforeAnswer(
        [this] { return cancels() >= 1 && rows("SELECT count(*) FROM pay WHERE pay_yn = 'N'") == 1; });
    const TModifyResult result = modifier.Run(bill, now);
    EXPECT_EQ(result.outcome, TModifyOutcome::Modified) << result.message;
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(counted(), "20000");
    EXPECT_TRUE(records.Pending().empty());
}

}  // namespace
}  // namespace pos::test
