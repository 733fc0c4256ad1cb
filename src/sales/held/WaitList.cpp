/*
 * Backs the held-bill screen. read() copies the held bills into the fixed tiles and runs again
 * after every deletion, so the tiles follow THeldBills. Touch either returns the chosen wait
 * number, or in delete mode asks, deletes and returns nothing. ClearAll asks with the count and
 * total before emptying the list.
 */
#include "sales/held/WaitList.h"

#include "core/DialogService.h"
#include "sales/held/HeldBills.h"

namespace pos {

TWaitListModel::TWaitListModel(THeldBills& aHeld, DialogService& aDialogs) : held_(aHeld), dialogs_(aDialogs)
{
    // The tiles are filled at once, so the screen shows them before any command.
    read();
}

void TWaitListModel::read()
{
    const auto& bills = held_.Bills();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        TWaitTile& tile = tiles_[i];
        // Each tile is reset first; with 3 bills left after a deletion, tiles 4 to 25 come out
        // unused.
        tile = TWaitTile{};
        // Held bills beyond the 25 tiles get no tile.
        if (i >= bills.size()) continue;
        tile.used = true;
        tile.time = bills[i].Time;
        tile.amount = FormatThousands(bills[i].Amt) + "원";
        tile.list = bills[i].List;
        tile.footer = bills[i].Footer;
    }
}

bool TWaitListModel::CommandsEnabled() const { return held_.Count() > 0; }
bool TWaitListModel::Empty() const { return held_.Count() == 0; }

std::optional<int> TWaitListModel::Touch(int aWaitNo)
{
    // A number outside 1..Count gives nothing; for example, 4 with 3 bills held.
    if (aWaitNo < 1 || static_cast<std::size_t>(aWaitNo) > held_.Count()) return std::nullopt;
    if (!deleteMode_) return aWaitNo;
    // Wait numbers count from 1; the bill list is indexed from 0.
    const THeldBill& bill = held_.Bills()[static_cast<std::size_t>(aWaitNo - 1)];
    if (dialogs_.AskBox(AskDeleteWait(aWaitNo, bill.Time, bill.Amt, bill.List))) held_.Take(aWaitNo);
    // Delete mode ends after one touch, whether the cashier answered yes or no.
    ToggleDeleteMode();
    read();
    return std::nullopt;
}

void TWaitListModel::ToggleDeleteMode()
{
    deleteMode_ = !deleteMode_;
    message_ = deleteMode_ ? kMsgChooseWaitToDelete : kMsgChooseWait;
}

bool TWaitListModel::ClearAll()
{
    // With nothing held, no question is asked and the screen stays open.
    if (held_.Count() == 0) return false;
    Currency total;
    for (const THeldBill& bill : held_.Bills()) total += bill.Amt;
    // A no leaves every bill and returns false, so the screen stays open.
    if (!dialogs_.AskBox(AskClearWaits(held_.Count(), total))) return false;
    held_.Clear();
    read();
    dialogs_.MsgBox(kMsgWaitCleared);
    return true;
}

std::string AskDeleteWait(int aWaitNo, const std::string& aTime, Currency aAmt, const std::string& aList)
{
    return std::to_string(aWaitNo) + "번 대기 전표(" + aTime + ", " + FormatThousands(aAmt) + "원 " + aList +
           ")를 지우시겠습니까?";
}

std::string AskClearWaits(std::size_t aCount, Currency aTotal)
{
    return "대기 전표 " + std::to_string(aCount) + "건(합계 " + FormatThousands(aTotal) + "원)을 모두 지우시겠습니까?";
}

}  // namespace pos
