/*
 * Builds the confirmation text for large change and asks the cashier only when the change exceeds
 * the largest banknote; smaller change passes without a question.
 */
#include "payment/CashTendered.h"

#include "core/DialogService.h"
#include "core/Currency.h"

namespace pos {

std::string AskCashTendered(Currency aTendered, Currency aChange)
{
    return "받은 금액 : " + FormatThousands(aTendered) + "원\r거스름돈 : " + FormatThousands(aChange) +
           "원\r받은 금액이 맞습니까?";
}

bool CashTenderedConfirmed(DialogService& aDialogs, Currency aTendered, Currency aChange,
                           std::int64_t aLargestBanknote)
{
    if (aChange <= Currency(aLargestBanknote)) return true;
    return aDialogs.AskBox(AskCashTendered(aTendered, aChange));
}

}  // namespace pos
