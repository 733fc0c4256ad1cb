#pragma once
// One terminal of the settlement benchmarks: POS n of outlet 3101 with ten
// goods and its own program folder, paying every bill with two tenders
// (50,000 on a card through the EasyCheck terminal, the rest in cash)
// through the real settlement, on the server its "POSIP.ini" names (one
// server, or a list of them).

#include "NoOpSale.h"
#include "PgTestDatabase.h"

#include "core/IniFile.h"
#include "core/ScriptedDialogService.h"
#include "db/DataModule.h"
#include "lookups/Lookups.h"
#include "payment/PayRecorder.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/recording/BillNumbers.h"
#include "sales/recording/Settlement.h"
#include "store/MasterStore.h"
#include "sync/OffLineQueue.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pos {

// Where a benchmark terminal finds its server.
struct BenchServer {
    std::string hosts;  // one host or several, separated by commas
    std::string ports;  // one port or one per host
    std::string database, user, sslMode, sslRootCert;
};

inline BenchServer SingleServer(const test::PgTestDatabase& aDb)
{
    return {aDb.host(), std::to_string(aDb.port()), aDb.name(), aDb.user(), aDb.sslMode(), aDb.sslRootCert()};
}

// Two tenders: 50,000 on a card through the EasyCheck terminal, the rest in
// cash.
inline TPayLines twoTenders(const TTerminalContext& aCtx, Currency aDue)
{
    TPayLines lines;
    lines.offeredKinds = {aCtx.giPayCash, aCtx.giPayEasyCheck};
    TPayCardList card;
    card.CardNo = "9410123412341234";
    card.VaildThru = "28/12";
    card.HalbuMonth = "0개월";
    card.AgreeNo = "이지체크";
    card.Amt = Currency(50000);
    card.AgreeDate = aCtx.gsToday;
    lines.easyCheck.push_back(card);
    TPayCashList cash;
    cash.ManYNName = "현금";
    cash.Amt = cash.AgreeAmt = aDue - card.Amt;
    cash.AgreeDate = aCtx.gsToday;
    lines.cash.push_back(cash);
    lines.due = aDue;
    lines.received = aDue;
    return lines;
}

struct PayScreen final : TPaymentScreen {
    explicit PayScreen(TTerminalContext& aCtx) : ctx(aCtx) {}
    bool OffersTenders() override { return true; }
    void BillStored(const TPayLines&) override {}  // cash only: no approvals to settle
    void BillNotStored(const TPayLines&) override {}
    bool Run(TPayRecorder& aRecorder, Currency aDue, TPayShown& aShown) override
    {
        const TPayLines lines = twoTenders(ctx, aDue);
        if (!aRecorder.SavePayData(lines).saved) return false;
        aShown = {lines.received, Currency(), lines.cash.front().Amt};
        return true;
    }
    TTerminalContext& ctx;
};

struct NoPrinter final : TBillPrinter {
    void PrintBill(const TStoredBill&, bool) override {}
};

// One terminal on the benchmark database: POS aPosNo of outlet 3101, ten
// goods, its own program folder.
struct BenchTerminal {
    BenchTerminal(const test::PgTestDatabase& aDb, const std::string& aPosNo) : BenchTerminal(SingleServer(aDb), aPosNo) {}
    BenchTerminal(const BenchServer& aServer, const std::string& aPosNo)
    {
        folder = std::filesystem::temp_directory_path() / ("bench_settlement_" + aPosNo);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        IniFile posIp;
        posIp.writeString("MAIN", "Port", aServer.ports);
        posIp.writeString("MAIN", "SSLMode", aServer.sslMode);
        posIp.writeString("MAIN", "SSLRootCert", aServer.sslRootCert);
        posIp.save(folder / "POSIP.ini");
        ctx.gsFolder = folder.string() + "/";
        ctx.gsServerIP = aServer.hosts;
        ctx.gsServerDB = aServer.database;
        ctx.gsToday = ctx.gsSaleDate = "20261209";
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3101";
        ctx.gsMasterUpjangName = "한식당";
        ctx.gsMasterPosNo = ctx.gsPosNo = aPosNo;
        ctx.gsCashier = "1001";
        ctx.gsIP = "10.0.0.7";
        catalogue.ReadSQLList(std::filesystem::path(POS_SOURCE_DIR) / "db" / "POSSQL.ini");
        data = std::make_unique<TfrmData>(ctx, catalogue, dialogs, policy);
        data->DataModuleCreate(aServer.user);
        const int u = store.AddUpjangData();
        store.SetUpjangData(u, UpjangItem::UpjangCode, "3101");
        store.SetUpjangData(u, UpjangItem::PosNo, aPosNo);
        store.SetUpjangData(u, UpjangItem::UpjangType, "30");
        for (int i = 0; i < 10; ++i) {
            const int g = store.AddGoodsData();
            store.SetGoodsData(g, GoodsItem::UpjangCode, "3101");
            store.SetGoodsData(g, GoodsItem::MenuCode, std::to_string(1001 + i));
            store.SetGoodsData(g, GoodsItem::MenuName, "메뉴 " + std::to_string(i + 1));
            store.SetGoodsData(g, GoodsItem::SeasonCode, "1");
            store.SetGoodsData(g, GoodsItem::BusinessGubun, "1");
            store.SetGoodsData(g, GoodsItem::SaleUnitAmt, std::to_string(8000 + 500 * i));
        }
        lookups = std::make_unique<TLookups>(*data, store);
        made = std::make_unique<TSettlement>(ctx, store, *data, queues, numbers, *lookups, dialogs, payScreen, printer);
    }
    void ringUp()
    {
        bill.ClearBill();
        for (int i = 0; i < 10; ++i) {
            bill.entry.menuCode = std::to_string(1001 + i);
            bill.entry.saleCount = Currency(1);
            bill.AddSaleList(0, std::nullopt);
        }
    }
    bool connect() { return data->ConnectDB(false, false); }

    std::filesystem::path folder;
    TTerminalContext ctx;
    TSqlCatalogue catalogue;
    ScriptedDialogService dialogs;
    TSellsOffLinePolicy policy;
    std::unique_ptr<TfrmData> data;
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    test::NoSaleHooks hooks;
    TSaleBill bill{ctx, store, dialogs, hooks};
    test::NoSaleView view{bill};
    TOffLineStore queues{ctx, dialogs};
    TBillNumbers numbers{ctx, dialogs};
    PayScreen payScreen{ctx};
    NoPrinter printer;
    std::unique_ptr<TLookups> lookups;      // made with the data module, in the constructor
    std::unique_ptr<TSettlement> made;
    TSettlement& settlement() { return *made; }
};

}  // namespace pos
