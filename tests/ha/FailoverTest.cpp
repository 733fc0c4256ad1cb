// The replicated server loses its primary while two terminals settle bills
// as fast as they can, each bill paid by card through the card server
// simulator on loopback. The primary's node is killed (SIGKILL, as a lost
// machine); the monitor promotes the standby; the terminals, whose
// "POSIP.ini" lists both nodes, lose their connection in the middle of
// whatever they were doing, queue what they settle meanwhile, go back on
// line by themselves on the new primary and upload their queues. Afterwards
// on the new primary:
//   - every bill a terminal reported stored is there exactly once (its card
//     row, its sale rows summing to the card's amount), and nothing else;
//   - no bill number was used twice by a terminal;
//   - the card company's ledger (approvals not cancelled) is exactly the
//     stored card rows, amount for amount, and no approval is left
//     journalled without its bill;
//   - the queues are empty.
// The time during which a terminal could not store on line is measured and
// printed.

#include "HaServer.h"
#include "NoOpSale.h"
#include "SettlementKillBill.h"

#include "CardServerSim.h"
#include "core/IniFile.h"
#include "core/ScriptedDialogService.h"
#include "db/DataModule.h"
#include "lookups/Lookups.h"
#include "payment/PayRecorder.h"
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
#include "sales/recording/Settlement.h"
#include "sales/recording/StoredApprovals.h"
#include "store/MasterStore.h"
#include "sync/OnLineReturn.h"
#include "sync/Upload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pos::test {
namespace {

using Clock = std::chrono::steady_clock;

// The cashier takes the whole bill on one card, a card of its own for each
// bill of each terminal, approved on the dedicated line.
struct CardScreen final : TPaymentScreen {
    CardScreen(TTerminalContext& aContext, TApprovalChannels& aChannels, TApprovalJournal& aJournal,
               TStoredApprovals& aStored, TApprovalReverser& aReverser)
        : ctx(aContext), channels(aChannels), journal(aJournal), stored(aStored), reverser(aReverser)
    {
    }
    std::string cardNo() const { return "94" + ctx.gsMasterPosNo + KillCardNo(ctx.giBillNo).substr(4); }
    bool OffersTenders() override { return true; }
    bool Run(TPayRecorder& aRecorder, Currency aDue, TPayShown& aShown) override
    {
        TCardApprovalRequest request;
        request.Today = request.SaleDate = ctx.gsToday;
        request.UpjangCode = ctx.gsMasterUpjangCode;
        request.PosNo = ctx.gsMasterPosNo;
        request.BillNo = ctx.giBillNo;
        request.CardData = cardNo() + "=2912";
        request.KeyIn = true;
        request.Amount = aDue.truncWon();
        request.TerminalID = "70010" + ctx.gsMasterPosNo;
        const TCardApprovalResult approved = channels.ApproveCard(request);
        if (approved.Outcome != TCardOutcome::Approved) return false;
        TPayLines lines;
        lines.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        TPayCardList card;
        card.CardNo = cardNo();
        card.VaildThru = "29/12";
        card.HalbuMonth = "0개월";
        card.AgreeNo = approved.AgreeNo;
        card.AgreeDate = approved.AgreeDate;
        card.Amt = aDue;
        card.KeyIn = true;
        lines.card.push_back(card);
        lines.due = lines.received = aDue;
        if (!aRecorder.SavePayData(lines).saved) return false;
        aShown = {aDue, Currency(), Currency()};
        return true;
    }
    void BillStored(const TPayLines& aLines) override { journal.CommitLines(aLines); }
    void BillNotStored(const TPayLines&) override { SettleLeftoverApprovals(journal, stored, reverser); }

    TTerminalContext& ctx;
    TApprovalChannels& channels;
    TApprovalJournal& journal;
    TStoredApprovals& stored;
    TApprovalReverser& reverser;
};

// What a terminal reported: the bills it stored, on line or queued.
struct StoredBill {
    std::int64_t number = 0;
    std::int64_t due = 0;
    bool offLine = false;
    Clock::time_point at;
};

struct RecordingPrinter final : TBillPrinter {
    explicit RecordingPrinter(const TTerminalContext& aContext) : ctx(aContext) {}
    void PrintBill(const TStoredBill& aBill, bool) override
    {
        bills.push_back({ctx.giBillNo, aBill.due.truncWon(), aBill.offLine, Clock::now()});
    }
    const TTerminalContext& ctx;
    std::vector<StoredBill> bills;
};

// One terminal of outlet 3101 on the replicated server: both nodes in its
// "POSIP.ini", the card server on loopback, an off-line queue and an
// approval journal in its folder, back on line by itself every second.
struct Terminal {
    Terminal(const HaServer& aHa, const std::string& aDatabase, const std::string& aPosNo, int aCardPort,
             const std::filesystem::path& aFolder)
        : folder(aFolder)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        IniFile posIp;
        posIp.writeString("MAIN", "Host", aHa["HOST"]);
        posIp.writeString("MAIN", "Port", aHa["PORT"]);
        posIp.writeString("MAIN", "ServerDB", aDatabase);
        posIp.writeString("MAIN", "SSLMode", aHa["SSLMODE"]);
        posIp.writeString("MAIN", "SSLRootCert", aHa["SSLROOTCERT"]);
        EXPECT_TRUE(posIp.save(folder / "POSIP.ini"));
        ctx.gsFolder = folder.string() + "/";
        ctx.gsServerIP = aHa["HOST"];
        ctx.gsServerDB = aDatabase;
        ctx.gsToday = ctx.gsSaleDate = kKillSaleDate;
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3101";
        ctx.gsMasterUpjangName = "한식당";
        ctx.gsMasterPosNo = ctx.gsPosNo = aPosNo;
        ctx.gsCashier = "1001";
        ctx.gsIP = "10.0.0.7";
        EXPECT_TRUE(catalogue.ReadSQLList(std::filesystem::path(POS_SOURCE_DIR) / "db" / "POSSQL.ini"));
        EXPECT_TRUE(data.DataModuleCreate(aHa["USER"]));
        TDbTimeouts timeouts;
        timeouts.connectSeconds = 2;
        data.SetTimeouts(timeouts);
        AddKillOutlet(store);
        store.SetUpjangData(0, UpjangItem::PosNo, aPosNo);
        queues.LoadOffLineData();
        cardClient.SetHost("127.0.0.1");
        cardClient.SetPort(aCardPort);
        EXPECT_TRUE(journal.Open());
        EXPECT_TRUE(data.ConnectDB(false, false));
        numbers.Load();
    }

    // Settles bill after bill until aStop, going back on line between bills.
    void Sell(const std::atomic<bool>& aStop)
    {
        while (!aStop) {
            onLine.Tick(Clock::now());
            bill.ClearBill();
            RingUpKillBill(bill, ctx.giBillNo);
            if (settlement.Pay(view) != TSettlement::TOutcome::Stored) ++notStored;
        }
    }

    std::filesystem::path folder;
    TTerminalContext ctx;
    TSqlCatalogue catalogue;
    ScriptedDialogService dialogs;
    TSellsOffLinePolicy policy;
    TfrmData data{ctx, catalogue, dialogs, policy};
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    NoSaleHooks hooks;
    TSaleBill bill{ctx, store, dialogs, hooks};
    NoSaleView view{bill};
    TOffLineStore queues{ctx, dialogs};
    TBillNumbers numbers{ctx, dialogs};
    TLookups lookups{data, store};
    RecordingPrinter printer{ctx};
    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard cardClient{link, clock};
    TMissingApprovalDriver noDriver{"no driver here: cards go over the dedicated line"};
    TApprovalJournal journal{folder / "Approvals"};
    TApprovalChannels channels{noDriver, cardClient, journal};
    TBillStoredApprovals stored{data, queues};
    TChannelReverser reverser{channels, TReversalContext{true, kKillSaleDate, false, 0}};
    CardScreen screen{ctx, channels, journal, stored, reverser};
    TSettlement settlement{ctx, store, data, queues, numbers, lookups, dialogs, screen, printer};
    TOnLineReturn onLine{data, queues, std::chrono::seconds(1)};
    int notStored = 0;
};

// The longest time between two bills stored on line one after the other:
// the time the terminal could not store on line.
double secondsWithoutOnLine(const std::vector<StoredBill>& aBills)
{
    std::optional<Clock::time_point> previous;
    double longest = 0;
    for (const StoredBill& b : aBills) {
        if (b.offLine) continue;
        if (previous) longest = std::max(longest, std::chrono::duration<double>(b.at - *previous).count());
        previous = b.at;
    }
    return longest;
}

int onLineAfter(const std::vector<StoredBill>& aBills, Clock::time_point aKill)
{
    return static_cast<int>(std::count_if(aBills.begin(), aBills.end(),
                                          [&](const StoredBill& b) { return !b.offLine && b.at > aKill; }));
}

TEST(FailoverTest, NoBillIsLostOrDoubledWhenThePrimaryIsLostWhileTwoTerminalsSettle)
{
    HaServer ha;
    const std::string database = "pos_failover";
    ha.Query("postgres", "CREATE DATABASE " + database + " TEMPLATE " + ha["TEMPLATE"]);
    sim::TCardServerSim cardCompany;
    ASSERT_TRUE(cardCompany.Listen());

    const char* tmp = std::getenv("POS_TEST_TMP");
    const std::filesystem::path base = std::filesystem::path(tmp ? tmp : "/tmp") / ("failover-" + std::to_string(::getpid()));
    std::vector<std::unique_ptr<Terminal>> terminals;
    for (const char* posNo : {"01", "02"})
        terminals.push_back(std::make_unique<Terminal>(ha, database, posNo, cardCompany.Port(), base / posNo));

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (auto& t : terminals) threads.emplace_back([&stop, t = t.get()] { t->Sell(stop); });

    std::this_thread::sleep_for(std::chrono::seconds(3));
    const Clock::time_point kill = Clock::now();
    ha.Kill();
    // Until both terminals have stored bills on line on the new primary.
    const Clock::time_point deadline = kill + std::chrono::seconds(60);
    while (Clock::now() < deadline &&
           !std::all_of(terminals.begin(), terminals.end(), [&](const auto& t) { return onLineAfter(t->printer.bills, kill) >= 5; }))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
    for (std::thread& thread : threads) thread.join();

    std::set<std::string> reported;  // "pos bill"
    for (auto& t : terminals) {
        const std::string& pos = t->ctx.gsMasterPosNo;
        EXPECT_GE(onLineAfter(t->printer.bills, kill), 5) << "POS " << pos << " never stored on line on the new primary";
        const auto queued = std::count_if(t->printer.bills.begin(), t->printer.bills.end(), [](const StoredBill& b) { return b.offLine; });
        std::printf("POS %s: %zu bills stored, %ld of them queued off line, %d not stored; could not store on line "
                    "for %.1f s\n",
                    pos.c_str(), t->printer.bills.size(), static_cast<long>(queued), t->notStored,
                    secondsWithoutOnLine(t->printer.bills));
        ::testing::Test::RecordProperty("seconds_without_on_line_" + pos,
                                        std::to_string(secondsWithoutOnLine(t->printer.bills)));
        // Whatever is still queued goes up now (a second upload of a line
        // already sent must not store it twice).
        // The formation may still be settling (the lost primary rejoining):
        // a terminal's next connection may take a few tries, as it would at
        // the counter.
        const Clock::time_point connectBy = Clock::now() + std::chrono::seconds(30);
        bool connected = t->data.ConnectDB(false, true);
        while (!connected && Clock::now() < connectBy) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            connected = t->data.ConnectDB(false, true);
        }
        ASSERT_TRUE(connected) << "POS " << pos << " cannot reach the new primary";
        EXPECT_TRUE(UploadData(t->data, t->queues, false));
        for (const TOffLineQueueInfo& q : OffLineQueues())
            EXPECT_TRUE(t->queues.Lines(q.Queue).empty()) << pos << " " << q.Name;
        for (const TJournalEntry& e : t->journal.Entries())
            EXPECT_NE(e.State, TJournalState::Done) << pos << ": " << e.Masked << " approved and neither stored nor undone";
        std::int64_t previous = 0;
        for (const StoredBill& b : t->printer.bills) {
            EXPECT_GT(b.number, previous) << "POS " << pos << " used bill number " << b.number << " again";
            previous = b.number;
            reported.insert(pos + " " + std::to_string(b.number));
        }
    }

    // On the new primary: the reported bills, each once and whole.
    PgConnHandle conn = ha.ConnectAsOwner(database);
    PgResultHandle bills(PQexec(conn.get(),
                                "SELECT c.pos_no, c.bill_no::int, count(*), sum(c.amt)::bigint, "
                                "  (SELECT sum(s.sale_amt)::bigint FROM sale s WHERE (s.pos_no, s.bill_no) = (c.pos_no, c.bill_no)) "
                                "FROM card_approval c GROUP BY c.pos_no, c.bill_no ORDER BY 1, 2"));
    ASSERT_EQ(PQresultStatus(bills.get()), PGRES_TUPLES_OK) << PQerrorMessage(conn.get());
    std::set<std::string> onServer;
    for (int r = 0; r < PQntuples(bills.get()); ++r) {
        const std::string key = std::string(PQgetvalue(bills.get(), r, 0)) + " " + PQgetvalue(bills.get(), r, 1);
        onServer.insert(key);
        EXPECT_STREQ(PQgetvalue(bills.get(), r, 2), "1") << key << " has more than one card row";
        EXPECT_STREQ(PQgetvalue(bills.get(), r, 3), PQgetvalue(bills.get(), r, 4)) << key << ": card and sale differ";
    }
    EXPECT_EQ(onServer, reported);
    EXPECT_EQ(ha.Query(database, "SELECT count(*) FROM (SELECT DISTINCT pos_no, bill_no FROM sale) b"),
              std::to_string(reported.size()));

    // The card company charged exactly the stored card rows.
    std::map<std::string, std::int64_t> charged;  // approval number -> amount
    for (const sim::TLedgerLine& line : cardCompany.Ledger())
        if (line.Action == "APPROVE" && !line.Cancelled) charged[line.AgreeNo] = line.Amount;
    PgResultHandle cards(PQexec(conn.get(), "SELECT agree_no, amt::bigint FROM card_approval"));
    std::map<std::string, std::int64_t> storedCards;
    for (int r = 0; r < PQntuples(cards.get()); ++r)
        storedCards[PQgetvalue(cards.get(), r, 0)] = std::stoll(PQgetvalue(cards.get(), r, 1));
    EXPECT_EQ(storedCards, charged);

    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace pos::test
