/*
 * In-memory doubles for the table order model's collaborators. FakeOrderTables serves table rows
 * in pages of 25 table numbers and keeps locks as a map from table number to the holding terminal.
 * Every server call it gets goes, in order, into calls as a short string, so a test can check the
 * sequence. FakeOrderBills records the table numbers it is asked to print. FakeLaunchers stands in
 * for all six launcher interfaces at once, writing each call to its own calls log and answering
 * from the flags a test sets.
 */
#pragma once
// The collaborators of the table order screen's model, in memory: the
// tables on the server (a page's rows, locks, what was asked), the interim
// bill printer and the other screens' launchers.

#include "core/TerminalConfig.h"
#include "sales/commands/CloseCommands.h"
#include "sales/commands/TerminalServices.h"
#include "tables/InterimOrderBill.h"
#include "tables/OrderTableModel.h"
#include "tables/OrderTables.h"

#include <map>
#include <string>
#include <vector>

namespace pos::test {

struct FakeOrderTables final : TOrderTables {
    bool Reachable() override { return reachable; }
    // Each page covers aFirstTable to aFirstTable + 24, so a read from 26 returns only rows for
    // tables 26 to 50. Every read's first table is recorded, and the same summary comes with every
    // page.
    TOrderPage ReadOrderData(int aFirstTable) override
    {
        reads.push_back(aFirstTable);
        TOrderPage page;
        for (const TOrderTableRow& row : rows)
            if (row.tableNo >= aFirstTable && row.tableNo < aFirstTable + 25) page.rows.push_back(row);
        page.summary = summary;
        return page;
    }
    bool CheckTableOrdering(int aTableNo) override
    {
        calls.push_back("check " + std::to_string(aTableNo));
        const auto held = locks.find(aTableNo);
        // True only when a different terminal holds the table. An unheld table, or one held by
        // posNo itself, gives false; with posNo "01", held(4, "02", …) makes table 4 report true.
        return held != locks.end() && held->second != posNo;
    }
    TLockResult LockTable(int aTableNo) override
    {
        calls.push_back("lock " + std::to_string(aTableNo));
        // Any lockResult other than Locked is returned without touching locks, although the
        // attempt is still logged in calls.
        if (lockResult != TLockResult::Locked) return lockResult;
        locks[aTableNo] = posNo;
        return TLockResult::Locked;
    }
    bool UnLockTable() override
    {
        calls.push_back("unlock");
        // This releases every table held by posNo, not just one. Locks held by other terminals
        // stay in place.
        std::erase_if(locks, [&](const auto& l) { return l.second == posNo; });
        return true;
    }
    bool MoveOrderTable(int aFrom, int aTo) override
    {
        calls.push_back("move " + std::to_string(aFrom) + ">" + std::to_string(aTo));
        // Move and join only log and report operationsSucceed; rows and locks do not change, so a
        // later read still shows the old layout.
        return operationsSucceed;
    }
    bool JoinOrderTable(int aFrom, int aTo) override
    {
        calls.push_back("join " + std::to_string(aFrom) + ">" + std::to_string(aTo));
        return operationsSucceed;
    }
    // A stored bill (occupied tile) of kind aKind.
    void bill(int aTableNo, const std::string& aAmount = "10000", const std::string& aKind = "0")
    {
        // This is a billed row that no terminal holds. The last field is false here but true in
        // held().
        rows.push_back({aTableNo, "12:00", aAmount, "김치찌개", "", aKind, 0, 0, "", false});
    }
    // A table held by terminal aPos, with or without a bill.
    void held(int aTableNo, const std::string& aPos, bool aWithBill)
    {
        // The lock is taken as aPos, and the row's list text is the terminal in brackets, such as
        // "[02]", which the order screen test expects on the tile. Without a bill, the time and
        // amount are left empty.
        locks[aTableNo] = aPos;
        rows.push_back({aTableNo, aWithBill ? "12:00" : "", aWithBill ? "5000" : "", "[" + aPos + "]", "", "0", 0, 0,
                        "", true});
    }

    // This terminal. Lock owners are compared with it, so setting it to "02" makes the tables held
    // as "02" count as this terminal's own.
    std::string posNo = "01";
    bool reachable = true;
    bool operationsSucceed = true;
    TLockResult lockResult = TLockResult::Locked;
    std::vector<TOrderTableRow> rows;
    std::optional<TOrderSummary> summary;
    std::map<int, std::string> locks;
    std::vector<int> reads;
    // The ordered log of server calls, such as "check 4", "lock 4", "unlock" and "move 3>5".
    std::vector<std::string> calls;
};

struct FakeOrderBills final : TOrderBillPrinter {
    void PrintOrderBill(int aTableNo) override { printed.push_back(aTableNo); }
    std::vector<int> printed;
};

// One object serves as every launcher parameter, so the logs of all six interfaces go into a
// single calls vector in the order they happen.
struct FakeLaunchers final : TLoginLaunchers, TCloseLauncher, TQueueUploader, TTerminalShutdown, TOrderSplitLauncher,
                             TOrderRestoreLauncher {
    bool OrderSplit(int aSource, int aTarget) override
    {
        calls.push_back("split " + std::to_string(aSource) + ">" + std::to_string(aTarget));
        return splitDone;
    }
    bool splitDone = true;
    bool OrderRestore(int aTableNo) override
    {
        calls.push_back("restore " + std::to_string(aTableNo));
        return true;
    }
    bool Login(bool aCanClose) override
    {
        calls.push_back(aCanClose ? "login(true)" : "login(false)");
        return true;
    }
    bool CheckAdmin() override
    {
        calls.push_back("manager");
        return managerConfirms;
    }
    bool managerConfirms = true;
    void CloseInput(TCloseMode aMode, bool aShowForm, const std::string&) override
    {
        // The close mode is logged as its integer value followed by whether the form was shown,
        // for example "close 1 hidden".
        calls.push_back("close " + std::to_string(static_cast<int>(aMode)) + (aShowForm ? " shown" : " hidden"));
    }
    // Never supplies a close date.
    std::optional<std::string> CloseDate() override { return std::nullopt; }
    bool UploadData(bool) override
    {
        calls.push_back("upload");
        return true;
    }
    TShutdownAction Shutdown(bool aAsk) override
    {
        calls.push_back(aAsk ? "shutdown(true)" : "shutdown(false)");
        return shutdownAction;
    }
    // Unless a test changes it, every shutdown ends the program.
    TShutdownAction shutdownAction = TShutdownAction::EndProgram;
    std::vector<std::string> calls;
};

}  // namespace pos::test
