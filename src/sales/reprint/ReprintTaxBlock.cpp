#include "sales/reprint/ReprintTaxBlock.h"

#include "core/TerminalContext.h"

namespace pos {

TReceiptTaxes ReprintTaxes(const TTerminalContext& aContext, const TReprintBill& aBill)
{
    TReceiptTaxes taxes;
    for (const TReprintItem& item : aBill.items)
        AddStoredRows(taxes, aContext, item.taxCode,
                      TRowAmounts{item.unit, item.amount, item.net, item.vat, item.excise, item.eduTax, item.service});
    return taxes;
}

std::vector<std::string> ReprintTaxBlockLines(const TTerminalContext& aContext, const TReprintBill& aBill,
                                              bool aEnglish)
{
    Currency total, discount;
    for (const TReprintItem& item : aBill.items) {
        total += item.amount;
        discount += item.discount;
    }
    // The rows of a return are negative: the bill's sign is its total's.
    const std::int64_t sign = total < Currency(0) || (total == Currency(0) && discount < Currency(0)) ? -1 : 1;
    // Elsewhere than at the hotel restaurants the rows' switch columns hold
    // the lines' series tickets, never a switch.
    const bool vessa = aContext.gbVessa;
    const TTaxBlockStyle style{vessa, vessa && aBill.noSvc, vessa && aBill.noVat, aEnglish};
    return TaxBlockLines(ReprintTaxes(aContext, aBill), style, discount, sign);
}

}  // namespace pos
