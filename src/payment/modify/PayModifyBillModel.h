#pragma once
// The bill screen of a payment modification ("결제 조정 전표") as a model:
// it proposes the terminal's previous bill, and Enter has the modifier read
// and check the typed bill of the business date at this outlet and POS
// (TPayModifier::Read). A bill that passes closes the screen with it; one
// that does not is said with the modifier's message and the screen stays.

#include "payment/modify/PayModifier.h"

#include <optional>
#include <string>

namespace pos {

class DialogService;
struct TTerminalContext;

// "0005" of "5"; empty for a text that is no bill number (more than four
// digits, or other characters).
std::string ModifyBillNumber(const std::string& aTyped);

class TPayModifyBillModel {
public:
    TPayModifyBillModel(const TTerminalContext& aContext, TPayModifier& aModifier, DialogService& aDialogs);

    // The number the field shows on opening: the previous bill, "0000".
    const std::string& Typed() const { return typed_; }
    void EditChange(const std::string& aTyped) { typed_ = aTyped; }
    // Reads and checks the typed bill; true when it may be modified (Bill()
    // is then the bill). A refusal is said here and false returned.
    bool Enter();
    const std::optional<TModifyBill>& Bill() const { return bill_; }

private:
    TPayModifier& modifier_;
    DialogService& dialogs_;
    std::string typed_;
    std::optional<TModifyBill> bill_;
};

}  // namespace pos
