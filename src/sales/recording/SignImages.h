#pragma once
// The sign pad's images of a bill's card approvals. The approval driver
// leaves each signature as a bitmap file in the program folder, named from
// today, the outlet, the POS, the bill number as ten digits, "Y" (a new
// approval) or "N" (the cancellation of an earlier one), the approval number
// and ".bmp", without separators. The payment recording stores an image with
// its card approval; the bill's files go once the bill is stored.

#include "payment/PayLines.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pos {

struct TTerminalContext;

// A larger file is no sign pad's bitmap.
inline constexpr std::size_t kMaxSignImageSize = 1024 * 1024;

// Where the driver leaves the image of aLine's approval (bill aContext.giBillNo).
std::filesystem::path SignImagePath(const TTerminalContext& aContext, const TPayCardList& aLine);

// The same for a card line of the stored bill aBillNo of aPosNo at this
// outlet, approved today (a payment modification's new approvals carry the
// modified bill's number).
std::filesystem::path SignImagePath(const TTerminalContext& aContext, const std::string& aPosNo, std::int64_t aBillNo,
                                    const TPayCardList& aLine);

// The bytes of the bitmap at aPath; nullopt when there is none, or (with
// aProblem set) when the file is not a whole bitmap of at most
// kMaxSignImageSize bytes.
std::optional<std::string> ReadSignImage(const std::filesystem::path& aPath, std::string& aProblem);

// aBytes as a bytea value in text form ("\x" and two hex digits a byte).
std::string ByteaText(std::string_view aBytes);

// Removes every image the driver left for the current bill (approvals and
// cancellations alike); the number of files removed.
int DeleteSignImages(const TTerminalContext& aContext);

// The same for the bill aBillNo of aPosNo at this outlet, its requests sent
// today (a voided bill's cancellations carry its own number).
int DeleteSignImages(const TTerminalContext& aContext, const std::string& aPosNo, std::int64_t aBillNo);

}  // namespace pos
