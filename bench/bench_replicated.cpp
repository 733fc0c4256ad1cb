// What the replicated server costs the terminals: eight terminals (POS 01 ..
// 08 of one outlet) settle as fast as they can, first on the single server
// of scripts/db (POS_DB_*: eval "$(scripts/db env)"), then on a replicated
// server that the benchmark starts itself (scripts/db ha in a folder of its
// own: a pg_auto_failover monitor and two data nodes, synchronous
// replication), with the same bills. Reported: bills per second on each and
// their ratio (replicated / single). Every commit on the replicated server
// waits for the standby to hold it; the single server of scripts/db does
// not even wait for its own disk (synchronous_commit off), so the ratio is
// the price of the promise that a stored bill survives the primary's loss.

#include "HaServer.h"
#include "SettlementTerminal.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace pos {
namespace {

constexpr int kSeconds = 15;

// Bills stored per second by eight terminals on aServer; -1 when one
// cannot connect.
double billsPerSecond(const BenchServer& aServer)
{
    std::vector<std::unique_ptr<BenchTerminal>> terminals;
    for (int i = 1; i <= 8; ++i) {
        terminals.push_back(std::make_unique<BenchTerminal>(aServer, "0" + std::to_string(i)));
        if (!terminals.back()->connect()) return -1;
        terminals.back()->numbers.Load();
    }
    std::atomic<long> stored{0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
    std::vector<std::thread> threads;
    for (auto& terminal : terminals)
        threads.emplace_back([&, t = terminal.get()] {
            while (std::chrono::steady_clock::now() < until) {
                t->ringUp();
                if (t->settlement().Pay(t->view) == TSettlement::TOutcome::Stored) ++stored;
            }
        });
    for (auto& thread : threads) thread.join();
    return static_cast<double>(stored) / kSeconds;
}

void BM_EightTerminalsReplicatedAgainstSingle(benchmark::State& state)
{
    test::PgTestDatabase single;
    test::HaServer ha;
    const std::string database = "pos_bench";
    ha.Query("postgres", "CREATE DATABASE " + database + " TEMPLATE " + ha["TEMPLATE"]);
    const BenchServer replicated{ha["HOST"], ha["PORT"], database, ha["USER"], ha["SSLMODE"], ha["SSLROOTCERT"]};
    for (auto _ : state) {
        const double onSingle = billsPerSecond(SingleServer(single));
        const double onReplicated = billsPerSecond(replicated);
        if (onSingle <= 0 || onReplicated <= 0) return state.SkipWithError("a server could not be reached");
        state.counters["single_bills_per_s"] = onSingle;
        state.counters["replicated_bills_per_s"] = onReplicated;
        state.counters["replicated_over_single"] = onReplicated / onSingle;
    }
}
BENCHMARK(BM_EightTerminalsReplicatedAgainstSingle)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace pos
