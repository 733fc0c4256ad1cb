// The guest look-up screens driven through their widgets, offscreen: what
// the cashier types and touches reaches the model, and what the model holds
// reaches the widgets. Each screen is drawn into a PNG as well.

#include "FakeGuestSource.h"
#include "QtApp.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"
#include "controls/ZoTextFit.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/ui/ListParts.h"
#include "lookups/ui/TfrmEvent.h"
#include "lookups/ui/TfrmEventList.h"
#include "lookups/ui/TfrmGolfList.h"
#include "lookups/GolfList.h"
#include "lookups/HotelList.h"
#include "lookups/ui/TfrmHotelList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

namespace pos::test {
namespace {

QDir shotsDir()
{
    // The folder comes from POS_SHOTS_DIR when that variable is set, otherwise from a relative
    // "lookup-shots" path under the working directory. mkpath(".") creates it when absent, so the
    // later save() has somewhere to write.
    const char* env = std::getenv("POS_SHOTS_DIR");
    QDir dir(env != nullptr ? QString::fromLocal8Bit(env) : QStringLiteral("lookup-shots"));
    dir.mkpath(QStringLiteral("."));
    return dir;
}

void shoot(QWidget& aScreen, const char* aName)
{
    // The directory is rebuilt for every shot, so the variable is read each time. A failed save
    // fails the test instead of passing unnoticed.
    EXPECT_TRUE(aScreen.grab().save(shotsDir().filePath(QString::fromLatin1(aName) + QStringLiteral(".png"))));
}

// The contract list is not opened in these scenes.
struct NoPicker : TBanquetPicker {
    // Both arguments are ignored and every call yields nullopt, so any banquet pick made in these
    // scenes comes back empty.
    std::optional<TEventList> PickBanquet(int, const std::string&) override { return std::nullopt; }
};

// AppFirst is listed before ::testing::Test, and bases are built in declaration order before any
// member, so it is in place before the widgets the tests create.
class GuestListScreensTest : public AppFirst, public ::testing::Test {
protected:
    GuestListScreensTest()
    {
        // A fixed sale date keeps every date-dependent text on the screens the same from run to
        // run.
        ctx.gsSaleDate = "20240105";
        ctx.gsMasterUpjangName = "그린테이블 뷔페";
        // The screens reach the context through env. Taking ctx's address here is sound because
        // all members are built before the constructor body runs, but the pointer lives only as
        // long as the fixture.
        env.context = &ctx;
    }
    void typeEnter(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setFocus();
        // Clearing first keeps text left from an earlier call from prefixing the new search.
        aEdit->clear();
        // Typed key by key, Korean too (a key press carrying its text).
        for (const QChar c : aText) {
            // Key code 0 with the character as the event's text lets characters that have no Qt
            // key code still be inserted by the line edit.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(aEdit, &press);
        }
        // Return comes only after all the text, so the screen's Enter handling sees the whole word
        // at once.
        QTest::keyClick(aEdit, Qt::Key_Return);
    }
    TTerminalContext ctx;
    TScreenEnv env;
    FakeGuestSource source;
    ScriptedDialogService dialogs;
    NoPicker picker;
};

TEST_F(GuestListScreensTest, HotelGuestsAreSearchedChosenAndAccepted)
{
    source.answers["IFH010-SearchRoomNo-5"] = {
        TListRead::Rows,
        {{"호텔", "01203", "20240104", "20240107", "1071234500", "한서윤", "한서윤 외 1명", "기명 회원"},
         {"콘도", "10304", "20240102", "20240108", "1072345600", "강하람", "강하람 가족", "일반 회원"},
         {"호텔", "01901", "20240104", "20240106", "", "", "새봄전자 워크숍 (마스터)", "단체"}}};
    THotelListModel model(source, dialogs, "");
    TfrmHotelList screen(env, model);
    ASSERT_TRUE(ShowActive(screen));
    // One character and Enter: the first scripted row becomes the current one, and its room number
    // appears in the label.
    typeEnter(screen.edtSearch, QStringLiteral("한"));
    EXPECT_EQ(screen.lblRoomNo->text(), QStringLiteral("01203"));
    EXPECT_EQ(screen.fraList->Row(0)->Text(6), QStringLiteral("한서윤 외 1명"));
    // Down in the search field moves the selection to the next row, and the room label follows it.
    QTest::keyClick(screen.edtSearch, Qt::Key_Down);
    EXPECT_EQ(screen.lblRoomNo->text(), QStringLiteral("10304"));
    shoot(screen, "hotel-list");
    QTest::keyClick(screen.edtSearch, Qt::Key_Return);  // the search emptied the field: accept
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // Result() gives the room number of the row current when the screen was accepted, here the
    // second one.
    EXPECT_EQ(model.Result(), "10304");
}

TEST_F(GuestListScreensTest, NamesShowWholeOrEndInAnEllipsisNeverCut)
{
    const QString longest = QStringLiteral("새봄전자 신년 워크숍 참가자 단체 (마스터 객실)");
    source.answers["IFH010-SearchRoomNo-5"] = {
        TListRead::Rows,
        {{"호텔", "01901", "20240104", "20240106", "", "", "새봄전자 워크숍 (마스터)", "일반 투숙객"},
         {"호텔", "01902", "20240104", "20240106", "", "", longest.toStdString(), "단체"}}};
    THotelListModel model(source, dialogs, "");
    TfrmHotelList screen(env, model);
    ASSERT_TRUE(ShowActive(screen));
    typeEnter(screen.edtSearch, QStringLiteral("새봄"));
    // The scripted yyyymmdd date is shown with dashes inserted.
    EXPECT_EQ(screen.fraList->Row(0)->Text(2), QStringLiteral("2024-01-04"));
    EXPECT_EQ(screen.fraList->Row(0)->Text(6), QStringLiteral("새봄전자 워크숍 (마스터)"));
    EXPECT_EQ(screen.fraList->Row(0)->Text(7), QStringLiteral("일반 투숙객"));
    const QString shown = screen.fraList->Row(1)->Text(6);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // With the ellipsis chopped off, what remains must be a prefix of the full name, so the text
    // is shortened only at its end and never cut in the middle.
    EXPECT_TRUE(longest.startsWith(shown.chopped(1))) << shown.toStdString();
    // An empty description means no text anywhere on the screen was found cut.
    EXPECT_EQ(DescribeCutTexts(FindCutTexts(screen)), QString());
}

TEST_F(GuestListScreensTest, GolfInitialButtonsAndLockerSearch)
{
    source.answers["IFH020-SearchLockerNo-3"] = {TListRead::Rows,
                                                 {{"한서윤", "101", "13:10", "1071234500"}, {"허준서", "112", "08:48", ""}}};
    source.answers["IFH020-SearchLockerNo-4"] = {TListRead::Rows, {{"1"}}};
    TGolfListModel model(source, dialogs, ctx.gsSaleDate, {}, true);
    TfrmGolfList screen(env, model);
    ASSERT_TRUE(ShowActive(screen));
    // Button index 13 is expected to send "하" as the second parameter of the last call, and the
    // locker of the first row returned then shows in the label.
    QTest::mouseClick(screen.btnInitials[13], Qt::LeftButton);
    EXPECT_EQ(source.calls.back().params[1], "하");
    EXPECT_EQ(screen.lblLockerNo->text(), QStringLiteral("101"));
    shoot(screen, "golf-list");
    typeEnter(screen.edtLockerNo, QStringLiteral("107"));
    // Typing 107 and Enter leaves the settled-locker message in the footer instead of selecting a
    // row.
    EXPECT_EQ(screen.lblFooterMessage->text(), QStringLiteral("107번 락카는 이미 정산이 끝났습니다."));
    QTest::keyClick(screen.edtLockerNo, Qt::Key_Return);
    // A second Return after that message still chooses nothing, so the screen stays open.
    EXPECT_TRUE(screen.isVisible());  // nothing chosen
}

TEST_F(GuestListScreensTest, ContractShowsDetailsAndScheduleWithOwnOutletMarked)
{
    source.answers["IFH030-SearchEventNo-2"] = {TListRead::Rows, {{"1", "4124010700"}}};
    std::vector<std::string> banquet = {"4124010700", "솔바람상사 창립 기념 연회", "4124010700", "솔바람상사",
                                        "20240105", "20240106", "120", "20231121", "20231216", "법인카드", "총무팀",
                                        "02-777-0120", "문태오 대리", "010-3120-0777", "김판촉", "033-330-7101",
                                        "박연회", "033-330-7106", "현수막 설치", "41", "연회", "410"};
    source.answers["IFH030-SearchEventNo-4"] = {TListRead::Rows, {banquet}};
    source.answers["IFH030-SearchEventNo-5"] = {
        TListRead::Rows,
        {{"20240105", "그랜드홀 B", "18:00", "연회 코스 A", "120", "95000", "18:10", "연회 코스 A", "118", "95000"},
         {"20240106", "그린테이블 뷔페", "07:00", "조식 뷔페", "60", "32000", "", "", "0", "0"}}};
    // The last list names the outlet that matches ctx.gsMasterUpjangName and the second schedule
    // row. That match is what colours that row's meal.
    TEventModel model(source, dialogs, ctx, picker, {}, {"그린테이블 뷔페"});
    TfrmEvent screen(env, model);
    ASSERT_TRUE(ShowActive(screen));
    typeEnter(screen.edtSearch, QStringLiteral("창립"));
    EXPECT_EQ(screen.values.at("연 회 명")->text(), QStringLiteral("솔바람상사 창립 기념 연회"));
    // The period joins the contract's two dates, each reformatted with dashes, with " ~ ".
    EXPECT_EQ(screen.values.at("행사기간")->text(), QStringLiteral("2024-01-05 ~ 2024-01-06"));
    EXPECT_EQ(screen.rgrList->Row(1)->Items()[1].color, kKeyColor);  // our buffet's meal: blue on yellow
    // Rows whose outlet is not in the list keep plain black.
    EXPECT_EQ(screen.rgrList->Row(0)->Items()[1].color, clBlack);
    shoot(screen, "event");
    QTest::keyClick(screen.edtSearch, Qt::Key_Return);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

TEST_F(GuestListScreensTest, ContractListInGroupModeSwitchesGroups)
{
    ctx.gsMemberCodeTour = "42";
    // Both scripted contracts carry "42", the tour code, so the tour button is expected to start
    // pressed.
    ctx.gsMemberCodeBus = "43";
    source.answers["IFH031-SearchEventList2-3"] = {
        TListRead::Rows,
        {{"4224011200", "바람길여행 겨울 스키 투어", "바람길여행", "20240103", "20240109", "42", "여행사", "410"},
         {"4224011300", "하늘여행 가족 스키 캠프", "하늘여행", "20240105", "20240107", "42", "여행사", "410"}}};
    TEventListModel model(source, dialogs, ctx, false, 3, "");
    // The list is searched before the screen is built, so the screen opens with rows already
    // loaded.
    model.SearchEventList();
    TfrmEventList screen(env, model);
    ASSERT_TRUE(ShowActive(screen));
    EXPECT_TRUE(screen.btnTour->isVisible());
    EXPECT_TRUE(screen.btnTour->Down());
    shoot(screen, "event-list");
    QTest::mouseClick(screen.btnBus, Qt::LeftButton);
    // Clicking the bus button searches again with the bus code as the third parameter.
    EXPECT_EQ(source.calls.back().params[2], "43");
    EXPECT_TRUE(screen.btnBus->Down());
    QTest::keyClick(&screen, Qt::Key_Down);
    // Down then Return picks the second contract, and Chosen() exposes it after the screen closes.
    QTest::keyClick(&screen, Qt::Key_Return);
    ASSERT_TRUE(screen.Chosen().has_value());
    EXPECT_EQ(screen.Chosen()->EventNo, "4224011300");
}

}  // namespace
}  // namespace pos::test
