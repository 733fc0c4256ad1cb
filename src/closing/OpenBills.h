#pragma once
// What a cashier has rung up and not settled, named before the program
// ends, the cashier changes or the cashier closes: the held bills of this
// terminal and the tables of the outlet whose bills are stored and not
// settled.

#include "store/MasterRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos {

class TfrmData;

// "대기 전표 2건이 남아 있습니다.\r1. 오후 03:05 12,000원 김치찌개 외 2건\r..."
// followed by a line end; empty when nothing is held.
std::string HeldBillsText(const std::vector<TWaitData>& aHeld);
// "열려 있는 테이블이 있습니다: 3, 7번\r"; empty when none is open.
std::string OpenTablesText(const std::vector<std::int64_t>& aTables);
// The tables of the own outlet with a stored bill for aDate
// ("IEB010-ReadOpenTables"); nullopt when the server cannot be reached or
// the read failed (logged).
std::optional<std::vector<std::int64_t>> ReadOpenTables(TfrmData& aData, const std::string& aDate);

}  // namespace pos
