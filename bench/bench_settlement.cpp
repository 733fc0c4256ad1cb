// Settling a bill on the local server: a 10-line bill paid with two tenders
// (cash and a card paid on the EasyCheck terminal) through the settlement,
// against the minimum, the same statements sent as one batch in one round
// trip; and 8 terminals settling at once for 30 seconds, with a count of
// the bills stored against those reported. Run it with the cluster of
// scripts/db: eval "$(scripts/db env)".

#include "SettlementTerminal.h"

#include "core/IniFile.h"
#include "core/ScriptedDialogService.h"
#include "db/DataModule.h"
#include "db/SqlParams.h"
#include "lookups/Lookups.h"
#include "payment/PayRecorder.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/recording/BillNumbers.h"
#include "sales/recording/PayRecording.h"
#include "sales/recording/SaleRows.h"
#include "sales/recording/Settlement.h"
#include "store/MasterStore.h"
#include "sync/OffLineQueue.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pos {
namespace {

// A catalogue statement with its values written in (an empty value is NULL,
// as the data module binds it).
std::string literal(const TSqlCatalogue& aCatalogue, const std::string& aKey, const std::vector<std::string>& aValues)
{
    const TBoundSql bound = RewriteParameters(aCatalogue.GetSQL(aKey));
    std::string sql = bound.text;
    for (std::size_t k = bound.parameters.size(); k-- > 0;) {
        std::string marker(1, '$');
        marker += std::to_string(k + 1);
        const std::string& value = aValues.at(static_cast<std::size_t>(bound.parameters[k]));
        std::string text("NULL");
        if (!value.empty()) {
            text.assign(1, '\'');
            for (char c : value) {
                text.push_back(c);
                if (c == '\'') text.push_back(c);
            }
            text.push_back('\'');
        }
        for (std::size_t at = sql.find(marker); at != std::string::npos; at = sql.find(marker, at + text.size()))
            if (at + marker.size() >= sql.size() || !std::isdigit(static_cast<unsigned char>(sql[at + marker.size()])))
                sql.replace(at, marker.size(), text);
    }
    return sql;
}

void BM_SettleTenLinesTwoTenders(benchmark::State& state)
{
    test::PgTestDatabase db;
    BenchTerminal t(db, "01");
    if (!t.connect()) return state.SkipWithError("cannot connect: scripts/db start && eval \"$(scripts/db env)\"");
    t.numbers.Load();
    for (auto _ : state) {
        state.PauseTiming();
        t.ringUp();
        state.ResumeTiming();
        if (t.settlement().Pay(t.view) != TSettlement::TOutcome::Stored) return state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_SettleTenLinesTwoTenders)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same statements, written in, as one batch in one round trip: the
// closing checks, the number check, the card base, the payment rows and the
// sale rows, in one transaction.
void BM_MinimumOneBatch(benchmark::State& state)
{
    test::PgTestDatabase db;
    BenchTerminal t(db, "01");
    if (!t.connect()) return state.SkipWithError("cannot connect");
    TConnectResult raw = OpenConnection(TDbLogin{db.host(), db.port(), {}, db.name(), db.user(), db.password(), {}, {}}, TDbTimeouts{});
    if (!raw.conn) return state.SkipWithError(raw.error.message.c_str());
    std::int64_t billNo = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.ringUp();
        t.ctx.giBillNo = ++billNo;
        t.ctx.gsBillNo = FormatBillNo(billNo);
        // The rows the settlement writes for this bill.
        t.ctx.gbOffLine = true;
        TPayRecording recording(t.ctx, t.store, t.bill, *t.data, *t.lookups, t.dialogs, [] {});
        recording.SavePayData(twoTenders(t.ctx, t.bill.Totals().due));
        t.ctx.gbOffLine = false;
        const TSaleRows sale = TSaleRowsBuilder(t.ctx, t.store, t.bill).SaleRows({false, false});
        const std::vector<std::string> bill{t.ctx.gsToday, "3101", "01", t.ctx.gsBillNo, "Y"};
        std::string batch = "BEGIN;\n";
        batch += literal(t.catalogue, "IZD000-CheckClosed-1", {t.ctx.gsSaleDate, "3101"}) + ";\n";
        batch += literal(t.catalogue, "IZD000-CheckClosed-2", {t.ctx.gsSaleDate, "3101", "01"}) + ";\n";
        batch += literal(t.catalogue, "IZD000-CheckClosed-3", {}) + ";\n";
        batch += literal(t.catalogue, "IAI010-CheckMaxBillNo", {t.ctx.gsSaleDate, "3101", "01"}) + ";\n";
        batch += literal(t.catalogue, "ICI010-SavePayData-Card-1", bill) + ";\n";
        for (const TStoredRow& row : recording.OffLineRows()) batch += literal(t.catalogue, row.key, row.params) + ";\n";
        for (const TStoredRow& row : sale.rows) batch += literal(t.catalogue, row.key, row.params) + ";\n";
        batch += "COMMIT;";
        state.ResumeTiming();
        PgResultHandle result(PQexec(raw.conn.get(), batch.c_str()));
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s\n", batch.c_str());
            return state.SkipWithError(PQerrorMessage(raw.conn.get()));
        }
    }
}
BENCHMARK(BM_MinimumOneBatch)->Unit(benchmark::kMillisecond)->Iterations(300);

// Eight terminals (POS 01 .. 08 of one outlet) settle as fast as they can
// for 30 seconds. Every bill a terminal reports stored must be on the server
// once, and nothing else.
void BM_EightTerminalsThirtySeconds(benchmark::State& state)
{
    test::PgTestDatabase db;
    std::vector<std::unique_ptr<BenchTerminal>> terminals;
    for (int i = 1; i <= 8; ++i) {
        const std::string posNo = "0" + std::to_string(i);
        db.query("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3101', '한식당') ON CONFLICT DO NOTHING");
        db.query("INSERT INTO upjang_pos (upjang_code, pos_no) VALUES ('3101', '" + posNo + "')");
        terminals.push_back(std::make_unique<BenchTerminal>(db, posNo));
        if (!terminals.back()->connect()) return state.SkipWithError("cannot connect");
        terminals.back()->numbers.Load();
    }
    for (auto _ : state) {
        std::atomic<long> stored{0}, failed{0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<std::thread> threads;
        for (auto& terminal : terminals)
            threads.emplace_back([&, t = terminal.get()] {
                while (std::chrono::steady_clock::now() < until) {
                    t->ringUp();
                    if (t->settlement().Pay(t->view) == TSettlement::TOutcome::Stored) ++stored;
                    else ++failed;
                }
            });
        for (auto& thread : threads) thread.join();
        const long onServer = std::stol(db.query("SELECT count(*) FROM (SELECT DISTINCT pos_no, bill_no FROM pay) b"));
        const long whole = std::stol(db.query(
            "SELECT count(*) FROM (SELECT pos_no, bill_no, sum(amt) AS p FROM pay GROUP BY 1, 2) p "
            "JOIN (SELECT pos_no, bill_no, sum(sale_amt) AS s FROM sale GROUP BY 1, 2) s USING (pos_no, bill_no) "
            "WHERE p = s"));
        state.counters["bills_per_s"] = static_cast<double>(stored) / 30.0;
        state.counters["stored"] = static_cast<double>(stored);
        state.counters["failed"] = static_cast<double>(failed);
        state.counters["missing_or_extra"] = static_cast<double>(onServer - stored);
        state.counters["not_whole"] = static_cast<double>(onServer - whole);
    }
}
BENCHMARK(BM_EightTerminalsThirtySeconds)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace pos
