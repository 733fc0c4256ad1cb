// The ski school registration's model over a scripted server: gender and age
// from resident numbers (foreigners' digits, whole years on the sale date),
// the previous pupil pre-filled, the ski/board toggle, the member look-up,
// the post-code search and the confirmation into the terminal context.

#include "FakeGuestSource.h"
#include "cards/CardRules.h"
#include "cards/IdentityRules.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/SkiSchool.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// A resident number with its check digit: aFirst12 digits and the one that
// makes it valid.
std::string idNo(const std::string& aFirst12)
{
    static constexpr int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) sum += (aFirst12[i] - '0') * kWeights[i];
    return aFirst12 + char('0' + (11 - sum % 11) % 10);
}

class SkiSchoolModelTest : public ::testing::Test {
protected:
    SkiSchoolModelTest() { ctx.gsSaleDate = ctx.gsToday = "20261209"; }

    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    TCardRules cards{ctx, store, dialogs};
    FakeGuestSource server;
    TSkiSchoolModel model{ctx, server, cards};
};

// Gender is the parity of the 7th digit, the century comes from it with the
// foreigners' digits 5-8, and the age is in whole years completed on the
// sale date (a birthday not reached yet does not count, however close).
TEST_F(SkiSchoolModelTest, GenderBirthAndAgeComeFromTheResidentNumber)
{
    const struct {
        const char* first12;
        int gender;  // 0 남, 1 여
        const char* birth;
        const char* age;
    } cases[] = {
        {"150301300001", 0, "20150301", "11"},
        {"851224200001", 1, "19851224", "40"},  // 15 days short of 41
        {"851209200001", 1, "19851209", "41"},  // the birthday itself
        {"990101500001", 0, "19990101", "27"},  // foreign man, 1900s
        {"990101600001", 1, "19990101", "27"},  // foreign woman, 1900s
        {"050607700001", 0, "20050607", "21"},  // foreign man, 2000s
        {"050607800001", 1, "20050607", "21"},  // foreign woman, 2000s
        {"001231400001", 1, "20001231", "25"},
    };
    for (const auto& c : cases) {
        const std::string id = idNo(c.first12);
        SCOPED_TRACE(id);
        EXPECT_TRUE(model.IDNoTyped(id));
        EXPECT_EQ(model.pupil.gender, c.gender);
        EXPECT_EQ(BirthDateOf(id), c.birth);
        EXPECT_EQ(model.pupil.age, c.age);
    }
    // A number that fails its check digit gives nothing and clears both.
    std::string wrong = idNo("851224200001");
    wrong.back() = wrong.back() == '9' ? '0' : char(wrong.back() + 1);
    EXPECT_FALSE(model.IDNoTyped(wrong));
    EXPECT_EQ(model.pupil.gender, -1);
    EXPECT_EQ(model.pupil.age, "");
}

TEST_F(SkiSchoolModelTest, OpeningPreFillsThePreviousPupilAndShowsSkiCounts)
{
    ctx.gsSchoolName = "홍길동";
    ctx.gsSchoolIDNo = idNo("851224200001");
    ctx.gsSchoolGender = "2";
    ctx.gsUpjangSkiSchool = "5004";
    server.answers[kKeyGetLectCount].rows = {{"스키 단체강습", "0", "1", "0", "2", "0", "6"}, {"계"}};
    model.Open();
    EXPECT_EQ(model.pupil.name, "홍길동");
    EXPECT_EQ(model.pupil.gender, 1);
    EXPECT_EQ(model.history.size(), 5u);
    EXPECT_EQ(model.Kind(), "S");
    EXPECT_EQ(model.CountTitle(), "스키 강습 등록 현황");
    EXPECT_EQ(model.KindButton(), "보드 강습 등록 현황 조회");
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].params, (std::vector<std::string>{"20261209", "5004", "S"}));
    EXPECT_EQ(model.counts.size(), 2u);
    model.ToggleKind();
    EXPECT_EQ(model.CountTitle(), "보드 강습 등록 현황");
    EXPECT_EQ(model.KindButton(), "스키 강습 등록 현황 조회");
    EXPECT_EQ(server.calls.back().params[2], "B");
    // Any other gender text is none.
    ctx.gsSchoolGender = "0";
    model.Open();
    EXPECT_EQ(model.pupil.gender, -1);
}

TEST_F(SkiSchoolModelTest, AMemberFillsThePupilAndHisHistory)
{
    const std::string id = idNo("851224200001");
    server.answers[kKeyGetMemberInfo].rows = {
        {"한서윤", id, "02-555-0142", "010-2345-0142", "06236", "서울 강남구 테헤란로", "101동"}};
    server.answers[kKeyGetLectHistory].rows = {{"2026-12-01", "스키", "스키 단체강습", "", "", "2026 접수 1"}};
    EXPECT_TRUE(model.EnterMemberNo("1234567"));
    EXPECT_EQ(server.calls[0].params, (std::vector<std::string>{"0012345670"}));
    EXPECT_EQ(model.pupil.name, "한서윤");
    EXPECT_EQ(model.pupil.addr2, "101동");
    EXPECT_EQ(model.pupil.age, "40");
    EXPECT_EQ(server.calls.back().key, kKeyGetLectHistory);
    EXPECT_EQ(server.calls.back().params, (std::vector<std::string>{id, "한서윤"}));
    EXPECT_EQ(model.history.size(), 5u);  // one lesson, four empty rows
    EXPECT_EQ(model.history[0][5], "2026 접수 1");
    // A masked number (what the server shows of members) is not taken.
    server.answers[kKeyGetMemberInfo].rows[0][1] = "8512242******";
    EXPECT_TRUE(model.EnterMemberNo("1234567"));
    EXPECT_EQ(model.pupil.idNo, "");
    // Typing the member number again clears what it filled.
    model.MemberNoTyped();
    EXPECT_EQ(model.pupil.name, "");
    EXPECT_EQ(model.pupil.addr1, "");
}

TEST_F(SkiSchoolModelTest, ThePostCodeSearchFillsOneMatchAndOffersSeveral)
{
    using S = TSkiSchoolModel::TZipSearch;
    EXPECT_EQ(model.SearchZip(), S::NotNeeded);
    model.pupil.addr1 = "역삼";
    server.answers[kKeyGetZipCode].rows = {{"06236", "서울 강남구 역삼동", "서울 강남구 테헤란로"}};
    EXPECT_EQ(model.SearchZip(), S::One);
    EXPECT_EQ(model.pupil.zipCode, "06236");
    EXPECT_EQ(model.pupil.addr1, "서울 강남구 테헤란로");
    model.pupil.addr1 = "가온";
    server.answers[kKeyGetZipCode].rows = {{"25342", "가온면 눈꽃리", "가온면 눈꽃로"}, {"25343", "가온면 설원리", "가온면 설원길"}};
    EXPECT_EQ(model.SearchZip(), S::Several);
    EXPECT_EQ(model.ZipRows().size(), 2u);
    model.TakeZip(model.ZipRows()[1]);
    EXPECT_EQ(model.pupil.zipCode, "25343");
    server.answers[kKeyGetZipCode].rows.clear();
    EXPECT_EQ(model.SearchZip(), S::NoneFound);
}

TEST_F(SkiSchoolModelTest, ConfirmationNeedsNameAndResidentNumberAndFillsTheContext)
{
    model.Open();
    model.pupil.name = "홍길동";
    EXPECT_FALSE(model.Confirm());
    EXPECT_EQ(ctx.gsSchoolName, "");
    model.IDNoTyped(idNo("150301300001"));
    model.pupil.zipCode = "06-236";
    model.ToggleKind();  // board
    EXPECT_TRUE(model.Confirm());
    EXPECT_EQ(ctx.gsSchoolName, "홍길동");
    EXPECT_EQ(ctx.gsSchoolGender, "1");
    EXPECT_EQ(ctx.gsSchoolAge, "11");
    EXPECT_EQ(ctx.gsSchoolZipCode, "06236");
    EXPECT_FALSE(ctx.gbSchoolSki);
}

}  // namespace
}  // namespace pos::test
