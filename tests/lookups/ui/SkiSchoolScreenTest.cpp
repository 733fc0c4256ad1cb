// "스키학교 고객등록" driven through its widgets, offscreen: a resident
// number typed shows gender and age, an address word with one post code
// fills it, Enter in the address detail registers the pupil; the grids
// never take the focus. The screen is drawn into a PNG as well.

#include "FakeGuestSource.h"
#include "QtApp.h"
#include "cards/CardRules.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/SkiSchool.h"
#include "lookups/ui/TfrmSkiSchool.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace pos::test {
namespace {

// AppFirst comes before ::testing::Test, so it is constructed before the fixture's widgets and
// model.
class SkiSchoolScreenTest : public AppFirst, public ::testing::Test {
protected:
    SkiSchoolScreenTest()
    {
        ctx.gsSaleDate = ctx.gsToday = "20261209";
        ctx.gsUpjangSkiSchool = "5004";
        env.context = &ctx;
        // The grid answer and one post-code row are scripted before the model opens. A single row
        // is what lets Enter in the address fill it in directly.
        source.answers[kKeyGetLectCount] = {TListRead::Rows, {{"스키 단체강습", "0", "1", "2", "3", "0", "6"}, {"계"}}};
        source.answers[kKeyGetZipCode] = {TListRead::Rows, {{"06236", "서울 강남구 역삼동", "서울 강남구 테헤란로"}}};
    }
    void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setFocus();
        for (const QChar c : aText) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(aEdit, &press);
        }
    }
    TTerminalContext ctx;
    TScreenEnv env;
    FakeGuestSource source;
    ScriptedDialogService dialogs;
    TNoMasterServer noServer;
    // Members are built in declaration order, so store, cards and model find ctx, dialogs,
    // noServer and source already built.
    TMasterStore store{ctx, dialogs, noServer};
    TCardRules cards{ctx, store, dialogs};
    TSkiSchoolModel model{ctx, source, cards};
};

TEST_F(SkiSchoolScreenTest, APupilTypedInIsRegisteredWithTheAddressCompleted)
{
    // Open() runs before the screen is built, so the lesson grid is filled from the scripted
    // counts.
    model.Open();
    TfrmSkiSchool screen(env, model, dialogs);
    EXPECT_EQ(screen.rgrLect->item(0, 0)->text(), QStringLiteral("스키 단체강습"));
    EXPECT_EQ(screen.rgrLect->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(screen.rgrHistory->focusPolicy(), Qt::NoFocus);
    type(screen.edtName, QStringLiteral("홍길동"));
    type(screen.edtIDNo, QStringLiteral("8512242000001"));  // not a valid number
    // Index -1 means no gender is selected for the rejected number.
    EXPECT_EQ(screen.cbbGender->currentIndex(), -1);
    // type() appends without clearing, so the bad number must be removed by hand.
    screen.edtIDNo->clear();
    // Check digit: the weighted sum of the first twelve digits is 68, 68 % 11 = 2 and 11 - 2 = 9.
    // A 7th digit of 3 gives a man born 2015-03-01, who is 11 on 2026-12-09.
    type(screen.edtIDNo, QStringLiteral("1503013000019"));
    EXPECT_EQ(screen.cbbGender->currentText(), QStringLiteral("남"));
    EXPECT_EQ(screen.edtAge->text(), QStringLiteral("11"));
    type(screen.mmoAddr1, QStringLiteral("역삼"));
    QTest::keyClick(screen.mmoAddr1, Qt::Key_Return);
    EXPECT_EQ(screen.mmoAddr1->text(), QStringLiteral("서울 강남구 테헤란로"));
    type(screen.mmoAddr2, QStringLiteral("101동"));
    // Unlike shoot(), the save result is not checked, and the file lands in the working directory.
    screen.grab().save(QStringLiteral("ski-school-screen.png"));
    QTest::keyClick(screen.mmoAddr2, Qt::Key_Return);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(ctx.gsSchoolName, "홍길동");
    // The context holds the combo index plus one, so 남 at index 0 is stored as "1".
    EXPECT_EQ(ctx.gsSchoolGender, "1");
    EXPECT_EQ(ctx.gsSchoolZipCode, "06236");
    EXPECT_EQ(ctx.gsSchoolAddr2, "101동");
    // Ski stays selected because the kind was never toggled.
    EXPECT_TRUE(ctx.gbSchoolSki);
}

}  // namespace
}  // namespace pos::test
