#pragma once
// What the ski discount screen works out for one member number
// (CallDCProc): the member's rates and the units left in each usage class,
// from a scheme of the outlet, a coupon, a free keeping, a named master
// member's free units, an employee policy or the guest type's policy, all
// read from the server's policies and the stored bills. Off line, the
// downloaded guest-type rates. It registers nothing and leaves the bill's
// discount lists alone.

#include "ski/SkiDiscount.h"

#include <optional>
#include <string>
#include <vector>

namespace pos {

class DialogService;
class TLookups;
class TMasterStore;
class TfrmData;
struct TEtcDCData;
struct TTerminalContext;

inline constexpr const char* kMsgSkiUnknownCoupon = "등록되지 않은 우대권입니다.";
inline constexpr const char* kMsgSkiBanquet = "연회는 [연회조회]에서 등록하십시오.";
inline constexpr const char* kMsgSkiNoPolicy = "할인 정책이 등록되지 않았습니다.";

struct TSkiDCInput {
    std::string memberNo;          // M, checked
    std::string addNo;             // the additional number as typed
    bool qtyAcceptYN = false;      // the pressed scheme's additional number is a quantity
    bool keyIn = true;             // typed rather than read from a card
    std::string offLineGuestType;  // the card's guest type, off line
    TSkiDCRequest request;
};

enum class TSkiDCOutcome {
    Result,   // a member handed back
    Nothing,  // refused (after its message) or nothing found; the screen stays
    Cancel,   // the screen closes with cancel
};

struct TSkiDCAnswer {
    TSkiDCOutcome outcome = TSkiDCOutcome::Nothing;
    TSkiDCResult result;
};

class TSkiDCProc {
public:
    TSkiDCProc(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TfrmData& aData,
               TLookups& aLookups)
        : ctx_(aContext), store_(aStore), dialogs_(aDialogs), data_(aData), lookups_(aLookups)
    {
    }

    TSkiDCAnswer CallDCProc(const TSkiDCInput& aInput);

private:
    using Rows = std::vector<std::vector<std::string>>;
    // The rows of a statement; none when it failed (logged, off-line check).
    std::optional<Rows> read(const char* aKey, const std::vector<std::string>& aParams, int aColumns);
    // The scheme of aUpjangCode numbered aMemberNo; none when there is none.
    const TEtcDCData* outletScheme(const std::string& aUpjangCode, const std::string& aMemberNo) const;
    TSkiDCAnswer offLine(const TSkiDCInput& aInput, const std::string& aAddNo);
    TSkiDCAnswer scheme(const TEtcDCData& aScheme, const std::string& aUpjangCode, const std::string& aAddNo,
                        TSkiDCResult aResult);
    TSkiDCAnswer coupon(const std::string& aUpjangCode, TSkiDCResult aResult);
    TSkiDCAnswer policy(const TSkiDCInput& aInput, const std::string& aMemberNo, const std::string& aAddNo,
                        TSkiDCResult aResult);
    bool multiDay(const std::string& aUpjangCode, const std::string& aTicketKind, const std::string& aMemberNo,
                  const std::string& aAddNo, TSkiUsage& aQuantities);
    bool sale() const;

    TTerminalContext& ctx_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TfrmData& data_;
    TLookups& lookups_;
};

}  // namespace pos
