// The ski discount screen through its widgets, offscreen: the scheme
// buttons of the outlet, a refused additional number, a master number whose
// rate is typed (above 100 taken as 100) with the account card's reason,
// the key pad, and Escape. Off line, no server.

#include "QtApp.h"

#include "controls/ZoPosButton.h"
#include "controls/ZoTextFit.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "db/Catalogue.h"
#include "db/DataModule.h"
#include "db/OffLinePolicy.h"
#include "core/ui/TfrmKeyFrame.h"
#include "lookups/GuestLists.h"
#include "lookups/Lookups.h"
#include "ski/SkiDCModel.h"
#include "ski/ui/TfrmSkiDC.h"
#include "store/MasterStore.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace pos::test {
namespace {

// Answers every remarks request with the same text and success, and keeps each caption so a test
// can check which prompt the screen raised and how many times.
struct GivenRemarks final : TRemarksLauncher {
    std::vector<std::string> captions;
    bool GetRemarks(const std::string& aCaption, std::string& aRemarks, int, bool) override
    {
        captions.push_back(aCaption);
        aRemarks = "VIP 접대";
        return true;
    }
};

// Builds an off-line terminal for outlet 5001, POS 01, holding one outlet, three discount schemes
// and one master common code, so every lookup the screen makes is served from the in-memory store.
class SkiDCScreenTest : public ::testing::Test, public AppFirst {
protected:
    SkiDCScreenTest()
    {
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        ctx.gsSaleDate = "20261213";
        ctx.gsFolder = ::testing::TempDir();
        // Off line with TNoMasterServer, the screen must find everything in the store filled
        // below.
        ctx.gbOffLine = true;
        ctx.gsMasterMemberNo = "99";
        TUpjangData outlet;
        outlet.UpjangCode = "5001";
        outlet.UpjangName = "리프트 매표소";
        outlet.PosNo = "01";
        outlet.UpjangType = "50";
        store.glUpjangData.push_back(outlet);
        // There are three schemes, so only the first three scheme buttons can be filled. The third
        // has an empty title and so an additional-number length of 0, which means it takes no
        // additional number.
        for (const auto& [no, name, title] : {std::tuple{"8800101", "한빛카드 리프트 할인", "카드번호"},
                                              std::tuple{"8800201", "강원도민 할인", "주민등록번호"},
                                              std::tuple{"8800501", "동반자 할인", ""}}) {
            TEtcDCData scheme;
            scheme.MultiUpjangCode = "5001";
            scheme.MemberNo = no;
            scheme.MemberName = name;
            scheme.MemberAddNoTitle = title;
            // The length of 13 for a titled scheme matches the "13자리" in the prompt the first test
            // expects.
            scheme.MemberAddNoLength = std::string(title).empty() ? 0 : 13;
            scheme.MemberAddNoIDNoYN = "Y";
            store.glEtcDCData.push_back(scheme);
        }
        TCommonData master;
        // Filed under the context's common master key, so a master-number lookup under that key
        // finds this record.
        master.Head = ctx.gsCommonMasterKey;
        master.Code = "99000001";
        master.CodeName = "마스터 우대";
        master.Item1 = "99";
        master.Item2 = "001";
        master.Item3 = "00";
        master.Item5 = "Y";  // may be typed at the lift
        store.glCommonData.push_back(master);
    }

    // Saves a grab of the screen as a PNG under POS_SHOTS_DIR, or under "ski-shots" in the working
    // directory when that variable is unset. A failed save fails the test without stopping it.
    void shoot(const char* aName)
    {
        const char* env = std::getenv("POS_SHOTS_DIR");
        QDir dir(env != nullptr ? QString::fromLocal8Bit(env) : QStringLiteral("ski-shots"));
        dir.mkpath(QStringLiteral("."));
        EXPECT_TRUE(screen.grab().save(dir.filePath(QString::fromLatin1(aName) + QStringLiteral(".png"))));
    }

    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    TSqlCatalogue catalogue;
    TSellsOffLinePolicy offLinePolicy;
    // Members are built in declaration order and each takes references to earlier ones, so this
    // order must be kept when adding or moving members.
    TfrmData data{ctx, catalogue, dialogs, offLinePolicy};
    TNoMasterServer storeServer;
    TMasterStore store{ctx, dialogs, storeServer};
    TLookups lookups{data, store};
    TSkiDCProc proc{ctx, store, dialogs, data, lookups};
    GivenRemarks remarks;
    std::vector<std::string> keyInData;
    // The request names outlet 5001. keyInData is passed by reference, so a test can see what the
    // model records as typed-in data.
    TSkiDCModel model{ctx, store, dialogs, data, proc, remarks, TSkiDCRequest{"5001", "50010001", {}, {}}, keyInData};
    TfrmSkiDC screen{TScreenEnv{&ctx, {}, {}}, model};
};

TEST_F(SkiDCScreenTest, SchemesAndAMasterNumberWithItsRate)
{
    ASSERT_TRUE(ShowActive(screen));
    EXPECT_EQ(screen.windowTitle().isEmpty(), false);
    // With three schemes, buttons 0 to 2 are enabled and the fourth is disabled and hidden. The up
    // button is disabled and the additional-number entry stays closed until a scheme asks for it.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(screen.btnDC[i]->isEnabled()) << i;
    EXPECT_FALSE(screen.btnDC[3]->isEnabled());
    EXPECT_FALSE(screen.btnDC[3]->isVisible());
    EXPECT_FALSE(screen.btnDCUp->isEnabled());
    EXPECT_FALSE(screen.edtMemberAddNo->isEnabled());

    // A scheme with an additional number opens it with its prompt.
    QTest::mouseClick(screen.btnDC[1], Qt::LeftButton);
    EXPECT_EQ(screen.edtMemberNo->text(), QStringLiteral("8800201"));
    EXPECT_TRUE(screen.edtMemberAddNo->isEnabled());
    EXPECT_EQ(screen.lblMemberAddNo->text(), QStringLiteral("주민등록번호"));
    EXPECT_EQ(screen.lblComment->text(), QStringLiteral("주민등록번호 13자리를 입력하십시오."));
    // Twelve digits, one short of the 13 the scheme requires, so the key pad supplies the last
    // digit.
    QTest::keyClicks(screen.edtMemberAddNo, QStringLiteral("830925206317"));
    shoot("ski-dc-scheme");

    // From the key pad: one digit more, a wrong check digit, refused; the
    // entry starts anew.
    QTest::mouseClick(screen.fraKeyPad->KeyByCaption(QStringLiteral("6")), Qt::LeftButton);
    EXPECT_EQ(screen.edtMemberAddNo->text(), QStringLiteral("8309252063176"));
    // The key pad's Enter refuses the number and resets the entry. The additional-number entry
    // closes, its label returns to the default, the member number is cleared and focus goes back
    // to it.
    QTest::mouseClick(screen.fraKeyPad->KeyByCaption(QStringLiteral("Enter")), Qt::LeftButton);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, "주민등록번호를 정확히 입력하십시오.");
    EXPECT_FALSE(screen.edtMemberAddNo->isEnabled());
    EXPECT_EQ(screen.lblMemberAddNo->text(), QStringLiteral("부가번호"));
    EXPECT_EQ(screen.edtMemberNo->text(), QString());
    EXPECT_EQ(screen.focusWidget(), screen.edtMemberNo);

    // A master number asks for its rate; 150 is taken as 100.
    QTest::mouseClick(screen.edtMemberNo, Qt::LeftButton);
    QTest::keyClicks(screen.edtMemberNo, QStringLiteral("9900000100"));
    // A number matching the master code opens the additional entry as a rate, labelled "할 인 율",
    // with focus on it.
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Return);
    EXPECT_TRUE(screen.edtMemberAddNo->isEnabled());
    EXPECT_EQ(screen.lblMemberAddNo->text(), QStringLiteral("할 인 율"));
    EXPECT_EQ(screen.focusWidget(), screen.edtMemberAddNo);
    QTest::keyClicks(screen.edtMemberAddNo, QStringLiteral("0"));
    // A rate of 0 is refused with the rate label's own wording in the message.
    QTest::keyClick(screen.edtMemberAddNo, Qt::Key_Return);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, "할 인 율를 정확히 입력하십시오.");
    QTest::keyClicks(screen.edtMemberAddNo, QStringLiteral("150"));
    shoot("ski-dc-master-rate");
    // Enter with 150 accepts and closes the screen. The master record's name, a single remarks
    // prompt with the account-card caption, a rate of 100 and five counts of -1 come back through
    // the model's result.
    QTest::keyClick(screen.edtMemberAddNo, Qt::Key_Return);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    shoot("ski-dc-result");
    EXPECT_EQ(screen.lblRMemberName->text(), QStringLiteral("마스터 우대"));
    EXPECT_EQ(remarks.captions, (std::vector<std::string>{"Account Card 사용"}));
    EXPECT_EQ(model.Result().remarks, "VIP 접대");
    EXPECT_EQ(model.Result().dcRate, 100);
    EXPECT_EQ(model.Result().memberName, "마스터 우대");
    EXPECT_EQ(model.Result().cntAvail, (TSkiUsage{-1, -1, -1, -1, -1}));
}

// Off line a card's own guest type finds the downloaded rate of the outlet;
// a number that is no card cannot be discounted.
TEST_F(SkiDCScreenTest, OffLineACardsGuestTypeGivesTheDownloadedRate)
{
    // A downloaded rate for guest type 010 at outlet 5001 gives 30 percent with a once-use
    // quantity of 2. The card below carries guest type 010, so its result gets rate 30 and 2 in
    // each of the five counts.
    TDCData rate;
    rate.GuestType = "010";
    rate.UpjangCode = "5001";
    rate.DCRate = 30;
    rate.OnceUseQty = 2;
    store.glDCData.push_back(rate);
    ASSERT_TRUE(ShowActive(screen));

    // Eight plain digits are not a card, and off line that earns the refusal dialog while the
    // screen stays open.
    QTest::keyClicks(screen.edtMemberNo, QStringLiteral("12345678"));
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Return);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, "정상적인 카드를 읽지 않았거나, Off Line시 할인할 수 없는 카드입니다.");
    EXPECT_TRUE(screen.isVisible());

    // A member card: number, issue count, guest type, expiry.
    screen.edtMemberNo->clear();
    // Following the comment above, the text between ';' and '?' reads 1071234500 as the number, 02
    // as the issue count, 010 as the guest type and 20991231 as the expiry.
    QTest::keyClicks(screen.edtMemberNo, QStringLiteral(";107123450002010209912310?"));
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Return);
    // Shown without a preference type, the screen waits for Enter.
    EXPECT_EQ(screen.lblRMemberName->text(), QStringLiteral("Off Line"));
    EXPECT_EQ(screen.edtMemberNo->text(), QString());
    ASSERT_TRUE(screen.isVisible());
    // The first Enter only showed the card; this second Enter accepts it.
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Return);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    const TSkiDCResult& r = model.Result();
    EXPECT_EQ(r.memberNo, "1071234500");
    EXPECT_EQ(r.memberName, "Off Line");
    EXPECT_EQ(r.guestType, "010");
    EXPECT_EQ(r.dcRate, 30);
    EXPECT_EQ(r.cntAvail, (TSkiUsage{2, 2, 2, 2, 2}));
    EXPECT_TRUE(keyInData.empty());  // read from the card
}

TEST_F(SkiDCScreenTest, EscapeCancels)
{
    ASSERT_TRUE(ShowActive(screen));
    // Escape closes the dialog with Rejected, whatever was entered.
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace pos::test
