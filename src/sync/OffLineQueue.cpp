/*
 * Keeps the off-line queues: for each queue in the table below, a list of CP949 lines held in
 * memory and mirrored by a file named after the queue in the program folder. A line is every value
 * quoted, escaped and followed by a TAB, and a file is those lines each ended by CR LF.
 * LoadOffLineData must run first: it clears memory, drops temporary leftovers, loads each file,
 * and blanks or masks card data older terminals left in queue and aside files. AddOffLineData,
 * Requeue and Forget change only memory, and SaveOffLineData then writes every queue. A per-queue
 * key index, rebuilt whenever its size no longer matches the list, finds the line holding a
 * record's key.
 */
#include "sync/OffLineQueue.h"

#include "core/Codec.h"
#include "core/DateHelpers.h"
#include "core/FileIO.h"
#include "core/IdentityNumbers.h"
#include "db/DayLog.h"
#include "store/MirrorFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <unordered_set>

namespace pos {
namespace {

// Lookups below search this table by queue or by name, so its order need not follow the enum. Each
// entry's numbers are read through FieldCount, KeyFields, TimeField and TrackField, and a negative
// TrackField means the queue stores no track value.
constexpr TOffLineQueueInfo kQueues[] = {
    {TOffLineQueue::Sale, "Sale", "IZC002-UploadOffLineData-1", "IZC002-CompareOffLineData-1", 52, 7, 50, -1},
    {TOffLineQueue::Pay, "Pay", "IZC002-UploadOffLineData-2", "IZC002-CompareOffLineData-2", 21, 8, 19, -1},
    {TOffLineQueue::Card, "Card", "IZC002-UploadOffLineData-3", "IZC002-CompareOffLineData-3", 24, 7, 22, 20},
    {TOffLineQueue::Cash, "Cash", "IZC002-UploadOffLineData-5", "IZC002-CompareOffLineData-5", 16, 7, 14, 9},
    {TOffLineQueue::SaleCancel, "SaleCancel", "IZC002-UploadOffLineData-4", "IZC002-CompareOffLineData-4", 52, 7, 50, -1},
    {TOffLineQueue::SaleEvent, "SaleEvent", "IZC002-UploadOffLineData-6", "IZC002-CompareOffLineData-6", 32, 6, 30, -1},
    {TOffLineQueue::PayEvent, "PayEvent", "IZC002-UploadOffLineData-7", "IZC002-CompareOffLineData-7", 13, 8, 11, -1},
};

// A value equal to this marker is replaced by the queuing time stamp when the line is built.
const char* const kTimeMarker = "{-}";
const char* const kLogLoad = "IZC002-LoadOffLineData";
const char* const kLogSaveWrite = "IZC002-SaveOffLineData-1";
const char* const kLogSaveRemove = "IZC002-SaveOffLineData-2";
const char* const kMsgSaveWrite = "Off Line 자료를 저장하지 못했습니다.\r전산팀에 문의하십시오.\r";
const char* const kMsgSaveRemove = "Off Line 임시 자료를 변경하지 못했습니다.\r전산팀에 문의하십시오.\r";

// The enum's value indexes lines_, loaded_ and keys_, so those arrays follow enum order, not table
// order.
std::size_t queueIndex(TOffLineQueue aQueue) { return static_cast<std::size_t>(aQueue); }

// The values of a line as pieces of the line itself, quotes included; the
// text after the last TAB in aTail.
std::vector<std::string_view> cutFields(std::string_view aLine, std::string_view& aTail)
{
    // For "'a'\t'b'\tx" the fields are "'a'" and "'b'" and the tail is "x". A line that ends with
    // its TAB leaves an empty tail, and an empty line gives no fields.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = aLine.find('\t'); tab != std::string_view::npos; tab = aLine.find('\t', start)) {
        fields.push_back(aLine.substr(start, tab - start));
        start = tab + 1;
    }
    aTail = aLine.substr(start);
    return fields;
}

// The line with its time value blanked, for comparing two lines of one record.
std::string withoutTime(std::string_view aLine, int aTimeField)
{
    // Each TAB is kept even where the time value is dropped, so later values still line up. Two
    // lines of one record queued at different times then compare equal.
    std::string out;
    std::string_view tail;
    const auto fields = cutFields(aLine, tail);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (static_cast<int>(i) != aTimeField) out += fields[i];
        out += '\t';
    }
    out += tail;
    return out;
}

// A swipe's track 2 (sentinels allowed): a card number of 12 to 19 digits,
// "=", and at least the four digits of the expiry. No other value of the
// card and cash lines has that shape.
bool looksLikeCardTrack(std::string_view aValue)
{
    const std::string track = StripSentinels(aValue);
    const std::size_t equals = track.find('=');
    // The equals sign must sit at position 12 to 19 with at least four bytes after it. For example
    // "4111111111111111=2512" has it at 16 and a size of 21, which is 16 + 5.
    if (equals == std::string::npos || equals < 12 || equals > 19 || track.size() < equals + 5) return false;
    const auto digits = [&](std::size_t from, std::size_t to) {
        return std::all_of(track.begin() + static_cast<std::ptrdiff_t>(from), track.begin() + static_cast<std::ptrdiff_t>(to),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(0, equals) && digits(equals + 1, equals + 5);
}

std::string_view unquoted(std::string_view aField)
{
    // Only one pair of quotes is removed, and a lone "'" is kept as it is.
    if (aField.size() >= 2 && aField.front() == '\'' && aField.back() == '\'') return aField.substr(1, aField.size() - 2);
    return aField;
}

// aLine with its track value blanked; false when nothing had to change.
bool blankTrackValue(std::string& aLine, const TOffLineQueueInfo& aInfo)
{
    std::string_view tail;
    const std::vector<std::string_view> fields = cutFields(aLine, tail);
    // On a line with the queue's exact field count and nothing after the last TAB, only the track
    // field is blanked. On any other line every value shaped like a track is blanked, since its
    // position cannot be trusted.
    const bool laidOut = tail.empty() && static_cast<int>(fields.size()) == aInfo.FieldCount;
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view value = unquoted(fields[i]);
        const bool blank = !value.empty() && (laidOut ? static_cast<int>(i) == aInfo.TrackField : looksLikeCardTrack(value));
        if (blank) {
            // A quoted value becomes "''" and a bare one becomes empty, which keeps the quoting of
            // the line.
            out += value.size() == fields[i].size() ? "" : "''";
            changed = true;
        } else {
            out += fields[i];
        }
        out += '\t';
    }
    // Text after the last TAB that looks like a track is dropped rather than copied into the new
    // line.
    if (!laidOut && looksLikeCardTrack(unquoted(tail))) {
        changed = true;
    } else {
        out += tail;
    }
    if (changed) aLine = std::move(out);
    return changed;
}

// The payment line's value that names the card of a card line (P9): older
// terminals wrote the whole card number and the expiry there.
constexpr int kPayCardField = 9;

// A whole card number with the expiry ("number=expiry") as the masked
// number; nullopt for any other value.
std::optional<std::string> maskedCardNumber(std::string_view aValue)
{
    // The result is whatever StoredCardNo gives for the track once its sentinels are removed.
    if (!looksLikeCardTrack(aValue)) return std::nullopt;
    return StoredCardNo(StripSentinels(aValue));
}

// aLine with a whole card number ("number=expiry") reduced to its masked
// form; false when nothing had to change. In a damaged line every value of
// that shape is masked.
bool maskCardValue(std::string& aLine, const TOffLineQueueInfo& aInfo)
{
    std::string_view tail;
    const std::vector<std::string_view> fields = cutFields(aLine, tail);
    // As in blankTrackValue, a whole line has only value 9 checked, while a damaged line has every
    // value and the tail checked.
    const bool laidOut = tail.empty() && static_cast<int>(fields.size()) == aInfo.FieldCount;
    std::string out;
    bool changed = false;
    const auto add = [&](std::string_view aField, bool aCandidate) {
        const std::string_view value = unquoted(aField);
        const std::optional<std::string> masked = aCandidate ? maskedCardNumber(value) : std::nullopt;
        if (masked) {
            // The masked number keeps the quoting the original value had.
            out += value.size() == aField.size() ? *masked : "'" + *masked + "'";
            changed = true;
        } else {
            out += aField;
        }
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        add(fields[i], !laidOut || static_cast<int>(i) == kPayCardField);
        out += '\t';
    }
    add(tail, !laidOut);
    if (changed) aLine = std::move(out);
    return changed;
}

// The count only: the log never learns what was blanked.
std::string blankedNote(const std::string& aFile, int aCount)
{
    return aFile + ": card track data blanked in " + std::to_string(aCount) + (aCount == 1 ? " line" : " lines");
}

std::string maskedNote(const std::string& aFile, int aCount)
{
    return aFile + ": card numbers masked in " + std::to_string(aCount) + (aCount == 1 ? " line" : " lines");
}

// A failed removal is reported in aError. The result is still true when the path did not exist,
// because remove reports no error then.
bool removeFile(const std::filesystem::path& aPath, std::string* aError)
{
    std::error_code ec;
    std::filesystem::remove(aPath, ec);
    if (ec && aError) *aError = "cannot remove " + aPath.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

std::span<const TOffLineQueueInfo> OffLineQueues() { return kQueues; }

const TOffLineQueueInfo& OffLineQueueInfo(TOffLineQueue aQueue)
{
    for (const auto& q : kQueues)
        if (q.Queue == aQueue) return q;
    // An unknown queue falls back to the first table entry, Sale.
    return kQueues[0];
}

const TOffLineQueueInfo* FindOffLineQueue(std::string_view aName)
{
    for (const auto& q : kQueues)
        if (aName == q.Name) return &q;
    // Only an exact name match is found; any other name gives nullptr, which callers take as a
    // refused or unknown queue.
    return nullptr;
}

std::string BuildOffLineLine(const std::vector<std::string>& aValues, const std::string& aTimeStamp, bool* aLossy)
{
    // For the values "a" and "{-}" the line is "'a'\t'<stamp>'\t". Values are escaped, so an
    // embedded TAB or line break cannot shift the fields.
    std::string line;
    for (const std::string& value : aValues) {
        line += '\'';
        line += EscapeMirrorValue(value == kTimeMarker ? aTimeStamp : value);
        line += "'\t";
    }
    // An all-ASCII line needs no conversion. Otherwise the UTF-8 line is converted, and a round
    // trip that differs means a character was replaced.
    if (IsAscii(line)) return line;
    std::string cp = ToCp949(line);
    // *aLossy is only ever set to true here, so the caller must start it at false.
    if (aLossy && FromCp949(cp) != line) *aLossy = true;
    return cp;
}

TOffLineLine ParseOffLineLine(std::string_view aLine, int aFieldCount)
{
    TOffLineLine out;
    std::string_view tail;
    const auto fields = cutFields(aLine, tail);
    // A line is rejected whole: Values stays empty whenever Problem is set.
    if (!tail.empty()) {
        // A line that does not end with its TAB was cut short (or has a value
        // the writer never produces).
        out.Problem = "the line does not end with a TAB (" + std::to_string(fields.size()) + " whole values)";
        return out;
    }
    if (static_cast<int>(fields.size()) != aFieldCount) {
        out.Problem = std::to_string(fields.size()) + " values, expected " + std::to_string(aFieldCount);
        return out;
    }
    out.Values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view f = fields[i];
        if (f.size() < 2 || f.front() != '\'' || f.back() != '\'') {
            out.Problem = "value " + std::to_string(i) + " is not quoted";
            out.Values.clear();
            return out;
        }
        // The escapes are decoded first, then a value holding non-ASCII bytes is decoded from
        // CP949, and invalid CP949 rejects the line.
        std::string value = UnescapeMirrorValue(f.substr(1, f.size() - 2));
        if (!IsAscii(value)) {
            bool bad = false;
            value = FromCp949(value, &bad);
            if (bad) {
                out.Problem = "value " + std::to_string(i) + " is not valid CP949";
                out.Values.clear();
                return out;
            }
        }
        out.Values.push_back(std::move(value));
    }
    return out;
}

int BlankTrackData(const TOffLineQueueInfo& aInfo, std::vector<std::string>& aLines)
{
    // A queue without a track field is left untouched. The result counts changed lines, not
    // changed values.
    if (aInfo.TrackField < 0) return 0;
    int changed = 0;
    for (std::string& line : aLines)
        if (blankTrackValue(line, aInfo)) ++changed;
    return changed;
}

int MaskCardNumbers(const TOffLineQueueInfo& aInfo, std::vector<std::string>& aLines)
{
    // Only payment lines carry the card value that masking looks at.
    if (aInfo.Queue != TOffLineQueue::Pay) return 0;
    int changed = 0;
    for (std::string& line : aLines)
        if (maskCardValue(line, aInfo)) ++changed;
    return changed;
}

std::vector<std::string> SplitQueueFile(std::string_view aBytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // CR LF, LF and a lone CR each end a line, and empty lines are dropped. For "a\r\n\r\nb" the
    // lines are "a" and "b", and empty input gives no lines.
    while (start < aBytes.size()) {
        std::size_t end = aBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = aBytes.size();
        if (end > start) lines.emplace_back(aBytes.substr(start, end - start));
        start = end;
        if (start < aBytes.size() && aBytes[start] == '\r') ++start;
        if (start < aBytes.size() && aBytes[start] == '\n') ++start;
    }
    return lines;
}

std::string JoinQueueFile(const std::vector<std::string>& aLines)
{
    std::size_t size = 0;
    // Reserves the exact size: each line plus two bytes for its CR LF.
    for (const auto& l : aLines) size += l.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& l : aLines) {
        bytes += l;
        bytes += "\r\n";
    }
    return bytes;
}

std::string_view OffLineKeyPrefix(std::string_view aLine, int aKeyFields)
{
    // The prefix runs through the aKeyFields-th TAB, which is included. For two key fields,
    // "'a'\t'b'\t'c'\t" gives "'a'\t'b'\t". A line with fewer TABs gives an empty view.
    std::size_t pos = 0;
    for (int i = 0; i < aKeyFields; ++i) {
        const std::size_t tab = aLine.find('\t', pos);
        if (tab == std::string_view::npos) return {};
        pos = tab + 1;
    }
    return aLine.substr(0, pos);
}

// ---------------------------------------------------------------------------

TOffLineStore::TOffLineStore(TTerminalContext& aContext, DialogService& aDialogs)
    : context_(aContext), dialogs_(aDialogs)
{
}

std::vector<std::string>& TOffLineStore::queueLines(TOffLineQueue aQueue) { return lines_[queueIndex(aQueue)]; }

const std::vector<std::string>& TOffLineStore::Lines(TOffLineQueue aQueue) const
{
    return lines_[queueIndex(aQueue)];
}

std::filesystem::path TOffLineStore::QueuePath(TOffLineQueue aQueue) const
{
    return std::filesystem::path(context_.gsFolder) / OffLineQueueInfo(aQueue).Name;
}

std::filesystem::path TOffLineStore::AsidePath(TOffLineQueue aQueue) const
{
    return std::filesystem::path(context_.gsFolder) / (std::string(OffLineQueueInfo(aQueue).Name) + ".bad");
}

// The Now hook, when set, replaces the system time stamp, so tests can fix the queuing time.
std::string TOffLineStore::stamp() const { return Now ? Now() : GetSysTimeStamp(); }

void TOffLineStore::loadLines(TOffLineQueue aQueue, std::vector<std::string>&& aFileLines)
{
    const TOffLineQueueInfo& info = OffLineQueueInfo(aQueue);
    int lineNo = 0;
    for (const std::string& line : aFileLines) {
        ++lineNo;
        const TOffLineLine parsed = ParseOffLineLine(line, info.FieldCount);
        // A line that fails to parse is logged but kept. Dropping it here would lose a record that
        // could still be uploaded or set aside later.
        if (!parsed.Sound())
            WriteLogFile(context_, kLogLoad,
                         std::string(info.Name) + " line " + std::to_string(lineNo) + ": " + parsed.Problem +
                             "; kept in the queue, the upload sets it aside in " + info.Name + ".bad");
    }
    std::vector<std::string>& lines = queueLines(aQueue);
    // The file's lines go first and any lines already in memory follow them, so records added
    // before the load keep their order after the file's.
    aFileLines.insert(aFileLines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    lines = std::move(aFileLines);
    // Setting the size to its maximum never matches a list size, so findKey rebuilds the index on
    // its next call.
    keys_[queueIndex(aQueue)].size = static_cast<std::size_t>(-1);
}

bool TOffLineStore::ensureLoaded(TOffLineQueue aQueue)
{
    bool& loaded = loaded_[queueIndex(aQueue)];
    if (loaded) return true;
    const std::filesystem::path path = QueuePath(aQueue);
    std::error_code ec;
    // A missing file counts as an empty, loaded queue. An error while checking leaves the queue
    // unloaded, so it is not later written over.
    if (!std::filesystem::exists(path, ec)) {
        if (ec) return false;
        loaded = true;
        return true;
    }
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        // errno is read right after the failed read so that it still describes that failure.
        WriteLogFile(context_, kLogLoad, path.filename().string() + ": cannot be read: " + std::strerror(errno));
        return false;
    }
    std::vector<std::string> lines = SplitQueueFile(*bytes);
    // Scrubbing runs before the lines reach memory, so no card data from the file is ever held in
    // the queue.
    scrubFile(aQueue, path, lines);
    loadLines(aQueue, std::move(lines));
    loaded = true;
    return true;
}

// Blanks the track data an older terminal left in aLines (read from aPath)
// and writes the file again. When it cannot be written the lines in memory
// are blanked all the same, and the next load tries again.
void TOffLineStore::scrubFile(TOffLineQueue aQueue, const std::filesystem::path& aPath, std::vector<std::string>& aLines)
{
    const TOffLineQueueInfo& info = OffLineQueueInfo(aQueue);
    const int blanked = BlankTrackData(info, aLines);
    const int masked = MaskCardNumbers(info, aLines);
    if (blanked == 0 && masked == 0) return;
    // When both kinds of change happen, only the blanked count is logged.
    const std::string note = blanked > 0 ? blankedNote(aPath.filename().string(), blanked)
                                         : maskedNote(aPath.filename().string(), masked);
    std::string error;
    if (WriteFileAtomically(aPath, JoinQueueFile(aLines), TFileAccess::OwnerOnly, &error))
        WriteLogFile(context_, kLogLoad, note + "; the file was written again");
    else
        WriteLogFile(context_, kLogLoad, note + " in memory; the file could not be written again: " + error);
}

// An aside file is only read by people, but it holds what its queue held.
void TOffLineStore::scrubAsideFile(TOffLineQueue aQueue)
{
    // Only queues that carry a track field, and the payment queue, can hold card data in their
    // aside files.
    if (OffLineQueueInfo(aQueue).TrackField < 0 && aQueue != TOffLineQueue::Pay) return;
    const std::filesystem::path path = AsidePath(aQueue);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return;
    std::vector<std::string> lines = SplitQueueFile(*bytes);
    scrubFile(aQueue, path, lines);
}

bool TOffLineStore::LoadOffLineData()
{
    bool ok = true;
    for (const auto& q : kQueues) {
        // A crash while a queue file was being replaced leaves its temporary
        // file; the queue file itself is whole, so the leftover goes.
        std::error_code ec;
        // Both "<Name>.tmp" and names beginning "<Name>.tmp." are treated as leftovers. Errors
        // while listing or removing are ignored.
        const std::string prefix = std::string(q.Name) + ".tmp";
        for (const auto& entry : std::filesystem::directory_iterator(context_.gsFolder.empty() ? "." : context_.gsFolder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name == prefix || name.rfind(prefix + ".", 0) == 0) std::filesystem::remove(entry.path(), ec);
        }
        // Files of an older terminal may be readable by all.
        const std::filesystem::path files[] = {QueuePath(q.Queue), AsidePath(q.Queue)};
        for (const std::filesystem::path& path : files)
            if (std::filesystem::exists(path, ec)) RestrictToOwner(path);
        // Memory is cleared and the loaded flag reset before loading, so a second call reloads
        // from the files instead of appending the files to memory.
        queueLines(q.Queue).clear();
        loaded_[queueIndex(q.Queue)] = false;
        // ensureLoaded is called before ok is tested, so every queue is still loaded after an
        // earlier one fails.
        ok = ensureLoaded(q.Queue) && ok;
        scrubAsideFile(q.Queue);
    }
    return ok;
}

std::optional<std::size_t> TOffLineStore::findKey(TOffLineQueue aQueue, std::string_view aKey)
{
    const TOffLineQueueInfo& info = OffLineQueueInfo(aQueue);
    const std::vector<std::string>& lines = queueLines(aQueue);
    TKeyIndex& index = keys_[queueIndex(aQueue)];
    // The index is rebuilt whenever its size differs from the list's, which covers both the
    // maximum-size mark and lines added without it.
    if (index.size != lines.size()) {
        index.rows.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view key = OffLineKeyPrefix(lines[i], info.KeyFields);
            if (!key.empty()) index.rows.emplace(std::string(key), i);  // the first line of a key wins
        }
        index.size = lines.size();
    }
    const auto found = index.rows.find(std::string(aKey));
    // A hit is checked against the line itself, because a list changed in place at the same size
    // could leave the index pointing at the wrong line.
    if (found != index.rows.end() && found->second < lines.size() &&
        OffLineKeyPrefix(lines[found->second], info.KeyFields) == aKey)
        return found->second;
    // The list may have been changed in place behind the index: look through it.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (OffLineKeyPrefix(lines[i], info.KeyFields) == aKey) return i;
    return std::nullopt;
}

bool TOffLineStore::AddOffLineData(const std::string& aFileName, const std::vector<std::string>& aValues)
{
    std::string added;
    // This overload drops the added line and the problem text for callers that do not need them.
    return AddOffLineData(aFileName, aValues, added);
}

bool TOffLineStore::AddOffLineData(const std::string& aFileName, const std::vector<std::string>& aValues,
                                   std::string& aAdded, std::string* aProblem)
{
    // aAdded is cleared first, so it is empty on every refusal and on a duplicate record.
    aAdded.clear();
    const std::string logName = "IZC002-AddOffLineData-" + aFileName;
    const auto refuse = [&](const std::string& aLog, const std::string& aShown) {
        WriteLogFile(context_, logName, aLog);
        if (aProblem) *aProblem = aShown;
        return false;
    };
    const std::string badForm = "Off Line 자료의 형식이 맞지 않습니다. (" + aFileName + ")";
    const TOffLineQueueInfo* info = FindOffLineQueue(aFileName);
    // Dropping the record and answering true would lose it silently.
    if (!info) return refuse("no off-line queue is named \"" + aFileName + "\"; the record was not queued", badForm);
    // The count check stops a record whose values would not line up with the queue's fields.
    if (static_cast<int>(aValues.size()) != info->FieldCount)
        return refuse(std::to_string(aValues.size()) + " values, expected " + std::to_string(info->FieldCount) +
                          "; the record was not queued",
                      badForm);
    if (!ensureLoaded(info->Queue))
        return refuse(std::string("the queue file ") + info->Name + " cannot be read; the record was not queued",
                      std::string("Off Line 자료 파일(") + info->Name + ")을 읽을 수 없습니다.");
    // The track value is never stored, nor a payment's whole card number,
    // whatever the caller passed.
    std::vector<std::string> values = aValues;
    // This copy is what gets blanked or masked, so the caller's values are left unchanged.
    if (info->TrackField >= 0) values[static_cast<std::size_t>(info->TrackField)].clear();
    if (info->Queue == TOffLineQueue::Pay)
        if (auto masked = maskedCardNumber(values[kPayCardField])) values[kPayCardField] = std::move(*masked);
    bool lossy = false;
    std::string line = BuildOffLineLine(values, stamp(), &lossy);
    // The key comes from the built line, so it compares the same bytes that findKey reads from
    // stored lines.
    const std::string_view key = OffLineKeyPrefix(line, info->KeyFields);
    std::vector<std::string>& lines = queueLines(info->Queue);
    if (const auto at = findKey(info->Queue, key)) {
        // The same record queued again, differing only in its time, is accepted without a second
        // line and leaves aAdded empty. The bill code therefore never takes back the line that was
        // queued earlier.
        if (withoutTime(lines[*at], info->TimeField) == withoutTime(line, info->TimeField)) return true;
        return refuse("a different record is already queued under the same key (line " + std::to_string(*at + 1) +
                          "); the new record was not queued",
                      std::string("같은 번호의 다른 전표가 이미 Off Line 자료에 있습니다. (") + info->Name + ")");
    }
    if (lossy)
        WriteLogFile(context_, logName, "a character CP949 cannot hold was queued as a full-width '?'");
    aAdded = line;
    lines.push_back(std::move(line));
    TKeyIndex& index = keys_[queueIndex(info->Queue)];
    // The index is extended in place only if it was current before the push. Otherwise the size
    // mismatch makes findKey rebuild it.
    if (index.size == lines.size() - 1) {
        index.rows.emplace(std::string(OffLineKeyPrefix(lines.back(), info->KeyFields)), lines.size() - 1);
        index.size = lines.size();
    }
    return true;
}

bool TOffLineStore::SaveOffLineData()
{
    bool ok = true;
    for (const auto& q : kQueues) {
        std::string error;
        // Loading here pulls in any queue not yet read, so its file's lines are merged with memory
        // before the file is replaced.
        if (!ensureLoaded(q.Queue)) {
            // Writing memory over a file that could not be read would lose
            // the bills in it.
            error = std::string("the queue file ") + q.Name + " cannot be read, so it is not written over";
            WriteLogFile(context_, kLogSaveWrite, error);
            dialogs_.ErrBox(kMsgSaveWrite + error, true);
            ok = false;
            continue;
        }
        const std::vector<std::string>& lines = queueLines(q.Queue);
        // A queue with lines is written atomically, and an empty queue has its file removed. Each
        // failure is logged and shown, and the loop goes on with the other queues.
        if (!lines.empty()) {
            if (!WriteFileAtomically(QueuePath(q.Queue), JoinQueueFile(lines), TFileAccess::OwnerOnly, &error)) {
                WriteLogFile(context_, kLogSaveWrite, error);
                dialogs_.ErrBox(kMsgSaveWrite + error, true);
                ok = false;
            }
        } else {
            std::error_code ec;
            if (std::filesystem::exists(QueuePath(q.Queue), ec) && !removeFile(QueuePath(q.Queue), &error)) {
                WriteLogFile(context_, kLogSaveRemove, error);
                dialogs_.ErrBox(kMsgSaveRemove + error, true);
                ok = false;
            }
        }
    }
    return ok;
}

bool TOffLineStore::KeepAside(TOffLineQueue aQueue, const std::vector<std::string>& aLines, std::string* aError)
{
    if (aLines.empty()) return true;
    const std::filesystem::path path = AsidePath(aQueue);
    std::vector<std::string> kept;
    // An aside file that does not exist starts empty. One that exists but cannot be read, or whose
    // existence cannot be checked, stops the call.
    if (const auto bytes = ReadWholeFile(path)) {
        kept = SplitQueueFile(*bytes);
    } else if (std::error_code ec; std::filesystem::exists(path, ec) || ec) {
        // Replacing an aside file that cannot be read would lose the lines
        // set aside before; the new ones stay where they are instead.
        if (aError) *aError = "the aside file " + path.filename().string() + " cannot be read, so it is not written over";
        return false;
    }
    // Lines already in the aside file, and repeats within aLines, are skipped.
    std::unordered_set<std::string> there(kept.begin(), kept.end());
    bool added = false;
    for (const std::string& line : aLines)
        if (there.insert(line).second) {
            kept.push_back(line);
            added = true;
        }
    // Nothing new means nothing is written and the call succeeds.
    return !added || WriteFileAtomically(path, JoinQueueFile(kept), TFileAccess::OwnerOnly, aError);
}

void TOffLineStore::Forget(TOffLineQueue aQueue, const std::vector<std::string>& aLines)
{
    if (aLines.empty()) return;
    // Each given line removes one matching occurrence, and the order of the rest is kept. For a
    // list A, B, A, forgetting A leaves B, A.
    std::unordered_map<std::string_view, int> gone;
    for (const std::string& l : aLines) ++gone[l];
    std::vector<std::string>& lines = queueLines(aQueue);
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    for (std::string& l : lines) {
        const auto it = gone.find(l);
        if (it != gone.end() && it->second > 0) {
            --it->second;
            continue;
        }
        kept.push_back(std::move(l));
    }
    lines = std::move(kept);
    keys_[queueIndex(aQueue)].size = static_cast<std::size_t>(-1);
}

TOffLineStore::TRequeued TOffLineStore::Requeue(TOffLineQueue aQueue, const std::string& aLine)
{
    std::vector<std::string>& lines = queueLines(aQueue);
    // An identical line counts as already queued, so completing a bill twice adds nothing.
    if (std::find(lines.begin(), lines.end(), aLine) != lines.end()) return TRequeued::AlreadyQueued;
    const TOffLineQueueInfo& info = OffLineQueueInfo(aQueue);
    const std::string_view key = OffLineKeyPrefix(aLine, info.KeyFields);
    // A line with too few TABs has no key and skips the key check.
    if (!key.empty()) {
        // A key held by the same record, ignoring its time, counts as already queued. A key held
        // by a different record is reported back and the line is not added.
        if (const auto at = findKey(aQueue, key))
            return withoutTime(lines[*at], info.TimeField) == withoutTime(aLine, info.TimeField) ? TRequeued::AlreadyQueued
                                                                                                : TRequeued::KeyTaken;
    }
    lines.push_back(aLine);
    // Invalidating rather than extending the index keeps findKey correct even if the index was
    // already stale.
    keys_[queueIndex(aQueue)].size = static_cast<std::size_t>(-1);
    return TRequeued::Added;
}

}  // namespace pos
