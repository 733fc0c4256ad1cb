/*
 * Holds the terminal's shared state. It resets the per-bill and school-customer fields, checks an
 * outlet code against the configured Vessa codes, and hands out the one process-wide context.
 */
#include "core/TerminalContext.h"

namespace pos {

void TTerminalContext::ResetBill()
{
    gbPreSale = false;
    gbEventMode = false;
    gsEventNo.clear();
    gsEventName.clear();
    gsEventMemberNo.clear();
    gsEventMemberCode.clear();
    gsEventMemberCodeName.clear();
    gsEventGuestType.clear();
    giSaleGubun = 0;
    // The sign goes back to 1, not 0, while the sale kind and guest counts go to 0.
    giSign = 1;
    gsLockerNo.clear();
    gsRoomNo.clear();
    giKoreanCount = 0;
    giForeignCount = 0;
    gsTempMemberNo.clear();
    gsCardTrack2.clear();
    gsPrintHeader.clear();
    gsPrintSaleData1.clear();
    gsPrintPayData1.clear();
}

void TTerminalContext::ClearSchoolCustomer()
{
    for (std::string* field : {&gsSchoolMemberNo, &gsSchoolName, &gsSchoolIDNo, &gsSchoolGender, &gsSchoolAge,
                               &gsSchoolPhoneNo, &gsSchoolMobileNo, &gsSchoolAddr1, &gsSchoolAddr2, &gsSchoolZipCode})
        field->clear();
}

bool TTerminalContext::IsVessaUpjang(const std::string& aUpjangCode) const
{
    // An empty code never matches, even when one of the configured codes is itself empty.
    return !aUpjangCode.empty() &&
           (aUpjangCode == gsUpjangVessaFnB1 || aUpjangCode == gsUpjangVessaFnB2 || aUpjangCode == gsUpjangVessaFnB3 ||
            aUpjangCode == gsUpjangVessaFnB4 || aUpjangCode == gsUpjangVessaFnB5 || aUpjangCode == gsUpjangVessaFnB7);
}

TTerminalContext& Terminal()
{
    // The context is built on the first call and shared by every later caller.
    static TTerminalContext context;
    return context;
}

}  // namespace pos
