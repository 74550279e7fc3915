/*
 * Shows the last confirmation before a game starts: a map coloured by city owner, the chosen
 * settings, the scenario's date line and the players' forces with their rulers' faces.
 * RunStartupAllOKDlg runs the dialog modally and returns its result. CreateItems hands the title
 * and explanation to the base class, then adds the map, pictures and texts from the current game
 * state, options and scenario. The start and back buttons each store a result before closing, and
 * other commands go to the base class.
 */
#include "app/startup_all_ok_dlg.h"

#include <cstdio>
#include <iterator>

#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/startup_button_looks.h"
#include "app/startup_text.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/media_manager_service.h"
#include "game/world/record_lookup.h"
#include "game/world/scenario_info.h"
#include "game/world/world_searches.h"
#include "platform/service.h"

namespace {

// The items and the record are static because the dialog is given a pointer to the record, which
// must outlive this call. They are built once and shared by later dialogs. The buttons sit side by
// side: the first ends at 744 + 104 = 848, and the second starts 8 further on.
LayoutRecord& ConfirmationLayout() {
    static LayoutItem items[] = {
        MakeLayoutItem(kButtonFlags, kTypeCommand, 0, CStartupAllOKDlg::kStartId, 744, 672, 104,
                       56),
        MakeLayoutItem(kButtonFlags, kTypeCommand, 0, CStartupAllOKDlg::kBackId, 856, 672, 104, 56),
    };
    static LayoutRecord record =
        FullScreenLayout(CStartupAllOKDlg::kLayoutId, CKeldDlg::kStylePopup, items,
                         FrontEndCaptions(CStartupAllOKDlg::kLayoutId));
    return record;
}

constexpr int kConfirmMapX = 0;
constexpr int kConfirmMapY = 136;
// The force of this state title opens the map's extra part when a player
// holds it.
constexpr int kExtraPartTitle = 4;
constexpr int kEffectChannel = 0;

struct ConfirmPicture {
    std::int32_t id;
    int x;
    int y;
};
// Each entry takes the element of pictures_ with the same index, so that member needs at least as
// many elements as this table has.
constexpr ConfirmPicture kConfirmPictures[] = {{3726, 496, 128}, {3705, 504, 240}, {3735, 0, 474},
                                               {3736, 0, 516},   {3737, 0, 558},   {3738, 0, 600},
                                               {3727, 0, 96}};
constexpr int kPictureLayer = 2;
constexpr int kTextLayer = 4;
constexpr int kValueColour = 7;

// A row of the settings: its title, where the title and the value stand,
// and the value's texts by the setting's value.
struct SettingRow {
    const char* title;
    int titleX;
    int valueX;
    int y;
};
// The order must match the values array in ShowSettings, which pairs title and value by index
// alone. Rows with the same y share a line, as the first two do at 480.
constexpr SettingRow kConfirmRows[] = {
    {"\xc3\xf8\xab\xd7", 72, 168, 480},                  // 難度
    {"\xbc\xd2\xa6\xa1", 264, 360, 480},                 // 模式
    {"\xb0\x54\xae\xa7\xb3\x74\xab\xd7", 72, 264, 522},  // 訊息速度
    {"\xb6\x69\xa6\xe6\xb0\x4f\xbf\xfd", 72, 264, 564},  // 進行記錄
    {"\xa2\xd0\xa2\xd5\xa2\xdb", 72, 168, 606},          // ＢＧＭ
    {"\xad\xb5\xae\xc4", 264, 360, 606},                 // 音效
};
// These four tables are indexed directly by the stored setting, so reordering one changes what
// existing values show. A speed of 2, for example, shows the third text of kSpeeds.
constexpr const char* kDifficulties[] = {"\xaa\xec\xaf\xc5", "\xb0\xaa\xaf\xc5"};  // 初級 高級
constexpr const char* kModes[] = {"\xa5\x76\xb9\xea", "\xb5\xea\xc0\xc0"};         // 史實 虛擬
constexpr const char* kSpeeds[] = {"\xa7\xd6", "\xb4\xb6\xb3\x71",
                                   "\xbc\xc8\xb0\xb1"};  // 快 普通 暫停
constexpr const char* kReports[] = {kOff, "\xad\x6e\xac\xf9", "\xb8\xd4\xb2\xd3"};  // 要約 詳細

// Three rows of three, two and three places, 136 apart within a row. A name and a face with the
// same index belong to one force; the name stands 96 below the face's y, as 152 + 96 = 248.
constexpr Place kConfirmNamePlaces[CStartupAllOKDlg::kMaxShownForces] = {
    {536, 248}, {672, 248}, {808, 248}, {640, 400}, {776, 400}, {600, 552}, {736, 552}, {872, 552}};
constexpr Place kConfirmFacePlaces[CStartupAllOKDlg::kMaxShownForces] = {
    {536, 152}, {672, 152}, {808, 152}, {640, 304}, {776, 304}, {600, 456}, {736, 456}, {872, 456}};
constexpr std::size_t kPaddedWidth = 8;

// The text of |value| in |texts|; empty outside them.
template <std::size_t N>
const char* Pick(const char* const (&texts)[N], int value) {
    // The sign is tested before the cast, since a negative value would become a huge index.
    return value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : "";
}

}  // namespace

CStartupAllOKDlg::CStartupAllOKDlg() : CStartupDlg(&ConfirmationLayout(), 1) {}

CStartupAllOKDlg::~CStartupAllOKDlg() {
    // The window goes while the faces and texts its objects show are here.
    if (GetSafeHwnd() != 0) {
        // The base destructor makes the same check, but this class's own members are already
        // destroyed by the time it runs.
        DestroyWindow();
    }
}

std::string CStartupAllOKDlg::PaddedForceName(const std::string& name) {
    // Longer names must leave here, because the unsigned subtraction below would wrap around.
    if (name.size() >= kPaddedWidth) {
        return name;
    }
    // Centres the name in eight bytes by adding blanks only in front: a name of 4 bytes gets 3 / 2
    // + 1 = 2 blanks, and one of 7 gets 0 / 2 + 1 = 1. The count is in bytes, not characters.
    const std::size_t blanks = (kPaddedWidth - 1 - name.size()) / 2 + 1;
    return std::string(blanks, ' ') + name;
}

const std::string& CStartupAllOKDlg::GetShownForceName(int index) const {
    // Static, so the reference returned for an index outside the shown forces stays valid after
    // the call.
    static const std::string none;
    return index >= 0 && index < shownForces_ ? forceNames_[static_cast<std::size_t>(index)] : none;
}

CDIB* CStartupAllOKDlg::GetItemImage(int id) {
    if (id == kStartId) {
        return &start_;
    }
    if (id == kBackId) {
        return &back_;
    }
    return CStartupDlg::GetItemImage(id);
}

// A city takes the colour of the force that holds it now. One without a valid record or force
// keeps the colour the scenario gives it.
void CStartupAllOKDlg::ShowOwnerMap() {
    std::array<std::int32_t, CStartupCityMap::kCityCount> values{};
    for (int i = 0; i < CStartupCityMap::kCityCount; ++i) {
        int value = GetScenarioInfo().GetCityColour(i);
        const CCityData* city = GetCityData(i);
        if (IsValidData(city) && IsValidData(city->GetForce())) {
            value = city->GetForce()->GetColour();
        }
        values[static_cast<std::size_t>(i)] = value;
    }
    const CForceData* extra = FindTopForceByKokugou(kExtraPartTitle, false);
    // Both conditions count: the force must exist and be held by a player, otherwise the flag
    // stays 0.
    const int extraFlag = extra != nullptr && extra->IsPlayerForce() != 0 ? 1 : 0;
    ownerMap_.Setup(this, values.data(), kConfirmMapX, kConfirmMapY, 0, extraFlag);
}

void CStartupAllOKDlg::ShowSettings() {
    const IGameOptions& options = platform::Service<IGameOptions>::Get();
    // Settings outside their table show an empty text instead of reading past its end. The two
    // sound settings count as on from 1 upwards.
    const char* values[kSettingRows] = {
        Pick(kDifficulties, GetGameState().difficulty),
        Pick(kModes, GetGameState().scenarioMode),
        Pick(kSpeeds, options.Get(GameOption::kMessageSpeed)),
        Pick(kReports, options.Get(GameOption::kGameReport)),
        options.Get(GameOption::kPlayBGM) >= 1 ? kOn : kOff,
        options.Get(GameOption::kPlaySound) >= 1 ? kOn : kOff,
    };
    for (int i = 0; i < kSettingRows; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        const SettingRow& row = kConfirmRows[i];
        settingTitles_[n].InitText(std::string_view(row.title), kRowTitleColour, 0, 0, 0);
        settingTitles_[n].SetOutlineColor(kRowTitleOutline);
        AddVisualObject(&settingTitles_[n], row.titleX, row.y, kTextLayer, 0);
        // The text is kept in a member, and the view passed on the next line refers to that copy.
        settingTexts_[n] = values[i];
        settingValues_[n].InitText(std::string_view(settingTexts_[n]), kValueColour, 0, 0, 0);
        AddVisualObject(&settingValues_[n], row.valueX, row.y, kTextLayer, 0);
    }
}

// Walks the forces in index order and stops at kMaxShownForces, so further player forces are left
// out. The running count is also the slot, which keeps a force's name, text, face and places
// together without gaps.
void CStartupAllOKDlg::ShowPlayerForces() {
    shownForces_ = 0;
    for (int i = 0; i < kForceCount && shownForces_ < kMaxShownForces; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !force->IsTopForce() || force->IsPlayerForce() == 0) {
            continue;
        }
        const std::size_t n = static_cast<std::size_t>(shownForces_);
        forceNames_[n] = PaddedForceName(force->NameText());
        nameTexts_[n].InitText(std::string_view(forceNames_[n]), kValueColour, 0, 0, 0);
        AddVisualObject(&nameTexts_[n], kConfirmNamePlaces[n].x, kConfirmNamePlaces[n].y,
                        kTextLayer, 0);
        faces_[n] = CreatePersonSmallFaceDIB(force->GetRuler(), kFaceSet);
        // A force without a face picture still takes its slot and shows its name.
        if (faces_[n] != nullptr) {
            AddVisualObject(faces_[n].get(), kConfirmFacePlaces[n].x, kConfirmFacePlaces[n].y,
                            kTextLayer, 0);
        }
        ++shownForces_;
    }
}

int CStartupAllOKDlg::CreateItems() {
    // The title and the default explanation are set before the base CreateItems, which builds
    // their objects from these values.
    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanationMessage);
    CStartupDlg::CreateItems();

    ShowOwnerMap();
    for (std::size_t i = 0; i < std::size(kConfirmPictures); ++i) {
        pictures_[i].SetImage(kConfirmPictures[i].id);
        pictures_[i].SetDrawFlags(kStartupButtonDrawFlags);
        AddVisualObject(&pictures_[i], kConfirmPictures[i].x, kConfirmPictures[i].y, kPictureLayer,
                        0);
    }
    ShowSettings();

    const CScenarioInfo& scenario = GetScenarioInfo();
    dateLine_.InitText(
        ScenarioDateLine(scenario.GetStartYear(), scenario.GetStartMonth(), scenario.GetTitle()),
        kDateColour, 0, 0, 0);
    dateLine_.SetOutlineColor(kDateOutline);
    AddVisualObject(&dateLine_, kDateX, kDateY, kTextLayer, 0);

    DressStartupOkButton(start_);
    DressStartupBackButton(back_);
    ShowPlayerForces();
    // Turns on the extra figure in the view behind; RunStartupAllOKDlg turns it off again after
    // the dialog ends.
    SetExtraFigure(1);
    return 1;
}

platform::LRESULT CStartupAllOKDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kStartId) {
        // The result is stored before OnOK ends the dialog, so that GetResult has it when DoModal
        // returns.
        SetResult(kStartResult);
        platform::Service<IMediaManager>::Get().PlaySoundOnChannel(kEffectChannel, kStartSound, 0);
        CKeldDlg::OnOK();
        return 1;
    }
    if (id == kBackId) {
        SetResult(kBackResult);
        CKeldDlg::OnOK();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

int RunStartupAllOKDlg() {
    CStartupAllOKDlg dialog;
    dialog.DoModal();
    // However the confirmation ended, the view behind loses its extra figure.
    dialog.SetExtraFigure(0);
    return dialog.GetResult();
}
