#pragma once
// Cash tendered far beyond the amount due. No guest pays with a banknote too
// many, so change of more than the largest banknote means a mistyped amount
// (an extra zero, a key held down); the cashier is asked before such a bill
// is settled, on the payment screen and on the sale screen's quick cash alike.

#include "core/Currency.h"

#include <cstdint>
#include <string>

namespace pos {

class DialogService;

// "받은 금액 : <tendered>원\r거스름돈 : <change>원\r받은 금액이 맞습니까?"
std::string AskCashTendered(Currency aTendered, Currency aChange);

// True when the change may be given: it is at most aLargestBanknote, or the
// cashier confirmed the amount tendered. aChange is what the cashier hands
// back (a sale's change; a return pays out and is never asked about).
bool CashTenderedConfirmed(DialogService& aDialogs, Currency aTendered, Currency aChange,
                           std::int64_t aLargestBanknote);

}  // namespace pos
