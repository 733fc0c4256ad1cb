#pragma once
// The cashiers of a POS's date that are not closed: a shift still open, or
// sales and payments that no close of theirs holds (rung up after their own
// close, or by a cashier who signed on off line and so has no shift). The
// POS close counts every bill of the date, so it waits until each of them
// is in a cashier's close.

#include <optional>
#include <string>
#include <vector>

namespace pos {

class TDbQuery;
class TfrmData;

inline constexpr const char* kNotClosedBeforePosClose =
    "님 마감이 되지 않았습니다.\r모든 사용자 마감을 먼저하고 POS마감을 하십시오.";

struct TNotClosedCashier {
    std::string code;
    std::string name;
    // "name(code)", the code cut to 6 characters.
    std::string Label() const;
};

// Sets aQuery to "IAI010-CheckNotCloseCashier" for aDate at the terminal's
// own outlet and POS.
void PrepareNotClosedCashiers(TDbQuery& aQuery, TfrmData& aData, const std::string& aDate);
// The cashiers of the opened statement, in its order.
std::vector<TNotClosedCashier> NotClosedCashiers(TDbQuery& aQuery);
// Reads them on its own; nullopt when the server cannot be reached or the
// statement fails (logged, CheckOffLine).
std::optional<std::vector<TNotClosedCashier>> ReadNotClosedCashiers(TfrmData& aData, const std::string& aDate);

// The refusal of the POS close naming every one of them.
std::string NotClosedCashiersMessage(const std::vector<TNotClosedCashier>& aCashiers);

}  // namespace pos
