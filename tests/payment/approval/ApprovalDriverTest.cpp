// The approval driver loaded at run time: the simulator library, a missing
// library and one that lacks a function.
#include "ApprovalTestSupport.h"
#include "payment/approval/ApprovalDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace pos {
namespace {

TDriverCardRequest cardRequest()
{
    TDriverCardRequest r;
    r.Today = "20240105";
    r.UpjangCode = "3101";
    r.PosNo = "01";
    r.BillNo = 12;
    r.CardData = "4111111111111111=2512";
    r.KeyIn = true;
    r.Amount = 15000;
    r.HalbuMonth = 3;
    r.SaleDate = "20240105";
    r.TerminalID = "1234567890";
    return r;
}

class ApprovalDriverTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::DriverScript script{dir};
    TDriverLoad load = LoadApprovalDriver(POS_APPROVAL_DRIVER_SIM);
};

TEST_F(ApprovalDriverTest, SimulatorIsLoadedAndGetsEveryArgument)
{
    ASSERT_TRUE(load.Loaded) << load.Message << " " << load.Detail;
    const TDriverCardResult r = load.Driver->ApprovalCard(cardRequest());
    EXPECT_TRUE(r.Approved);
    // The simulator's approval number is eight characters long, and the amount comes back as
    // asked.
    EXPECT_EQ(r.AgreeNo.size(), 8u);
    EXPECT_EQ(r.AgreeAmt, 15000);
    EXPECT_EQ(r.CompName, "비씨카드");
    EXPECT_EQ(r.ErrCode, "");
    // Exactly one call is recorded. The card number is masked to its first six and last four
    // digits, so 4111111111111111 becomes 411111******1111. The original-number field is empty for
    // an approval, and the last field is the answer code followed by the approval number.
    ASSERT_EQ(script.Calls().size(), 1u);
    // Kind, approve, masked card, amount, instalment, original number, terminal, bill, answer.
    EXPECT_EQ(script.Calls()[0], "CARD\tAPPROVE\t411111******1111\t15000\t3\t\t1234567890\t12\t0000 " + r.AgreeNo);

    // The cancellation quotes the approval's own number. The first cancellation succeeds and the
    // repeat is refused with 8433, so the simulator remembers, within the run, which numbers it
    // has cancelled.
    TDriverCardRequest cancel = cardRequest();
    cancel.Approve = false;
    cancel.OrgAgreeNo = r.AgreeNo;
    EXPECT_TRUE(load.Driver->ApprovalCard(cancel).Approved);
    const TDriverCardResult again = load.Driver->ApprovalCard(cancel);
    EXPECT_FALSE(again.Approved);
    EXPECT_EQ(again.ErrCode, "8433");
}

// With a sign pad configured the driver leaves the guest's signature as a
// bitmap named after the bill and the approval; without one, nothing.
TEST_F(ApprovalDriverTest, WithASignPadTheSimulatorLeavesTheSignatureAsABitmap)
{
    ASSERT_TRUE(load.Loaded) << load.Message << " " << load.Detail;
    ::setenv("POS_APPROVAL_SIM_SIGN_FOLDER", dir.path().c_str(), 1);
    const TDriverCardResult unsigned_ = load.Driver->ApprovalCard(cardRequest());
    TDriverCardRequest request = cardRequest();
    request.SignPadPort = 3;
    const TDriverCardResult approved = load.Driver->ApprovalCard(request);
    request.Approve = false;
    request.OrgAgreeNo = approved.AgreeNo;
    const TDriverCardResult cancelled = load.Driver->ApprovalCard(request);
    ::unsetenv("POS_APPROVAL_SIM_SIGN_FOLDER");
    ASSERT_TRUE(approved.Approved && cancelled.Approved);

    // The file name is the sale date, the UpjangCode, the PosNo, the bill number zero-padded to
    // ten digits (12 becomes 0000000012), Y for an approval or N for a cancellation, then the
    // approval number.
    EXPECT_FALSE(std::filesystem::exists(dir / ("20240105" "3101" "01" "0000000012" "Y" + unsigned_.AgreeNo + ".bmp")));
    for (const std::string& name : {"20240105" "3101" "01" "0000000012" "Y" + approved.AgreeNo + ".bmp",
                                   "20240105" "3101" "01" "0000000012" "N" + cancelled.AgreeNo + ".bmp"}) {
        const std::optional<std::string> bytes = ReadWholeFile(dir / name);
        ASSERT_TRUE(bytes.has_value()) << name;
        // A bitmap file: "BM" and its own length.
        ASSERT_GT(bytes->size(), 54u);
        EXPECT_EQ(bytes->substr(0, 2), "BM");
        const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>((*bytes)[i])); };
        // Bytes 2 to 5 hold the file length little-endian: a 4662-byte file stores 0x36 0x12 0x00
        // 0x00. The shifts bind tighter than the ors, so each byte is moved before they are
        // joined.
        EXPECT_EQ(byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24, bytes->size());
    }
}

// One parameter: the script line and the approved flag, code and message the card request should
// return.
struct Scripted {
    const char* line;
    bool approved;
    const char* code;
    const char* message;
};

// Failure output names each parameter by its script line.
void PrintTo(const Scripted& aCase, std::ostream* aOut) { *aOut << aCase.line; }

class ApprovalDriverAnswers : public ApprovalDriverTest, public ::testing::WithParamInterface<Scripted> {};

TEST_P(ApprovalDriverAnswers, ComeBackAsTheDriverGaveThem)
{
    ASSERT_TRUE(load.Loaded);
    script.Set({GetParam().line});
    const TDriverCardResult r = load.Driver->ApprovalCard(cardRequest());
    EXPECT_EQ(r.Approved, GetParam().approved);
    EXPECT_EQ(r.ErrCode, GetParam().code);
    EXPECT_EQ(r.Message, GetParam().message);
}

// In the last case the scripted cash refusal leaves the card request approved normally.
INSTANTIATE_TEST_SUITE_P(Lines, ApprovalDriverAnswers,
                         ::testing::Values(Scripted{"card approve", true, "", "정상승인"},
                                           Scripted{"refuse 5100 한도가 초과되었습니다.", false, "5100", "한도가 초과되었습니다."},
                                           Scripted{"card fail 통신 장애", false, "", "통신 장애"},
                                           Scripted{"card delay 50 uncertain", false, "READ", "승인 응답이 없습니다."},
                                           Scripted{"cash refuse 1111 only cash", true, "", "정상승인"}));

TEST_F(ApprovalDriverTest, ValuesTheInterfaceCannotCarryNeverReachTheDriver)
{
    ASSERT_TRUE(load.Loaded);
    TDriverCardRequest longText = cardRequest();
    // Both requests exceed what the driver interface carries: 256 characters of card data, and a
    // bill number of 2^32, one past the largest 32-bit unsigned value.
    longText.CardData = std::string(256, '4');  // a scanner that typed on and on
    TDriverCardRequest bigBill = cardRequest();
    bigBill.BillNo = std::int64_t{1} << 32;
    for (const TDriverCardRequest& r : {longText, bigBill}) {
        const TDriverCardResult result = load.Driver->ApprovalCard(r);
        EXPECT_FALSE(result.Approved);
        EXPECT_EQ(result.ErrCode, "SIZE");
    }
    // An empty call record shows that the SIZE refusals came before the library was called.
    EXPECT_TRUE(script.Calls().empty());
}

TEST_F(ApprovalDriverTest, CashReceiptsAreApprovedAndCancelled)
{
    ASSERT_TRUE(load.Loaded);
    TDriverCashRequest r;
    r.SaleDate = "20240105";
    r.UpjangCode = "3101";
    r.PosNo = "01";
    r.BillNo = 12;
    r.Identity = "01012345678";
    r.Amount = 43000;
    r.TerminalID = "1234567890";
    const TDriverCashResult approved = load.Driver->ApprovalCash(r);
    EXPECT_TRUE(approved.Approved);
    EXPECT_FALSE(approved.AgreeNo.empty());
    // The cancellation reuses the request with only Approve changed. A second identical
    // cancellation is refused with 7003.
    r.Approve = false;
    EXPECT_TRUE(load.Driver->ApprovalCash(r).Approved);
    EXPECT_EQ(load.Driver->ApprovalCash(r).ErrCode, "7003");  // nothing left to cancel
}

TEST(ApprovalDriverLoadTest, MissingLibraryOrFunctionIsSaidClearly)
{
    const TDriverLoad missing = LoadApprovalDriver("/nonexistent/CardDrv.so");
    EXPECT_FALSE(missing.Loaded);
    EXPECT_EQ(missing.Message, "카드 승인 모듈(/nonexistent/CardDrv.so)을 읽을 수 없습니다.\r전산팀에 문의하십시오.");
    EXPECT_FALSE(missing.Detail.empty());
    // The stand-in answers "not processed", so cards go over the dedicated line.
    const TDriverCardResult r = missing.Driver->ApprovalCard(cardRequest());
    EXPECT_FALSE(r.Approved);
    EXPECT_EQ(r.ErrCode, "");
    EXPECT_EQ(r.Message, missing.Message);

    // This library loads but lacks ApprovalCash. The message names the missing function, and
    // ApprovalCash still answers, not approved, even for an empty request.
    const TDriverLoad half = LoadApprovalDriver(POS_APPROVAL_HALF_DRIVER);
    EXPECT_FALSE(half.Loaded);
    EXPECT_EQ(half.Message, std::string("카드 승인 모듈(") + POS_APPROVAL_HALF_DRIVER +
                                ")에 ApprovalCash 기능이 없습니다.\r전산팀에 문의하십시오.");
    EXPECT_FALSE(half.Driver->ApprovalCash({}).Approved);
}

}  // namespace
}  // namespace pos
