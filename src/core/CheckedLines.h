#pragma once
// Lines that carry their own check, for the terminal's own journals: a line
// is its fields separated by tabs and ended by the FNV-1a hash of what
// stands before its last tab, in eight hexadecimal digits. A line cut or
// changed on disk no longer checks, so a reader tells damage from data.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pos {

// aBody + '\t' + its check.
std::string CheckedLine(std::string_view aBody);
// The body of a checked line; nullopt when the line does not check.
std::optional<std::string_view> CheckedLineBody(std::string_view aLine);
// aText cut at every aSeparator (n separators give n + 1 parts).
std::vector<std::string_view> SplitOn(std::string_view aText, char aSeparator);

}  // namespace pos
