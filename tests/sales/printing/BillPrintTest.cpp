// Stored bills printed: the settlement hands each stored bill to the
// device bill printer, which plans it from the stored lines and tenders and
// carries the plan out. What the printers were asked is recorded first;
// the last case prints on the real devices to a virtual receipt printer.

#include "QtTestApp.h"
#include "SettlementFixture.h"
#include "TicketFakes.h"
#include "VirtualDevices.h"

#include "core/ScriptedDialogService.h"
#include "devices/Devices.h"
#include "devices/TicketJobs.h"
#include "devices/TicketProgress.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/tables/TableBills.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pos::test {
namespace {

// Plain substring search, used by every check below that reads printed text; an empty aPart always
// matches.
bool Has(const std::string& aText, const std::string& aPart) { return aText.find(aPart) != std::string::npos; }

// What the printers were asked, in order: "receipt 1", "tickets", "drawer".
struct RecordedDevices final : TPrintDevices {
    // Returns whatever the test put in printers, so a test can swap the printer types before it
    // settles.
    TPrinters Printers() const override { return printers; }
    // Each call is logged before it completes, so calls shows the exact order the bill printer
    // used the devices.
    void PrintReceipt(int aPrinterNo, const std::string& aText, bool aGuestPaper, Done aDone) override
    {
        // Guest paper is logged as "receipt n" and other paper as "report n"; the table test
        // relies on a kitchen slip showing up as "report 1".
        calls.push_back((aGuestPaper ? "receipt " : "report ") + std::to_string(aPrinterNo));
        receipts.push_back(aText);
        // Completes at once and with success, so the bill printer moves straight on to its next
        // step, such as the drawer.
        aDone(true);
    }
    void PrintTickets(Done aDone) override
    {
        calls.push_back("tickets");
        aDone(true);
    }
    void OpenCashDrawer(Done aDone) override
    {
        calls.push_back("drawer");
        aDone(true);
    }
    // By default printer 1 is a TSP600 and printer 2 is unset; the quick-cash test changes printer
    // 1 to a TSP700 instead.
    TPrinters printers{TPrinterType::ptTSP600, TPrinterType::ptNone};
    std::vector<std::string> calls, receipts;
};

// Members are built in declaration order: kinds and ticketJournal before tickets, and devices and
// tickets before devicePrinter, which takes them by reference.
class BillPrintTest : public SettlementFixture {
protected:
    BillPrintTest()
    {
        // The fixture's settlement is replaced with one that prints through devicePrinter, so
        // every settle() in these tests reaches the recording devices.
        settlement = std::make_unique<TSettlement>(ctx, store, *data, queues, numbers, lookups, dialogs, payScreen,
                                                   devicePrinter);
    }

    FakeTicketKinds kinds;
    TNoTicketJournal ticketJournal;
    TTicketJobList tickets{kinds, ctx, TPrinterType::ptTSP600, ticketJournal};
    TTicketPrintingModel ticketProgress;
    RecordedDevices devices;
    TDeviceBillPrinter devicePrinter{ctx, store, devices, tickets, dialogs};
};

TEST_F(BillPrintTest, AReceiptShowsTheStoredBillThenTheDrawerOpens)
{
    // One 1001 and two 1002 come to 31,000; paying 50,000 leaves the 19,000 change that the
    // receipt must show.
    ringUp("1001");
    ringUp("1002", 2);
    payScreen.cash(Currency(50000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);

    // Exactly one guest receipt on printer 1, then the drawer, and no ticket queue for a TSP600.
    EXPECT_EQ(devices.calls, (std::vector<std::string>{"receipt 1", "drawer"}));
    ASSERT_EQ(devices.receipts.size(), 1u);
    const std::string& receipt = devices.receipts[0];
    // The number the bill was stored under, its lines, what was paid.
    EXPECT_TRUE(Has(receipt, "3101-01-0001")) << receipt;
    EXPECT_TRUE(Has(receipt, "김치찌개")) << receipt;
    EXPECT_TRUE(Has(receipt, "비빔밥")) << receipt;
    EXPECT_TRUE(Has(receipt, "31,000")) << receipt;
    EXPECT_TRUE(Has(receipt, "50,000")) << receipt;
    EXPECT_TRUE(Has(receipt, "19,000")) << receipt;

    // The next bill prints under its own number.
    ringUp("1001");
    // The first payment's cash lines and received amount are cleared, so the 9,000 tendered next
    // pays only this one 1001.
    payScreen.tenders.cash.clear();
    payScreen.tenders.received = Currency();
    payScreen.cash(Currency(9000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    ASSERT_EQ(devices.receipts.size(), 2u);
    // The second stored bill takes the next sequence, 0002, after the first bill's 0001.
    EXPECT_TRUE(Has(devices.receipts[1], "3101-01-0002")) << devices.receipts[1];
}

TEST_F(BillPrintTest, ABillThatIsNotStoredPrintsNothing)
{
    // The trigger makes every INSERT into sale raise, so storing any bill fails from here on.
    db.query("CREATE FUNCTION refuse_sale() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN RAISE EXCEPTION 'refused'; END$$");
    db.query("CREATE TRIGGER refuse_sale BEFORE INSERT ON sale FOR EACH ROW EXECUTE FUNCTION refuse_sale()");
    ringUp("1001");
    payScreen.cash(Currency(9000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    // A bill that failed to store must not reach any device, not even the drawer.
    EXPECT_TRUE(devices.calls.empty());
    // The quick cash path fails the same way and also prints nothing.
    EXPECT_EQ(settlement->PayCash(view), TSettlement::TOutcome::Failed);
    EXPECT_TRUE(devices.calls.empty());
}

TEST_F(BillPrintTest, QuickCashAtATicketPrinterQueuesTheReceiptWithTheTickets)
{
    // With a TSP700 as printer 1, the receipt goes into the ticket queue and is not sent as a
    // separate receipt.
    devices.printers = {TPrinterType::ptTSP700, TPrinterType::ptNone};
    ringUp("1002");
    // Tendering 20,000 for 1002 leaves 9,000 change; both amounts are looked for in the queued
    // pages.
    bill.SetTendered(Currency(20000));
    ASSERT_EQ(settlement->PayCash(view), TSettlement::TOutcome::Stored);

    EXPECT_EQ(devices.calls, (std::vector<std::string>{"tickets", "drawer"}));
    ASSERT_GE(tickets.GetTicketCount(), 1);
    std::string pages;
    for (int i = 0; i < tickets.GetTicketCount(); ++i)
        for (int item = 1; item <= 25; ++item) pages += tickets.GetTicketData(item, i) + "\n";
    EXPECT_TRUE(Has(pages, "비빔밥")) << pages;
    EXPECT_TRUE(Has(pages, "20,000")) << pages;  // tendered
    EXPECT_TRUE(Has(pages, "9,000")) << pages;   // change
}

TEST_F(BillPrintTest, ACancelledBillPrintsAsOneWithoutTheDrawer)
{
    ringUp("1001");
    // A cancelled bill is stored and prints one receipt, and the drawer is never opened.
    ASSERT_EQ(settlement->SaveCancelData(view), TSettlement::TOutcome::Stored);
    EXPECT_EQ(devices.calls, (std::vector<std::string>{"receipt 1"}));
    ASSERT_EQ(devices.receipts.size(), 1u);
    EXPECT_TRUE(Has(devices.receipts[0], "거래 중지 전표")) << devices.receipts[0];
    EXPECT_TRUE(Has(devices.receipts[0], "김치찌개")) << devices.receipts[0];
}

// A table settled straight from the screen: the dishes the kitchen has not
// heard of go to it with the settlement, those it was told of do not again.
TEST_F(BillPrintTest, ASettledTableSendsItsUnsentDishesToTheKitchen)
{
    // Setting the first form code to the order-table form makes this terminal settle by table; the
    // bill then belongs to table 7.
    store.SetUpjangData(0, UpjangItem::FirstFormCode, ctx.gsFormOrderTable);
    ctx.giTableNo = 7;
    addGoods("1003", "해물파전", "15000", true);
    addGoods("1004", "된장찌개", "8000", true);
    TTableBills tables{ctx, store, *data, dialogs};
    // The table's stored state is loaded before ringing up, so SaveTableData below puts away this
    // bill as table 7's.
    tables.LoadTableData(bill);
    ringUp("1003");
    ringUp("1004", 2);
    bill.Lines().Line(1).OldSaleCount = 2;  // told at an earlier put-away
    ringUp("1002");                         // not the kitchen's
    ASSERT_TRUE(tables.SaveTableData(bill));
    payScreen.cash(Currency(50000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);

    // The guest receipt and drawer come first, and the kitchen slip follows on report paper at
    // printer 1.
    EXPECT_EQ(devices.calls, (std::vector<std::string>{"receipt 1", "drawer", "report 1"}));
    ASSERT_EQ(devices.receipts.size(), 2u);
    const std::string& slip = devices.receipts[1];
    // Only the part of the slip before the 최종내역 marker lists what changed; after it the slip can
    // list the whole order.
    const std::string changes = slip.substr(0, slip.find("최종내역"));
    EXPECT_TRUE(Has(changes, "해물파전")) << slip;
    EXPECT_FALSE(Has(changes, "된장찌개")) << slip;
    // 1002 was added without the flag the other two goods got, so it does not appear anywhere on
    // the slip.
    EXPECT_FALSE(Has(slip, "비빔밥")) << slip;

    // Everything told: the next table settles without a slip.
    bill.StartSale();
    tables.LoadTableData(bill);
    ringUp("1004");
    // Its one 1004 is marked as told once, so nothing is left unsent and no slip should follow.
    bill.Lines().Line(0).OldSaleCount = 1;
    ASSERT_TRUE(tables.SaveTableData(bill));
    payScreen.tenders.cash.clear();
    payScreen.tenders.received = Currency();
    payScreen.cash(Currency(8000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    // Three receipts in all: the two from the first settlement plus only this bill's receipt.
    EXPECT_EQ(devices.receipts.size(), 3u) << devices.receipts.back();
}

// The devices as the program hands them to the bill printer.
struct OneDevices final : TPrintDevices {
    explicit OneDevices(TDevices& aDevices) : devices(aDevices) {}
    TPrinters Printers() const override
    {
        // Each position reports the printer type it has in use, taken from the real devices'
        // configuration.
        return {devices.config().printer1.inUse(), devices.config().printer2.inUse()};
    }
    void PrintReceipt(int aPrinterNo, const std::string& aText, bool aGuestPaper, Done aDone) override
    {
        // Printer number 1 goes to printer 1 and any other number goes to printer 2; guest paper
        // picks the receipt call and otherwise the report call.
        if (aPrinterNo == 1) aGuestPaper ? devices.PrintReceipt1(aText, std::move(aDone)) : devices.PrintReport1(aText, std::move(aDone));
        else aGuestPaper ? devices.PrintReceipt2(aText, std::move(aDone)) : devices.PrintReport2(aText, std::move(aDone));
    }
    void PrintTickets(Done aDone) override { devices.PrintTicket(0, std::move(aDone)); }
    void OpenCashDrawer(Done aDone) override { devices.OpenCashDrawer(std::move(aDone)); }
    TDevices& devices;
};

struct NoOutletInfo final : TOutletPrintSource {
    TOutletPrintInfo OutletPrintInfo() const override { return {}; }
};
struct SilentBeeper final : TBeeper {
    void Beep(TBeepType) override {}
};

// The real devices of aConfig on the virtual printers behind aPaths, with
// the fixture's ticket list, answering quickly.
struct PaperDevices {
    // real is declared after cashier, outlet, beeper and master, so those members already exist
    // when TDeviceServices is handed references to them.
    PaperDevices(const TTerminalContext& aContext, const TDeviceConfig& aConfig, const TSerialPortPaths& aPaths,
                 TTicketJobList& aTickets, TTicketPrintingModel& aProgress)
        : real(aConfig, aPaths, aContext, TDeviceServices{cashier, outlet, beeper, aTickets, master, aProgress},
               quick())
    {
    }
    // Status delay and settle time are cut to 5 ms so the real device code answers within test
    // time.
    static TDeviceTimings quick()
    {
        TDeviceTimings timings;
        timings.statusDelayMs = 5;
        timings.settleMs = 5;
        return timings;
    }
    // DeviceInit answers through a callback; this spins until the callback has come and returns
    // that, not the aOk it carried.
    bool Open()
    {
        std::optional<bool> opened;
        real.DeviceInit([&](bool aOk) { opened = aOk; });
        return SpinUntil([&] { return opened.has_value(); });
    }

    ScriptedDialogService cashier;
    NoOutletInfo outlet;
    SilentBeeper beeper;
    FakeTicketMaster master;
    TDevices real;
    // Declared after real, so it wraps a TDevices that has already been built.
    OneDevices onDevices{real};
};

TEST_F(BillPrintTest, OnTheDevicesTheReceiptIsCutBeforeTheDrawerKicks)
{
    virt::TVirtualReceiptPrinter printer("printer1");
    const QString pictures = QStringLiteral(POS_ARTIFACT_DIR "/bill-printing");  // the receipt, to look at
    // The old output is removed first, and the folder is then made again for the printer to write
    // into.
    QDir(pictures).removeRecursively();  // the printer numbers on after what it finds
    QDir().mkpath(pictures);
    printer.setOutputFolder(pictures);
    ASSERT_TRUE(printer.open());
    TDeviceConfig config;
    config.printer1.type = TPrinterType::ptTSP600;
    config.printer1.enabled = true;
    config.printer1.port = 1;
    config.cashDrawer = true;
    TSerialPortPaths paths;
    // The fallback pattern points to a directory that does not exist, so only the port listed in
    // ports reaches a virtual printer.
    paths.pattern = "/nonexistent/ttyV{n}";
    paths.ports[1] = printer.path().toStdString();
    PaperDevices bench(ctx, config, paths, tickets, ticketProgress);
    ASSERT_TRUE(bench.Open());
    TDeviceBillPrinter onPaper(ctx, store, bench.onDevices, tickets, bench.cashier);
    settlement = std::make_unique<TSettlement>(ctx, store, *data, queues, numbers, lookups, dialogs, payScreen,
                                               onPaper);

    ringUp("1002");
    payScreen.cash(Currency(11000));
    int documentsAtKick = -1;
    // At the drawer kick this records how many finished documents the printer holds, showing
    // whether the receipt was completed first.
    QObject::connect(&printer, &virt::TVirtualReceiptPrinter::drawerKicked,
                     [&] { documentsAtKick = static_cast<int>(printer.documents().size()); });
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    // Printing runs asynchronously on the real devices, so the test spins until the one kick
    // arrives before it checks paper.
    ASSERT_TRUE(SpinUntil([&] { return printer.drawerKicks() == 1; }));
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(documentsAtKick, 1);  // the kick came after the cut receipt
    const std::string& paper = printer.documents()[0].readable;
    EXPECT_TRUE(Has(paper, "3101-01-0001")) << paper;
    EXPECT_TRUE(Has(paper, "비빔밥")) << paper;
    EXPECT_TRUE(Has(paper, "11,000")) << paper;
    // The document must carry a cut, so the receipt was cut off before the drawer kicked.
    EXPECT_FALSE(printer.documents()[0].cut.empty());
}

// A receipt printer on each position: the receipt prints on printer 1, the
// rental tickets queued for printer 2 print there and none is left waiting.
TEST_F(BillPrintTest, WithAReceiptPrinterOnBothPositionsTheRentalTicketsPrintOnPrinter2)
{
    virt::TVirtualReceiptPrinter printer1("printer1");
    virt::TVirtualReceiptPrinter printer2("printer2");
    ASSERT_TRUE(printer1.open());
    ASSERT_TRUE(printer2.open());
    TDeviceConfig config;
    config.printer1.type = config.printer2.type = TPrinterType::ptTSP600;
    config.printer1.enabled = config.printer2.enabled = true;
    config.printer1.port = 1;
    config.printer2.port = 2;
    TSerialPortPaths paths;
    paths.pattern = "/nonexistent/ttyV{n}";
    paths.ports[1] = printer1.path().toStdString();
    paths.ports[2] = printer2.path().toStdString();
    PaperDevices bench(ctx, config, paths, tickets, ticketProgress);
    ASSERT_TRUE(bench.Open());
    TDeviceBillPrinter onPaper(ctx, store, bench.onDevices, tickets, bench.cashier);
    settlement = std::make_unique<TSettlement>(ctx, store, *data, queues, numbers, lookups, dialogs, payScreen,
                                               onPaper);

    addGoods("5101", "스키 대여", "20000");
    ringUp("5101", 2);
    // Type "02" on a line with quantity 2 should give two rental tickets, both sent to printer 2.
    bill.Lines().Line(0).TicketType = "02";  // a rental ticket per unit
    payScreen.cash(Currency(40000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);

    // Waits both for the two tickets on printer 2 and for the job list to empty, so none stays
    // queued.
    ASSERT_TRUE(SpinUntil([&] { return printer2.documents().size() == 2u && tickets.GetTicketCount() == 0; }))
        << printer2.documents().size() << " tickets printed, " << tickets.GetTicketCount() << " pending";
    // Each ticket printed on printer 2 must carry the rental ticket's field label.
    for (const auto& ticket : printer2.documents()) EXPECT_TRUE(Has(ticket.readable, "신 장 (키) :")) << ticket.readable;
    ASSERT_TRUE(SpinUntil([&] { return printer1.documents().size() == 1u; }));
    EXPECT_TRUE(Has(printer1.documents()[0].readable, "스키 대여")) << printer1.documents()[0].readable;
    EXPECT_TRUE(bench.cashier.shown.empty());  // nothing left to tell
}

// A ski package sold at the ski office, its tickets read back from what the
// printers received: per unit a lift pass from the Boca for the lift
// component, a rental ticket from the rental printer for the ski set, and
// nothing for the bus (though the shuttle desk's goods carry a ticket).
TEST_F(BillPrintTest, APackagesTicketsAreALiftPassAndTheRentalTicketPerUnitAndNothingForTheBus)
{
    // Outlet 0 becomes the lift outlet 5001, and its ticket printing flag is set to Y.
    ctx.gbSki = true;
    ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
    store.SetUpjangData(0, UpjangItem::UpjangCode, "5001");
    store.SetUpjangData(0, UpjangItem::UpjangName, "리프트");
    store.SetUpjangData(0, UpjangItem::UpjangType, "50");
    store.SetUpjangData(0, UpjangItem::TicketPrtYN, "Y");
    // The rental, shuttle and package outlets are added at POS 11, the same POS as the package
    // line sold below.
    for (const auto& [outlet, name] : {std::pair{"5003", "렌탈샵"}, std::pair{"5098", "셔틀버스"}, std::pair{"5099", "패키지"}}) {
        const int u = store.AddUpjangData();
        store.SetUpjangData(u, UpjangItem::UpjangCode, outlet);
        store.SetUpjangData(u, UpjangItem::UpjangName, name);
        store.SetUpjangData(u, UpjangItem::PosNo, "11");
    }
    // Rental goods have ticket type 02 and shuttle goods type 03; the test expects the type 03
    // goods to print nothing.
    for (const auto& [outlet, code, kind] : {std::tuple{"5003", "50030001", "02"}, std::tuple{"5098", "50980001", "03"}}) {
        const int g = store.AddGoodsData();
        store.SetGoodsData(g, GoodsItem::UpjangCode, outlet);
        store.SetGoodsData(g, GoodsItem::MenuCode, code);
        store.SetGoodsData(g, GoodsItem::SeasonCode, "1");
        store.SetGoodsData(g, GoodsItem::BusinessGubun, "1");
        store.SetGoodsData(g, GoodsItem::TicketType, kind);
    }
    virt::TVirtualBoca boca("printer1");
    virt::TVirtualReceiptPrinter receipt("printer2");
    ASSERT_TRUE(boca.open());
    ASSERT_TRUE(receipt.open());
    TDeviceConfig config;
    config.printer1.type = TPrinterType::ptBoca;
    config.printer2.type = TPrinterType::ptTSP600;
    config.printer1.enabled = config.printer2.enabled = true;
    config.printer1.port = 1;
    config.printer2.port = 2;
    TSerialPortPaths paths;
    paths.pattern = "/nonexistent/ttyV{n}";
    paths.ports[1] = boca.path().toStdString();
    paths.ports[2] = receipt.path().toStdString();
    TTicketJobList bocaTickets{kinds, ctx, TPrinterType::ptBoca, ticketJournal};
    PaperDevices bench(ctx, config, paths, bocaTickets, ticketProgress);
    ASSERT_TRUE(bench.Open());
    TDeviceBillPrinter onPaper(ctx, store, bench.onDevices, bocaTickets, bench.cashier);
    settlement = std::make_unique<TSettlement>(ctx, store, *data, queues, numbers, lookups, dialogs, payScreen,
                                               onPaper);

    TSaleList l;
    l.MenuCode = "50990002";
    l.MenuName = "스키 패키지 버스 포함";
    l.UpjangCode = "5099";
    l.PosNo = "11";
    l.SeasonCode = l.BusinessGubun = "1";
    l.TaxCalcuCode = "1";
    l.SaleCount = Currency(2);
    l.SaleUnitAmt = Currency(125000);
    l.SaleAmt = Currency(250000);
    l.GuestType = ctx.gsGuestTypeSkiPackage;
    l.AcceptMemberNo = l.MemberNo = "7900000101";
    l.Order = 1;
    // The package line's components, keyed by its Order 1: 79,000 + 31,000 + 15,000 = 125,000,
    // matching the unit price; two units make 250,000.
    bill.bundles[1] = {{"5001", "50010001", Currency(79000)},
                       {"5003", "50030001", Currency(31000)},
                       {"5098", "50980001", Currency(15000)}};
    bill.Lines().AddList(l, false);
    bill.CalcSaleList(true);
    payScreen.cash(Currency(250000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");

    // Lift passes go to the Boca at printer 1; the generous 20-second limit waits until both
    // passes are out and the Boca queue is empty.
    ASSERT_TRUE(SpinUntil([&] { return boca.tickets().size() >= 2u && bocaTickets.GetTicketCount() == 0; }, 20000))
        << boca.tickets().size() << " lift passes, " << bocaTickets.GetTicketCount() << " pending";
    // The receipt printer should end with three documents: one receipt and a rental ticket for
    // each of the two units.
    ASSERT_TRUE(SpinUntil([&] { return receipt.documents().size() >= 3u; }));
    EXPECT_EQ(boca.tickets().size(), 2u);
    for (const auto& pass : boca.tickets()) {
        const std::string text = pass.readable();
        EXPECT_TRUE(Has(text, "리프트")) << text;
        EXPECT_TRUE(Has(text, "스키 패키지 버스 포함")) << text;
        EXPECT_FALSE(Has(text, "셔틀버스")) << text;
    }
    // Only the last pass is required to be cut.
    EXPECT_TRUE(boca.tickets().back().cut);  // the first prints without a cut: more follow
    // The receipt and a rental ticket per unit; no bus ticket anywhere.
    ASSERT_EQ(receipt.documents().size(), 3u);
    int rental = 0;
    for (const auto& document : receipt.documents()) {
        EXPECT_FALSE(Has(document.readable, "셔틀버스")) << document.readable;
        if (Has(document.readable, "신 장 (키) :")) {
            ++rental;
            EXPECT_TRUE(Has(document.readable, "렌탈샵")) << document.readable;
        }
    }
    EXPECT_EQ(rental, 2);
}

// The cashier who is asked to print the pending tickets again puts the
// ticket printer right first.
struct FixingCashier final : ScriptedDialogService {
    // Logs each question and runs beforeAnswer before the scripted answer is given, so the test
    // can change devices while the question is still open.
    bool AskBox(const std::string& aMsg) override
    {
        asked.push_back(aMsg);
        if (beforeAnswer) beforeAnswer();
        return ScriptedDialogService::AskBox(aMsg);
    }
    std::vector<std::string> asked;
    std::function<void()> beforeAnswer;
};

TEST_F(BillPrintTest, WhatDidNotPrintIsToldOnceAndTheTicketsResumeWhereTheyStopped)
{
    // A Boca prints the tickets at printer 1; the receipt printer at printer
    // 2 stops answering once the terminal has started.
    virt::TVirtualBoca boca("printer1");
    virt::TVirtualReceiptPrinter receipt("printer2");
    ASSERT_TRUE(boca.open());
    ASSERT_TRUE(receipt.open());
    TDeviceConfig config;
    // Printer 1's settings are reset to their defaults before each field is set.
    config.printer1 = {};
    config.printer1.type = TPrinterType::ptBoca;
    config.printer1.enabled = true;
    config.printer1.port = 1;
    config.printer2.type = TPrinterType::ptTSP600;
    config.printer2.enabled = true;
    config.printer2.port = 2;
    TSerialPortPaths paths;
    paths.pattern = "/nonexistent/ttyV{n}";
    paths.ports[1] = boca.path().toStdString();
    paths.ports[2] = receipt.path().toStdString();
    FixingCashier cashier;
    NoOutletInfo outlet;
    SilentBeeper beeper;
    FakeTicketMaster master;
    // Short status timeouts, 200 ms for both printers, let a silent printer be noticed quickly;
    // the Boca pauses are shortened too.
    TDeviceTimings timings;
    timings.statusDelayMs = 5;
    timings.statusTimeoutMs = 200;
    timings.settleMs = 5;
    timings.bocaStatusTimeoutMs = 200;
    timings.bocaRetryPauseMs = 5;
    timings.bocaAfterTicketMs = 20;
    TTicketJobList bocaTickets{kinds, ctx, TPrinterType::ptBoca, ticketJournal};
    TDevices real(config, paths, ctx, TDeviceServices{cashier, outlet, beeper, bocaTickets, master, ticketProgress}, timings);
    std::optional<bool> opened;
    real.DeviceInit([&](bool aOk) { opened = aOk; });
    ASSERT_TRUE(SpinUntil([&] { return opened.has_value(); }));
    // The receipt printer goes silent only after DeviceInit has finished, so startup succeeds and
    // the receipt later fails.
    receipt.setState(virt::TPrinterState::NoReply);
    OneDevices onDevices(real);
    TDeviceBillPrinter onPaper(ctx, store, onDevices, bocaTickets, cashier);
    settlement = std::make_unique<TSettlement>(ctx, store, *data, queues, numbers, lookups, dialogs, payScreen,
                                               onPaper);

    // Ten lift passes, each its own line, so each ticket has its own number.
    for (int i = 1; i <= 10; ++i) {
        const std::string code = std::to_string(2000 + i);
        addGoods(code, "대인 종일권 " + std::to_string(i), "10000");
        ringUp(code);
        // Type "01" on every line; with one unit per line, each of the ten tickets is its own
        // line.
        bill.Lines().Line(i - 1).TicketType = "01";
    }
    payScreen.cash(Currency(100000));
    // The Boca stops answering right after the fourth ticket.
    QObject::connect(&boca, &virt::TVirtualDevice::documentPrinted, [&](int aIndex) {
        // aIndex is zero-based, so index 3 is the fourth ticket; after it the Boca answers
        // nothing, leaving 10 − 4 = 6 unprinted.
        if (aIndex == 3) boca.setState(virt::TBocaState::NoReply);
    });
    cashier.answers = {true};
    // While the question is open, exactly four passes must have printed; the Boca is then made
    // ready, so the answer yes lets the remaining six resume.
    cashier.beforeAnswer = [&] {
        EXPECT_EQ(boca.tickets().size(), 4u);
        boca.setState(virt::TBocaState::Ready);
    };
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    // Ten ringed-up lines give ten sale rows under bill 0001, stored even though printing stalled.
    EXPECT_EQ(saleRows("0001"), 10);  // the bill is stored whatever printed

    ASSERT_TRUE(SpinUntil([&] { return !cashier.asked.empty() && bocaTickets.GetTicketCount() == 0; }, 60000));
    // Told once, after the plan: the receipt to reprint, the six tickets left.
    ASSERT_EQ(cashier.asked.size(), 1u);
    // One message carries both faults: the receipt failure, then a carriage return, then the
    // question about six pending tickets.
    EXPECT_EQ(cashier.asked[0], std::string(kMsgReceiptNotPrinted) + "\r" + AskPrintPendingTickets(6));
    EXPECT_EQ(AskPrintPendingTickets(6), "인쇄하지 못한 티켓이 6장 있습니다. 지금 인쇄하시겠습니까?");
    ASSERT_TRUE(SpinUntil([&] { return boca.tickets().size() >= 10u; }));
    // Each of the ten exactly once, in bill order (the row sequence after
    // each line's row ends the ticket number).
    std::vector<std::string> printed;
    // Reads the text each pass has at position (520, 580); a pass with nothing there counts as
    // "?".
    for (const auto& t : boca.tickets()) printed.push_back(t.at(520, 580) ? t.at(520, 580)->text : "?");
    ASSERT_EQ(printed.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        char seq[16];
        // The sequence is i + 2 padded to four digits, so the first ticket ends in 0002 and the
        // tenth in 0011.
        std::snprintf(seq, sizeof seq, "%04d", i + 2);
        EXPECT_TRUE(printed[static_cast<std::size_t>(i)].ends_with(std::string("31010100") + "01" + seq))
            << printed[static_cast<std::size_t>(i)];
    }
    // Only one question of kind Ask was shown in all, so the stall was reported just once.
    const auto asks = std::count_if(cashier.shown.begin(), cashier.shown.end(),
                                    [](const auto& aShown) { return aShown.kind == ScriptedDialogService::Kind::Ask; });
    EXPECT_EQ(asks, 1);
    // The receipt printer never answered, so it has no documents at all.
    EXPECT_TRUE(receipt.documents().empty());
}

}  // namespace
}  // namespace pos::test
