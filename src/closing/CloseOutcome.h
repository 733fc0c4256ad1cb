#pragma once
// A close record whose COMMIT was sent but whose answer never came: the
// server may hold it or not. The record is noted down with the key it was
// stored under (a file of the program folder, so that a restart does not
// forget it), and before anything else of the cashier's day is recorded,
// once the server answers, the server is asked whether that record exists;
// the cashier is told which it was. A record is never written a second time
// on a guess: a float or deposit would count twice, a close would stand
// twice under two numbers.


#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;

// One record of the cashier's day as the server would hold it.
struct TCloseUnit {
    std::string kind;                 // "S" float, "I" deposit, "C" cashier close, "P" POS close
    std::string findKey;              // statement whose column 0 counts the record: 0 when not stored
    std::vector<std::string> params;  // its parameters P0, P1, ...
    bool operator==(const TCloseUnit&) const = default;
};

// The note of the unit whose outcome is unknown: "CloseUnknown" in the
// program folder.
std::filesystem::path UnknownClosePath(const TTerminalContext& aContext);
bool RememberUnknownClose(const std::filesystem::path& aPath, const TCloseUnit& aUnit);
// The noted unit; nullopt when there is none. A note that cannot be read
// back comes as a unit without a statement (it can never be looked up).
std::optional<TCloseUnit> ReadUnknownClose(const std::filesystem::path& aPath);
bool ForgetUnknownClose(const std::filesystem::path& aPath);

// The cashier's messages: the outcome is not known (yet); it was stored;
// it was not.
std::string UnknownCloseMessage(const std::string& aKind);
std::string StoredCloseMessage(const std::string& aKind);
std::string NotStoredCloseMessage(const std::string& aKind);

}  // namespace pos
