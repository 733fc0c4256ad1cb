#include "sales/PreSale.h"

#include "core/TerminalContext.h"

namespace pos {

void StartPreSale(TTerminalContext& aContext, const std::string& aDateFrom, const std::string& aDate)
{
    if (!aContext.gbPreSale) aContext.gsSaleDateBackup = aContext.gsSaleDate;
    aContext.gbPreSale = true;
    aContext.gsPreSaleDateFrom = aDateFrom;
    aContext.gsSaleDate = aDate;
}

void EndPreSale(TTerminalContext& aContext)
{
    aContext.gbPreSale = false;
    aContext.gsSaleDate = aContext.gsSaleDateBackup.empty() ? aContext.gsToday : aContext.gsSaleDateBackup;
    aContext.gsSaleDateBackup.clear();
    aContext.gsPreSaleDateFrom.clear();
}

}  // namespace pos
