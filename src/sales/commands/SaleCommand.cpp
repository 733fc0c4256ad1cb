/*
 * Maps each sale command to at most one handler and runs it. It also finds the enabled buttons
 * that have no handler.
 */
#include "sales/commands/SaleCommand.h"

namespace pos {

void TSaleCommandSet::Register(TSaleCommand aCommand, std::unique_ptr<TSaleCommandHandler> aHandler)
{
    // Any handler already registered for this command is replaced and destroyed.
    handlers_[static_cast<std::size_t>(aCommand)] = std::move(aHandler);
}

bool TSaleCommandSet::Run(TSaleCommand aCommand, TSaleView& aView)
{
    TSaleCommandHandler* command = handler(aCommand);
    if (command == nullptr) return false;
    command->Execute(aView);
    return true;
}

std::vector<TSaleCommand> TSaleCommandSet::InertCommands(const TCommandBar& aBar) const
{
    std::vector<TSaleCommand> inert;
    for (std::size_t i = 0; i < kSaleCommandCount; ++i) {
        const auto command = static_cast<TSaleCommand>(i);
        // The menu toggle is never reported, whatever its state.
        if (command == TSaleCommand::MenuToggle) continue;
        if (aBar[command].enabled && !Has(command)) inert.push_back(command);
    }
    return inert;
}

std::vector<TSaleCommand> TSaleCommandSet::DisableInertCommands(TCommandBar& aBar) const
{
    // The list is taken before anything is disabled, so it holds exactly the buttons that were
    // enabled.
    const std::vector<TSaleCommand> inert = InertCommands(aBar);
    for (TSaleCommand command : inert) aBar[command].enabled = false;
    return inert;
}

}  // namespace pos
