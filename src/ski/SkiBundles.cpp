/*
 * Reads a ski package or camp from the server and fits it to a member's bus fare. ReadBundle runs
 * two statements inside one read unit of work: the first gives the unit price and the second gives
 * the component rows. BusFare looks up the fare in common data, and PricedBundle puts that fare
 * into each bus component, then accepts the result only if the components add up to the raised
 * price.
 */
#include "ski/SkiBundles.h"

#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "store/MasterStore.h"

namespace pos {

std::optional<TSkiBundle> TServerSkiBundles::ReadBundle(bool aCamp, const std::string& aUpjangCode,
                                                        const std::string& aMenuCode)
{
    // If the database cannot be connected, no query is run.
    if (!data_.ConnectDB(true, false)) return std::nullopt;
    TDbWork read(data_, TDbWork::Read);
    TDbQuery query(data_);
    TSkiBundle bundle;
    query.SetSQL(aCamp ? "IAI010-GetSkiCampUnitAmt" : "IAI010-GetSkiPackageUnitAmt");
    query.SetParam(0, aUpjangCode);
    query.SetParam(1, aMenuCode);
    if (!query.Open()) {
        read.Fail(query.Error());
        return std::nullopt;
    }
    // If there is no price row, the price stays at its default and the bundle is refused further
    // down.
    if (!query.Eof()) bundle.price = Currency(StringToInteger(query.AsString(0)));
    query.SetSQL(aCamp ? "IAI010-GetSkiCamp" : "IAI010-GetSkiPackage");
    query.SetParam(0, aUpjangCode);
    query.SetParam(1, aMenuCode);
    if (!query.Open()) {
        read.Fail(query.Error());
        return std::nullopt;
    }
    for (; !query.Eof(); query.Next())
        bundle.components.push_back({query.AsString(0), query.AsString(1), Currency(StringToInteger(query.AsString(2)))});
    read.Commit();
    // Commit has already run at this point, so an unusable bundle is refused after the read unit
    // of work is closed.
    if (bundle.price <= Currency() || bundle.components.empty()) return std::nullopt;
    return bundle;
}

Currency BusFare(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aMemberNo,
                 const std::string& aDaesoCode)
{
    // Only the child goods code picks Item2. Every other code, including an empty one, picks
    // Item1.
    const int item = aDaesoCode == aContext.gsDaesoCodeChild ? CommonItem::Item2 : CommonItem::Item1;
    return Currency(StringToInteger(aStore.GetCommonData(aContext.gsCommonBusFee, aMemberNo, item)));
}

std::optional<TSkiBundle> PricedBundle(const TTerminalContext& aContext, const TSkiBundle& aBundle, Currency aFare)
{
    TSkiBundle priced = aBundle;
    Currency sum, fares;
    // For example, take a price of 100000 with components of 60000, 40000 and a bus row of 0, and
    // a fare of 15000. The bus row becomes 15000, the sum is 115000, the price is 115000, and the
    // bundle is accepted. Each bus component takes the fare and adds it once to the total fare.
    for (TSkiComponent& c : priced.components) {
        if (c.upjangCode == aContext.gsUpjangSkiPackageBus) {
            c.unitAmt = aFare;
            fares += aFare;
        }
        sum += c.unitAmt;
    }
    // Only a bundle with a bus component carries the fare: the fare is that
    // component's row.
    priced.price = aBundle.price + fares;
    // Any server amount on a bus row is overwritten by the fare, so a bundle whose other rows do
    // not already make up the unit price is refused.
    if (sum != priced.price) return std::nullopt;
    return priced;
}

}  // namespace pos
