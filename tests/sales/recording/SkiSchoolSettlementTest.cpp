// The ski school terminal settling lesson bills against the real server:
// every lesson unit is registered with the pupil in the bill's transaction,
// tied to the bill row that sold it, under a receipt number the server takes
// inside its insert; a return gives back exactly the units it returns; a
// registration that cannot be stored stores nothing of the bill.

#include "SettlementFixture.h"

#include "sales/recording/SkiSchoolRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace pos::test {
namespace {

class SkiSchoolSettlementTest : public SettlementFixture {
protected:
    SkiSchoolSettlementTest()
    {
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5004";
        ctx.gsMasterUpjangName = "스키 스쿨";
        store.SetUpjangData(0, UpjangItem::UpjangCode, "5004");
        store.SetUpjangData(0, UpjangItem::UpjangType, "50");
        store.SetUpjangData(0, UpjangItem::FirstFormCode, ctx.gsFormSkiSchool);
        addLesson("50040001", "스키 단체강습", "60000", "01", "00");
        addLesson("50040002", "스키 개인강습", "150000", "02", "23");
        addLesson("50049999", "강습 안내 책자", "5000", "", "00");  // sold at the school, no lesson
        addTicketKind("00", "4");
        addTicketKind("23", "5");
        db.query("INSERT INTO ski_school_season VALUES ('2026', '20261101', '20270331')");
        db.query("INSERT INTO ski_school_lect_type VALUES ('S', '01', '스키 단체강습', 6, 1), "
                 "('S', '02', '스키 개인강습', 4, 2)");
        register_("홍길동", "8512242000001");
    }

    void addLesson(const std::string& aCode, const std::string& aName, const std::string& aPrice,
                   const std::string& aType, const std::string& aTicketKind)
    {
        const int g = store.AddGoodsData();
        store.SetGoodsData(g, GoodsItem::UpjangCode, "5004");
        store.SetGoodsData(g, GoodsItem::MenuCode, aCode);
        store.SetGoodsData(g, GoodsItem::MenuName, aName);
        store.SetGoodsData(g, GoodsItem::SeasonCode, "1");
        store.SetGoodsData(g, GoodsItem::BusinessGubun, "1");
        store.SetGoodsData(g, GoodsItem::SaleUnitAmt, aPrice);
        store.SetGoodsData(g, GoodsItem::TicketKind, aTicketKind);
        store.SetGoodsData(g, GoodsItem::TypeCode2, aType);
    }
    void addTicketKind(const std::string& aCode, const std::string& aTimeOfDay)
    {
        const int c = store.AddCommonData();
        store.SetCommonData(c, CommonItem::Head, ctx.gsCommonTicketKind);
        store.SetCommonData(c, CommonItem::Code, aCode);
        store.SetCommonData(c, CommonItem::Item3, aTimeOfDay);
    }
    // The registration screen confirmed a pupil.
    void register_(const std::string& aName, const std::string& aIDNo)
    {
        ctx.gbSchoolSki = true;
        ctx.gsSchoolMemberNo = "";
        ctx.gsSchoolName = aName;
        ctx.gsSchoolIDNo = aIDNo;
        ctx.gsSchoolGender = "2";
        ctx.gsSchoolAge = "40";
        ctx.gsSchoolPhoneNo = "02-555-0142";
        ctx.gsSchoolMobileNo = "010-2345-0142";
        ctx.gsSchoolZipCode = "06236";
        ctx.gsSchoolAddr1 = "서울 강남구 테헤란로";
        ctx.gsSchoolAddr2 = "101동";
    }
    void newBill(const std::string& aName, const std::string& aIDNo)
    {
        bill.ClearBill();
        register_(aName, aIDNo);
    }
    TSettlement::TOutcome payInCash(Currency aAmount)
    {
        payScreen.tenders = {};
        payScreen.tenders.offeredKinds = {ctx.giPayCash};
        payScreen.cash(aAmount);
        return settle();
    }
    std::string text() const { return dialogs.last() ? dialogs.last()->text : std::string(); }
    int lessons(const std::string& aWhere = "true") const
    {
        return count("SELECT count(*) FROM ski_school_lesson WHERE " + aWhere);
    }
    int returned() const { return count("SELECT count(*) FROM ski_school_lesson_return"); }
};

TEST_F(SkiSchoolSettlementTest, ALessonBillRegistersEveryUnitWithThePupilUnderOneReceipt)
{
    ringUp("50049999");        // row 1: no lesson
    ringUp("50040001", 2);     // row 2: two group lessons, day
    ringUp("50040002");        // row 3: one private lesson, night
    ASSERT_EQ(payInCash(Currency(280000)), TSettlement::TOutcome::Stored) << text();
    EXPECT_EQ(db.query("SELECT season || '/' || receipt_no || '/' || sale_yn || '/' || bill_no || '/' || customer_name "
                       "FROM ski_school_receipt"),
              "2026/1/Y/0001/홍길동");
    EXPECT_EQ(db.query("SELECT string_agg(seq || ':' || bill_seq || ':' || type_code || ':' || time_code || ':' || "
                       "lect_gubun, ' ' ORDER BY seq) FROM ski_school_lesson"),
              "1:2:01:4:S 2:2:01:4:S 3:3:02:5:S");
    EXPECT_EQ(db.query("SELECT DISTINCT id_no || '/' || name || '/' || gender || '/' || age || '/' || zip_code || '/' "
                       "|| addr1 || '/' || phone_no || '/' || mobile_no || '/' || emp_no FROM ski_school_lesson"),
              "8512242000001/홍길동/2/40/06236/서울 강남구 테헤란로/02-555-0142/010-2345-0142/1001");
    // Each unit is tied to a stored sale row of its bill.
    EXPECT_EQ(lessons("NOT EXISTS (SELECT FROM sale s WHERE s.sale_date = ski_school_lesson.sale_date AND "
                      "s.upjang_code = ski_school_lesson.upjang_code AND s.pos_no = ski_school_lesson.pos_no AND "
                      "s.bill_no = ski_school_lesson.bill_no AND s.bill_seq = ski_school_lesson.bill_seq)"),
              0);
}

TEST_F(SkiSchoolSettlementTest, ABillWithoutLessonsRegistersNothingAndNeedsNoPupil)
{
    ctx.ClearSchoolCustomer();
    ringUp("50049999");
    ASSERT_EQ(payInCash(Currency(5000)), TSettlement::TOutcome::Stored) << text();
    EXPECT_EQ(count("SELECT count(*) FROM ski_school_receipt"), 0);
    EXPECT_EQ(saleRows("0001"), 1);
}

// A return gives back exactly the units returned, the pupil's latest, and
// none of another pupil's; returning more than is left stores nothing.
TEST_F(SkiSchoolSettlementTest, AReturnGivesBackExactlyTheReturnedUnits)
{
    ringUp("50040001", 3);
    ASSERT_EQ(payInCash(Currency(180000)), TSettlement::TOutcome::Stored) << text();
    newBill("김하늘", "9001011000007");
    ringUp("50040001");
    ASSERT_EQ(payInCash(Currency(60000)), TSettlement::TOutcome::Stored) << text();

    newBill("홍길동", "8512242000001");
    ctx.giSaleGubun = 2;
    ctx.giSign = -1;
    ringUp("50040001", 2);
    ASSERT_EQ(payInCash(Currency(-120000)), TSettlement::TOutcome::Stored) << text();
    EXPECT_EQ(db.query("SELECT string_agg(receipt_no || ':' || seq || '>' || bill_no || ':' || bill_seq, ' ' "
                       "ORDER BY receipt_no, seq) FROM ski_school_lesson_return"),
              "1:2>0003:1 1:3>0003:1");
    EXPECT_EQ(db.query("SELECT receipt_no || '/' || sale_yn FROM ski_school_receipt WHERE bill_no = '0003'"), "3/N");
    EXPECT_EQ(lessons(), 4);  // the sold rows stay

    newBill("홍길동", "8512242000001");
    ctx.giSaleGubun = 2;
    ctx.giSign = -1;
    ringUp("50040001", 2);  // one is left
    EXPECT_EQ(payInCash(Currency(-120000)), TSettlement::TOutcome::Failed);
    EXPECT_EQ(text().rfind(kMsgSkiSchoolNotSaved, 0), 0u) << text();
    EXPECT_EQ(returned(), 2);
    EXPECT_EQ(saleRows("0004"), 0);
    EXPECT_EQ(paid("0004"), "0");
}

// A registration that cannot be stored stores nothing of the bill, says so,
// and keeps the bill for another attempt; where it is known before the
// payment screen, nothing is charged.
TEST_F(SkiSchoolSettlementTest, ARegistrationThatCannotBeStoredStoresNothing)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string message;
        bool charged;  // the payment screen ran
    } cases[] = {
        {"failing statement",
         [this] {
             db.query("CREATE OR REPLACE FUNCTION refuse_lesson() RETURNS trigger LANGUAGE plpgsql AS "
                      "$$BEGIN RAISE EXCEPTION 'lesson refused for 8512242000001'; END$$");
             db.query("CREATE TRIGGER refuse_lesson BEFORE INSERT ON ski_school_lesson "
                      "FOR EACH ROW EXECUTE FUNCTION refuse_lesson()");
         },
         std::string(kMsgSkiSchoolNotSaved) + "lesson refused for 851224***0001", true},
        {"no season", [this] { db.query("DELETE FROM ski_school_season"); },
         std::string(kMsgSkiSchoolNotSaved) + kMsgSkiSchoolNoSeason, false},
        {"no pupil", [this] { ctx.ClearSchoolCustomer(); },
         std::string(kMsgSkiSchoolNotSaved) + kMsgSkiSchoolNoPupil, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newBill("홍길동", "8512242000001");
        db.query("DROP TRIGGER IF EXISTS refuse_lesson ON ski_school_lesson");
        db.query("INSERT INTO ski_school_season VALUES ('2026', '20261101', '20270331') ON CONFLICT DO NOTHING");
        c.arrange();
        bool shown = false;
        payScreen.onShow = [&] { shown = true; };
        ringUp("50040001");
        EXPECT_EQ(payInCash(Currency(60000)), TSettlement::TOutcome::Failed);
        EXPECT_EQ(text(), c.message);
        EXPECT_EQ(shown, c.charged);
        EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM ski_school_receipt"), 0);
        EXPECT_EQ(lessons(), 0);
        EXPECT_EQ(lines(), 1);
        EXPECT_FALSE(bill.IsFinished());
        EXPECT_FALSE(data->InTransaction());
        // The resident number reaches the day log masked.
        EXPECT_EQ(log().find("8512242000001"), std::string::npos);
    }
}

// Off line a lesson is not sold (its registration cannot wait in the
// queue): nothing is queued or charged, the bill stays.
TEST_F(SkiSchoolSettlementTest, ALessonIsNotSoldOffLine)
{
    ctx.gbOffLine = true;
    bool shown = false;
    payScreen.onShow = [&] { shown = true; };
    ringUp("50040001");
    EXPECT_EQ(payInCash(Currency(60000)), TSettlement::TOutcome::Failed);
    EXPECT_EQ(text(), std::string(kMsgSkiSchoolNotSaved) + kMsgSkiSchoolOffLine);
    EXPECT_FALSE(shown);
    bill.SetTendered(Currency(60000));
    EXPECT_EQ(settlement->PayCash(view), TSettlement::TOutcome::Failed);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 0);
    EXPECT_EQ(queued(TOffLineQueue::Pay), 0);
    EXPECT_EQ(lines(), 1);
}

// Another terminal takes a receipt number and has not committed yet: this
// terminal's bill waits for it and gets the next number, never the same.
TEST_F(SkiSchoolSettlementTest, TwoTerminalsSettlingAtOnceGetDifferentReceiptNumbers)
{
    PgConnHandle other = db.connect();
    PgTestDatabase::run(other.get(), "BEGIN");
    PgTestDatabase::run(other.get(),
                        "INSERT INTO ski_school_receipt (season, receipt_no, sale_yn, sale_date, upjang_code, pos_no, "
                        "bill_no) VALUES ('2026', next_ski_school_receipt_no('2026'), 'Y', '20261209', '5004', '02', "
                        "'0001')");
    PgConnHandle watcher = db.connect();
    bool waited = false;
    std::thread otherTerminal([&] {
        for (int i = 0; i < 1000 && !waited; ++i) {
            waited = PgTestDatabase::run(watcher.get(), "SELECT count(*) FROM pg_stat_activity "
                                                        "WHERE datname = current_database() "
                                                        "AND wait_event_type = 'Lock'") == "1";
            if (!waited) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        PgTestDatabase::run(other.get(), "COMMIT");
    });
    ringUp("50040001");
    const TSettlement::TOutcome outcome = payInCash(Currency(60000));
    otherTerminal.join();
    ASSERT_EQ(outcome, TSettlement::TOutcome::Stored) << text();
    EXPECT_TRUE(waited) << "the bill never waited for the other terminal's receipt";
    EXPECT_EQ(db.query("SELECT string_agg(pos_no || ':' || receipt_no, ' ' ORDER BY pos_no) FROM ski_school_receipt"),
              "01:2 02:1");
}

}  // namespace
}  // namespace pos::test
