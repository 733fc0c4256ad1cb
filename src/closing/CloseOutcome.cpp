/*
 * Keeps one note, the unit whose commit answer was lost, as a single line: kind, statement and
 * parameters split by TABs and ended by CRLF. It also builds the cashier's messages about that
 * unit. ReadUnknownClose splits the line back with Fields. A note it cannot make sense of comes
 * back as an empty unit rather than nullopt, so it is still reported but never looked up.
 */
#include "closing/CloseOutcome.h"

#include "core/FileIO.h"
#include "core/TerminalContext.h"

#include <system_error>

namespace pos {
namespace {

// Any kind other than the four known ones gets the general caption.
const char* Caption(const std::string& aKind)
{
    if (aKind == "S") return "준비금";
    if (aKind == "I") return "중간 입금";
    if (aKind == "C") return "사용자 마감";
    if (aKind == "P") return "POS 마감";
    return "마감";
}

// kind, statement and parameters, one TAB between each; the values are
// codes, dates and numbers, never a TAB or a line end.
std::string Line(const TCloseUnit& aUnit)
{
    std::string line = aUnit.kind + "\t" + aUnit.findKey;
    for (const std::string& param : aUnit.params) line += "\t" + param;
    return line + "\r\n";
}

std::vector<std::string> Fields(const std::string& aLine)
{
    std::vector<std::string> fields;
    // Each TAB ends a field, so adjacent TABs give empty fields; for example "S\tK\t7" gives
    // {"S","K","7"}, and a line without TAB gives one field.
    for (std::size_t from = 0;;) {
        const std::size_t tab = aLine.find('\t', from);
        fields.push_back(aLine.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

}  // namespace

std::filesystem::path UnknownClosePath(const TTerminalContext& aContext)
{
    return std::filesystem::path(aContext.gsFolder) / "CloseUnknown";
}

bool RememberUnknownClose(const std::filesystem::path& aPath, const TCloseUnit& aUnit)
{
    return WriteFileAtomically(aPath, Line(aUnit), TFileAccess::OwnerOnly);
}

std::optional<TCloseUnit> ReadUnknownClose(const std::filesystem::path& aPath)
{
    const std::optional<std::string> bytes = ReadWholeFile(aPath);
    if (!bytes) return std::nullopt;
    // Only the text before the first CRLF is split; a note lacking its line end is taken as
    // unreadable.
    const std::size_t end = bytes->find("\r\n");
    std::vector<std::string> fields = Fields(bytes->substr(0, end));
    if (end == std::string::npos || fields.size() < 3 || fields[1].empty()) return TCloseUnit{};
    TCloseUnit unit{fields[0], fields[1], {}};
    unit.params.assign(fields.begin() + 2, fields.end());
    return unit;
}

bool ForgetUnknownClose(const std::filesystem::path& aPath)
{
    std::error_code error;
    // Removing a note that is already gone sets no error, so forgetting it twice still succeeds.
    std::filesystem::remove(aPath, error);
    return !error;
}

std::string UnknownCloseMessage(const std::string& aKind)
{
    return std::string(Caption(aKind)) +
           " 저장 여부를 확인하지 못했습니다.\r서버에 다시 연결되면 먼저 확인합니다.";
}

std::string StoredCloseMessage(const std::string& aKind)
{
    return std::string("확인 결과 ") + Caption(aKind) + " 내역이 저장되어 있습니다.\r화면의 내역을 확인하십시오.";
}

std::string NotStoredCloseMessage(const std::string& aKind)
{
    return std::string("확인 결과 ") + Caption(aKind) + " 내역이 저장되지 않았습니다.\r다시 하십시오.";
}

}  // namespace pos
