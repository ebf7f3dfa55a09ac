#include "core/UserProfileSettings.h"

namespace {

constexpr UserProfileSetting kSettings[kSettingCount] = {
    {L"boost_autorun", false, L"0"},
    {L"rigan_begin", false, L"102"},
    {L"default_page", false, L"201"},
    {L"sol_default_page", false, L"301"},
    {L"auto_update", false, L"1"},
    {L"update_cycle", false, L"502"},
    {L"update_remind", false, L"1"},
    {L"skin_path", true, L"ImageHelp.vq"},
    {L"remind_unlogin", false, L"1"},
    {L"remind_clskwview_help", false, L"1"},
    {L"isShowFramWindow", false, L"1"},
    {L"popYunshi_showOrHide", false, L"1"},
    {L"remind_Pemmo_help", false, L"1"},
    {L"remind_ZeRuridOrZhuangye_help", false, L"1"},
    {L"IsShowWhichOne", false, L"2"},
    {L"IsCalZD", false, L"0"},
    {L"IsOpenMainView", false, L"1"},
    {L"IsOpenDorrin", false, L"1"},
    {L"IsFirstFromZeRurid", false, L"1"},
    {L"skin_Bk", true, L"skin/BG3.jpg"},
    {L"LoginMode", false, L"100"},
};

}  // namespace

const UserProfileSetting* FindUserProfileSetting(unsigned id) { return id < kSettingCount ? &kSettings[id] : nullptr; }
