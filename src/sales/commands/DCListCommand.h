#pragma once
// "우대내역": the applied-discount list of a member or scheme ("우대할인 적용
// 내역"), read only; the bill is not touched.

#include "sales/commands/SaleCommand.h"

namespace pos {

class TDCListLauncher {
public:
    virtual ~TDCListLauncher() = default;
    virtual void ShowDCList() = 0;
};

class TDCListCommand final : public TSaleCommandHandler {
public:
    explicit TDCListCommand(TDCListLauncher& aLauncher) : launcher_(aLauncher) {}
    void Execute(TSaleView&) override { launcher_.ShowDCList(); }

private:
    TDCListLauncher& launcher_;
};

}  // namespace pos
