#pragma once
// The guest look-up lists: hotel guests by room, member, resident number or
// name; golf players by locker, tee-off hour or initial letter; group
// contracts by number or name. Their rows come from catalogue statements
// through TGuestListSource, so that the list models are plain C++ and the
// screens (lookups/ui) only show them.
//
// A search that cannot reach the server, or whose statement fails, says so:
// an empty list must mean "nobody matched", never "could not ask".

#include <optional>
#include <string>
#include <vector>

namespace pos {

class DialogService;
class TfrmData;

// The rows a statement gave, or why there are none.
enum class TListRead { Rows, OffLine, Failed };
struct TListRows {
    TListRead read = TListRead::Rows;
    std::vector<std::vector<std::string>> rows;  // aColumns texts each
};

class TGuestListSource {
public:
    virtual ~TGuestListSource() = default;
    // Catalogue statement aKey with P0, P1, ... = aParams; the first
    // aColumns columns of every row as text.
    virtual TListRows Read(const std::string& aKey, const std::vector<std::string>& aParams, int aColumns) = 0;
};

// The server: opens the connection first (off line: OffLine); a failing
// statement is logged under its key with numbers masked and handed to
// CheckOffLine (Failed, or OffLine when it took the terminal off line).
class TServerGuestLists final : public TGuestListSource {
public:
    explicit TServerGuestLists(TfrmData& aData) : data_(aData) {}
    TListRows Read(const std::string& aKey, const std::vector<std::string>& aParams, int aColumns) override;

private:
    TfrmData& data_;
};

// What a list screen tells the cashier when the server could not answer
// (nothing when it answered). aWhat names the search ("호텔 투숙객 조회").
void ShowListReadFailure(DialogService& aDialogs, TListRead aRead, const std::string& aWhat);
inline constexpr const char* kMsgListFailed = "서버에서 조회하지 못했습니다. 잠시 후 다시 조회하십시오.";

// A footer message of a list screen.
struct TListMessage {
    std::string text;
    bool error = false;
    int seconds = 10;  // -1: until replaced
    bool operator==(const TListMessage&) const = default;
};

// What the look-up screens with a search field share: the typed text goes
// to the model, Enter searches or accepts, Up/Down move the current row, and
// the model says what the footer shows.
class TSearchListModel {
public:
    virtual ~TSearchListModel() = default;
    virtual void TextChanged(const std::string& aText) = 0;
    // True when the screen closes with OK.
    virtual bool Enter() = 0;
    virtual void Up() = 0;
    virtual void Down() = 0;
    virtual const std::string& Text() const = 0;
    virtual const TListMessage& Message() const = 0;
    // The search text is selected (after a search or a move).
    virtual bool SelectText() const { return false; }
};

// A group (event) contract as the look-ups return it.
struct TEventChoice {
    std::string EventNo, EventName;
    std::string MemberNo;  // the group's number
    std::string MemberCode, MemberCodeName, GuestType;
};

// The reason dialog ("사유"): the notice aCaption (or "'" + aCaption + "'
// 사유를 입력하십시오." with aDefMsg); true when confirmed, aRemarks then
// holding the text.
class TRemarksLauncher {
public:
    virtual ~TRemarksLauncher() = default;
    virtual bool GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize, bool aDefMsg) = 0;
};

// The look-up screens as the payment and sale screens open them. Each runs
// modally; false when nothing was chosen (the arguments are then as they
// were). A cashier who declines to change the value passed in gets that
// value back whole, with true.
class TGuestListLaunchers {
public:
    virtual ~TGuestListLaunchers() = default;
    // "호텔 투숙객 조회": aRoomNo in is the search text, out the chosen room.
    virtual bool GetRoomList(std::string& aRoomNo) = 0;
    // "Golf 내장객": aLockerNo and aMemberNo in are the current locker and
    // its player's member number; out the chosen ones. aMustCome: only a
    // locker with a player on the course may be chosen.
    virtual bool GetGolfList(std::string& aLockerNo, std::string& aMemberNo, bool aMustCome) = 0;
    // "단체 계약 사항": aChoice in is the applied contract, out the chosen one.
    virtual bool GetEventList(TEventChoice& aChoice) = 0;
    // "단체 계약 목록" of the tour, bus and partner groups (tour agencies
    // first); the picked contract, or nothing.
    virtual std::optional<TEventChoice> PickGroupContract() = 0;
};

}  // namespace pos
