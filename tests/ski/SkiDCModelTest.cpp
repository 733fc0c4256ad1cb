// The ski discount screen's rules without its window, against the real
// server with the demo resort's members, coupon and policies: the checks of
// a scheme's additional number (length, identity check digit, gender, age
// limit, card system), typed and swiped member numbers with their reason
// and issue count, and master numbers with their typing rule and account
// card reason.

#include "ServerFiles.h"
#include "ServerTerminal.h"
#include "lookups/GuestLists.h"
#include "lookups/Lookups.h"
#include "ski/SkiDCModel.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

namespace pos::test {
namespace {

// The reason dialog: each question recorded, answered from a script (none
// left: cancelled).
struct ScriptedRemarks final : TRemarksLauncher {
    struct Asked {
        std::string caption;
        int mustInputSize;
        bool defMsg;
    };
    std::deque<std::optional<std::string>> answers;
    std::vector<Asked> asked;
    bool GetRemarks(const std::string& aCaption, std::string& aRemarks, int aMustInputSize, bool aDefMsg) override
    {
        asked.push_back({aCaption, aMustInputSize, aDefMsg});
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            return false;
        }
        aRemarks = *answers.front();
        answers.pop_front();
        return true;
    }
};

constexpr const char* kIdScheme = "8800201";    // 강원도민 할인, an identity number
constexpr const char* kCardScheme = "8800101";  // 한빛카드 리프트 할인, a card of company 01

class SkiDCModelTest : public ServerTerminal {
protected:
    SkiDCModelTest()
    {
        LoadDemoMasterData(db);
        PgConnHandle conn = db.connect();
        for (const char* name : {"52_group_contracts.sql", "54_members.sql", "56_ski_discounts.sql"}) {
            const auto sql = ReadWholeFile(std::filesystem::path(POS_SOURCE_DIR) / "db" / "demo" / name);
            EXPECT_TRUE(sql.has_value()) << name;
            PgTestDatabase::run(conn.get(), sql.value_or(""));
        }
        ctx.gsToday = ctx.gsSaleDate = db.query("SELECT to_char(current_date, 'YYYYMMDD')");
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
        ctx.gsMasterMemberNo = "99";
        EXPECT_TRUE(data->ConnectDB(true, false));

        TUpjangData lift;
        lift.UpjangCode = "5001";
        lift.PosNo = "01";
        lift.UpjangType = "50";
        store.glUpjangData.push_back(lift);
        store.glEtcDCData.push_back(scheme(kIdScheme, "강원도민 할인", "주민등록번호", 13));
        store.glEtcDCData.back().MemberAddNoIDNoYN = "Y";
        store.glEtcDCData.push_back(scheme(kCardScheme, "한빛카드 리프트 할인", "카드번호", 16));
        store.glEtcDCData.back().CardCompanyCode = "01";
        // Cards beginning 9410 are 한빛카드's (issuer 01).
        addCommon(ctx.gsCommonCardNo, "01", "한빛카드", {"9410", "01", "01", "16"});
    }

    static TEtcDCData scheme(const std::string& aNo, const std::string& aName, const std::string& aTitle, int aLength)
    {
        TEtcDCData e;
        e.MultiUpjangCode = "5001";
        e.MemberNo = aNo;
        e.MemberName = aName;
        e.MemberAddNoTitle = aTitle;
        e.MemberAddNoLength = aLength;
        e.MemberAddNoIDNoYN = "N";
        e.QtyAcceptYN = "N";
        e.GenderCode = "Z";
        e.MemberCode = "42";
        e.GuestType = "001";
        e.DCRate = e.SoDCRate = 15;
        e.OnceUseQty = e.DailyUseQty = 1;
        return e;
    }

    void addCommon(const std::string& aHead, const std::string& aCode, const std::string& aName,
                   const std::vector<std::string>& aItems)
    {
        const int row = store.AddCommonData();
        store.SetCommonData(row, CommonItem::Head, aHead);
        store.SetCommonData(row, CommonItem::Code, aCode);
        store.SetCommonData(row, CommonItem::CodeName, aName);
        for (std::size_t i = 0; i < aItems.size(); ++i)
            store.SetCommonData(row, CommonItem::Item1 + static_cast<int>(i), aItems[i]);
    }

    // A fresh opening of the screen.
    TSkiDCModel& open()
    {
        model = std::make_unique<TSkiDCModel>(ctx, store, dialogs, *data, proc, remarks,
                                              TSkiDCRequest{"5001", "50010002", {}, {}}, keyInData);
        model->Show();
        return *model;
    }

    void enter(TSkiDCField aField, const std::string& aText)
    {
        model->SetFocus(aField);
        model->Change(aField, aText);
        model->Enter(aField);
    }

    bool closedWithOk() const { return model->State().close == TSkiDCState::TClose::Ok; }

    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    TLookups lookups{*data, store};
    TSkiDCProc proc{ctx, store, dialogs, *data, lookups};
    ScriptedRemarks remarks;
    std::vector<std::string> keyInData;
    std::unique_ptr<TSkiDCModel> model;
};

TEST_F(SkiDCModelTest, TheAdditionalNumberIsCheckedBeforeTheSchemeIsWorkedOut)
{
    const std::string wrongId = "주민등록번호를 정확히 입력하십시오.";
    const std::string wrongCard = "카드번호를 정확히 입력하십시오.";
    const std::string otherCard = "한빛카드 리프트 할인 번호체계가 아닙니다.\r이 카드로 정말 할인 하시겠습니까?";
    const auto ageAsk = [](const std::string& aLimit) {
        return "강원도민 할인는 " + aLimit + "만 할인이 적용됩니다.\r강제로 할인을 적용하시겠습니까?";
    };
    struct Case {
        const char* what;
        int button;  // 1: the identity scheme, 2: the card scheme
        std::string gender;
        std::int64_t limitAge;
        std::string addNo;
        std::deque<bool> answers;
        std::vector<std::string> shown;
        bool accepted;
    };
    const Case cases[] = {
        {"an identity number one digit short", 1, "Z", 0, "830925206317", {}, {wrongId}, false},
        {"a wrong check digit", 1, "Z", 0, "8309252063176", {}, {wrongId}, false},
        {"a good identity number", 1, "Z", 0, "8309252063175", {}, {}, true},
        {"men only, a woman of the 1900s", 1, "1", 0, "8309252063175", {}, {wrongId}, false},
        {"men only, a man of the 1900s", 1, "1", 0, "8309251063172", {}, {}, true},
        {"women only, a girl of the 2000s", 1, "2", 0, "1601014063178", {}, {}, true},
        {"women only, a boy of the 2000s", 1, "2", 0, "1601013063175", {}, {wrongId}, false},
        {"from 65, a guest of 43 declined", 1, "Z", 65, "8309252063175", {false}, {ageAsk("65세 이상")}, false},
        {"from 65, a guest of 43 forced", 1, "Z", 65, "8309252063175", {true}, {ageAsk("65세 이상")}, true},
        {"up to 12, a child of 10", 1, "Z", -12, "1601014063178", {}, {}, true},
        {"up to 12, a guest of 43 declined", 1, "Z", -12, "8309252063175", {false}, {ageAsk("12세 이하")}, false},
        {"the scheme's card", 2, "Z", 0, "9410123412341234", {}, {}, true},
        {"another card declined", 2, "Z", 0, "1234567812345678", {false}, {otherCard, wrongCard}, false},
        {"another card accepted", 2, "Z", 0, "1234567812345678", {true}, {otherCard}, true},
        {"a card number too short", 2, "Z", 0, "941012341234", {}, {wrongCard}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.glEtcDCData[0].GenderCode = c.gender;
        store.glEtcDCData[0].LimitAge = c.limitAge;
        dialogs.clear();
        dialogs.answers = c.answers;
        open().PressButton(c.button);
        ASSERT_EQ(model->State().focus, TSkiDCField::MemberAddNo);
        model->Change(TSkiDCField::MemberAddNo, c.addNo);
        model->Enter(TSkiDCField::MemberAddNo);
        EXPECT_EQ(shown(), c.shown);
        ASSERT_EQ(closedWithOk(), c.accepted);
        if (c.accepted) {
            // A scheme goes by its own 7-digit number.
            const TSkiDCResult& r = model->Result();
            EXPECT_EQ(r.acceptMemberNo, c.button == 1 ? kIdScheme : kCardScheme);
            EXPECT_EQ(r.memberAddNo, c.addNo);
            EXPECT_EQ(r.dcRate, 15);
            EXPECT_EQ(r.cntAvail, (TSkiUsage{1, 1, 1, 1, 1}));
            EXPECT_FALSE(r.memberCodeName.empty());
        } else {
            // The pressed scheme is forgotten and the entry starts anew.
            EXPECT_FALSE(model->Scheme().has_value());
            EXPECT_EQ(model->State().focus, TSkiDCField::MemberNo);
            EXPECT_EQ(model->State().memberNo, "");
            EXPECT_FALSE(model->State().addNoEnabled);
        }
        EXPECT_TRUE(remarks.asked.empty());
    }
}

TEST_F(SkiDCModelTest, ASchemeNumberTypedIsAPressOfItsButton)
{
    open();
    enter(TSkiDCField::MemberNo, kCardScheme);
    ASSERT_TRUE(model->Scheme().has_value());
    EXPECT_EQ(model->State().memberHint, "한빛카드 리프트 할인");
    EXPECT_EQ(model->State().addNoCaption, "카드번호");
    EXPECT_EQ(model->State().focus, TSkiDCField::MemberAddNo);
    EXPECT_TRUE(remarks.asked.empty());  // a scheme's number needs no reason
    model->Change(TSkiDCField::MemberAddNo, "9410123412341234");
    model->Enter(TSkiDCField::MemberAddNo);
    ASSERT_TRUE(closedWithOk()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(model->Result().acceptMemberNo, kCardScheme);

    // A button's number presses it; a number without a scheme only selects.
    open();
    enter(TSkiDCField::MemberNo, "2");
    EXPECT_EQ(model->State().memberNo, kCardScheme);
    EXPECT_EQ(model->State().comment, "카드번호 16자리를 입력하십시오.");
    for (const char* noButton : {"3", "21"}) {
        open();
        enter(TSkiDCField::MemberNo, noButton);
        EXPECT_FALSE(model->Scheme().has_value()) << noButton;
        EXPECT_TRUE(model->State().selectAll) << noButton;
        EXPECT_EQ(model->State().close, TSkiDCState::TClose::Open) << noButton;
    }
    EXPECT_TRUE(shown().empty());

    // Moving into the member number forgets the scheme: a member typed next
    // is not held to its card system.
    open().PressButton(2);
    model->SetFocus(TSkiDCField::MemberNo);
    EXPECT_FALSE(model->Scheme().has_value());
    model->Change(TSkiDCField::MemberNo, "1071234500");
    model->Enter(TSkiDCField::MemberNo);
    EXPECT_TRUE(closedWithOk()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(model->Result().dcRate, 30);
}

// An employee scheme's six-digit employee number is the employee's member
// number, and names the employee.
TEST_F(SkiDCModelTest, ASixDigitEmployeeNumberIsTheEmployeesMemberNumber)
{
    store.glEtcDCData.push_back(scheme("8800601", "직원 동반", "사번", 10));
    store.glEtcDCData.back().GuestType = ctx.gsGuestTypeEmp;
    open().PressButton(3);
    model->Change(TSkiDCField::MemberAddNo, "790123");
    model->Enter(TSkiDCField::MemberAddNo);
    ASSERT_TRUE(closedWithOk()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(model->Result().memberAddNo, "1079012300");
    EXPECT_EQ(model->Result().memberName, "직원 동반(남궁율)");
}

TEST_F(SkiDCModelTest, TypedNumbersNeedAReasonAndSwipedCardsTheirCurrentIssue)
{
    const std::string coupon = "5100000011";
    // Typed, not a member's own number: the reason is asked; cancelled, nothing.
    open();
    enter(TSkiDCField::MemberNo, coupon);
    ASSERT_EQ(remarks.asked.size(), 1u);
    EXPECT_EQ(remarks.asked[0].caption, "우대번호 키보드 입력");
    EXPECT_EQ(remarks.asked[0].mustInputSize, 0);
    EXPECT_TRUE(remarks.asked[0].defMsg);
    EXPECT_EQ(model->State().close, TSkiDCState::TClose::Open);
    EXPECT_TRUE(keyInData.empty());
    EXPECT_TRUE(shown().empty());

    // Given, the reason goes with the discount and the number is keyed in.
    remarks.answers = {std::string("카드 분실")};
    enter(TSkiDCField::MemberNo, coupon);
    ASSERT_TRUE(closedWithOk()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(model->Result().dcRate, 50);
    EXPECT_EQ(model->Result().remarks, "카드 분실");
    EXPECT_TRUE(model->KeyIn());
    EXPECT_EQ(keyInData, (std::vector<std::string>{coupon}));

    // A member's own number ("10...") typed needs no reason; it is keyed in.
    remarks.asked.clear();
    open();
    enter(TSkiDCField::MemberNo, "1071234500");
    EXPECT_TRUE(closedWithOk());
    EXPECT_TRUE(remarks.asked.empty());
    EXPECT_EQ(keyInData, (std::vector<std::string>{coupon, "1071234500"}));

    // The member's current card (issue 2): read, not typed, so no longer
    // keyed in; the reason given for a number refused before is not its.
    const std::string card = "1071234500" + std::string("02") + "010" + "20991231" + "0";
    open();
    remarks.answers = {std::string("카드 분실")};
    enter(TSkiDCField::MemberNo, "5100000099");
    ASSERT_EQ(model->State().close, TSkiDCState::TClose::Open);
    remarks.asked.clear();
    enter(TSkiDCField::MemberNo, ";" + card + "?");
    ASSERT_TRUE(closedWithOk()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_FALSE(model->KeyIn());
    EXPECT_EQ(model->Result().acceptMemberNo, "1071234500");
    EXPECT_EQ(model->Result().dcRate, 30);
    EXPECT_EQ(model->Result().remarks, "");
    EXPECT_EQ(keyInData, (std::vector<std::string>{coupon, "5100000099"}));
    EXPECT_TRUE(remarks.asked.empty());

    // The first card, replaced: refused with the issue message.
    dialogs.clear();
    open();
    enter(TSkiDCField::MemberNo, "1071234500" + std::string("01") + "010" + "20991231" + "0");
    EXPECT_EQ(model->State().close, TSkiDCState::TClose::Open);
    EXPECT_EQ(shown(), (std::vector<std::string>{"재발급되어 사용중지된 카드입니다.\r새로 발급된 회원카드를 다시 "
                                                 "읽으시거나,\r회원관리팀에서 회원카드를 재발급후 사용하십시오."}));

    // An expired card: its message, and the screen stays open for the next.
    dialogs.clear();
    open();
    enter(TSkiDCField::MemberNo, "1071234500" + std::string("02") + "010" + "20200101" + "0");
    EXPECT_EQ(model->State().close, TSkiDCState::TClose::Open);
    EXPECT_EQ(shown(), (std::vector<std::string>{"카드 유효기간이 만료되었습니다."}));
}

TEST_F(SkiDCModelTest, MasterNumbersByTheirCodeTypingRuleAndAccountCardReason)
{
    // Name, member code, guest type, outlet type, typing allowed elsewhere,
    // typing allowed at the lift.
    addCommon(ctx.gsCommonMasterKey, "99000001", "총지배인", {"13", "010", "00", "Y", "N"});
    const std::string master = "9900000100";

    // At the lift this number may not be typed.
    open();
    enter(TSkiDCField::MemberNo, master);
    EXPECT_EQ(shown(), (std::vector<std::string>{"키보드로 입력할 수 없는 우대번호입니다."}));
    EXPECT_FALSE(model->State().addNoEnabled);

    // At the rental shop it may: its rate is asked, then the account card's
    // reason of at least two characters.
    ctx.gsMasterUpjangCode = "5003";
    dialogs.clear();
    open();
    enter(TSkiDCField::MemberNo, master);
    ASSERT_TRUE(model->State().addNoEnabled) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(model->State().addNoCaption, "할 인 율");
    EXPECT_EQ(model->State().focus, TSkiDCField::MemberAddNo);
    model->Change(TSkiDCField::MemberAddNo, "150");
    model->Enter(TSkiDCField::MemberAddNo);
    ASSERT_EQ(remarks.asked.size(), 1u);
    EXPECT_EQ(remarks.asked[0].caption, "Account Card 사용");
    EXPECT_EQ(remarks.asked[0].mustInputSize, 2);
    EXPECT_TRUE(remarks.asked[0].defMsg);
    EXPECT_EQ(model->State().close, TSkiDCState::TClose::Open);  // reason cancelled

    remarks.answers = {std::string("VIP 접대")};
    model->Enter(TSkiDCField::MemberAddNo);
    ASSERT_TRUE(closedWithOk());
    const TSkiDCResult& r = model->Result();
    EXPECT_EQ(r.dcRate, 100);
    EXPECT_EQ(r.soDcRate, 100);
    EXPECT_EQ(r.cntAvail, (TSkiUsage{-1, -1, -1, -1, -1}));
    EXPECT_EQ(r.memberName, "총지배인");
    EXPECT_EQ(r.memberCodeName, "총지배인");
    EXPECT_EQ(r.memberCode, "13");
    EXPECT_EQ(r.guestType, "010");
    EXPECT_EQ(r.remarks, "VIP 접대");
    EXPECT_TRUE(shown().empty());

    // A master number of another outlet type.
    store.glCommonData.back().Item3 = "30";
    open();
    enter(TSkiDCField::MemberNo, master);
    EXPECT_EQ(shown(), (std::vector<std::string>{"현재 영업장에서는 사용할 수 없는 우대번호입니다."}));
}

}  // namespace
}  // namespace pos::test
