/*
 * Builds one terminal's approval parts: the card client, the journal and the driver, then the
 * channels, runner and approvals over them. Every set-up problem is gathered into one list for the
 * cashier.
 */
#include "payment/approval/TerminalApprovalSetup.h"

#include "core/TerminalContext.h"

#include <filesystem>

namespace pos {
namespace {

std::unique_ptr<TApprovalDriver> loadDriver(const std::filesystem::path& aPath, std::vector<std::string>& aProblems,
                                            std::string& aDetail)
{
    TDriverLoad load = LoadApprovalDriver(aPath);
    if (!load.Loaded) {
        aProblems.push_back(load.Message);
        aDetail = load.Detail;
    }
    return std::move(load.Driver);
}

}  // namespace

// Members are built in their declared order, not the order written here. problems_ and
// driverDetail_ come before driver_, so loadDriver can already write into them.
TTerminalApprovalSetup::TTerminalApprovalSetup(const TTerminalContext& aContext, const TDeviceConfig& aDevices,
                                               std::function<std::string()> aTerminalId)
    : context_(aContext),
      terminalId_(aTerminalId),
      client_(link_, clock_),
      journal_(std::filesystem::path(aContext.gsFolder) / "Approvals"),
      driver_(loadDriver(ApprovalDriverPath(aDevices, aContext.gsFolder), problems_, driverDetail_)),
      channels_(*driver_, client_, journal_),
      runner_(poster_),
      approvals_(aContext, channels_, runner_, terminalId_)
{
    client_.SetHost(aContext.gsCardIP);
    client_.SetPort(aContext.giCardPort);
    // Open's own result is not kept here. Whether the journal can be used is reported through its
    // Problems(), which are appended after any driver problem.
    journal_.Open();
    for (const std::string& problem : journal_.Problems()) problems_.push_back(problem);
}

}  // namespace pos
