#pragma once
// Ski packages and camps as the server prices them: the price of one unit
// before the bus fare, and the components one unit is stored as. Read when
// the line is added and kept with it, so what is stored is what was sold.

#include "core/Currency.h"
#include "sales/SaleBill.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pos {

class TfrmData;
class TMasterStore;
struct TTerminalContext;

using TSkiComponent = TBundleComponent;  // the bus component: the package member's fare

struct TSkiBundle {
    Currency price;  // one unit before the bus fare
    std::vector<TSkiComponent> components;
};

class TSkiBundleSource {
public:
    virtual ~TSkiBundleSource() = default;
    // A package (aCamp false) or camp of an outlet; none when it cannot be
    // read (off line, unknown, a failing statement, a price of 0).
    virtual std::optional<TSkiBundle> ReadBundle(bool aCamp, const std::string& aUpjangCode,
                                                 const std::string& aMenuCode) = 0;
};

// The bundles on the server ("IAI010-GetSkiPackage…", "IAI010-GetSkiCamp…").
class TServerSkiBundles final : public TSkiBundleSource {
public:
    explicit TServerSkiBundles(TfrmData& aData) : data_(aData) {}
    std::optional<TSkiBundle> ReadBundle(bool aCamp, const std::string& aUpjangCode,
                                         const std::string& aMenuCode) override;

private:
    TfrmData& data_;
};

// The bus fare of a package member (common code gsCommonBusFee keyed by the
// member number): item 4 for child goods, item 3 otherwise; 0 without one.
Currency BusFare(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aMemberNo,
                 const std::string& aDaesoCode);

// A bundle priced for a member: the bus component takes the fare and the
// price grows by it (a bundle without a bus component carries no fare).
// None when the components do not add up to that price, which would store
// rows other than the sale.
std::optional<TSkiBundle> PricedBundle(const TTerminalContext& aContext, const TSkiBundle& aBundle, Currency aFare);


}  // namespace pos
