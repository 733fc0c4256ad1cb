#pragma once
// The orders waiters send from hand-held terminals, printed for the kitchen.
// The hand-held service writes them into the table bills on the server;
// every eleventh second the sale screen of a table-service outlet asks for
// the tables with orders the kitchen has not got, and prints for each its
// kitchen slip (and, in the outlet's order-bill mode, its order bill).
//
// Each order is printed once, whatever happens:
// - a table is claimed for this terminal before it is read, so two terminals
//   of the outlet never print the same table's orders;
// - what the kitchen heard is marked only after the kitchen slip printed,
//   and exactly what was read and printed: each line's count as read, the
//   orders up to the last one claimed. A slip that did not print leaves the
//   orders for the next poll, and the cashier is told once until a slip
//   prints again;
// - a table a terminal holds is not polled: that terminal's put-away keeps
//   the orders written meanwhile, and the next poll prints them;
// - a table being printed is not taken: from the claim to the mark (or to a
//   slip that did not print) no terminal opens the table, which would load
//   the lines as untold and print them again at its put-away;
// - nothing is polled or marked while a bill is being settled (its
//   transaction is open), a dialog is up or a device job runs: the poll
//   waits for the next free tick, a mark for the next tick.

#include "sales/printing/DeviceBillPrinter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class DialogService;
class TfrmData;
class TTicketJobList;
class TDbQuery;

// liPDAInterval: one poll every eleventh tick, none while one runs.
class THandheldPollClock {
public:
    // One tick; true when a poll is due now. A due poll that aBlocked keeps
    // from running stays due for the next tick.
    bool Tick(bool aBlocked);
    void Started() { liPDAInterval = -1; }
    void Finished() { liPDAInterval = 0; }
    bool Running() const { return liPDAInterval < 0; }

    int liPDAInterval = 0;
};

// A line of a polled table, as read.
struct THandheldLine {
    std::string name;
    std::int64_t count = 0;    // now
    std::int64_t printed = 0;  // what the kitchen has heard of
    Currency unitAmt;
    bool kitchen = false;
    int lineNo = 0;
    std::string menuCode;
    std::string taxCalcuCode;
};

// One table of a poll.
struct THandheldTable {
    int tableNo = 0;
    bool close = false;          // the waiter closed the table: its bill goes once printed
    std::int64_t lastOrder = 0;  // the last order claimed
    std::vector<THandheldLine> lines;
};

class THandheldOrders {
public:
    // aClock: the time of day as "hhnnss" (the printed time).
    THandheldOrders(TTerminalContext& aContext, TfrmData& aData, TPrintDevices& aDevices, TTicketJobList& aTickets,
                    DialogService& aDialogs, std::function<std::string()> aClock);
    ~THandheldOrders();

    // One tick of the sale screen's one-second timer at a table outlet.
    // aBlocked: a dialog is up or a device job runs.
    void Tick(bool aBlocked);

    // PDAReadOrderData: one poll. False when the server could not be
    // reached or the tables could not be read.
    bool PDAReadOrderData();

    // Prints still waiting for their printers' answers.
    int Outstanding() const { return outstanding_; }

    THandheldPollClock clock;

private:
    struct TMark;
    bool readTables(std::vector<THandheldTable>& aTables, int& aMode);
    bool readLines(TDbQuery& aQuery, THandheldTable& aTable);
    void printTable(const THandheldTable& aTable, bool aOrderBill);
    void printed(TMark aMark, bool aKitchenPrinted);
    void flushMarks();
    bool mark(const TMark& aMark);
    bool free() const;

    TTerminalContext& ctx_;
    TfrmData& data_;
    TPrintDevices& devices_;
    TTicketJobList& tickets_;
    DialogService& dialogs_;
    std::function<std::string()> clock_;
    std::unique_ptr<DialogService> silentDialogs_;
    bool told_ = false;  // the cashier heard that a kitchen slip did not print
    std::vector<TMark> pending_;
    int outstanding_ = 0;
    // Ends with the poll: a printer's answer after that changes nothing.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace pos
