#pragma once
// Splitting a table's order ("테이블 분리"): the source table's lines are
// divided between it and an empty table, the target, by moving whole
// quantities from one list to the other; confirming rewrites both tables in
// one transaction.
//
// Nothing is written from a stale or partial read: the source's lines are
// read again, locked, inside the split's transaction and must be exactly the
// lines the dialog started from (a hand-held order or another terminal
// changed the table otherwise, and the split is refused). Rows merge only
// when they are one item at one price: outlet, code, season, kind of day,
// unit price, correction and set menu alike. The target must still be empty
// and held by this terminal.

#include "core/Currency.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos {

class DialogService;
class TfrmData;
struct TTerminalContext;

inline constexpr const char* kMsgNothingToSplit = "분리할 내용이 없습니다.";
inline constexpr const char* kMsgSplitDone = "테이블을 정상적으로 분리했습니다.";
inline constexpr const char* kMsgSplitFailed = "테이블 분리 처리를 하지 못했습니다.";
inline constexpr const char* kMsgSplitChanged =
    "분리하는 동안 주문 내역이 바뀌었습니다.\r테이블을 다시 선택하여 분리하십시오.";
inline constexpr const char* kMsgSplitTargetNotFree = "대상 테이블에 주문 내역이 있거나 이 POS에서 선택한 테이블이 아닙니다.";
inline constexpr const char* kMsgSplitQuantity = "수량은 1 이상의 정수로 입력하십시오.";

// One order line of a split list ("IDH011-ReadOrderList" columns 0-17).
struct TOrderSplitList {
    std::string MenuCode;
    std::string MenuName;
    Currency SaleCount;  // a whole number, negative on a return bill
    std::string MultiUpjangCode;
    Currency SaleUnitAmt;
    std::string SeasonCode;
    std::string BusinessGubun;
    std::array<std::string, 10> SetMenu;  // SetMenuCode1, SetMenuItem1, ... SetMenuItem5
    std::int64_t CorrectAmt = 0;

    bool operator==(const TOrderSplitList&) const = default;
};

// Rows that are one item at one price (they merge when moved together).
bool SameItem(const TOrderSplitList& aOne, const TOrderSplitList& aOther);

// The quantity typed: a whole number of at least 1 (nullopt otherwise).
std::optional<std::int64_t> SplitQuantity(const std::string& aText);

// The two lists of the dialog over the source's lines as read.
class TOrderSplitLists {
public:
    explicit TOrderSplitLists(std::vector<TOrderSplitList> aSource);

    const std::vector<TOrderSplitList>& Read() const { return read_; }
    const std::vector<TOrderSplitList>& Source() const { return source_; }
    const std::vector<TOrderSplitList>& Target() const { return target_; }

    // btnForwardClick / btnBackwardClick: aQuantity of row aRow of the
    // giving list to the other (more than the row holds moves the row; the
    // row's sign is kept). False when there is no such row or the quantity
    // is not a whole number of at least 1.
    bool Forward(int aRow, std::int64_t aQuantity) { return move(source_, target_, aRow, aQuantity); }
    bool Backward(int aRow, std::int64_t aQuantity) { return move(target_, source_, aRow, aQuantity); }

private:
    static bool move(std::vector<TOrderSplitList>& aFrom, std::vector<TOrderSplitList>& aTo, int aRow,
                     std::int64_t aQuantity);

    std::vector<TOrderSplitList> read_;
    std::vector<TOrderSplitList> source_;
    std::vector<TOrderSplitList> target_;
};

enum class TSplitResult { Split, Changed, TargetNotFree, Failed };

// The split on the server.
class TOrderSplitServer {
public:
    virtual ~TOrderSplitServer() = default;
    // The source table's open lines; nullopt when they could not be read
    // (logged, CheckOffLine) or the server cannot be reached.
    virtual std::optional<std::vector<TOrderSplitList>> ReadOrderList(int aTableNo) = 0;
    // Both tables rewritten from the lists in one transaction, or nothing.
    virtual TSplitResult ExecOrderSplit(int aSource, int aTarget, const TOrderSplitLists& aLists) = 0;
};

class TDbOrderSplit final : public TOrderSplitServer {
public:
    TDbOrderSplit(const TTerminalContext& aContext, TfrmData& aData) : ctx_(aContext), data_(aData) {}

    std::optional<std::vector<TOrderSplitList>> ReadOrderList(int aTableNo) override;
    TSplitResult ExecOrderSplit(int aSource, int aTarget, const TOrderSplitLists& aLists) override;

private:
    bool foundMade(const std::vector<std::string>& aSource, const std::vector<std::string>& aTarget,
                   const TOrderSplitLists& aLists);

    const TTerminalContext& ctx_;
    TfrmData& data_;
};

// The split dialog "테이블 분리" as plain logic: the two lists with a current
// row each, the quantity, the moves and Enter.
class TOrderSplitModel {
public:
    TOrderSplitModel(TOrderSplitServer& aServer, DialogService& aDialogs, int aSource, int aTarget)
        : server_(aServer), dialogs_(aDialogs), source_(aSource), target_(aTarget)
    {
    }

    // FormShow: the source's lines. False when they could not be read: the
    // dialog closes, nothing is split from a partial list.
    bool Open();

    int SourceTable() const { return source_; }
    int TargetTable() const { return target_; }
    const TOrderSplitLists& Lists() const { return *lists_; }
    int Current1() const { return current1_; }
    int Current2() const { return current2_; }
    void SetCurrent1(int aRow);
    void SetCurrent2(int aRow);
    void Up() { SetCurrent1(current1_ - 1); }
    void Down() { SetCurrent1(current1_ + 1); }
    bool CanForward() const { return lists_ && !lists_->Source().empty(); }
    bool CanBackward() const { return lists_ && !lists_->Target().empty(); }

    // btnForwardClick / btnBackwardClick with the quantity typed.
    void Forward(const std::string& aQuantity) { move(true, aQuantity); }
    void Backward(const std::string& aQuantity) { move(false, aQuantity); }

    // Enter: the split written. True when the dialog closes: with OK after a
    // split (Split()), without one when the tables changed meanwhile.
    bool Enter();
    bool Split() const { return split_; }

private:
    void move(bool aForward, const std::string& aQuantity);

    TOrderSplitServer& server_;
    DialogService& dialogs_;
    int source_ = 0;
    int target_ = 0;
    std::optional<TOrderSplitLists> lists_;
    int current1_ = -1;
    int current2_ = -1;
    bool split_ = false;
};

}  // namespace pos
