/*
 * Keeps the queue of ticket print jobs in a journal file so that the jobs outlive the program.
 * EncodeTicketJournal writes a header line, one checked, tab-separated line per job and an end
 * line giving the job count. DecodeTicketJournal keeps every job line that checks, counts the
 * others as damaged, and marks the read torn when the header, the count or the final line end does
 * not agree. TTicketJournalFile saves the journal atomically and loads it, copying a damaged
 * journal aside. RecoverTicketJobs then asks the cashier about jobs caught while sending and
 * whether to print the rest now.
 */
#include "devices/TicketJournal.h"

#include "core/CheckedLines.h"
#include "core/DialogService.h"
#include "core/FileIO.h"
#include "core/TextHelpers.h"
#include "store/MirrorFile.h"

#include <charconv>
#include <optional>
#include <cstdint>

namespace pos {
namespace {

// A file that does not begin with this line is read as torn, but its lines are still tried as
// jobs.
constexpr std::string_view kHeader = "TICKETS 1";
// The end line is this prefix followed by the job count; it is taken as the end line only when it
// is the very last line.
constexpr std::string_view kEnd = "END\t";
constexpr std::size_t kValues = 26;                 // Str1 ... Str26
// 4 + 26 + 1 = 31: a job line split on tabs into any other number of fields is rejected.
constexpr std::size_t kFields = 4 + kValues + 1;    // state, type, papers, bill, values, check

// Only a number as the journal writes it: digits, no sign, no leading zero.
// Any other spelling is damage, so that a journal read whole is the very
// text it would be written as.
bool readNumber(std::string_view aText, int& aNumber)
{
    // Rejects "", "-1", "+3" and " 7".
    if (aText.empty() || aText.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // Rejects "07" but accepts "0".
    if (aText.size() > 1 && aText.front() == '0') return false;
    // from_chars also fails on a digit string too large for an int, so such a number is damage
    // too.
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aNumber);
    return error == std::errc() && end == aText.data() + aText.size();
}

// Fields in the order readJobLine expects: "S" for Sending and "P" for any other state, the type
// as its integer, the papers printed, the escaped bill, then each value escaped; CheckedLine adds
// the check.
std::string jobLine(const TTicketData& aJob)
{
    std::string line = aJob.State == TTicketJobState::Sending ? "S" : "P";
    line += '\t' + std::to_string(static_cast<int>(aJob.TicketType));
    line += '\t' + std::to_string(aJob.PapersPrinted);
    line += '\t' + EscapeMirrorValue(aJob.Bill);
    for (const std::string& value : aJob.Strs) line += '\t' + EscapeMirrorValue(value);
    return CheckedLine(line);
}

// One job line, or nothing when it does not check.
std::optional<TTicketData> readJobLine(std::string_view aLine)
{
    // The check is verified before any field is looked at, so a line whose check fails is damaged
    // whatever its fields.
    if (!CheckedLineBody(aLine)) return std::nullopt;
    const std::vector<std::string_view> fields = SplitOn(aLine, '\t');
    if (fields.size() != kFields || (fields[0] != "P" && fields[0] != "S")) return std::nullopt;
    int type = 0, papers = 0;
    // The type must lie between 1 and the integer of ttEvent.
    if (!readNumber(fields[1], type) || type < 1 || type > static_cast<int>(TTicketType::ttEvent)) return std::nullopt;
    if (!readNumber(fields[2], papers) || papers < 0) return std::nullopt;
    TTicketData job;
    job.State = fields[0] == "S" ? TTicketJobState::Sending : TTicketJobState::Pending;
    job.TicketType = static_cast<TTicketType>(type);
    job.PapersPrinted = papers;
    job.Bill = UnescapeMirrorValue(fields[3]);
    for (std::size_t i = 0; i < kValues; ++i) job.Strs[i] = UnescapeMirrorValue(fields[4 + i]);
    return job;
}

}  // namespace

// Two jobs give "TICKETS 1\n", two job lines and "END\t2\n"; an empty queue gives the header and
// "END\t0\n".
std::string EncodeTicketJournal(const std::deque<TTicketData>& aJobs)
{
    std::string text(kHeader);
    text += '\n';
    for (const TTicketData& job : aJobs) text += jobLine(job) + '\n';
    text += std::string(kEnd) + std::to_string(aJobs.size()) + '\n';
    return text;
}

TTicketJournalRead DecodeTicketJournal(std::string_view aBytes)
{
    TTicketJournalRead read;
    std::vector<std::string_view> lines = SplitOn(aBytes, '\n');
    // "a\nb\n" splits into "a", "b", "": the empty last piece is only the end of "b".
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the last line's end
    if (lines.empty() || lines.front() != kHeader) {
        read.torn = true;
        // With the placeholder in slot 0, the loop starting at 1 still tries the first real line
        // as a job.
        lines.insert(lines.begin(), std::string_view());  // every line may still be a job
    }
    std::optional<int> endCount;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // An END line anywhere but last is tried as a job and so counted as damaged.
        if (line.starts_with(kEnd) && i + 1 == lines.size()) {
            int count = 0;
            // A badly written count leaves endCount empty, which makes the read torn below.
            if (readNumber(line.substr(kEnd.size()), count)) endCount = count;
            continue;
        }
        if (std::optional<TTicketData> job = readJobLine(line)) read.jobs.push_back(std::move(*job));
        else ++read.damagedLines;
    }
    // The writer put one line per job between header and end, so good and damaged lines together
    // must equal the written count.
    const int counted = static_cast<int>(read.jobs.size()) + read.damagedLines;
    // The writer ends every line, the end line too: without its line end the
    // journal was cut, however right its count.
    if (!endCount || *endCount != counted || !aBytes.ends_with('\n')) read.torn = true;
    return read;
}

TTicketJournalFile::TTicketJournalFile(std::filesystem::path aPath, DialogService& aDialogs)
    : path_(std::move(aPath)), dialogs_(aDialogs)
{
}

std::filesystem::path TTicketJournalFile::AsidePath() const
{
    // "tickets.jnl" gives "tickets.jnl.bad".
    std::filesystem::path aside = path_;
    aside += ".bad";
    return aside;
}

void TTicketJournalFile::SaveTicketJobs(const std::deque<TTicketData>& aJobs)
{
    // A success clears failing_, so the next failure is reported again.
    if (WriteFileAtomically(path_, EncodeTicketJournal(aJobs), TFileAccess::OwnerOnly)) {
        failing_ = false;
        return;
    }
    // Only the first of a run of failed saves shows the error; later failures in the run are
    // silent.
    if (failing_) return;
    failing_ = true;
    dialogs_.ErrBox(MsgTicketJournalNotWritten(), true);
}

TTicketJournalRead TTicketJournalFile::Load()
{
    const std::optional<std::string> bytes = ReadWholeFile(path_);
    // No file, or one that cannot be read, gives a default read with no jobs and no message.
    if (!bytes) return {};
    TTicketJournalRead read = DecodeTicketJournal(*bytes);
    if (read.damaged()) {
        // The damaged bytes are appended, so copies put aside on earlier loads stay in the aside
        // file.
        AppendToFile(AsidePath(), *bytes, TFileAccess::OwnerOnly);
        dialogs_.ErrBox(MsgTicketJournalDamaged(AsidePath().filename().string()), true);
    }
    return read;
}

std::string MsgTicketJournalDamaged(const std::string& aAsideName)
{
    return "인쇄 대기 티켓 기록이 손상되어 일부를 읽지 못했습니다.\r기록은 " + aAsideName +
           "에 보관했습니다. 전산실에 연락하십시오.";
}

std::string MsgTicketJournalNotWritten()
{
    return "인쇄 대기 티켓을 기록할 수 없습니다.\r프로그램을 끄기 전에 티켓 인쇄를 마치십시오.";
}

std::string TicketJobName(const TTicketData& aJob)
{
    std::string title;
    // The title is the first value that is not blank once trimmed; with every value blank it stays
    // empty.
    for (const std::string& value : aJob.Strs) {
        title = TrimCopy(value);
        if (!title.empty()) break;
    }
    return "영수증 " + TrimCopy(aJob.Bill) + " " + title;
}

std::string MsgTicketInDoubt(const TTicketData& aJob)
{
    return "인쇄하는 도중에 프로그램이 종료된 티켓이 있습니다.\r" + TicketJobName(aJob) +
           "\r인쇄되었는지 확인하십시오. 다시 인쇄하시겠습니까?";
}

std::string MsgTicketsNotPrinted(int aCount)
{
    return "인쇄하지 못한 티켓이 " + std::to_string(aCount) + "장 있습니다.\r지금 인쇄하시겠습니까?";
}

TTicketRecovery RecoverTicketJobs(TTicketJobList& aJobs, const TTicketJournalRead& aRead, DialogService& aDialogs)
{
    TTicketRecovery recovery;
    std::vector<TTicketData> jobs;
    // Each job is taken by value, so resetting its state leaves aRead as it was.
    for (TTicketData job : aRead.jobs) {
        if (job.State == TTicketJobState::Sending) {
            job.State = TTicketJobState::Pending;
            // A Sending job may or may not have printed its current paper. Answering no counts
            // that paper as printed; answering yes keeps the job as it was, so the paper prints
            // again.
            if (!aDialogs.AskBox(MsgTicketInDoubt(job))) {
                // Counted as out; a package goes on with its next ticket.
                recovery.notPrinted.push_back(TicketJobName(job));
                // A job whose papers are all counted is dropped; otherwise it stays to print its
                // remaining papers.
                if (++job.PapersPrinted >= TicketPapers(job.TicketType)) continue;
            }
        }
        jobs.push_back(std::move(job));
    }
    aJobs.Restore(jobs);
    if (jobs.empty()) return recovery;
    recovery.printNow = aDialogs.AskBox(MsgTicketsNotPrinted(static_cast<int>(jobs.size())));
    // When the cashier declines, every remaining job is named as not printed and the restored list
    // is emptied again.
    if (!recovery.printNow) {
        for (const TTicketData& job : jobs) recovery.notPrinted.push_back(TicketJobName(job));
        aJobs.ClearTicketData();
    }
    return recovery;
}

}  // namespace pos
