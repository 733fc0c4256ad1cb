/*
 * Builds and verifies self-checking journal lines and splits their bodies into fields; what
 * CheckedLineBody and SplitOn return are views into the caller's text, which must outlive them.
 */
#include "core/CheckedLines.h"

#include <cstdint>
#include <cstdio>

namespace pos {
namespace {

std::uint32_t fnv1a(std::string_view aText)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : aText) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string hex8(std::uint32_t aValue)
{
    char buf[9];
    // Lower-case and zero-padded to eight digits; the ninth byte holds the terminating NUL.
    std::snprintf(buf, sizeof buf, "%08x", aValue);
    return buf;
}

}  // namespace

std::string CheckedLine(std::string_view aBody)
{
    std::string line(aBody);
    return line + '\t' + hex8(fnv1a(aBody));
}

std::optional<std::string_view> CheckedLineBody(std::string_view aLine)
{
    // The check follows the last tab, so the body may itself hold tabs between its fields.
    const std::size_t lastTab = aLine.rfind('\t');
    if (lastTab == std::string_view::npos) return std::nullopt;
    const std::string_view body = aLine.substr(0, lastTab);
    if (aLine.substr(lastTab + 1) != hex8(fnv1a(body))) return std::nullopt;
    return body;
}

std::vector<std::string_view> SplitOn(std::string_view aText, char aSeparator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Example: "a,,b" split on ',' gives "a", "" and "b"; an empty text gives one empty part.
    while (true) {
        const std::size_t at = aText.find(aSeparator, start);
        if (at == std::string_view::npos) {
            parts.push_back(aText.substr(start));
            return parts;
        }
        parts.push_back(aText.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace pos
