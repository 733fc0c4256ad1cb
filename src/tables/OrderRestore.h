#pragma once
// Putting a settled table bill back on its table ("주문내역 환원"): the
// cashier picks one of the table's settled bills; its payments are voided
// through the void screen and its lines become the table's open order
// again.
//
// A restore is two units of work. The void commits first, on its own: once
// it is stored the bill is correctly voided whatever happens next, its
// lines marked with remarks naming the table (RestoreRemarks). Then one
// transaction puts the order back: the table must still be empty and held
// by this terminal, the bill is taken for the restore (a bill is restored
// once: a second restore finds it taken and writes nothing) and exactly the
// lines the void marked are written as the table's lines. A restore that
// fails after its void leaves the bill voided and listed for the table; a
// new restore of it does not void again and completes it.

#include "core/Currency.h"
#include "payment/voiding/VoidChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace pos {

class DialogService;
class TfrmData;
class TVoidFollowUp;
struct TTerminalContext;

inline constexpr const char* kMsgRestoreDone = "주문내역을 정상적으로 환원처리 했습니다.";
inline constexpr const char* kMsgRestoreFailed = "주문내역 환원 처리를 하지 못했습니다.";
inline constexpr const char* kMsgRestoreWrongBill = "전표번호를 잘못 입력하셨습니다.";
inline constexpr const char* kMsgRestoreNothing = "번 테이블에는 환원할 주문 내역이 없습니다.";
inline constexpr const char* kMsgRestoreTableNotFree =
    "테이블에 주문 내역이 있거나 이 POS에서 선택한 테이블이 아닙니다.\r빈 테이블을 다시 선택하여 환원하십시오.";
inline constexpr const char* kMsgRestoreAfterVoidFailed =
    "주문내역 환원 처리를 하지 못했습니다.\r결제 취소는 완료되었습니다. 같은 전표를 다시 환원하십시오.";
inline constexpr const char* kMsgRestoreTaken = "이미 환원된 전표입니다.";

// The remarks the restore's void writes on the lines it voids: the table
// and the void screen's caption. They tell the restore which lines to put
// back.
std::string RestoreRemarks(int aTableNo);

// One settled bill of the table ("IDH010-ReadOrderList").
struct TOrderRestoreList {
    std::string BillNo;     // "0000"
    std::string PosNo;
    std::string OrderTime;  // "hh:mm" it was settled
    Currency OrderPrice;
    bool Voided = false;    // its payments were cancelled by a restore that did not finish

    bool operator==(const TOrderRestoreList&) const = default;
};

enum class TRestoreResult { Restored, TableNotFree, Taken, Failed };

// The restore on the server.
class TOrderRestoreServer {
public:
    virtual ~TOrderRestoreServer() = default;
    // The table's bills that can be restored, in the order they were
    // settled; nullopt when they could not be read (logged, CheckOffLine).
    virtual std::optional<std::vector<TOrderRestoreList>> ReadOrderList(int aTableNo) = 0;
    // The bill's lines still standing, as the void takes them (each for its
    // stored amount); nullopt when they could not be read.
    virtual std::optional<std::vector<TVoidChoiceLine>> ReadVoidLines(const TOrderRestoreList& aBill) = 0;
    // The table has no order and this terminal holds it.
    virtual bool TableFree(int aTableNo) = 0;
    // The second unit: the lines the restore's void marked written back as
    // the table's order, in one transaction, or nothing.
    virtual TRestoreResult ExecOrderRestore(int aTableNo, const TOrderRestoreList& aBill) = 0;
};

class TDbOrderRestore final : public TOrderRestoreServer {
public:
    TDbOrderRestore(const TTerminalContext& aContext, TfrmData& aData) : ctx_(aContext), data_(aData) {}

    std::optional<std::vector<TOrderRestoreList>> ReadOrderList(int aTableNo) override;
    std::optional<std::vector<TVoidChoiceLine>> ReadVoidLines(const TOrderRestoreList& aBill) override;
    bool TableFree(int aTableNo) override;
    TRestoreResult ExecOrderRestore(int aTableNo, const TOrderRestoreList& aBill) override;

private:
    std::vector<std::string> billParams(int aTableNo, const TOrderRestoreList& aBill) const;

    const TTerminalContext& ctx_;
    TfrmData& data_;
};

// A footer message of the dialog (untimed when dispTime is -1).
struct TRestorePrompt {
    std::string text;
    bool alert = false;
    int dispTime = -1;
    int serial = 0;  // grows with every prompt, also a repeated one
};

// The restore dialog "주문내역 환원" as plain logic: the table's bills with a
// current row, the bill number typed, Enter. A void stored by the restore
// is followed up as any void (its receipt, the drawer, the bill number).
class TOrderRestoreModel {
public:
    TOrderRestoreModel(TOrderRestoreServer& aServer, TVoidScreen& aVoidScreen, TVoidFollowUp& aFollowUp,
                       DialogService& aDialogs, int aTableNo)
        : server_(aServer), voidScreen_(aVoidScreen), followUp_(aFollowUp), dialogs_(aDialogs), table_(aTableNo)
    {
    }

    // ReadOrderList: true when the table has bills to restore (the dialog
    // is shown); otherwise the cashier was told why.
    bool Open();

    int TableNo() const { return table_; }
    const std::vector<TOrderRestoreList>& Bills() const { return bills_; }
    int Current() const { return current_; }
    // Touching a row, Up and Down: the row's bill number goes to the edit
    // (a wrong number typed stays there with the footer's notice).
    void SetCurrent(int aRow);
    void Up() { SetCurrent(current_ - 1); }
    void Down() { SetCurrent(current_ + 1); }
    const std::string& BillNoText() const { return billNoText_; }
    const TRestorePrompt& Prompt() const { return prompt_; }

    // Enter with the bill number typed. True when the dialog closes: with
    // OK after a restore (Restored()), without one when the table is no
    // longer free.
    bool Enter(const std::string& aBillNo);
    bool Restored() const { return restored_; }

private:
    const TOrderRestoreList* chosen(const std::string& aBillNo) const;
    bool ExecOrderRestore(const TOrderRestoreList& aBill);
    bool voidBill(const TOrderRestoreList& aBill);
    void reread();
    void prompt(std::string aText, bool aAlert, int aDispTime);

    TOrderRestoreServer& server_;
    TVoidScreen& voidScreen_;
    TVoidFollowUp& followUp_;
    DialogService& dialogs_;
    int table_ = 0;
    std::vector<TOrderRestoreList> bills_;
    int current_ = -1;
    std::string billNoText_;
    TRestorePrompt prompt_;
    std::vector<std::string> forPerson_;  // what the void left standing
    bool restored_ = false;
};

}  // namespace pos
