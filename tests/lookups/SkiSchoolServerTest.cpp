// The ski school registration's statements against the real server with the
// demo school (db/demo): a member with telephones and address, the post
// codes, the day's lesson counts and a pupil's history, as the terminal's
// own role.

#include "ServerFiles.h"
#include "ServerTerminal.h"
#include "cards/CardRules.h"
#include "lookups/SkiSchool.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pos::test {
namespace {

class SkiSchoolServerTest : public ServerTerminal {
protected:
    SkiSchoolServerTest()
    {
        LoadDemoMasterData(db);
        PgConnHandle conn = db.connect();
        for (const char* name : {"52_group_contracts.sql", "54_members.sql", "56_ski_school.sql"}) {
            const auto sql = ReadWholeFile(std::filesystem::path(POS_SOURCE_DIR) / "db" / "demo" / name);
            EXPECT_TRUE(sql.has_value()) << name;
            PgTestDatabase::run(conn.get(), sql.value_or(""));
        }
        ctx.gsToday = ctx.gsSaleDate = db.query("SELECT to_char(current_date, 'YYYYMMDD')");
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5004";
    }

    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    TCardRules cards{ctx, store, dialogs};
    TServerGuestLists source{*data};
    TSkiSchoolModel model{ctx, source, cards};
};

TEST_F(SkiSchoolServerTest, TheRegistrationReadsMembersPostCodesCountsAndHistory)
{
    model.Open();
    ASSERT_EQ(model.counts.size(), 3u);
    EXPECT_EQ(model.counts[0], (std::vector<std::string>{"스키 단체강습", "0", "0", "0", "0", "0", "6"}));
    EXPECT_EQ(model.counts[2][0], "계");
    EXPECT_EQ(model.counts[2][6], "10");

    EXPECT_TRUE(model.EnterMemberNo("1072345600"));
    EXPECT_EQ(model.pupil.name, "강하람");
    EXPECT_EQ(model.pupil.mobileNo, "010-7788-0210");
    EXPECT_EQ(model.pupil.zipCode, "25342");
    EXPECT_EQ(model.pupil.idNo, "");  // the terminal sees members' numbers masked

    model.pupil.addr1 = "가온면";
    EXPECT_EQ(model.SearchZip(), TSkiSchoolModel::TZipSearch::Several);
    model.pupil.addr1 = "역삼";
    EXPECT_EQ(model.SearchZip(), TSkiSchoolModel::TZipSearch::One);
    EXPECT_EQ(model.pupil.addr1, "서울 강남구 테헤란로");

    // Two lessons sold today, one of them given back by a return.
    const std::string today = ctx.gsSaleDate;
    db.query("INSERT INTO ski_school_receipt (season, receipt_no, sale_yn, sale_date, upjang_code, pos_no, bill_no) "
             "SELECT season, 1, 'Y', '" + today + "', '5004', '01', '0001' FROM ski_school_season");
    db.query("INSERT INTO ski_school_lesson (season, receipt_no, seq, sale_date, upjang_code, pos_no, bill_no, "
             "bill_seq, name, id_no, lect_gubun, type_code, time_code) SELECT season, 1, s, '" + today +
             "', '5004', '01', '0001', 1, '홍길동', '8512242000001', 'S', '01', '2' FROM ski_school_season, "
             "generate_series(1, 2) s");
    db.query("INSERT INTO ski_school_lesson_return (season, receipt_no, seq, sale_date, upjang_code, pos_no, "
             "bill_no, bill_seq) SELECT season, 1, 2, '" + today + "', '5004', '01', '0002', 1 FROM ski_school_season");
    model.Open();
    EXPECT_EQ(model.counts[0][2], "1");  // morning: the one not given back
    EXPECT_EQ(model.counts[2][2], "1");
    model.pupil.name = "홍길동";
    model.pupil.idNo = "8512242000001";
    model.LoadHistory();
    ASSERT_EQ(model.history.size(), 5u);
    EXPECT_EQ(model.history[0][1], "스키");
    EXPECT_EQ(model.history[0][2], "단체");
    EXPECT_EQ(model.history[1][4].rfind("반품", 0), 0u);
}

}  // namespace
}  // namespace pos::test
