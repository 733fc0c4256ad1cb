#pragma once
// One command of the sale screen, and the set of commands the program
// registers. The screen runs a command by its button: StartSale first (a
// finished bill is cleared), then the command, then a repaint. A button
// whose command is not registered would do nothing: the screen disables it
// (DisableInertCommands), so no enabled button is inert.

#include "sales/CommandBar.h"

#include <array>
#include <memory>
#include <vector>

namespace pos {

class TSaleView;

class TSaleCommandHandler {
public:
    virtual ~TSaleCommandHandler() = default;
    virtual void Execute(TSaleView& aView) = 0;
};

class TSaleCommandSet {
public:
    void Register(TSaleCommand aCommand, std::unique_ptr<TSaleCommandHandler> aHandler);
    bool Has(TSaleCommand aCommand) const { return handler(aCommand) != nullptr; }
    // Runs the command's handler; false when none is registered.
    bool Run(TSaleCommand aCommand, TSaleView& aView);

    // The commands aBar has enabled that have no handler here (the menu
    // panel switch is the screen's own and is never one of them).
    std::vector<TSaleCommand> InertCommands(const TCommandBar& aBar) const;
    // Disables them in aBar; returns them.
    std::vector<TSaleCommand> DisableInertCommands(TCommandBar& aBar) const;

private:
    TSaleCommandHandler* handler(TSaleCommand aCommand) const
    {
        return handlers_[static_cast<std::size_t>(aCommand)].get();
    }
    std::array<std::unique_ptr<TSaleCommandHandler>, kSaleCommandCount> handlers_;
};

}  // namespace pos
