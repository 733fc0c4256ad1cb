#pragma once
// "Login": a change of cashier. A new cashier starts with a new bill; after a
// closed business day or POS nothing is sold before a login, and leaving
// that login offers the shut-down. Held bills are named before a change of
// cashier: the next cashier takes them over.

#include "sales/commands/SaleCommand.h"

inline constexpr const char* kAskChangeCashier = "사용자를 변경하시겠습니까?";

namespace pos {

class TfrmData;
class TLoginLaunchers;
class TMasterStore;
class TTerminalShutdown;

class TLoginCommand final : public TSaleCommandHandler {
public:
    // aStore gives the held bills, named before a change of cashier.
    TLoginCommand(TLoginLaunchers& aLogin, TfrmData& aData, TTerminalShutdown& aShutdown, const TMasterStore& aStore)
        : login_(aLogin), data_(aData), shutdown_(aShutdown), store_(aStore)
    {
    }
    void Execute(TSaleView& aView) override;

private:
    TLoginLaunchers& login_;
    TfrmData& data_;
    TTerminalShutdown& shutdown_;
    const TMasterStore& store_;
};

}  // namespace pos
