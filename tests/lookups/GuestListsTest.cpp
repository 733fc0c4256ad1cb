// The guest look-up list models without a server or a window: which
// statement each search text runs, what is chosen, what Enter accepts, and
// what the cashier is told when the server does not answer.

#include "FakeGuestSource.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/EventLists.h"
#include "lookups/GolfList.h"
#include "lookups/HotelList.h"

#include <gtest/gtest.h>


namespace pos::test {
namespace {

using Row = std::vector<std::string>;

// Builds one hotel guest row as the fake source returns it: outlet, room, check-in and check-out
// dates as YYYYMMDD, member number, the name twice, and the member type. HotelListTest expects the
// check-in column back as "2024-01-04".
Row guest(const std::string& aRoom, const std::string& aMember, const std::string& aName)
{
    return {"호텔", aRoom, "20240104", "20240107", aMember, aName, aName, "기명 회원"};
}

// Each case pairs a typed text with the search kind and the value sent. Digits pad to fit: "5"
// becomes "005" (kind 1), "1203" becomes "01203" (kind 2), and six digits "123456" becomes
// "1012345600" (kind 3). Seven digits, a dash or a letter fall through to kind 5, the name search.
TEST(RoomSearchTest, TheTextChoosesTheKindAndTheValue)
{
    const struct {
        const char* text;
        int kind;
        const char* cond;
    } cases[] = {
        {"5", 1, "005"},         {"203", 1, "203"},          {"1203", 2, "01203"},
        {"12345", 2, "12345"},   {"123456", 3, "1012345600"}, {"12345678", 3, "1234567800"},
        {"1071234500", 3, "1071234500"}, {"8506152000003", 4, "8506152000003"}, {"1234567", 5, "1234567"},
        {"한서윤", 5, "한서윤"}, {"12-34", 5, "12-34"},       {"A12", 5, "A12"},
    };
    for (const auto& c : cases) {
        const TRoomSearch s = RoomSearchOf(c.text);
        EXPECT_EQ(s.kind, c.kind) << c.text;
        EXPECT_EQ(s.cond, c.cond) << c.text;
    }
}

class HotelListTest : public ::testing::Test {
protected:
    FakeGuestSource source;
    ScriptedDialogService dialogs;
};

TEST_F(HotelListTest, ASearchListsTheGuestsAndChoosesTheFirst)
{
    // The key ends in the kind RoomSearchOf picks, so "한" (kind 5) reads "IFH010-SearchRoomNo-5".
    // A search of another kind would find no answer.
    source.answers["IFH010-SearchRoomNo-5"] = {TListRead::Rows, {guest("01203", "1071234500", "한서윤"),
                                                                 guest("01204", "", "한도윤")}};
    THotelListModel model(source, dialogs, "");
    model.TextChanged("한");
    // The first Enter runs the search and returns false. Only a later Enter, on the field the
    // search emptied, accepts the current row.
    EXPECT_FALSE(model.Enter());
    ASSERT_EQ(source.calls.size(), 1u);
    EXPECT_EQ(source.calls[0].params, Row{"한"});
    ASSERT_EQ(model.List().size(), 2u);
    EXPECT_EQ(model.List()[0].CheckInDate, "2024-01-04");
    EXPECT_EQ(model.RoomNo(), "01203");
    model.Down();
    EXPECT_EQ(model.RoomNo(), "01204");
    EXPECT_TRUE(model.Enter());  // the field was emptied by the search
    EXPECT_EQ(model.Result(), "01204");
}

// No answer is set for this key, so the fake returns empty rows. That is enough for the model to
// report nobody found.
TEST_F(HotelListTest, NobodyFoundIsAnErrorInTheFooterAndNothingIsAccepted)
{
    THotelListModel model(source, dialogs, "");
    model.TextChanged("9999");
    model.Enter();
    // The footer message is compared whole: the text and both other fields must match.
    EXPECT_EQ(model.Message(), (TListMessage{kMsgHotelNone, true, 10}));
    EXPECT_FALSE(model.Enter());
    EXPECT_TRUE(dialogs.shown.empty());
}

// Enter on a field emptied by typing must not take a room of an earlier
// search.
TEST_F(HotelListTest, TypingDropsTheChosenRoom)
{
    // "1203" is four digits, so it runs kind 2 under key -2.
    source.answers["IFH010-SearchRoomNo-2"] = {TListRead::Rows, {guest("01203", "", "한서윤")}};
    THotelListModel model(source, dialogs, "");
    model.TextChanged("1203");
    model.Enter();
    ASSERT_EQ(model.RoomNo(), "01203");
    // Typing "9" and then clearing the field must empty the list and the chosen room. Otherwise
    // the refused Enter below would accept "01203".
    model.TextChanged("9");
    model.TextChanged("");
    EXPECT_TRUE(model.List().empty());
    EXPECT_EQ(model.RoomNo(), "");
    EXPECT_FALSE(model.Enter());
    EXPECT_EQ(model.Message().text, kMsgHotelHint);
}

// Each loop pass uses a fresh model and clears the recorded dialogs, so exactly one message box
// per failure kind is expected. The footer must not claim nobody was found.
TEST_F(HotelListTest, OffLineAndFailedSearchesSaySoRatherThanNobody)
{
    for (const auto& [read, text] : {std::pair{TListRead::OffLine, std::string("호텔 투숙객 조회는(은) Off Line 상태에서 할 수 없습니다.")},
                                     std::pair{TListRead::Failed, std::string(kMsgListFailed)}}) {
        source.answers["IFH010-SearchRoomNo-1"] = {read, {}};
        dialogs.clear();
        THotelListModel model(source, dialogs, "");
        model.TextChanged("203");
        model.Enter();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, text);
        EXPECT_NE(model.Message().text, kMsgHotelNone);
    }
}

TEST_F(HotelListTest, DecliningTheChangeKeepsTheRoomPassedIn)
{
    source.answers["IFH010-SearchRoomNo-2"] = {TListRead::Rows, {guest("01204", "", "도민재")}};
    // The room passed in starts as the field's text.
    THotelListModel model(source, dialogs, "01203");
    EXPECT_EQ(model.Text(), "01203");
    model.TextChanged("1204");
    model.Enter();
    // The answer is queued after Enter but before Result. The change question is asked from
    // Result, and declining it returns the room passed in.
    dialogs.answers = {false};
    EXPECT_EQ(model.Result(), "01203");
    EXPECT_EQ(dialogs.shown.back().text, "기존 객실(01203)을 새로 선택한 객실(01204)로 변경하시겠습니까?");
}

class GolfListTest : public ::testing::Test {
protected:
    // Every golf model shares the sale date "20240105". A player is not required by default, and
    // no earlier choice is passed.
    TGolfListModel model(TGolfChoice aOld = {}, bool aMustCome = false)
    {
        return TGolfListModel(source, dialogs, "20240105", std::move(aOld), aMustCome);
    }
    FakeGuestSource source;
    ScriptedDialogService dialogs;
};

TEST_F(GolfListTest, TwoDigitsSearchTheTeeOffHourThreeTheLocker)
{
    TGolfListModel m = model();
    m.TextChanged("07");
    m.Enter();
    m.TextChanged("102");
    m.Enter();
    m.TextChanged("1");
    m.Enter();
    m.TextChanged("1020");
    m.Enter();
    // The third call comes from the "102" search, not from "1" or "1020". With no rows for the
    // locker, the model follows up with key -4 to learn why.
    ASSERT_EQ(source.calls.size(), 3u);  // a one-digit and a four-digit text search nothing
    EXPECT_EQ(source.calls[0].key, "IFH020-SearchLockerNo-1");
    // Two digits search a tee-off hour, sent as the hour followed by "00".
    EXPECT_EQ(source.calls[0].params, (Row{"20240105", "0700"}));
    EXPECT_EQ(source.calls[1].key, "IFH020-SearchLockerNo-2");
    EXPECT_EQ(source.calls[1].params, (Row{"20240105", "102"}));
    EXPECT_EQ(source.calls[2].key, "IFH020-SearchLockerNo-4");  // nobody there: why
}

TEST_F(GolfListTest, InitialButtonsSearchANameRange)
{
    TGolfListModel m = model();
    m.Initial(13);
    m.Initial(14);
    ASSERT_EQ(source.calls.size(), 2u);
    // Button 13 reads names from "하" to "힝". Button 14 reads from "A" to 31 letters "Z".
    EXPECT_EQ(source.calls[0].params, (Row{"20240105", "하", "힝"}));
    EXPECT_EQ(source.calls[1].params, (Row{"20240105", "A", std::string(31, 'Z')}));
    EXPECT_EQ(GolfNameRanges()[0].caption, std::string("ㄱ"));
}

// The typed locker is made current when listed; when it is not, the first
// row is, rather than stepping past the end of the list.
TEST_F(GolfListTest, TheTypedLockerIsCurrentOrElseTheFirstRow)
{
    // Golf rows hold name, locker, tee time and member number. The second row carries the typed
    // locker "102".
    source.answers["IFH020-SearchLockerNo-2"] = {TListRead::Rows, {{"오지석", "101", "07:00", ""},
                                                                  {"한서윤", "102", "13:10", "1071234500"}}};
    TGolfListModel m = model();
    m.TextChanged("102");
    m.Enter();
    EXPECT_EQ(m.Current(), 1);
    EXPECT_EQ(m.LockerNo(), "102");
    m.TextChanged("105");
    m.Enter();
    // "105" is not in the rows, so the first row becomes current rather than an index past the
    // end.
    EXPECT_EQ(m.Current(), 0);
    EXPECT_EQ(m.LockerNo(), "101");
    EXPECT_TRUE(m.Enter());
    // Enter accepts the current row, whose member number column is empty.
    EXPECT_EQ(m.Result().MemberNo, "");
}

TEST_F(GolfListTest, AnEmptyLockerIsExplainedAndTakenAsTypedUnlessAPlayerIsRequired)
{
    // The -4 statement answers one column: "0" leads to the empty-locker message, and "1" below
    // leads to the settled one.
    source.answers["IFH020-SearchLockerNo-4"] = {TListRead::Rows, {{"0"}}};
    for (bool mustCome : {false, true}) {
        TGolfListModel m = model({}, mustCome);
        m.TextChanged("120");
        m.Enter();
        EXPECT_EQ(m.Message(), (TListMessage{std::string("120") + kMsgLockerEmpty, true, 10}));
        // When a player is required, the typed locker is not kept and Enter refuses. Otherwise
        // "120" is taken as typed.
        EXPECT_EQ(m.LockerNo(), mustCome ? "" : "120");
        EXPECT_EQ(m.Enter(), !mustCome);
    }
    source.answers["IFH020-SearchLockerNo-4"] = {TListRead::Rows, {{"1"}}};
    TGolfListModel m = model();
    m.TextChanged("107");
    m.Enter();
    EXPECT_EQ(m.Message().text, std::string("107") + kMsgLockerSettled);
    EXPECT_FALSE(m.Enter());
}

// Declining the change returns the locker passed in with its own player's
// member number, not the newly chosen player's.
TEST_F(GolfListTest, DecliningTheChangeReturnsTheOldLockerWhole)
{
    source.answers["IFH020-SearchLockerNo-2"] = {TListRead::Rows, {{"임세아", "103", "07:00", "1073456700"}}};
    // The earlier choice is locker "101" with its own player's member number.
    TGolfListModel m = model({"101", "1071234500"});
    m.TextChanged("103");
    m.Enter();
    dialogs.answers = {false};
    const TGolfChoice declined = m.Result();
    EXPECT_EQ(declined.LockerNo, "101");
    EXPECT_EQ(declined.MemberNo, "1071234500");
    // Result asks again on each call, so answering yes now returns the new player's member number.
    dialogs.answers = {true};
    EXPECT_EQ(m.Result().MemberNo, "1073456700");
    EXPECT_EQ(dialogs.shown.back().text, "기존 락카(101)를 새로 선택한 락카(103)로 변경하시겠습니까?");
}

TEST_F(GolfListTest, AFailedSearchIsShown)
{
    // A failed hour search goes to a message box, not to the footer.
    source.answers["IFH020-SearchLockerNo-1"] = {TListRead::Failed, {}};
    TGolfListModel m = model();
    m.TextChanged("07");
    m.Enter();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kMsgListFailed);
}

// Records each request as "mode:condition" and returns pick. Pick is empty until a test sets it,
// which stands for a cancelled list.
struct FakePicker : TBanquetPicker {
    std::optional<TEventList> PickBanquet(int aMode, const std::string& aCond) override
    {
        asked.push_back(std::to_string(aMode) + ":" + aCond);
        return pick;
    }
    std::optional<TEventList> pick;
    std::vector<std::string> asked;
};

// A contract row has 22 columns, and only those the assertions read back are filled. In EventTest,
// "41" and "410" come back as MemberCode and GuestType, and the dates as "2024-01-04".
Row banquet(const std::string& aNo, const std::string& aName)
{
    Row r(22);
    r[0] = aNo;
    r[1] = aName;
    r[2] = aNo;
    r[3] = "새봄전자";
    r[4] = "20240104";
    r[5] = "20240106";
    r[6] = "42";
    r[19] = "41";
    r[20] = "연회";
    r[21] = "410";
    return r;
}

class EventTest : public ::testing::Test {
protected:
    EventTest()
    {
        ctx.gsSaleDate = "20240105";
        // Key -4 supplies the contract details and key -5 its meal schedule. Only the first
        // schedule row's outlet is in the own-outlet list the fixture passes.
        source.answers["IFH030-SearchEventNo-4"] = {TListRead::Rows, {banquet("4124010500", "새봄전자 신년 워크숍")}};
        source.answers["IFH030-SearchEventNo-5"] = {
            TListRead::Rows,
            {{"20240105", "그린테이블 뷔페", "12:00", "중식 뷔페", "42", "45000", "", "", "0", "0"},
             {"20240105", "그랜드홀 A", "09:00", "커피", "42", "8000", "09:10", "커피", "41", "8000"}}};
    }
    TEventModel model(TEventChoice aOld = {})
    {
        return TEventModel(source, dialogs, ctx, picker, std::move(aOld), {"그린테이블 뷔페"});
    }
    TTerminalContext ctx;
    FakeGuestSource source;
    ScriptedDialogService dialogs;
    FakePicker picker;
};

TEST_F(EventTest, OneContractIsShownWithItsScheduleAndAccepted)
{
    // A count of "1" with a number means one match, so the contract is loaded directly and no list
    // opens. The search sends the text, the sale date and "41", which the fixture does not set.
    source.answers["IFH030-SearchEventNo-2"] = {TListRead::Rows, {{"1", "4124010500"}}};
    TEventModel m = model();
    m.TextChanged("워크숍");
    EXPECT_FALSE(m.Enter());
    EXPECT_EQ(source.calls[0].params, (Row{"워크숍", "20240105", "41"}));
    EXPECT_EQ(m.Detail().EventName, "새봄전자 신년 워크숍");
    EXPECT_EQ(m.Detail().DateFrom, "2024-01-04");
    ASSERT_EQ(m.Schedule().size(), 2u);
    EXPECT_EQ(m.Schedule()[0].ContractUnitAmt, Currency(45000));
    EXPECT_TRUE(m.OwnOutlet(0));
    EXPECT_FALSE(m.OwnOutlet(1));
    EXPECT_TRUE(m.Enter());
    const TEventChoice chosen = m.Result();
    EXPECT_EQ(chosen.EventNo, "4124010500");
    EXPECT_EQ(chosen.MemberCode, "41");
    EXPECT_EQ(chosen.GuestType, "410");
}

TEST_F(EventTest, ManyMatchesOpenTheListAndCancellingItFindsNothing)
{
    // A count of "3" opens the picker with the mode and an empty condition. The picker returns
    // nothing, so no contract is shown and the footer says none was found.
    source.answers["IFH030-SearchEventNo-3"] = {TListRead::Rows, {{"3", "4124010500"}}};
    TEventModel m = model();
    m.TextChanged("");
    EXPECT_FALSE(m.Enter());
    EXPECT_EQ(picker.asked, std::vector<std::string>{"3:"});
    EXPECT_EQ(m.Detail().EventNo, "");
    EXPECT_EQ(m.Message(), (TListMessage{kMsgEventNone, true, 10}));

    // With a pick set, the next Enter on the still empty field asks the picker again and loads the
    // picked contract.
    picker.pick = TEventList{"4124010500", "새봄전자 신년 워크숍", "새봄전자", "", "", "41", "연회", "410"};
    m.Enter();
    EXPECT_EQ(m.Detail().EventNo, "4124010500");
}

TEST_F(EventTest, TenCharactersSearchTheNumber)
{
    TEventModel m = model();
    // Exactly ten characters search by number (key -1). Nine characters fall back to key -2.
    m.TextChanged("4124010500");
    m.Enter();
    m.TextChanged("412401050");
    m.Enter();
    ASSERT_EQ(source.calls.size(), 2u);
    EXPECT_EQ(source.calls[0].key, "IFH030-SearchEventNo-1");
    EXPECT_EQ(source.calls[1].key, "IFH030-SearchEventNo-2");
}

TEST_F(EventTest, DecliningTheChangeReturnsTheOldContractWhole)
{
    source.answers["IFH030-SearchEventNo-1"] = {TListRead::Rows, {{"1", "4124010500"}}};
    const TEventChoice old{"4124010700", "창립 기념 연회", "4124010700", "41", "연회", "411"};
    TEventModel m = model(old);
    // The earlier contract's number starts as the field's text.
    EXPECT_EQ(m.Text(), "4124010700");
    m.TextChanged("4124010500");
    m.Enter();
    dialogs.answers = {false};
    // Declining returns every field of the earlier choice, not only its number.
    const TEventChoice declined = m.Result();
    EXPECT_EQ(declined.EventNo, old.EventNo);
    EXPECT_EQ(declined.EventName, old.EventName);
    EXPECT_EQ(declined.GuestType, old.GuestType);
    EXPECT_EQ(dialogs.shown.back().text, "기존 연회(4124010700)를 새로 선택한 연회(4124010500)로 변경하시겠습니까?");
}

TEST_F(EventTest, TheListSearchesBanquetsOrTheGroupOfItsButton)
{
    ctx.gsMemberCodeTour = "42";
    ctx.gsMemberCodeBus = "43";
    source.answers["IFH031-SearchEventList2-3"] = {
        TListRead::Rows, {{"4224011200", "바람길여행 겨울 스키 투어", "바람길여행", "20240103", "20240109", "42", "여행사", "410"}}};
    // The group list (not banquets) in mode 3 sends an empty condition, the sale date and the tour
    // code set above.
    TEventListModel groups(source, dialogs, ctx, false, 3, "");
    groups.SearchEventList();
    ASSERT_EQ(groups.List().size(), 1u);
    EXPECT_EQ(groups.List()[0].DateTo, "2024-01-09");
    EXPECT_EQ(groups.Enter()->EventNo, "4224011200");
    // Switching to the bus code reads again, giving the second recorded call, with "43".
    groups.SetEventMode(ctx.gsMemberCodeBus);
    // The banquet list uses the other statement family. It sends its condition with the code "41"
    // from the context.
    TEventListModel banquets(source, dialogs, ctx, true, 2, "연회");
    banquets.SearchEventList();
    EXPECT_EQ(source.calls[0].params, (Row{"", "20240105", "42"}));
    EXPECT_EQ(source.calls[1].params, (Row{"", "20240105", "43"}));
    EXPECT_EQ(source.calls[2].key, "IFH031-SearchEventList-2");
    EXPECT_EQ(source.calls[2].params, (Row{"연회", "20240105", "41"}));
}

// The reason dialog: answers from a list (nothing left: cancelled), every
// call recorded.
struct FakeRemarks : TRemarksLauncher {
    // Each call is recorded as caption, required size and "/def" when the default message flag is
    // set. Answers are used front first, and an empty list returns false as a cancel.
    bool GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize, bool aDefMsg) override
    {
        asked.push_back(aCaption + "/" + std::to_string(aMustInputSize) + (aDefMsg ? "/def" : ""));
        if (answers.empty()) return false;
        aRemarks = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    std::vector<std::string> answers;
    std::vector<std::string> asked;
};

// The cashier is asked only when the choice is the ad-hoc group number and the outlet type is not
// the restaurant one. A typed name replaces the event name, and a cancel keeps "임시 단체".
TEST(AdHocGroupTest, OutsideTheRestaurantsTheCashierNamesTheAdHocGroup)
{
    TTerminalContext ctx;
    const std::string fnb = ctx.gsUpjangTypeFnB, ski = ctx.gsUpjangTypeSki;
    const struct {
        const char* what;
        std::string groupNo, upjangType;
        std::vector<std::string> answers;  // none: the cashier cancels
        bool asked;
        std::string name;
    } cases[] = {
        {"ski desk, named", ctx.gsEventTempMemberNo, ski, {"청솔산악회"}, true, "청솔산악회"},
        {"ski desk, cancelled", ctx.gsEventTempMemberNo, ski, {}, true, "임시 단체"},
        {"restaurant", ctx.gsEventTempMemberNo, fnb, {"청솔산악회"}, false, "임시 단체"},
        {"a contracted group", "4224011200", ski, {"청솔산악회"}, false, "임시 단체"},
    };
    for (const auto& c : cases) {
        FakeRemarks remarks;
        remarks.answers = c.answers;
        TEventChoice choice{"4103121001", "임시 단체", c.groupNo, "44", "기타 단체", "410"};
        NameAdHocGroup(ctx, c.upjangType, remarks, choice);
        EXPECT_EQ(remarks.asked.empty(), !c.asked) << c.what;
        if (c.asked) {
            EXPECT_EQ(remarks.asked, std::vector<std::string>{"연회(단체)명을 입력하십시오./2"}) << c.what;
        }
        EXPECT_EQ(choice.EventName, c.name) << c.what;
        // Naming the group never changes the contract number.
        EXPECT_EQ(choice.EventNo, "4103121001") << c.what;
    }
}

}  // namespace
}  // namespace pos::test
