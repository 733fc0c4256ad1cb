/*
 * Converts UTF-8 print text with brace tags such as {B} or {C} into printer byte streams.
 * MarkupTags is the single tag table: each tag has a Star sequence and, for some, an ESC/POS one,
 * and the Replace/Strip helpers walk that table. ComposeStarJob and ComposeSrp350Job build whole
 * jobs from the pieces: they encode to CP949, add remarks or a title, append init and cut bytes,
 * replace the tags and turn CR into CR LF. SplitIntoBlocks cuts a finished job into groups of
 * lines.
 */
#include "devices/PrintMarkup.h"

#include "core/Codec.h"
#include "core/TextHelpers.h"

namespace pos {
namespace {

using namespace std::string_view_literals;

// Expects bare CR line ends. A CR LF already in the input becomes CR LF LF.
std::string crToCrLf(std::string_view aBytes) { return Replace(aBytes, "\r", "\r\n"); }

}  // namespace

const std::vector<TMarkupTag>& MarkupTags()
{
    static const std::vector<TMarkupTag> tags = {
        {"{N}", "\x1b\x46\x1b\x35\x1b\x2d\x30"sv, {}},
        {"{B}", "\x1b\x45"sv, {}},
        {"{I}", "\x1b\x34"sv, {}},
        {"{U}", "\x1b\x2d\x31"sv, {}},
        {"{L}", "\x1b\x1d\x61\x30"sv, {}},
        {"{C}", "\x1b\x1d\x61\x31"sv, {}},
        {"{R}", "\x1b\x1d\x61\x32"sv, {}},
        {"{S}", "\x1b\x69\x30\x30"sv, "\x1d\x21\x00"sv},
        {"{X}", "\x1b\x69\x30\x31"sv, "\x1d\x21\x10"sv},
        {"{Y}", "\x1b\x69\x31\x30"sv, "\x1d\x21\x01"sv},
        {"{Z}", "\x1b\x69\x31\x31"sv, "\x1d\x21\x11"sv},
        {"{3}", "\x1b\x69\x32\x32"sv, {}},
    };
    return tags;
}

std::string ReplaceStarTags(std::string_view aCp949)
{
    std::string out(aCp949);
    // Every tag is replaced with its Star sequence, so no brace tag survives.
    for (const TMarkupTag& t : MarkupTags()) out = Replace(out, t.tag, t.star);
    return out;
}

std::string ReplaceEscPosTags(std::string_view aCp949)
{
    std::string out(aCp949);
    // Tags with no ESC/POS sequence, such as {B}, are left in the text as they are.
    for (const TMarkupTag& t : MarkupTags())
        if (!t.escPos.empty()) out = Replace(out, t.tag, t.escPos);
    return out;
}

std::string StripMarkupTags(std::string_view aText)
{
    std::string out(aText);
    for (const TMarkupTag& t : MarkupTags()) out = Replace(out, t.tag, "");
    return out;
}

std::string ComposeStarJob(std::string_view aUtf8Text, bool aCutImmediate, std::string_view aRemark1Utf8,
                           std::string_view aRemark2Utf8)
{
    std::string job(star::kInit);
    job += ToCp949(aUtf8Text);
    // The remarks start a line of their own, also under a text whose last
    // line has no line end (an order bill ends with its rule).
    const bool remarks = !aRemark1Utf8.empty() || !aRemark2Utf8.empty();
    // Example: text "A\rB" with remark "R" becomes "A\rB\rR\r". Text already ending in CR gets no
    // extra line.
    if (remarks && !aUtf8Text.empty() && aUtf8Text.back() != '\r') job += "\r";
    if (!aRemark1Utf8.empty()) job += ToCp949(aRemark1Utf8) + "\r";
    if (!aRemark2Utf8.empty()) job += ToCp949(aRemark2Utf8) + "\r";
    job += star::kLogo1;
    job += aCutImmediate ? star::kCutHere : star::kFeedAndCut;
    // Tags are replaced before the CR LF conversion, so every CR in the job, including any inside
    // the init, logo or cut bytes, gets an LF added after it.
    return crToCrLf(ReplaceStarTags(job));
}

std::vector<TWireBlock> SplitIntoBlocks(std::string_view aJob, int aLinesPerBlock)
{
    // A count below 1 is treated as 1.
    if (aLinesPerBlock < 1) aLinesPerBlock = 1;
    std::vector<TWireBlock> blocks;
    TWireBlock block;
    auto addLine = [&](std::string_view aLine) {
        block.bytes.append(aLine);
        block.bytes += '\n';
        if (++block.lines == aLinesPerBlock) {
            blocks.push_back(std::move(block));
            block = TWireBlock{};
        }
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < aJob.size(); ++i) {
        if (aJob[i] != '\r' && aJob[i] != '\n') continue;
        // CR, LF and CR LF each end one line, and empty lines count. With 1 line per block,
        // "a\r\n\rb" gives the blocks "a\n", "\n" and "b\n".
        addLine(aJob.substr(start, i - start));
        if (aJob[i] == '\r' && i + 1 < aJob.size() && aJob[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < aJob.size()) addLine(aJob.substr(start));
    // The final block may hold fewer lines than requested.
    if (block.lines > 0) blocks.push_back(std::move(block));
    return blocks;
}

std::string ComposeSrp350Job(std::string_view aUtf8Text, bool aTestMode)
{
    const std::string title = StringCenterAlign(aTestMode ? "SAMPLE" : "주방 주문 내역", kReceiptColumns, true);
    std::string job(escpos::kInit);
    // The title is printed with {Z}, and {S} switches back before the body.
    job += "{Z}";
    job += ToCp949(title);
    job += "{S}\r";
    job += ToCp949(aUtf8Text);
    job += "\r\r\r";
    job += escpos::kFeedZero;
    job += escpos::kPartialCut;
    // Tags are replaced after the CR LF conversion here, and the closing CR LF is appended after
    // the cut bytes.
    job = ReplaceEscPosTags(crToCrLf(job));
    job += "\r\n";
    return job;
}

}  // namespace pos
