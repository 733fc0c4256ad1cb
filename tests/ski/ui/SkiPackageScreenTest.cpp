// The ski package screen against the real server with the demo resort's
// travel agencies: the agencies on the buttons, a touch shows one, Enter
// accepts it; a number typed on the keyboard or on the key pad is looked
// up.

#include "QtApp.h"
#include "ServerFiles.h"
#include "ServerTerminal.h"

#include "controls/ZoPosButton.h"
#include "core/ui/TfrmKeyFrame.h"
#include "ski/SkiPackageModel.h"
#include "ski/ui/TfrmSkiPackage.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace pos::test {
namespace {

class SkiPackageScreenTest : public ServerTerminal, public AppFirst {
protected:
    SkiPackageScreenTest()
    {
        LoadDemoMasterData(db);
        PgConnHandle conn = db.connect();
        for (const char* name : {"52_group_contracts.sql", "54_members.sql", "56_ski_discounts.sql"}) {
            const auto sql = ReadWholeFile(std::filesystem::path(POS_SOURCE_DIR) / "db" / "demo" / name);
            EXPECT_TRUE(sql.has_value()) << name;
            PgTestDatabase::run(conn.get(), sql.value_or(""));
        }
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
        ctx.gsSaleDate = ctx.gsToday = "20261213";
        EXPECT_TRUE(data->ConnectDB(true, false));
    }

    TSkiPackageModel model{ctx, dialogs, *data};
    TfrmSkiPackage screen{TScreenEnv{&ctx, {}, {}}, model};
};

TEST_F(SkiPackageScreenTest, AnAgencyIsShownThenAccepted)
{
    ASSERT_TRUE(ShowActive(screen));
    EXPECT_TRUE(screen.btnDC[0]->isEnabled());
    EXPECT_TRUE(screen.btnDC[1]->isEnabled());
    EXPECT_FALSE(screen.btnDC[2]->isEnabled());
    EXPECT_FALSE(screen.btnDCDown->isEnabled());
    // An agency's unbroken name keeps clear of its key's edges.
    for (std::size_t i = 0; i < 2; ++i) {
        const TZoPosButton* button = screen.btnDC[i];
        EXPECT_LE(QFontMetrics(button->CaptionFont()).horizontalAdvance(button->CurrentCaption()), button->width() - 10)
            << button->CurrentCaption().toStdString();
    }

    QTest::keyClicks(screen.edtMemberNo, QStringLiteral("7900000102"));
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Return);
    EXPECT_EQ(screen.lblRMemberName->text(), QStringLiteral("솔바람투어"));

    QTest::mouseClick(screen.btnDC[0], Qt::LeftButton);
    EXPECT_EQ(screen.lblRMemberNo->text(), QStringLiteral("7900000101"));
    EXPECT_EQ(screen.lblRMemberName->text(), QStringLiteral("바람길여행"));
    EXPECT_EQ(screen.lblRMemberCodeName->text(), QStringLiteral("여행사"));
    const char* env = std::getenv("POS_SHOTS_DIR");
    QDir dir(env != nullptr ? QString::fromLocal8Bit(env) : QStringLiteral("ski-shots"));
    dir.mkpath(QStringLiteral("."));
    EXPECT_TRUE(screen.grab().save(dir.filePath(QStringLiteral("ski-package.png"))));
    QTest::keyClick(screen.edtMemberNo, Qt::Key_Return);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(model.State().shown.memberCode, "42");
    EXPECT_EQ(model.State().shown.guestType, "790");
    EXPECT_TRUE(dialogs.shown.empty());
}

// The key pad types into the entry as the keyboard does: its Enter looks
// the number up, a second Enter accepts the agency.
TEST_F(SkiPackageScreenTest, TheKeyPadTypesAndEntersANumber)
{
    ASSERT_TRUE(ShowActive(screen));
    for (const QChar digit : QStringLiteral("79000001022"))
        QTest::mouseClick(screen.fraKeyPad->KeyByCaption(QString(digit)), Qt::LeftButton);
    QTest::mouseClick(screen.fraKeyPad->KeyByCaption(QStringLiteral("←")), Qt::LeftButton);
    EXPECT_EQ(screen.edtMemberNo->text(), QStringLiteral("7900000102"));
    QTest::mouseClick(screen.fraKeyPad->KeyByCaption(QStringLiteral("Enter")), Qt::LeftButton);
    EXPECT_EQ(screen.lblRMemberNo->text(), QStringLiteral("7900000102"));
    EXPECT_EQ(screen.lblRMemberName->text(), QStringLiteral("솔바람투어"));
    EXPECT_TRUE(screen.isVisible());

    QTest::mouseClick(screen.fraKeyPad->KeyByCaption(QStringLiteral("Enter")), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(model.State().shown.memberNo, "7900000102");
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace pos::test
