// A void killed between its card cancellation and its commit: the card
// kill harness stores bill 1 paid by card (the card server simulator runs
// here and keeps the card company's ledger), the void harness voids it and
// is killed with SIGKILL as soon as the card company cancelled the card,
// while the void's marks are slowed on the server. The server drops the
// void's open transaction; the journal on disk keeps the cancellation as
// the voided bill's. The card is never charged again: the next start's
// leftover settling leaves it alone, and the void run again completes
// without sending anything.

#include "KillSpawn.h"
#include "PgTestDatabase.h"
#include "TempDir.h"

#include "CardServerSim.h"
#include "payment/approval/ApprovalJournal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pos::test {
namespace {

int actions(const sim::TCardServerSim& aServer, const char* aAction)
{
    const auto ledger = aServer.Ledger();
    return static_cast<int>(std::count_if(ledger.begin(), ledger.end(),
                                          [&](const sim::TLedgerLine& l) { return l.Action == aAction; }));
}

int exitCode(pid_t aPid)
{
    int status = 0;
    ::waitpid(aPid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VoidKillTest, AVoidKilledAfterItsCancellationIsCompletedWithoutSendingAgain)
{
    PgTestDatabase db;
    TempDir dir;
    const std::filesystem::path folder = dir / "terminal";
    std::filesystem::create_directories(folder);
    sim::TCardServerSim cardCompany;
    ASSERT_TRUE(cardCompany.Listen());
    const std::string catalogue = std::string(POS_SOURCE_DIR) + "/db/POSSQL.ini";
    const std::string port = std::to_string(cardCompany.Port());

    const pid_t sale = SpawnHarness(POS_CARD_KILL_HARNESS, {folder.string(), db.name(), catalogue, "1", port},
                                    dir / "sale.out");
    ASSERT_EQ(exitCode(sale), 0);
    ASSERT_EQ(actions(cardCompany, "APPROVE"), 1);
    const std::string charged = cardCompany.Ledger().front().CardNo;
    const std::string paid = db.query("SELECT sum(amt)::bigint FROM pay WHERE bill_no = '0001'");

    // The marks take long enough for the kill to land before the commit.
    db.query("CREATE FUNCTION slow_mark() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN PERFORM pg_sleep(2); RETURN NEW; END$$");
    db.query("CREATE TRIGGER slow_mark BEFORE UPDATE ON sale FOR EACH ROW EXECUTE FUNCTION slow_mark()");
    const pid_t killed = SpawnHarness(POS_VOID_KILL_HARNESS, {folder.string(), db.name(), catalogue, port},
                                      dir / "killed.out");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Killed once the card is cancelled and the void is at its marks.
    const auto atMarks = [&] {
        return actions(cardCompany, "CANCEL") > 0 &&
               db.query("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = current_database()") != "0";
    };
    while (!atMarks() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    ASSERT_EQ(actions(cardCompany, "CANCEL"), 1);
    db.query("DROP TRIGGER slow_mark ON sale");

    // The card company has the card cancelled; the server has the bill as
    // it was; the journal has the cancellation as the voided bill's.
    EXPECT_EQ(cardCompany.Charged(charged), 0);
    // (The killed connection's transaction is never committed: whatever it
    // wrote stays invisible, and its locks hold the next run until the
    // server has dropped it.)
    EXPECT_EQ(db.query("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn = '*'"), "0");
    EXPECT_EQ(db.query("SELECT count(*) FROM card_approval WHERE card_yn = '*'"), "0");
    EXPECT_EQ(db.query("SELECT sum(amt)::bigint FROM pay WHERE bill_no = '0001'"), paid);
    {
        TApprovalJournal journal(folder / "Approvals");
        ASSERT_TRUE(journal.Open());
        const auto entries = journal.Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].VoidOfBill);
        EXPECT_EQ(entries[0].State, TJournalState::Done);
    }

    // Started again: the leftover settling keeps the cancellation, the void
    // reuses it and is stored; nothing more reaches the card company.
    const int requests = cardCompany.Requests();
    const pid_t again = SpawnHarness(POS_VOID_KILL_HARNESS, {folder.string(), db.name(), catalogue, port},
                                     dir / "again.out");
    EXPECT_EQ(exitCode(again), 0) << ReadWholeFile(dir / "again.out").value_or("");
    EXPECT_EQ(ReadWholeFile(dir / "again.out").value_or(""), "VOIDED\nDONE\n");
    EXPECT_EQ(cardCompany.Requests(), requests);
    EXPECT_EQ(actions(cardCompany, "APPROVE"), 1);
    EXPECT_EQ(cardCompany.Charged(charged), 0);
    EXPECT_EQ(db.query("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn <> '*'"), "0");
    EXPECT_EQ(db.query("SELECT count(*) FROM card_approval WHERE card_yn = '*'"), "1");
    EXPECT_EQ(db.query("SELECT sum(amt)::bigint FROM pay WHERE bill_no = '0001'"), "0");
}

}  // namespace
}  // namespace pos::test
