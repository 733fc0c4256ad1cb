#pragma once
// The kitchen side of the open table: the order bill and kitchen slip of the
// bill on the screen printed through the terminal's printers. What a print
// told counts as told only once its printer confirmed it: then it is kept
// with the table's stored rows on the server and in the bill's table state,
// so the kitchen hears of every change once, however often the table is put
// away or loaded again, and a slip that did not print leaves its changes for
// the next one.

#include <functional>
#include <memory>
#include <string>

namespace pos {

struct TTerminalContext;
struct TTableBill;
class DialogService;
class TMasterStore;
class TPrintDevices;
class TSaleBill;
class TTicketJobList;
class TTableSentCounts;

class TTableKitchen {
public:
    // aSent keeps what the kitchen confirmed with the table's stored rows.
    // aClock: the time of day as "hhnnss" (the printed time).
    TTableKitchen(const TTerminalContext& aContext, const TMasterStore& aStore, TPrintDevices& aDevices,
                  TTicketJobList& aTickets, DialogService& aDialogs, TTableSentCounts& aSent,
                  std::function<std::string()> aClock);

    // PrintOrderBill: the interim order bill and, when a kitchen line
    // changed, the kitchen slip.
    void PrintOrderBill(TSaleBill& aBill);
    // PrintKitchenBill: the kitchen slip alone (a cancelled table bill).
    void PrintKitchenBill(TSaleBill& aBill);

private:
    template <class Compose>
    void print(TSaleBill& aBill, Compose aCompose);

    const TTerminalContext& ctx_;
    const TMasterStore& store_;
    TPrintDevices& devices_;
    TTicketJobList& tickets_;
    DialogService& dialogs_;
    TTableSentCounts& sent_;
    std::function<std::string()> clock_;
    // Ends with the kitchen: a printer's answer after that changes nothing.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace pos
