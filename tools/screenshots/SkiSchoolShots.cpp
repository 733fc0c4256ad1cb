// The ski school registration "스키학교 고객등록" with a pupil, the history
// and the day's ski counts, the same after the board toggle, and the
// post-code picker "우편번호" with several addresses.

#include "Shots.h"

#include "cards/CardRules.h"
#include "controls/ZoPosButton.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/SkiSchool.h"
#include "lookups/ui/TfrmSkiSchool.h"
#include "store/MasterStore.h"

#include <map>

namespace {

// Answers every read from a map keyed by the request key, so the model receives fixed rows as if
// they came from a server.
struct ScriptedSchool final : pos::TGuestListSource {
    pos::TListRows Read(const std::string& aKey, const std::vector<std::string>& aParams, int) override
    {
        // A lecture-count read whose third parameter is "B" gets these board rows instead of the
        // map's entry for the same key, which is what the second picture shows.
        if (aKey == pos::kKeyGetLectCount && aParams[2] == "B")
            return {pos::TListRead::Rows,
                    {{"보드 단체강습", "0", "3", "5", "2", "4", "5"}, {"보드 개인강습", "0", "1", "0", "1", "2", "3"},
                     {"계", "0", "4", "5", "3", "6", "8"}}};
        // A key with no entry in the map gets an empty row set.
        const auto found = answers.find(aKey);
        return found == answers.end() ? pos::TListRows{} : found->second;
    }
    std::map<std::string, pos::TListRows> answers;
};

// The context carries the pupil's details, and every saved picture is checked by Save for cut text
// as well as for a failed write.
const shots::TShotRegistrar kSkiSchool("ski school", [](const QDir& dir) {
    pos::TTerminalContext context;
    context.gsMasterUpjangCode = context.gsUpjangCode = "5004";
    context.gsMasterUpjangName = context.gsUpjangName = "스키 스쿨";
    context.gsMasterPosNo = context.gsPosNo = "01";
    context.gsCashierName = "김하늘";
    context.gsSaleDate = context.gsToday = "20261213";
    context.gsSchoolMemberNo = "1072345600";
    context.gsSchoolName = "강하람";
    context.gsSchoolIDNo = "1503013000019";
    context.gsSchoolGender = "1";
    context.gsSchoolAge = "11";
    context.gsSchoolPhoneNo = "033-330-0210";
    context.gsSchoolMobileNo = "010-7788-0210";
    context.gsSchoolZipCode = "25342";
    context.gsSchoolAddr1 = "강원 솔바람군 가온면 눈꽃로";
    context.gsSchoolAddr2 = "12";
    // The store and the card rules sit on a master server that answers nothing, so only the
    // scripted school source supplies rows.
    pos::ScriptedDialogService dialogs;
    pos::TNoMasterServer noServer;
    pos::TMasterStore store(context, dialogs, noServer);
    pos::TCardRules cards(context, store, dialogs);
    ScriptedSchool server;
    server.answers[pos::kKeyGetLectCount] = {
        pos::TListRead::Rows,
        {{"스키 단체강습", "2", "14", "11", "6", "3", "6"}, {"스키 개인강습", "0", "4", "3", "2", "1", "4"},
         {"계", "2", "18", "14", "8", "4", "10"}}};
    server.answers[pos::kKeyGetLectHistory] = {
        pos::TListRead::Rows,
        {{"2026-12-12", "스키", "단체", "", "", "2026 접수 41"},
         {"2026-12-06", "보드", "개인", "", "반품 2026-12-06", "2026 접수 17"}}};
    pos::TScreenEnv env;
    env.context = &context;
    bool ok = true;
    {
        // The model is opened and the history loaded before the screen is built on it; the block
        // also destroys model and screen before the picker is made.
        pos::TSkiSchoolModel model(context, server, cards);
        model.Open();
        model.LoadHistory();
        pos::TfrmSkiSchool screen(env, model, dialogs);
        ok &= shots::Save(screen, dir, "ski-school");
        // Emitting clicked runs the toggle's handlers directly, without a mouse, and the same
        // screen is then grabbed a second time.
        emit screen.btnLect->clicked();
        ok &= shots::Save(screen, dir, "ski-school-board");
    }
    {
        // The picker is given its address rows directly, with no server read.
        const pos::TTextRows rows = {{"25342", "강원 솔바람군 가온면 눈꽃리", "가온면 눈꽃로"},
                                     {"25343", "강원 솔바람군 가온면 설원리", "가온면 설원길"},
                                     {"25344", "강원 솔바람군 가온면 산마루리 1~200", "가온면 산마루길"}};
        pos::TfrmZipCode picker(env, rows);
        ok &= shots::Save(picker, dir, "zip-code");
    }
    // The result is false if any of the three pictures failed to write or had cut text.
    return ok;
});

}  // namespace
