#pragma once
// The void screen's launcher: the chosen bill read whole, TfrmVoid shown
// over the void variant of the payment model, and how the void ended.

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/ui/ScreenEnv.h"
#include "payment/voiding/VoidBill.h"
#include "payment/voiding/VoidChoice.h"

#include <QWidget>

#include <string>

namespace pos {

class TLookups;
class TMasterStore;

// Everything the void screen needs. The references must outlive the call.
struct TVoidDeps {
    TScreenEnv env;
    TTerminalContext& context;
    TMasterStore& store;
    DialogService& dialogs;
    TLookups& lookups;
    TVoidEngine& engine;  // its questions asked with aDialogs (TVoidDialogQuestions)
    QWidget* parent = nullptr;
};

// Runs the void screen for aChoice until it closes. The result says how:
//   Voided   the void is committed; the caller prints the void receipt,
//            opens the drawer, says kMsgVoidDone and lists forPerson;
//   Unknown  the commit's answer was lost: the caller says its message;
//   Refused  the bill could not be read (said here), or the cashier left
//            the screen; a refused or failed attempt on the screen was said
//            there, and its result is the one returned when the cashier
//            then leaves (NotStored: cancellations made stay journalled for
//            the bill and are never charged again). Messages shown here are
//            cleared from the result, so the caller does not repeat them.
TVoidResult RunVoidScreen(TVoidDeps& aDeps, const TVoidChoice& aChoice, const std::string& aRemarks);

}  // namespace pos
