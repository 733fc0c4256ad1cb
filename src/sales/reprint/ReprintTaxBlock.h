#pragma once
// The tax block of a reprinted receipt: the block the receipt of the sale
// printed, from the same stored rows. That receipt summed what each row
// stored (net with excise and education tax, service charge, VAT; a tax-free
// row only as tax-free) under the bill's "No SVC" / "No VAT" switches, which
// the rows carry at the hotel restaurants. The reprint sums the same
// figures: a second split of the summed amounts rounds differently (two rows
// of 28,000 store VAT 2,545 each, a split of 56,000 gives 5,091) and knows
// nothing of a bill stored without VAT.

#include "sales/receipt/TaxBlock.h"
#include "sales/reprint/ReprintBill.h"

#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;

// The figures the rows of aBill stored, summed as the sale's receipt summed
// them.
TReceiptTaxes ReprintTaxes(const TTerminalContext& aContext, const TReprintBill& aBill);

// The block's lines, without line ends: the receipt's tax block (discount,
// tax-free, net, service charge, VAT) under Korean or English labels.
std::vector<std::string> ReprintTaxBlockLines(const TTerminalContext& aContext, const TReprintBill& aBill,
                                              bool aEnglish);

}  // namespace pos
