// The guest look-up screens with the demo resort's guests, players and
// contracts, the longest names among them: "호텔 투숙객 조회", "Golf 내장객",
// "단체 계약 사항" and "단체 계약 목록".

#include "Shots.h"

#include "FakeGuestSource.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/EventLists.h"
#include "lookups/GolfList.h"
#include "lookups/HotelList.h"
#include "lookups/ui/TfrmEvent.h"
#include "lookups/ui/TfrmEventList.h"
#include "lookups/ui/TfrmGolfList.h"
#include "lookups/ui/TfrmHotelList.h"

namespace {

using pos::TListRead;

// Banquet picker that returns std::nullopt on every call, so TEventModel is given no banquet
// choice.
struct NoPicker : pos::TBanquetPicker {
    std::optional<pos::TEventList> PickBanquet(int, const std::string&) override { return std::nullopt; }
};

const shots::TShotRegistrar kLookups("lookups", [](const QDir& dir) {
    pos::TTerminalContext context;
    context.gsMasterUpjangName = context.gsUpjangName = "그린테이블 뷔페";
    context.gsMasterPosNo = context.gsPosNo = "01";
    context.gsCashierName = "김하늘";
    context.gsSaleDate = context.gsToday = "20261213";
    context.gsMemberCodeTour = "42";
    pos::TScreenEnv env;
    env.context = &context;
    pos::test::FakeGuestSource source;
    pos::ScriptedDialogService dialogs;
    bool ok = true;
    {
        // The key carries the same search name and number as the SearchRoomNo(5, "") call below.
        // The four rows mix named members, plain guests, a group master and a condo family, each
        // with eight fields.
        source.answers["IFH010-SearchRoomNo-5"] = {
            TListRead::Rows,
            {{"호텔", "01203", "20261212", "20261215", "1071234500", "한서윤", "한서윤 외 1명", "기명 회원"},
             {"호텔", "01206", "20261212", "20261214", "", "", "서이준 외 2명", "일반 투숙객"},
             {"호텔", "01901", "20261212", "20261214", "", "", "새봄전자 워크숍 (마스터)", "단체"},
             {"콘도", "10304", "20261210", "20261216", "1072345600", "강하람", "강하람 가족", "일반 회원"}}};
        // Built with an empty third argument, and the search below also passes an empty string.
        pos::THotelListModel model(source, dialogs, "");
        model.SearchRoomNo(5, "");
        pos::TfrmHotelList screen(env, model);
        ok &= shots::Save(screen, dir, "lookups-hotel-list");
    }
    {
        // Keyed with number 1 to match SearchLockerNo(1, ...). The rows are name, locker, time and
        // an optional member number; two are empty.
        source.answers["IFH020-SearchLockerNo-1"] = {
            TListRead::Rows,
            {{"오지석", "102", "07:00", ""}, {"임세아", "103", "07:00", "1073456700"}, {"남궁율", "108", "06:30", ""},
             {"James Brown", "110", "08:48", ""}}};
        // The look-up date is the context's sale date, 20261213.
        pos::TGolfListModel model(source, dialogs, context.gsSaleDate, {}, true);
        model.SearchLockerNo(1, "0700", "");
        pos::TfrmGolfList screen(env, model);
        ok &= shots::Save(screen, dir, "lookups-golf-list");
    }
    {
        // The single SearchEventNo(1, ...) call below is given three answers, under numbers 1, 4
        // and 5. The contract number 4124010700 appears in the first two.
        source.answers["IFH030-SearchEventNo-1"] = {TListRead::Rows, {{"1", "4124010700"}}};
        // A single contract row of twenty-two fields, starting and ending on the context's sale
        // date and the next day.
        source.answers["IFH030-SearchEventNo-4"] = {
            TListRead::Rows,
            {{"4124010700", "솔바람상사 창립 기념 연회", "4124010700", "솔바람상사", "20261213", "20261214", "120",
              "20261029", "20261123", "법인카드", "총무팀", "02-777-0120", "문태오 대리", "010-3120-0777", "김판촉",
              "033-330-7101", "박연회", "033-330-7106", "현수막 설치", "41", "연회", "410"}}};
        // Two rows of ten fields each. The second has empty second-half fields and zero counts.
        source.answers["IFH030-SearchEventNo-5"] = {
            TListRead::Rows,
            {{"20261213", "그랜드홀 B", "18:00", "연회 코스 A", "120", "95000", "18:10", "연회 코스 A", "118", "95000"},
             {"20261214", "그린테이블 뷔페", "07:00", "조식 뷔페", "60", "32000", "", "", "0", "0"}}};
        NoPicker picker;
        // Takes the picker that never chooses and one outlet name, the same as the context's
        // gsUpjangName.
        pos::TEventModel model(source, dialogs, context, picker, {}, {"그린테이블 뷔페"});
        model.SearchEventNo(1, "4124010700");
        pos::TfrmEvent screen(env, model);
        ok &= shots::Save(screen, dir, "lookups-event");
    }
    {
        // The number 3 in this key matches the 3 passed to the TEventListModel constructor, not an
        // argument of SearchEventList.
        source.answers["IFH031-SearchEventList2-3"] = {
            TListRead::Rows,
            {{"4224011200", "바람길여행 겨울 스키 투어", "바람길여행", "20261211", "20261217", "42", "여행사", "410"},
             {"4224011300", "하늘여행 가족 스키 캠프", "하늘여행", "20261213", "20261215", "42", "여행사", "410"}}};
        pos::TEventListModel model(source, dialogs, context, false, 3, "");
        model.SearchEventList();
        pos::TfrmEventList screen(env, model);
        ok &= shots::Save(screen, dir, "lookups-event-list");
    }
    // True only when all four look-up pictures were saved.
    return ok;
});

}  // namespace
