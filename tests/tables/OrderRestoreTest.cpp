// The restore dialog's rules without a window or a server: it opens only on
// a table with bills to restore, a row puts its number in the edit, and
// Enter voids the bill through the void screen (never a bill a restore
// voided already), a stored void printing its receipt and opening the
// drawer, before the order is put back, refusing a table that is not free
// before anything is voided.

#include "TempDir.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "sales/commands/VoidFollowUp.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/recording/BillNumbers.h"
#include "sales/reprint/ReprintReceipt.h"
#include "tables/OrderRestore.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

TOrderRestoreList bill(const char* aBillNo, const char* aPosNo, bool aVoided = false)
{
    return {aBillNo, aPosNo, "12:30", Currency(20000), aVoided};
}

struct FakeRestoreServer final : TOrderRestoreServer {
    std::optional<std::vector<TOrderRestoreList>> ReadOrderList(int) override
    {
        ++reads;
        return bills;
    }
    std::optional<std::vector<TVoidChoiceLine>> ReadVoidLines(const TOrderRestoreList&) override { return lines; }
    bool TableFree(int) override { return free; }
    TRestoreResult ExecOrderRestore(int aTableNo, const TOrderRestoreList& aBill) override
    {
        calls.push_back("restore " + std::to_string(aTableNo) + " " + aBill.PosNo + "-" + aBill.BillNo);
        return result;
    }
    std::optional<std::vector<TOrderRestoreList>> bills;
    std::optional<std::vector<TVoidChoiceLine>> lines = std::vector<TVoidChoiceLine>{{1, Currency(9000), false},
                                                                                      {2, Currency(11000), false}};
    bool free = true;
    TRestoreResult result = TRestoreResult::Restored;
    int reads = 0;
    std::vector<std::string> calls;
};

struct FakeVoidScreen final : TVoidScreen {
    explicit FakeVoidScreen(std::vector<std::string>& aCalls) : calls(aCalls) {}
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override
    {
        std::string seqs;
        for (const TVoidChoiceLine& l : aChoice.lines) seqs += std::to_string(l.seq) + ":" + l.voidAmount.toText() + ";";
        calls.push_back("void " + aChoice.posNo + "-" + aChoice.billNo + " " + seqs + " " + aRemarks);
        return result;
    }
    std::vector<std::string>& calls;
    TVoidResult result{TVoidOutcome::Voided, {}, {}};
};

// The terminal's side of a stored void, each step written to aCalls: the
// reprint ("print 01-0003 void") and the drawer; the bill numbers in a
// folder of their own.
struct FollowUpParts {
    explicit FollowUpParts(std::vector<std::string>& aCalls) : reprinter(aCalls), drawer(aCalls)
    {
        ctx.gsFolder = folder.path().string() + "/";
        ctx.gsSaleDate = ctx.gsToday = "20261209";
        ctx.gsMasterUpjangCode = "3101";
        ctx.gsMasterPosNo = "01";
        numbers.Load();
    }
    struct Reprinter final : TReprinter {
        explicit Reprinter(std::vector<std::string>& aCalls) : calls(aCalls) {}
        TReprintResult Reprint(const TReprintRequest& aRequest) override
        {
            calls.push_back("print " + aRequest.posNo + "-" + FormatBillNo(aRequest.billNo) +
                            (aRequest.sale ? " sale" : " void") + " " + aRequest.saleDate);
            return {TReprintStatus::Read};
        }
        std::vector<std::string>& calls;
    };
    struct Drawer final : TPrintDevices {
        explicit Drawer(std::vector<std::string>& aCalls) : calls(aCalls) {}
        TPrinters Printers() const override { return {TPrinterType::ptTSP600, TPrinterType::ptNone}; }
        void PrintReceipt(int, const std::string&, bool, Done aDone) override { aDone(true); }
        void PrintTickets(Done aDone) override { aDone(true); }
        void OpenCashDrawer(Done aDone) override
        {
            calls.push_back("drawer");
            aDone(true);
        }
        std::vector<std::string>& calls;
    };
    TempDir folder;
    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    Reprinter reprinter;
    Drawer drawer;
    TBillNumbers numbers{ctx, dialogs};
    TVoidFollowUp followUp{ctx, dialogs, reprinter, drawer, numbers};
};

TEST(OrderRestoreModel, OpensOnlyOnATableWithBillsAndARowPutsItsNumberInTheEdit)
{
    FakeRestoreServer server;
    FakeVoidScreen voids(server.calls);
    FollowUpParts after(server.calls);
    ScriptedDialogService dialogs;
    TOrderRestoreModel unread(server, voids, after.followUp, dialogs, 7);
    EXPECT_FALSE(unread.Open());
    EXPECT_EQ(dialogs.last()->text, kMsgRestoreFailed);
    server.bills = std::vector<TOrderRestoreList>{};
    EXPECT_FALSE(unread.Open());
    EXPECT_EQ(dialogs.last()->text, "7번 테이블에는 환원할 주문 내역이 없습니다.");

    server.bills = std::vector<TOrderRestoreList>{bill("0003", "01"), bill("0011", "02"), bill("0012", "01")};
    TOrderRestoreModel model(server, voids, after.followUp, dialogs, 7);
    ASSERT_TRUE(model.Open());
    EXPECT_EQ(model.BillNoText(), "0003");
    model.Up();
    EXPECT_EQ(model.Current(), 0);
    model.Down();
    model.Down();
    model.Down();
    EXPECT_EQ(model.BillNoText(), "0012");
    model.SetCurrent(1);
    EXPECT_EQ(model.BillNoText(), "0011");
    EXPECT_TRUE(server.calls.empty());
}

// Only a void the restore stored prints the bill's void receipt and opens
// the drawer, once, before the order is put back.
TEST(OrderRestoreModel, EnterVoidsTheBillFirstAndOnlyWhenNoRestoreVoidedItAlready)
{
    const std::string voidOf3 = "void 01-0003 1:9000;2:11000; 7번 테이블 VOID";
    const std::string print3 = "print 01-0003 void 20261209";
    struct Case {
        const char* name;
        std::string typed;
        bool free;
        TVoidOutcome voided;
        TRestoreResult result;
        bool closes, restored;
        std::vector<std::string> calls;
        std::string message;  // the last box ("" none)
    };
    const std::vector<Case> cases{
        {"a number not listed", "9", true, TVoidOutcome::Voided, TRestoreResult::Restored, false, false, {}, ""},
        {"not a number", "1a", true, TVoidOutcome::Voided, TRestoreResult::Restored, false, false, {}, ""},
        {"restored", "3", true, TVoidOutcome::Voided, TRestoreResult::Restored, true, true,
         {voidOf3, print3, "drawer", "restore 7 01-0003"}, kMsgRestoreDone},
        {"voided by an earlier restore: not again", "12", true, TVoidOutcome::Voided, TRestoreResult::Restored, true,
         true, {"restore 7 01-0012"}, kMsgRestoreDone},
        {"the void screen left or refused", "3", true, TVoidOutcome::Refused, TRestoreResult::Restored, false, false,
         {voidOf3}, ""},
        {"the void not stored", "3", true, TVoidOutcome::NotStored, TRestoreResult::Restored, false, false,
         {voidOf3}, ""},
        {"the void's outcome unknown", "3", true, TVoidOutcome::Unknown, TRestoreResult::Restored, false, false,
         {voidOf3}, ""},
        {"the table has an order meanwhile", "3", false, TVoidOutcome::Voided, TRestoreResult::Restored, true, false,
         {}, kMsgRestoreTableNotFree},
        {"the order not put back after the void", "3", true, TVoidOutcome::Voided, TRestoreResult::Failed, false,
         false, {voidOf3, print3, "drawer", "restore 7 01-0003"}, kMsgRestoreAfterVoidFailed},
        {"restored by another terminal", "12", true, TVoidOutcome::Voided, TRestoreResult::Taken, false, false,
         {"restore 7 01-0012"}, kMsgRestoreTaken},
    };
    for (const Case& c : cases) {
        FakeRestoreServer server;
        server.bills = std::vector<TOrderRestoreList>{bill("0003", "01"), bill("0012", "01", true)};
        server.free = c.free;
        server.result = c.result;
        FakeVoidScreen voids(server.calls);
        voids.result.outcome = c.voided;
        FollowUpParts after(server.calls);
        ScriptedDialogService dialogs;
        TOrderRestoreModel model(server, voids, after.followUp, dialogs, 7);
        ASSERT_TRUE(model.Open());
        const int promptBefore = model.Prompt().serial;
        EXPECT_EQ(model.Enter(c.typed), c.closes) << c.name;
        EXPECT_EQ(model.Restored(), c.restored) << c.name;
        EXPECT_EQ(server.calls, c.calls) << c.name;
        EXPECT_EQ(dialogs.last() ? dialogs.last()->text : "", c.message) << c.name;
        const bool wrongNumber = c.calls.empty() && c.message.empty();
        EXPECT_EQ(model.Prompt().serial != promptBefore, wrongNumber) << c.name;
        if (wrongNumber) {
            EXPECT_EQ(model.Prompt().text, kMsgRestoreWrongBill);
            EXPECT_EQ(model.Prompt().dispTime, 10);
            EXPECT_EQ(model.BillNoText(), c.typed);
        }
    }
}

// Two POS may settle bills of one number at one table: the current row's is
// restored when its number is typed.
TEST(OrderRestoreModel, OfTwoBillsOfOneNumberTheCurrentRowIsRestored)
{
    FakeRestoreServer server;
    server.bills = std::vector<TOrderRestoreList>{bill("0005", "01", true), bill("0005", "02", true)};
    FakeVoidScreen voids(server.calls);
    FollowUpParts after(server.calls);
    ScriptedDialogService dialogs;
    TOrderRestoreModel model(server, voids, after.followUp, dialogs, 4);
    ASSERT_TRUE(model.Open());
    model.Down();
    EXPECT_TRUE(model.Enter("5"));
    EXPECT_EQ(server.calls, std::vector<std::string>{"restore 4 02-0005"});
}

// A card the void could not cancel (refunded in cash instead) is named with
// the restore's message, for a person to settle with the card company.
TEST(OrderRestoreModel, WhatTheVoidLeftStandingIsNamedWithTheRestore)
{
    FakeRestoreServer server;
    server.bills = std::vector<TOrderRestoreList>{bill("0003", "01")};
    FakeVoidScreen voids(server.calls);
    voids.result.forPerson = {"카드 941012******1234 승인 12345678 15,000원 (취소 안 됨 8001)"};
    FollowUpParts after(server.calls);
    ScriptedDialogService dialogs;
    TOrderRestoreModel model(server, voids, after.followUp, dialogs, 7);
    ASSERT_TRUE(model.Open());
    EXPECT_TRUE(model.Enter("3"));
    EXPECT_EQ(dialogs.last()->text,
              std::string(kMsgRestoreDone) + "\r카드 941012******1234 승인 12345678 15,000원 (취소 안 됨 8001)");
}

// Another POS's bill given back through this POS's current bill: that
// number is taken and the sale screen goes on with the next one; a bill of
// this POS leaves the number as it is.
TEST(OrderRestoreModel, AVoidThroughThisPosCurrentBillMovesTheBillNumberOn)
{
    for (const bool currentBillUsed : {false, true}) {
        FakeRestoreServer server;
        server.bills = std::vector<TOrderRestoreList>{bill("0003", "02")};
        FakeVoidScreen voids(server.calls);
        voids.result.currentBillUsed = currentBillUsed;
        FollowUpParts after(server.calls);
        const std::int64_t billNo = after.ctx.giBillNo;
        ScriptedDialogService dialogs;
        TOrderRestoreModel model(server, voids, after.followUp, dialogs, 7);
        ASSERT_TRUE(model.Open());
        EXPECT_TRUE(model.Enter("3"));
        EXPECT_EQ(after.ctx.giBillNo, billNo + (currentBillUsed ? 1 : 0)) << currentBillUsed;
        EXPECT_EQ(after.numbers.NextOf("20261209"), billNo + (currentBillUsed ? 1 : 0)) << currentBillUsed;
    }
}

}  // namespace
}  // namespace pos::test
