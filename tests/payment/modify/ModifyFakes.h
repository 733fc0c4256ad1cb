#pragma once
// A payment modifier that keeps what it was asked and answers as told: the
// bill it reads (or the refusal's message), and the outcome of each run
// (Modified when nothing is queued).

#include "payment/modify/PayModifier.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pos::test {

struct FakeModifier final : TPayModifier {
    std::optional<TModifyBill> Read(const std::string& aBillNo, std::string& aMessage) override
    {
        read.push_back(aBillNo);
        aMessage = readMessage;
        return bill;
    }
    TModifyResult Run(const TModifyBill& aBill, const TPayLines& aNew) override
    {
        runs.push_back({aBill, aNew});
        if (results.empty()) return {TModifyOutcome::Modified, {}, {}, 0};
        TModifyResult result = results.front();
        results.pop_front();
        return result;
    }

    struct Ran {
        TModifyBill bill;
        TPayLines lines;
    };
    std::optional<TModifyBill> bill;  // what Read answers
    std::string readMessage;
    std::deque<TModifyResult> results;
    std::vector<std::string> read;
    std::vector<Ran> runs;
};

// Bill aBillNo of 20240105 at the restaurant's POS 01, paid aAmount in cash.
inline TModifyBill CashBill(const std::string& aBillNo, Currency aAmount, const std::string& aEventNo = {})
{
    TModifyBill bill{"20240105", "3101", "01", aBillNo, aAmount, aEventNo, aEventNo.empty() ? "" : "000123", {}};
    TVoidPayment cash;
    cash.payCode = "110";
    cash.seq = 1;
    cash.amount = aAmount;
    bill.payments.push_back(cash);
    return bill;
}

}  // namespace pos::test
