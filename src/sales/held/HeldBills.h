#pragma once
// The held bills of the terminal ("대기"), at most 25, numbered 1, 2, 3 ...
// by their place. They live in memory and in "WaitBills.jnl" in the program
// folder, rewritten whole (atomically, readable by the terminal's user only)
// on every change, so that a terminal that is killed or ended finds its held
// bills again at the next start: goods handed out against a held bill are
// never forgotten. The held-bill screen's list (the store's glWaitData) is
// kept in step for the screens that show it.
//
// The file is UTF-8 text, every line checked as in the ticket journal:
//   WAITBILLS 2
//   B\t<bill fields>\t<lines>\t<members>\t<menus>\t<typed>\t<components>\t<check>   one per bill, then its rows:
//   L\t<the 46 line columns>\t<check>
//   M\t<the 18 member discount items>\t<check>
//   N\t<the 17 menu discount items>\t<check>
//   K\t<a member number typed by hand>\t<check>
//   P\t<line Order>\t<outlet>\t<goods>\t<unit amount>\t<check>   a package or camp line's component
//   END\t<number of bills>
// A file of "WAITBILLS 1" (written before components were kept: no
// component count, no P rows) is read as it stands.
// A bill is read only whole: a bill with a line that does not check, or
// fewer rows than its header counts, is not read. A damaged file is kept
// aside (".bad") and the cashier told how many held bills were lost, so
// that they can be rung up again.

#include "sales/held/HeldBill.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pos {

class DialogService;
class TMasterStore;

inline constexpr const char* kHeldBillsFileName = "WaitBills.jnl";
inline constexpr std::size_t kMaxHeldBills = 25;

struct THeldBillsRead {
    std::vector<THeldBill> bills;
    int lostBills = 0;  // bills that could not be read whole
    bool torn = false;  // the first or the end line is missing or wrong
    bool damaged() const { return torn || lostBills > 0; }
};

std::string EncodeHeldBills(const std::vector<THeldBill>& aBills);
THeldBillsRead DecodeHeldBills(std::string_view aBytes);

std::string MsgHeldBillsDamaged(int aLost, const std::string& aAsideName);
inline constexpr const char* kMsgHeldBillsNotWritten =
    "대기 전표를 파일에 기록하지 못했습니다.\r현재 전표는 대기하지 않았습니다.";
// A recalled or deleted bill the file still holds comes back at the next start.
inline constexpr const char* kMsgHeldBillsNotRewritten =
    "대기 전표 기록을 고치지 못했습니다.\r프로그램을 다시 켜면 불러오거나 지운 대기 전표가 목록에 다시 나타납니다.";

class THeldBills {
public:
    // aPath: the file the held bills are kept in.
    THeldBills(TMasterStore& aStore, DialogService& aDialogs, std::filesystem::path aPath);

    // At start: the bills of the file (nothing when there is none). A
    // damaged file is set aside and named to the cashier.
    void Load();

    const std::vector<THeldBill>& Bills() const { return bills_; }
    std::size_t Count() const { return bills_.size(); }

    // Holds a bill as the last one. False after its message when 25 are
    // held (the store's message) or when the file cannot be written (the
    // bill is then not held: it stays with the cashier).
    bool Add(THeldBill aBill);
    // Takes bill aWaitNo (1 ...) out; the later ones move down by one.
    // Nothing when no bill has that number.
    std::optional<THeldBill> Take(int aWaitNo);
    void Clear();

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path AsidePath() const;

private:
    bool save(const std::vector<THeldBill>& aBills);
    void publish();

    TMasterStore& store_;
    DialogService& dialogs_;
    std::filesystem::path path_;
    std::vector<THeldBill> bills_;
};

}  // namespace pos
