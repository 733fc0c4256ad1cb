/*
 * Holds the ski school registration between the terminal context and the screen. Open loads the
 * previous pupil from the context along with ski's counts, the typed and entered handlers fill or
 * clear fields from server rows, and Confirm writes the pupil back. Gender is kept as a list
 * position (0 or 1) and is stored in the context as "1" or "2". The post-code search keeps its
 * rows in TZipCodeList, which the screen lists when more than one row matches.
 */
#include "lookups/SkiSchool.h"

#include "cards/CardRules.h"
#include "cards/IdentityRules.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"

namespace pos {

int TZipCodeList::Search(const std::string& aAddr)
{
    rows_ = server_.Read(kKeyGetZipCode, {aAddr}, 3).rows;
    return static_cast<int>(rows_.size());
}

void TSkiSchoolModel::Open()
{
    pupil = {};
    pupil.memberNo = ctx_.gsSchoolMemberNo;
    pupil.name = ctx_.gsSchoolName;
    pupil.idNo = ctx_.gsSchoolIDNo;
    // Context "1" is position 0 and "2" is position 1; anything else, including the "0" that
    // Confirm writes for no gender, reads as none.
    pupil.gender = ctx_.gsSchoolGender == "1" ? 0 : ctx_.gsSchoolGender == "2" ? 1 : -1;
    pupil.age = ctx_.gsSchoolAge;
    pupil.phoneNo = ctx_.gsSchoolPhoneNo;
    pupil.mobileNo = ctx_.gsSchoolMobileNo;
    pupil.zipCode = ctx_.gsSchoolZipCode;
    pupil.addr1 = ctx_.gsSchoolAddr1;
    pupil.addr2 = ctx_.gsSchoolAddr2;
    history.assign(kLectHistoryMinRows, std::vector<std::string>(kLectHistoryColumns));
    // Cleared so that ToggleKind always lands on ski and loads its counts.
    kind_.clear();
    ToggleKind();
}

void TSkiSchoolModel::ToggleKind()
{
    kind_ = kind_ != "S" ? "S" : "B";
    loadCounts();
}

std::string TSkiSchoolModel::CountTitle() const { return std::string(kind_ == "S" ? "스키" : "보드") + " 강습 등록 현황"; }

std::string TSkiSchoolModel::KindButton() const
{
    return std::string(kind_ == "S" ? "보드" : "스키") + " 강습 등록 현황 조회";
}

void TSkiSchoolModel::loadCounts()
{
    counts = server_.Read(kKeyGetLectCount, {ctx_.gsSaleDate, ctx_.gsUpjangSkiSchool, kind_}, kLectCountColumns).rows;
}

void TSkiSchoolModel::MemberNoTyped()
{
    for (std::string* field : {&pupil.name, &pupil.idNo, &pupil.phoneNo, &pupil.mobileNo, &pupil.addr1, &pupil.addr2})
        field->clear();
}

bool TSkiSchoolModel::EnterMemberNo(const std::string& aText)
{
    std::int64_t count = 0;
    // A member card read gives its member number; a typed one stays.
    std::string number = cards_.GetCardNumber(aText, count).substr(0, 10);
    number = cards_.CheckMemberNo(number, true);
    pupil.memberNo = number;
    if (number.empty()) return false;
    // The number goes out zero-padded to 10 characters, so "1234" is sent as "0000001234". A first
    // row with an empty name counts as not found.
    const TListRows found = server_.Read(kKeyGetMemberInfo, {LPad(number, 10, '0')}, 7);
    if (found.rows.empty() || found.rows.front()[0].empty()) return false;
    const std::vector<std::string>& m = found.rows.front();
    pupil.name = m[0];
    pupil.phoneNo = m[2];
    pupil.mobileNo = m[3];
    pupil.zipCode = m[4];
    pupil.addr1 = m[5];
    pupil.addr2 = m[6];
    // The server shows a member's resident number masked: a masked number
    // is no number to register with, the cashier types it.
    pupil.idNo = CheckIDNo(m[1]) ? m[1] : std::string();
    // Re-derives gender and age from the number, or clears them when the number was masked and
    // dropped.
    IDNoTyped(pupil.idNo);
    if (HasNameAndIDNo()) LoadHistory();
    return true;
}

bool TSkiSchoolModel::IDNoTyped(const std::string& aIDNo)
{
    pupil.idNo = aIDNo;
    pupil.gender = -1;
    pupil.age.clear();
    if (!CheckIDNo(aIDNo)) return false;
    pupil.gender = SexOf(aIDNo) == TIdentitySex::Male ? 0 : 1;
    pupil.age = std::to_string(GetAge(aIDNo, ctx_.gsSaleDate));
    return true;
}

void TSkiSchoolModel::LoadHistory()
{
    history = server_.Read(kKeyGetLectHistory, {pupil.idNo, pupil.name}, kLectHistoryColumns).rows;
    // Server rows beyond the minimum are kept; fewer are topped up with empty rows of
    // kLectHistoryColumns texts.
    while (history.size() < static_cast<std::size_t>(kLectHistoryMinRows))
        history.emplace_back(kLectHistoryColumns);
}

TSkiSchoolModel::TZipSearch TSkiSchoolModel::SearchZip()
{
    if (pupil.addr1.empty()) return TZipSearch::NotNeeded;
    const int found = zip_.Search(pupil.addr1);
    if (found == 0) return TZipSearch::NoneFound;
    if (found > 1) return TZipSearch::Several;
    // A single match is taken at once; several are left for the cashier to choose among ZipRows.
    TakeZip(zip_.Rows().front());
    return TZipSearch::One;
}

void TSkiSchoolModel::TakeZip(const std::vector<std::string>& aRow)
{
    pupil.zipCode = aRow[0];
    // The third column, the address written on the record, replaces the typed address.
    pupil.addr1 = aRow[2];
}

bool TSkiSchoolModel::Confirm()
{
    if (!HasNameAndIDNo()) return false;
    // The kind whose counts are shown at confirmation decides ski or board.
    ctx_.gbSchoolSki = kind_ == "S";
    ctx_.gsSchoolMemberNo = pupil.memberNo;
    ctx_.gsSchoolName = pupil.name;
    ctx_.gsSchoolIDNo = pupil.idNo;
    // Positions 0 and 1 become "1" and "2"; no gender becomes "0".
    ctx_.gsSchoolGender = std::to_string(pupil.gender + 1);
    ctx_.gsSchoolAge = pupil.age;
    ctx_.gsSchoolPhoneNo = pupil.phoneNo;
    ctx_.gsSchoolMobileNo = pupil.mobileNo;
    ctx_.gsSchoolAddr1 = pupil.addr1;
    ctx_.gsSchoolAddr2 = pupil.addr2;
    ctx_.gsSchoolZipCode = GetOnlyNumber(pupil.zipCode);
    return true;
}

}  // namespace pos
