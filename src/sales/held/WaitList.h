#pragma once
// The held-bill screen "대기" without its window: 25 tiles, one per held
// bill in order, a delete mode ("대기 취소") and the deletion of every held
// bill ("대기 전체취소"). A deletion asks first, naming what is thrown
// away: a held bill is goods a guest may already hold.

#include "core/Currency.h"

#include <array>
#include <optional>
#include <string>

namespace pos {

class DialogService;
class THeldBills;

inline constexpr int kWaitTiles = 25;
inline constexpr const char* kMsgChooseWait = "원하는 대기번호를 선택하십시오.";
inline constexpr const char* kMsgChooseWaitToDelete = "삭제하고 싶은 대기번호를 선택하십시오.";
inline constexpr const char* kMsgWaitCleared = "대기 내역을 모두 지웠습니다.";
// The side note: held bills are kept through a restart.
inline constexpr const char* kWaitComment =
    "대기 중인 목록은 POS시스템을 다시 켜도 그대로 남아 있습니다.\r계산하거나 지우기 전에는 없어지지 않습니다.";

struct TWaitTile {
    bool used = false;  // a held bill: light blue and enabled; else grey and disabled
    std::string time, amount, list, footer;
};

class TWaitListModel {
public:
    TWaitListModel(THeldBills& aHeld, DialogService& aDialogs);

    const std::array<TWaitTile, kWaitTiles>& Tiles() const { return tiles_; }
    bool CommandsEnabled() const;  // "대기 취소" and "대기 전체취소"
    bool DeleteMode() const { return deleteMode_; }
    // The message line and whether it is in the alert colour.
    const std::string& Message() const { return message_; }
    bool MessageAlert() const { return deleteMode_; }

    // A used tile touched (aWaitNo from 1). Normally the chosen bill; in
    // delete mode that bill is deleted after a yes, the mode ends and
    // nothing is chosen.
    std::optional<int> Touch(int aWaitNo);
    void ToggleDeleteMode();
    // After a yes every held bill is deleted; true when the screen is to close.
    bool ClearAll();
    // Nothing is held any more (the screen closes without a choice).
    bool Empty() const;

private:
    void read();

    THeldBills& held_;
    DialogService& dialogs_;
    std::array<TWaitTile, kWaitTiles> tiles_{};
    bool deleteMode_ = false;
    std::string message_ = kMsgChooseWait;
};

// "n번 대기 전표(오후 03:05, 12,000원 김치찌개 외 2건)를 지우시겠습니까?"
std::string AskDeleteWait(int aWaitNo, const std::string& aTime, Currency aAmt, const std::string& aList);
// "대기 전표 n건(합계 36,000원)을 모두 지우시겠습니까?"
std::string AskClearWaits(std::size_t aCount, Currency aTotal);

}  // namespace pos
