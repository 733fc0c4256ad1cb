/*
 * Names, reads and removes the sign pad's bitmap files of a bill's card approvals. The name prefix
 * comes from one helper, billPrefix, which both SignImagePath and DeleteSignImages use, so
 * deletion matches the names the paths point at. ReadSignImage returns the bytes of a file only
 * after checking that the bitmap is whole, and ByteaText turns those bytes into text that a bytea
 * parameter can carry.
 */
#include "sales/recording/SignImages.h"

#include "core/FileIO.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"

#include <system_error>

namespace pos {
namespace {

// The part of an image's name that names the bill.
std::string billPrefix(const TTerminalContext& aContext, const std::string& aPosNo, std::int64_t aBillNo)
{
    // The prefix is date, outlet, POS and the bill number zero-padded to ten digits, so bill 42
    // contributes "0000000042" and every bill's prefix has the same length.
    return aContext.gsToday + aContext.gsMasterUpjangCode + aPosNo + LPad(std::to_string(aBillNo), 10, '0');
}

std::uint32_t littleEndian32(std::string_view aBytes, std::size_t aAt)
{
    std::uint32_t value = 0;
    // Byte i is shifted left by 8*i, so the bytes 0x10 0x00 0x00 0x00 give 16; the caller must
    // ensure that aAt+4 does not exceed the size.
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(aBytes[aAt + i])) << (8 * i);
    return value;
}

}  // namespace

std::filesystem::path SignImagePath(const TTerminalContext& aContext, const TPayCardList& aLine)
{
    // Uses the current bill: this terminal's POS and giBillNo.
    return SignImagePath(aContext, aContext.gsMasterPosNo, aContext.giBillNo, aLine);
}

std::filesystem::path SignImagePath(const TTerminalContext& aContext, const std::string& aPosNo, std::int64_t aBillNo,
                                    const TPayCardList& aLine)
{
    // "Y" when the line has no earlier approval number, "N" when it has one; the approval number
    // is trimmed so that padding never enters the file name.
    const std::string name = billPrefix(aContext, aPosNo, aBillNo) + (aLine.OldAgreeNo.empty() ? "Y" : "N") +
                             TrimCopy(aLine.AgreeNo) + ".bmp";
    return std::filesystem::path(aContext.gsFolder) / name;
}

std::optional<std::string> ReadSignImage(const std::filesystem::path& aPath, std::string& aProblem)
{
    aProblem.clear();
    std::error_code ec;
    // No regular file at aPath returns nullopt with aProblem left empty, which means there is no
    // image rather than an error.
    if (!std::filesystem::is_regular_file(aPath, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(aPath, ec);
    if (ec || size > kMaxSignImageSize) {
        aProblem = aPath.filename().string() + ": larger than a sign pad's image";
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadWholeFile(aPath);
    if (!bytes) {
        aProblem = aPath.filename().string() + ": cannot be read";
        return std::nullopt;
    }
    // A bitmap file begins with "BM" and its own length: anything else, or
    // a file the driver has not finished writing, is no image to keep.
    if (bytes->size() < 26 || bytes->compare(0, 2, "BM") != 0 || littleEndian32(*bytes, 2) != bytes->size()) {
        aProblem = aPath.filename().string() + ": not a whole bitmap";
        return std::nullopt;
    }
    return bytes;
}

std::string ByteaText(std::string_view aBytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // The bytes 0x0A and 0xFF, for example, become "\x0aff"; the reserve covers the prefix plus
    // two digits a byte.
    std::string out = "\\x";
    out.reserve(2 + aBytes.size() * 2);
    for (const char c : aBytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

int DeleteSignImages(const TTerminalContext& aContext)
{
    return DeleteSignImages(aContext, aContext.gsMasterPosNo, aContext.giBillNo);
}

int DeleteSignImages(const TTerminalContext& aContext, const std::string& aPosNo, std::int64_t aBillNo)
{
    const std::string prefix = billPrefix(aContext, aPosNo, aBillNo);
    int removed = 0;
    std::error_code ec;
    // An empty folder setting searches the working directory.
    const std::filesystem::path folder = aContext.gsFolder.empty() ? "." : aContext.gsFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A match needs at least 5 characters past the prefix (the kind letter and ".bmp"), must
        // start with the prefix and must end in ".bmp".
        if (name.size() < prefix.size() + 5 || name.rfind(prefix, 0) != 0 || !name.ends_with(".bmp")) continue;
        const char kind = name[prefix.size()];
        if (kind != 'Y' && kind != 'N') continue;
        std::error_code removeError;
        // A failed removal is not counted and does not stop the loop; an unreadable folder yields
        // 0.
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace pos
