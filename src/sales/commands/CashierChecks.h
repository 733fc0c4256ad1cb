#pragma once
// Checks of the cashiers' shifts that the closing and shut-down commands
// make before they act.

#include <string>

namespace pos {

class TfrmData;

// The first cashier of this POS whose sale date is not closed (an open
// shift, or sales that no close of theirs holds), as "name(code)"; empty
// when every cashier is closed, when the server cannot be reached, or when
// the statement fails (logged, CheckOffLine).
std::string CheckNotCloseCashier(TfrmData& aData);

}  // namespace pos
