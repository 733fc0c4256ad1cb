#pragma once
// The ski school's registration rows of a bill: at the ski school terminal
// every lesson sold (a line of the ski school outlet whose goods carry a
// lesson type) is stored with the pupil registered for it, one row per unit,
// tied to the bill row that sold it, under a receipt whose number the server
// takes inside its insert. A return gives back exactly the units it returns,
// the pupil's latest lessons of that kind and type. The rows are written in
// the bill's own transaction: a bill whose registration fails is not stored.
// They have no off-line form, so a lesson bill is never queued.

#include "sales/recording/StoredRow.h"

#include <optional>
#include <string>

namespace pos {

struct TTerminalContext;
struct TSaleRows;
class TMasterStore;
class TfrmData;

inline constexpr const char* kKeySkiSchoolSeason = "IAI010-SaveSkiSchoolData-1";
inline constexpr const char* kKeySkiSchoolReceipt = "IAI010-SaveSkiSchoolData-2";
inline constexpr const char* kKeySkiSchoolLesson = "IAI010-SaveSkiSchoolData-3";
inline constexpr const char* kKeySkiSchoolReturn = "IAI010-SaveSkiSchoolData-4";
inline constexpr const char* kKeySkiSchoolReturnReceipt = "IAI010-SaveSkiSchoolData-5";
// True for the statements that write the registration rows.
bool IsSkiSchoolKey(const std::string& aKey);

inline constexpr const char* kMsgSkiSchoolNotSaved = "스키학교 고객 내역을 저장하지 못했습니다.\r";
inline constexpr const char* kMsgSkiSchoolNoSeason = "강습 시즌이 등록되어 있지 않습니다.";
inline constexpr const char* kMsgSkiSchoolNoPupil = "고객등록을 먼저 하십시오.";
inline constexpr const char* kMsgSkiSchoolOffLine = "Off Line 상태에서는 스키학교 강습을 판매할 수 없습니다.";

class TSkiSchoolRows {
public:
    TSkiSchoolRows(const TTerminalContext& aContext, const TMasterStore& aStore)
        : ctx_(aContext), store_(aStore)
    {
    }

    // True at a terminal whose first screen is the ski school registration.
    bool AtSkiSchool() const;
    // The stored lines of aSale that are lessons (and need a registration).
    bool HasLessons(const TSaleRows& aSale) const;
    // Why a bill of aSale lessons cannot be registered before anything is
    // charged (no pupil registered), or nullopt.
    std::optional<std::string> Refusal(const TSaleRows& aSale) const;
    // The rows of aSale's lessons under aSeason; none without lessons.
    TBillRows Rows(const TSaleRows& aSale, const std::string& aSeason) const;

private:
    bool isLesson(const struct TSaleList& aLine) const;
    std::string typeOf(const struct TSaleList& aLine) const;
    std::vector<std::string> unitParams(const std::vector<std::string>& aSaleRow, const TSaleList& aLine,
                                        const std::string& aSeason, int aUnit) const;

    const TTerminalContext& ctx_;
    const TMasterStore& store_;
};

// The season of aSaleDate from the server, read inside the bill's
// transaction: empty when the date lies in no season; nullopt when it could
// not be read (aError then says why).
std::optional<std::string> SkiSchoolSeason(TfrmData& aData, const std::string& aSaleDate, std::string& aError);

}  // namespace pos
