// One bill into the off-line queue as one unit: a bill whose queuing fails
// on a full disk (a small tmpfs of the test's own) is never queued by the
// next start beside the bill the cashier rang up again, and a pending bill
// is completed at the start only when every line of it can be queued.

#include "TempDir.h"
#include "core/Codec.h"
#include "core/FileIO.h"
#include "core/ScriptedDialogService.h"
#include "db/DayLog.h"
#include "sync/OffLineBill.h"
#include "sync/OffLineQueue.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pos::test {
namespace {

std::vector<std::string> saleValues(const std::string& aBill, int aSeq, const std::string& aRemark = "")
{
    std::vector<std::string> v(52, "0");
    v[0] = "20240105", v[1] = "3101", v[2] = "01", v[3] = aBill, v[4] = std::to_string(aSeq), v[5] = "Y";
    v[6] = "31010001", v[47] = aRemark, v[49] = "1001", v[50] = "{-}", v[51] = "10.0.0.7";
    return v;
}

std::vector<std::string> payValues(const std::string& aBill, const std::string& aAmt)
{
    std::vector<std::string> v = {"20240105", "3101", "01", aBill, "Y", "110", "1", aAmt};
    v.resize(17);
    v.push_back(aAmt);
    v.push_back("1001");
    v.push_back("{-}");
    v.push_back("10.0.0.7");
    return v;
}

std::vector<TQueuedRecord> bill(const std::string& aBill)
{
    return {{"Sale", saleValues(aBill, 1)}, {"Pay", payValues(aBill, "9000")}};
}

// A terminal's program folder and queues; Restart() is the next start.
struct Terminal {
    explicit Terminal(const std::filesystem::path& aFolder)
    {
        ctx.gsFolder = aFolder.string() + "/";
        ctx.gsToday = "20240105";
        Restart();
    }
    void Restart()
    {
        queues = std::make_unique<TOffLineStore>(ctx, dialogs);
        queues->Now = [] { return std::string("20240105093000"); };
        queues->LoadOffLineData();
    }
    // The queued lines of one bill, in memory.
    int linesOf(TOffLineQueue aQueue, const std::string& aBill) const
    {
        const auto& lines = queues->Lines(aQueue);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& aLine) {
            return aLine.find("'" + aBill + "'") != std::string::npos;
        }));
    }
    std::string log() const { return FromCp949(ReadWholeFile(DayLogPath(ctx)).value_or("")); }

    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    std::unique_ptr<TOffLineStore> queues;
};

// A tmpfs of 64 KiB on a folder of its own, filled up on request.
class SmallDisk {
public:
    SmallDisk()
    {
        mountPoint_ = dir_ / "disk";
        std::filesystem::create_directories(mountPoint_);
        mounted_ = ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Path() const { return mountPoint_; }

    std::uint64_t FreeBlocks() const
    {
        struct statvfs st {};
        ::statvfs(mountPoint_.c_str(), &st);
        return st.f_bavail;
    }
    std::uint64_t BlockSize() const
    {
        struct statvfs st {};
        ::statvfs(mountPoint_.c_str(), &st);
        return st.f_bsize;
    }
    // A filler file leaves aBlocks free.
    void LeaveFree(std::uint64_t aBlocks)
    {
        const std::uint64_t fill = (FreeBlocks() - aBlocks) * BlockSize();
        ASSERT_TRUE(WriteFileAtomically(mountPoint_ / "filler", std::string(fill, 'x')));
        ASSERT_EQ(FreeBlocks(), aBlocks);
    }
    void Free() { std::filesystem::remove(mountPoint_ / "filler"); }

private:
    TempDir dir_;
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    std::string error_;
};

// The disk is full while a bill is queued: its sale line does not fit and
// its payment line does, so the queue files hold half the bill; putting it
// right does not fit either. The next start must take the half bill back,
// not complete it: the cashier was told it failed and has rung it up again.
TEST(OffLineBillDiskTest, ABillThatFailedOnAFullDiskIsTakenBackAtTheNextStart)
{
    SmallDisk disk;
    // Root (as the test command and CI run) must get its disk; another
    // user may not mount one at all.
    if (!disk.Mounted() && ::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root: " << disk.Error();
    ASSERT_TRUE(disk.Mounted()) << "a small tmpfs is needed (mount permission): " << disk.Error();
    Terminal terminal(disk.Path());
    TOffLineStore& queues = *terminal.queues;
    // Earlier bills fill more than a block of the sale queue file.
    for (int b = 1; b <= 20; ++b) {
        const std::string no = std::string(b < 10 ? "000" : "00") + std::to_string(b);
        ASSERT_TRUE(queues.AddOffLineData("Sale", saleValues(no, 1, "earlier bill")));
    }
    ASSERT_TRUE(queues.SaveOffLineData());
    ASSERT_GT(std::filesystem::file_size(queues.QueuePath(TOffLineQueue::Sale)), disk.BlockSize());
    WriteLogFile(terminal.ctx, "test", "the disk is about to fill up");
    // Room for the pending file and one small queue file, not for the
    // sale queue file.
    disk.LeaveFree(2);

    std::string problem;
    EXPECT_FALSE(TOffLineBill(queues).QueueBill(bill("0021"), &problem));
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Sale, "0021"), 0);
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Pay, "0021"), 0);
    EXPECT_FALSE(std::filesystem::exists(disk.Path() / kPendingBillFile));  // nothing says "complete"

    // Space comes back; the bill was settled again elsewhere (on line, say)
    // and the terminal starts anew.
    disk.Free();
    terminal.Restart();
    EXPECT_EQ(TOffLineBill(*terminal.queues).Recover(), 0);
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Sale, "0021"), 0);
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Pay, "0021"), 0);
    EXPECT_EQ(terminal.queues->Lines(TOffLineQueue::Sale).size(), 20u);  // the earlier bills stay
    EXPECT_FALSE(std::filesystem::exists(disk.Path() / kPendingBillFile));
    EXPECT_FALSE(std::filesystem::exists(disk.Path() / kTakeBackBillFile));
    terminal.Restart();  // and the files say the same
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Pay, "0021"), 0);
    EXPECT_EQ(terminal.queues->Lines(TOffLineQueue::Sale).size(), 20u);
}

class OffLineBillTest : public ::testing::Test {
protected:
    void writePending(const std::vector<std::string>& aLines)
    {
        std::vector<std::string> file{"complete"};
        file.insert(file.end(), aLines.begin(), aLines.end());
        ASSERT_TRUE(WriteFileAtomically(dir / kPendingBillFile, JoinQueueFile(file)));
    }
    std::string line(const std::vector<std::string>& aValues) const
    {
        return BuildOffLineLine(aValues, "20240105093000");
    }

    TempDir dir;
    Terminal terminal{dir.path()};
};

// A crash between the pending file and the queue files: the bill is
// completed at the next start, once.
TEST_F(OffLineBillTest, ABillACrashInterruptedIsCompletedOnce)
{
    writePending({"Sale\t" + line(saleValues("0007", 1)), "Pay\t" + line(payValues("0007", "9000"))});
    EXPECT_EQ(TOffLineBill(*terminal.queues).Recover(), 1);
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Sale, "0007"), 1);
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Pay, "0007"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / kPendingBillFile));
    terminal.Restart();
    EXPECT_EQ(TOffLineBill(*terminal.queues).Recover(), 0);
    EXPECT_EQ(terminal.linesOf(TOffLineQueue::Sale, "0007"), 1);
}

// What the start re-queues is checked first: a pending bill with a line
// that does not read back, or a line whose key another record holds, is
// not queued at all (not even its sound lines), but put aside and told.
TEST_F(OffLineBillTest, APendingBillThatCannotBeQueuedWholeIsPutAside)
{
    ASSERT_TRUE(terminal.queues->AddOffLineData("Sale", saleValues("0008", 1, "another bill")));
    ASSERT_TRUE(terminal.queues->SaveOffLineData());
    const struct {
        const char* what;
        std::string badLine;
    } cases[] = {
        {"a damaged line", "Pay\t'20240105'\t'3101'\t"},
        {"a line of no queue", "Nothing\t" + line(payValues("0009", "9000"))},
        {"a key another record holds", "Sale\t" + line(saleValues("0008", 1, "this bill"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        terminal.dialogs.clear();
        writePending({"Pay\t" + line(payValues("0009", "9000")), c.badLine});
        EXPECT_EQ(TOffLineBill(*terminal.queues).Recover(), 0);
        EXPECT_EQ(terminal.linesOf(TOffLineQueue::Pay, "0009"), 0);
        ASSERT_EQ(terminal.queues->Lines(TOffLineQueue::Sale).size(), 1u);
        EXPECT_NE(terminal.queues->Lines(TOffLineQueue::Sale)[0].find("another bill"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir / kPendingBillFile));
        EXPECT_NE(ReadWholeFile(dir / kPendingAsideFile).value_or("").find(c.badLine.substr(0, 12)), std::string::npos);
        ASSERT_NE(terminal.dialogs.last(), nullptr);
        EXPECT_EQ(terminal.dialogs.last()->text, kMsgPendingBillAside);
        terminal.Restart();
        EXPECT_EQ(terminal.linesOf(TOffLineQueue::Pay, "0009"), 0);
    }
}

}  // namespace
}  // namespace pos::test
