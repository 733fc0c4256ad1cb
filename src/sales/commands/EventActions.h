#pragma once
// Applying a group (event) contract to the bill and cancelling it, for the
// "연회조회" and "단체조회" commands. On a ski terminal the contract itself
// prices the lines (the open-price screen asks each line's banquet price,
// a cancellation returns the goods prices); elsewhere the member discount
// screen applies the group's membership and the discount engine prices.

#include "lookups/GuestLists.h"

#include <string>

namespace pos {

struct TTerminalContext;
class DialogService;
class TMasterStore;
class TSaleCommandHandler;
class TSaleServices;
class TSaleView;

inline constexpr const char* kAskCancelEvent = "연회 적용을 취소할까요?";

class TEventActions {
public:
    // aDCCommand: the "우대할인" command that applies a group's membership.
    TEventActions(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TSaleServices& aServices,
                  TSaleCommandHandler& aDCCommand)
        : context_(aContext), store_(aStore), dialogs_(aDialogs), services_(aServices), dc_(aDCCommand)
    {
    }

    // The contract aEvent becomes the bill's; the lines are priced for it
    // when it is another than aOldEventNo (a copy: it is often the bill's own
    // number, which this overwrites).
    void ApplyEvent(TSaleView& aView, std::string aOldEventNo, const TEventChoice& aEvent);
    // The bill's contract ends, and with it its prices or its discount.
    void CancelEvent(TSaleView& aView);
    // Asks before cancelling an applied contract; nothing when none is.
    void AskCancelEvent(TSaleView& aView);

private:
    TTerminalContext& context_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TSaleServices& services_;
    TSaleCommandHandler& dc_;
};

}  // namespace pos
