#pragma once
// A guest-list source for tests: statements answered from a table by key,
// every call recorded.

#include "lookups/GuestLists.h"

#include <map>

namespace pos::test {

// Statements answered from a table by key; every call is recorded.
struct FakeGuestSource : TGuestListSource {
    TListRows Read(const std::string& aKey, const std::vector<std::string>& aParams, int aColumns) override
    {
        calls.push_back({aKey, aParams});
        TListRows rows = answers.count(aKey) ? answers[aKey] : TListRows{};
        for (auto& r : rows.rows) r.resize(static_cast<std::size_t>(aColumns));
        return rows;
    }
    struct Call {
        std::string key;
        std::vector<std::string> params;
    };
    std::map<std::string, TListRows> answers;
    std::vector<Call> calls;
};

}  // namespace pos::test
