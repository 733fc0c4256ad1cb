#pragma once
// The ski school registration as plain C++: the pupil being registered
// (member number, name, resident number with the gender and age it gives,
// telephones, address and post code), the pupil's lesson history, the day's
// lesson counts by time of day for ski or board, and the post-code search.
// The screens (lookups/ui TfrmSkiSchool, TfrmZipCode) show it; the server
// rows come through TGuestListSource. A confirmed registration goes into the
// terminal context, from where the bill's recording stores it with every
// lesson sold.

#include "lookups/GuestLists.h"

#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
class TCardRules;

inline constexpr const char* kKeyGetMemberInfo = "IAI040-GetMemberInfo";
inline constexpr const char* kKeyGetLectCount = "IAI040-GetLectCount";
inline constexpr const char* kKeyGetLectHistory = "IAI040-GetLectHistory";
inline constexpr const char* kKeyGetZipCode = "IAH019-GetZipCode";

inline constexpr const char* kMsgZipNotFound =
    "정확한 동 이름을 입력하십시오.\r(예:전북 오르보군 가온면 → '가온면' 또는 '가온'만 입력).";

inline constexpr int kLectHistoryColumns = 6;
inline constexpr int kLectCountColumns = 7;
inline constexpr int kLectHistoryMinRows = 5;

using TTextRows = std::vector<std::vector<std::string>>;

// The pupil as the registration screen's fields hold it.
struct TSkiSchoolPupil {
    std::string memberNo, name, idNo;
    int gender = -1;  // list position: 0 "남", 1 "여", -1 none
    std::string age, phoneNo, mobileNo, zipCode, addr1, addr2;
};

// The post codes whose address holds a text: post code, address as listed,
// address written on the record.
class TZipCodeList {
public:
    explicit TZipCodeList(TGuestListSource& aServer) : server_(aServer) {}
    // The rows found for aAddr; their count.
    int Search(const std::string& aAddr);
    const TTextRows& Rows() const { return rows_; }

private:
    TGuestListSource& server_;
    TTextRows rows_;
};

class TSkiSchoolModel {
public:
    TSkiSchoolModel(TTerminalContext& aContext, TGuestListSource& aServer, const TCardRules& aCards)
        : ctx_(aContext), server_(aServer), cards_(aCards), zip_(aServer)
    {
    }

    // The previous pupil's data from the context, then ski's lesson counts.
    void Open();

    // Ski ("S") or board ("B"): the kind whose counts are shown.
    const std::string& Kind() const { return kind_; }
    // Shows the other kind's counts.
    void ToggleKind();
    // "스키 강습 등록 현황" / "보드 강습 등록 현황".
    std::string CountTitle() const;
    // The button offering the other kind: "보드 강습 등록 현황 조회" ...
    std::string KindButton() const;

    // A member number being typed: the fields it filled are cleared.
    void MemberNoTyped();
    // Enter in the member number: a card read or a typed number becomes the
    // member number and the member's data fill the fields; true when the
    // member was found.
    bool EnterMemberNo(const std::string& aText);
    // A resident number typed: gender and age derived when it is valid
    // (true), cleared otherwise.
    bool IDNoTyped(const std::string& aIDNo);
    // The address typed: its post code no longer holds.
    void AddressTyped() { pupil.zipCode.clear(); }

    bool HasNameAndIDNo() const { return !pupil.name.empty() && !pupil.idNo.empty(); }
    // The pupil's lessons (at least kLectHistoryMinRows rows, empty ones added).
    void LoadHistory();

    // The post-code search over the address.
    enum class TZipSearch { NotNeeded, NoneFound, One, Several };
    TZipSearch SearchZip();
    // The rows of the last search.
    const TTextRows& ZipRows() const { return zip_.Rows(); }
    // A post-code row chosen: its code and the address written on the record.
    void TakeZip(const std::vector<std::string>& aRow);

    // Confirmation: false while name or resident number is missing;
    // otherwise the pupil goes into the terminal context.
    bool Confirm();

    TSkiSchoolPupil pupil;
    TTextRows history, counts;

private:
    void loadCounts();

    TTerminalContext& ctx_;
    TGuestListSource& server_;
    const TCardRules& cards_;
    TZipCodeList zip_;
    std::string kind_;
};

}  // namespace pos
