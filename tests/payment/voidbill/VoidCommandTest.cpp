// The sale screen's "VOID" command: what it refuses before anything is
// shown, the manager check, and bills settled on the real server (their
// cards approved at the card server simulator on loopback) chosen on the
// bill screen's model and voided through the program's void; the void
// receipt read back by the virtual printer.

#include "PrinterDecoders.h"
#include "ReceiptAndDrawer.h"
#include "VoidPayFixture.h"

#include "core/TextHelpers.h"
#include "devices/PrintMarkup.h"
#include "payment/voidbill/VoidBillModel.h"
#include "sales/commands/TerminalServices.h"
#include "sales/commands/VoidCommand.h"
#include "sales/commands/VoidFollowUp.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/reprint/ReprintReceipt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pos::test {
namespace {

struct Manager final : TLoginLaunchers {
    bool Login(bool) override { return true; }
    bool CheckAdmin() override
    {
        ++asked;
        return confirms;
    }
    int asked = 0;
    bool confirms = true;
};

// The void screen: the real model of the chosen bill, its VOID pressed as
// it opens (every payment given back as it was taken).
struct VoidScreen final : TVoidScreen {
    VoidScreen(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TLookups& aLookups,
               TVoidEngine& aEngine)
        : context(aContext), store(aStore), dialogs(aDialogs), lookups(aLookups), engine(aEngine)
    {
    }
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override
    {
        TVoidResult failure;
        std::optional<TStoredVoidBill> bill = ReadVoidBill(engine, dialogs, aChoice, failure);
        if (!bill) return failure;
        TVoidPayModel model(context, store, dialogs, lookups, engine, *bill, aRemarks);
        model.Show();
        model.VoidClick();
        return model.VoidResult();
    }
    TTerminalContext& context;
    TMasterStore& store;
    DialogService& dialogs;
    TLookups& lookups;
    TVoidEngine& engine;
};

// The bill screen: the cashier types aTyped and presses Enter on the
// loaded list (the real model over the server).
struct BillScreen final : TVoidBillLauncher {
    BillScreen(TTerminalContext& aContext, TMasterStore& aStore, TfrmData& aData, DialogService& aDialogs)
        : rows(aContext, aData), model(aContext, aStore, rows, aDialogs, noPrice)
    {
    }
    std::optional<TVoidChoice> ChooseVoidBill() override
    {
        ++shown;
        model.FormCreate();
        model.EditChange(typed);
        model.Enter();
        if (model.Lines().empty() || !model.Enter()) return std::nullopt;
        return model.Choice();
    }
    struct NoPrice final : TVoidPriceEntry {
        Currency GetOpenCodePrice(const std::string&, const std::string&, Currency, std::int64_t&,
                                  const std::string&) override
        {
            return Currency(-1);
        }
    } noPrice;
    TServerVoidBillRows rows;
    TVoidBillModel model;
    std::string typed = "1";
    int shown = 0;
};

// The void screen as the command sees it, for the refusals.
struct NoVoid final : TVoidScreen {
    TVoidResult Show(const TVoidChoice&, const std::string&) override
    {
        ++shown;
        return answer;
    }
    TVoidResult answer{TVoidOutcome::Refused, "", {}};
    int shown = 0;
};

// What the receipt printer reads of a composed job.
std::string readBack(const std::string& aText)
{
    std::string wire;
    for (const TWireBlock& block : SplitIntoBlocks(ComposeStarJob(aText, true, "", ""))) wire += block.bytes;
    std::string readable;
    virt::TStarDecoder decoder;
    decoder.onDocument = [&](virt::TPrintDocument d) { readable = d.readable; };
    decoder.feed(wire);
    return readable;
}

class VoidCommandTest : public VoidPayFixture {
protected:
    VoidCommandTest()
    {
        ctx.gsCashierPosVoid = ctx.gsCashier;
        // The receipt's header names the outlet.
        db.query("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3101', '한식당')");
    }
    void settleCardAndCash()
    {
        VoidPayFixture::settleCardAndCash();
        payScreen.tenders = TPayLines{};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        dialogs.clear();
    }
    int cancels() const { return ledger("CANCEL"); }
    void run(TVoidScreen& aScreen)
    {
        TVoidFollowUp followUp(ctx, dialogs, reprint, drawer, numbers);
        TVoidCommand command(ctx, store, *data, dialogs, manager, bills, aScreen, followUp);
        bill.StartSale();  // as the sale screen does before each command: a settled bill is cleared
        command.Execute(view);
    }

    VoidScreen program{ctx, store, dialogs, lookups, engine};

    Manager manager;
    BillScreen bills{ctx, store, *data, dialogs};
    NoVoid noVoid;
    ReceiptPrinter printer;
    ReprintReceipt reprint{*data, printer, dialogs};
    Drawer drawer;
};

// Nothing is shown, asked or voided with lines on the bill, during a
// pre-sale, off line, or once the day or this POS is closed.
TEST_F(VoidCommandTest, RefusedBeforeAnythingIsShown)
{
    enum Refusal { Selling, PreSale, OffLine, PosClosed, DayClosed };
    struct Case {
        Refusal what;
        const char* message;
    };
    const Case cases[] = {{Selling, kNoVoidWhileSelling},
                          {PreSale, kMsgVoidPreSale},
                          {OffLine, kNoVoidOffLine},
                          {PosClosed, kMsgVoidClosed},
                          {DayClosed, kMsgVoidClosed}};
    const auto make = [&](Refusal aWhat, bool aOn) {
        switch (aWhat) {
        case Selling:
            if (aOn) ringUp("1001");
            else bill.ClearBill();
            break;
        case PreSale: ctx.gbPreSale = aOn; break;
        case OffLine:
            if (aOn) data->SetOffLine();
            else data->SetOnLine();
            break;
        case PosClosed:
            db.query(aOn ? "INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20261209', '3101', '01')"
                         : "DELETE FROM pos_close");
            break;
        case DayClosed:
            db.query(aOn ? "INSERT INTO day_close (sale_date, upjang_code) VALUES ('20261209', '3101')"
                         : "DELETE FROM day_close");
            break;
        }
    };
    store.SetUpjangData(0, UpjangItem::UpjangType, ctx.gsUpjangTypeSuper);  // a manager would be asked
    for (const Case& c : cases) {
        dialogs.clear();
        make(c.what, true);
        run(noVoid);
        make(c.what, false);
        EXPECT_EQ(shown(), (std::vector<std::string>{c.message})) << c.what;
        EXPECT_EQ(manager.asked, 0) << c.what;
        EXPECT_EQ(bills.shown, 0) << c.what;
        EXPECT_EQ(noVoid.shown, 0) << c.what;
    }
}

// The manager confirms at the shops and the hotel restaurants, not at a
// food-and-beverage outlet; a refused check ends the command.
TEST_F(VoidCommandTest, TheManagerCheck)
{
    bills.typed = "12345";  // nothing chosen
    run(noVoid);
    EXPECT_EQ(manager.asked, 0);
    EXPECT_EQ(bills.shown, 1);

    ctx.gbVessa = true;
    manager.confirms = false;
    run(noVoid);
    EXPECT_EQ(manager.asked, 1);
    EXPECT_EQ(bills.shown, 1);

    ctx.gbVessa = false;
    store.SetUpjangData(0, UpjangItem::UpjangType, ctx.gsUpjangTypeSuper);
    manager.confirms = true;
    run(noVoid);
    EXPECT_EQ(manager.asked, 2);
    EXPECT_EQ(bills.shown, 2);
    EXPECT_EQ(noVoid.shown, 0);
}

// A void that is not stored prints nothing, opens no drawer and says why.
TEST_F(VoidCommandTest, AVoidNotStoredOnlySaysWhy)
{
    settleCardAndCash();
    noVoid.answer = {TVoidOutcome::NotStored, kMsgVoidFailed, {}};
    run(noVoid);
    EXPECT_EQ(noVoid.shown, 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{kMsgVoidFailed}));
    EXPECT_TRUE(printer.prints.empty());
    EXPECT_EQ(drawer.opened, 0);
}

// Bill 0001 typed on the bill screen, voided whole: the card cancelled once
// at the card company, the bill marked, the void receipt printed in its
// void form (the voided lines and the payments given back, "반품" by the
// title), the drawer opened, the
// cashier told; this POS's bill number stays.
TEST_F(VoidCommandTest, AStoredBillVoidedEndToEnd)
{
    settleCardAndCash();
    const std::int64_t billNo = ctx.giBillNo;
    run(program);

    EXPECT_EQ(shown(), (std::vector<std::string>{kMsgVoidDone}));
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn = '*'"), 2);
    EXPECT_EQ(paid("0001"), "0");
    EXPECT_EQ(drawer.opened, 1);
    EXPECT_EQ(ctx.giBillNo, billNo);

    ASSERT_EQ(printer.prints.size(), 1u);
    ASSERT_FALSE(printer.prints[0].plan.empty());
    const std::string receipt = readBack(printer.prints[0].plan[0].text);
    EXPECT_NE(receipt.find("반품"), std::string::npos);
    EXPECT_NE(receipt.find("01-0001"), std::string::npos);
    // The voided lines (named by their codes: the test server has no goods)
    // and the payments given back.
    EXPECT_NE(receipt.find(" 1001                1     9,000     9,000"), std::string::npos);
    EXPECT_NE(receipt.find(" 1002                1    11,000    11,000"), std::string::npos);
    EXPECT_NE(receipt.find("9410-12**-****-1234      -15,000"), std::string::npos);
    EXPECT_NE(receipt.find("-5,000"), std::string::npos);

    // Voided once: the bill screen finds nothing left the second time.
    dialogs.clear();
    run(program);
    EXPECT_EQ(shown(), (std::vector<std::string>{NothingToVoidMessage("0001")}));
    EXPECT_EQ(cancels(), 1);
}

// POS 01's bill voided on POS 02: the transfer rows took POS 02's current
// bill number, so the sale screen goes on with the next one.
TEST_F(VoidCommandTest, AnotherPosBillAdvancesThisPosBillNumber)
{
    settleCardAndCash();
    ctx.gsMasterPosNo = ctx.gsPosNo = "02";
    numbers.Load();
    const std::int64_t billNo = ctx.giBillNo;
    bills.typed = "010001";
    run(program);
    EXPECT_EQ(shown(), (std::vector<std::string>{kMsgVoidDone}));
    EXPECT_EQ(ctx.giBillNo, billNo + 1);
    EXPECT_EQ(count("SELECT count(*) FROM sale WHERE pos_no = '01' AND bill_no = '0001' AND sale_yn = '*'"), 2);
}

}  // namespace
}  // namespace pos::test
