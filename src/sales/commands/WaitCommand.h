#pragma once
// "대기" at an ordinary counter: one press with a bill on the screen holds
// it and, when bills were held already, offers them for recall; a press
// with an empty bill says so and offers the held bills. A recalled bill
// comes back whole, a pre-sale bill with its date, bill number and menus.
//
// The order-table button serves the held bills, the tables or the ski
// school by the outlet (TOrderTableMode); TOrderTableButton hands each
// press to the command of this outlet's purpose.

#include "sales/commands/SaleCommand.h"

#include <functional>
#include <string>

namespace pos {

class TSaleServices;
class TWaitBills;

// The held-bill screen "대기".
class TWaitListLauncher {
public:
    virtual ~TWaitListLauncher() = default;
    // The number of the held bill chosen (1 ...), or 0 when none was.
    virtual int ShowWaitList() = 0;
};

class TWaitCommand final : public TSaleCommandHandler {
public:
    // aClock gives the time of holding, "hhnnss".
    TWaitCommand(TWaitBills& aWaits, TWaitListLauncher& aLauncher, TSaleServices& aServices,
                 std::function<std::string()> aClock)
        : waits_(aWaits), launcher_(aLauncher), services_(aServices), clock_(std::move(aClock))
    {
    }
    void Execute(TSaleView& aView) override;

private:
    void recall(TSaleView& aView, int aWaitNo);

    TWaitBills& waits_;
    TWaitListLauncher& launcher_;
    TSaleServices& services_;
    std::function<std::string()> clock_;
};

class TOrderTableButton final : public TSaleCommandHandler {
public:
    TOrderTableButton(std::unique_ptr<TSaleCommandHandler> aTables, std::unique_ptr<TSaleCommandHandler> aWaits,
                      std::unique_ptr<TSaleCommandHandler> aSkiSchool)
        : tables_(std::move(aTables)), waits_(std::move(aWaits)), skiSchool_(std::move(aSkiSchool))
    {
    }
    void Execute(TSaleView& aView) override;

private:
    std::unique_ptr<TSaleCommandHandler> tables_;
    std::unique_ptr<TSaleCommandHandler> waits_;
    std::unique_ptr<TSaleCommandHandler> skiSchool_;
};

}  // namespace pos
