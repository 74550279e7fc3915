/*
 * Lets the player change message speed, game report, music and sound in a popup built from a
 * static layout. CreateItems checks the buttons that match the stored options, and Execute reads
 * the buttons back, stores the values and saves them. Music is the exception: its buttons act at
 * once through SwitchMusic, so musicWasOn_ keeps the state at opening and OnClose puts it back.
 * The other buttons change nothing until Execute runs, so closing simply drops them.
 */
#include "ui/kankyou_dlg.h"

#include "game/flow/map_screen.h"
#include "game/world/fixed_texts.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/media_manager_service.h"
#include "platform/service.h"
#include "ui/ui_shared.h"

namespace {

constexpr const char* kSettingsTitle = "\xb3\x5d\xa9\x77\xc0\xf4\xb9\xd2";  // 設定環境
constexpr const char* kSpeedLabel = "\xb0\x54\xae\xa7\xb3\x74\xab\xd7";     // 訊息速度
constexpr const char* kLogLabel = "\xb6\x69\xa6\xe6\xb0\x4f\xbf\xfd";       // 進行記錄
constexpr const char* kMusicLabel = "\xa2\xd0\xa2\xd5\xa2\xdb";             // ＢＧＭ
constexpr const char* kSoundLabel = "\xad\xb5\xae\xc4";                     // 音效
constexpr const char* kNormal = "\xb4\xb6\xb3\x71";                         // 普通
constexpr const char* kFast = "\xa7\xd6";                                   // 快
constexpr const char* kPause = "\xbc\xc8\xb0\xb1";                          // 暫停
constexpr const char* kOn = "ON";
constexpr const char* kOff = "OFF";

constexpr int kSettingsLabelX = 22;
constexpr int kRowY[CKankyouDlg::kLabelCount] = {88, 143, 198, 253};
constexpr int kChoiceX[3] = {158, 254, 350};
constexpr std::uint32_t kTextDrawFlags = 64;
constexpr std::int32_t kLabelParts[3] = {131, 132, 133};
constexpr std::int32_t kChoiceParts[3] = {118, 119, 120};
constexpr std::int32_t kTitleParts[3] = {144, 145, 146};
constexpr std::int32_t kSettingsBackgroundPicture = 116;
constexpr std::int32_t kExecutePicture = 117;
constexpr std::int32_t kAbortPicture = 444;
constexpr int kChoiceTextColours[8] = {13, 7, 13, 7, 15, 0, 15, 0};
constexpr int kChoiceOutlineColours[8] = {0, 5, 0, 5, 15, 2, 15, 2};
constexpr int kExecuteOutlineColours[8] = {0, 12, 12, 12, 0, 7, 0, 7};
constexpr int kAbortOutlineColours[8] = {0, 21, 21, 21, 0, 7, 0, 7};

using Dlg = CKankyouDlg;

// Each row's label, then its choices: the choices of a row are one radio
// run.
LayoutItem Label(int row) {
    return MakeLayoutItem(0, Dlg::kLabelType, 0, Dlg::kFirstLabelId + row, kSettingsLabelX,
                          kRowY[row], 128, 40);
}
// The column picks the x place and the row the y place: row 1, column 2 lands at 350, 143. The id
// is passed separately, because the rows hold different numbers of choices and the id cannot be
// worked out from the place.
LayoutItem Choice(int id, int row, int column) {
    return MakeLayoutItem(kItemButton, Dlg::kChoiceType, kGroupRadio, id, kChoiceX[column],
                          kRowY[row], 96, 40);
}

// The order must match g_settingsTexts entry by entry, since the captions stand in a parallel
// table: item 4 is the label of row 1 and text 4 is kLogLabel. An item added here needs a text at
// the same index, as the close button has its nullptr at the end.
LayoutItem g_settingsItems[] = {
    Label(0),
    Choice(Dlg::kSpeedNormal, 0, 0),
    Choice(Dlg::kSpeedFast, 0, 1),
    Choice(Dlg::kSpeedPause, 0, 2),
    Label(1),
    Choice(Dlg::kLogDetail, 1, 0),
    Choice(Dlg::kLogSummary, 1, 1),
    Choice(Dlg::kLogOff, 1, 2),
    Label(2),
    Choice(Dlg::kMusicOn, 2, 0),
    Choice(Dlg::kMusicOff, 2, 1),
    Label(3),
    Choice(Dlg::kSoundOn, 3, 0),
    Choice(Dlg::kSoundOff, 3, 1),
    MakeLayoutItem(kItemButton, 0, 0, Dlg::kExecuteId, 197, 300, 112, 48),
    MakeLayoutItem(kItemButton, 0, 0, Dlg::kAbortId, 317, 300, 112, 48),
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, Dlg::kCloseId, 435, 9, 251, 0),
};

const char* const g_settingsTexts[] = {kSpeedLabel,
                                       kNormal,
                                       kFast,
                                       kPause,
                                       kLogLabel,
                                       kDetail,
                                       kSummary,
                                       kOff,
                                       kMusicLabel,
                                       kOn,
                                       kOff,
                                       kSoundLabel,
                                       kOn,
                                       kOff,
                                       FixedTextOf(FixedTextId::kExecute),
                                       FixedTextOf(FixedTextId::kAbort),
                                       nullptr};

// The item count is taken from the array itself, so it follows when rows are added. The right and
// bottom edges are sums of place and size, because the record stores corners and not a width and
// height.
LayoutRecord g_settingsRecord{700,
                              "",
                              CKeldDlg::kStylePopup,
                              0,
                              0,
                              static_cast<std::uint32_t>(std::size(g_settingsItems)),
                              g_settingsItems,
                              Dlg::kLeft,
                              Dlg::kTop,
                              Dlg::kLeft + Dlg::kWidth,
                              Dlg::kTop + Dlg::kHeight,
                              g_settingsTexts};

IGameOptions& Options() {
    return platform::Service<IGameOptions>::Get();
}

// Gives an already created button its picture, caption and colours. The size is read from the
// button before SetImage and passed on to Create, so the button must have its size before this is
// called. When the id has no layout item, the caption is empty instead of being read through a
// null pointer.
void DressChoiceButton(CKeldDlg& dialog, int id, CKeldTextBtn& button, std::int32_t picture,
                       const int (&outline)[8]) {
    const int width = button.GetWidth();
    const int height = button.GetHeight();
    const DialogItem* item = dialog.FindItem(id);
    const std::string_view caption =
        item != nullptr ? LayoutItemText(*dialog.GetLayoutRecord(), item) : std::string_view();
    button.SetImage(picture);
    button.Create(caption, width, height, -1, 0, kButtonFill);
    button.CopyTextColours(kButtonTextColours);
    button.CopyOutlineColours(outline);
    button.SetDrawFlags(kTextDrawFlags);
}

}  // namespace

CKankyouDlg::CKankyouDlg() : CKeldDlg(&g_settingsRecord, 0) {}

CKankyouDlg::~CKankyouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Maps an item id to the member that draws it. The choices and labels are found by subtracting the
// first id of their run, so these ids have to stay consecutive: kSpeedNormal itself gives
// choices_[0] and the next id gives choices_[1]. An id outside both runs and the three buttons
// gives null.
CDIB* CKankyouDlg::GetItemImage(int id) {
    if (id >= kSpeedNormal && id < kSpeedNormal + kChoiceCount) {
        return &choices_[static_cast<std::size_t>(id - kSpeedNormal)];
    }
    if (id >= kFirstLabelId && id < kFirstLabelId + kLabelCount) {
        return &labels_[static_cast<std::size_t>(id - kFirstLabelId)];
    }
    switch (id) {
        case kExecuteId:
            return &execute_;
        case kAbortId:
            return &abort_;
        case kCloseId:
            return &close_;
        default:
            return nullptr;
    }
}

// Sets up the two item types that belong to this dialog and leaves the rest, such as the execute,
// abort and close buttons, to the base class. A control of the wrong class makes it return 0
// instead of being used through a bad cast.
int CKankyouDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    const int type = LayoutItemType(*item);
    if (type == kLabelType) {
        auto* label = dynamic_cast<CKeldPartsPlateText*>(control);
        if (label == nullptr) {
            return 0;
        }
        label->SetText(ItemText(item), LayoutItemWidth(*item), LayoutItemHeight(*item), 1,
                       kLabelParts[0], kLabelParts[1], kLabelParts[2]);
        label->SetDrawFlags(kTextDrawFlags);
        label->SetTextColor(7);
        label->SetOutlineColor(10);
        return 1;
    }
    if (type == kChoiceType) {
        auto* choice = dynamic_cast<CKeldTextPartsBtn*>(control);
        if (choice == nullptr) {
            return 0;
        }
        choice->CreateWithParts(ItemText(item), LayoutItemWidth(*item), LayoutItemHeight(*item), 7,
                                1, kChoiceParts);
        choice->CopyTextColours(kChoiceTextColours);
        choice->CopyOutlineColours(kChoiceOutlineColours);
        return 1;
    }
    return CKeldDlg::CreateItemControl(control, item);
}

int CKankyouDlg::CreateItems() {
    // The base class goes first, because the code below reads the sizes of the buttons and checks
    // items that must exist by then.
    CKeldDlg::CreateItems();
    picture_.SetMemDIB(CreateDialogPicture(kWidth, kHeight, kSettingsBackgroundPicture));
    AddVisualObject(&picture_, kLeft, kTop, 0, 0);
    plate_.CreateStyled(kWidth, kHeight, 0);
    AddVisualObject(&plate_, kLeft, kTop, 0, 0);
    title_.SetText(kSettingsTitle, 184, 48, 0, kTitleParts[0], kTitleParts[1], kTitleParts[2]);
    title_.SetTextColor(14);
    title_.SetOutlineColor(10);
    AddVisualObject(&title_, 285, 216, 3, 0);
    DressChoiceButton(*this, kExecuteId, execute_, kExecutePicture, kExecuteOutlineColours);
    DressChoiceButton(*this, kAbortId, abort_, kAbortPicture, kAbortOutlineColours);

    const IGameOptions& options = Options();
    // The stored numbers do not follow the order of the buttons on screen: 0 is fast, 1 is normal
    // and 2 is pause. Execute writes the same mapping, so the two places must change together. A
    // value outside 0 to 2 leaves the row with nothing checked by this code.
    switch (options.Get(GameOption::kMessageSpeed)) {
        case 0:
            CheckItem(kSpeedFast);
            break;
        case 1:
            CheckItem(kSpeedNormal);
            break;
        case 2:
            CheckItem(kSpeedPause);
            break;
        default:
            break;
    }
    // Here the numbers run against the buttons, which go from detail to off: 0 is off, 1 is the
    // summary and 2 is the detail. Execute has to keep the same pairs.
    switch (options.Get(GameOption::kGameReport)) {
        case 0:
            CheckItem(kLogOff);
            break;
        case 1:
            CheckItem(kLogSummary);
            break;
        case 2:
            CheckItem(kLogDetail);
            break;
        default:
            break;
    }
    // Taken before the player can press a music button, as those buttons overwrite the option
    // straight away. Values above 0 count as on.
    musicWasOn_ = options.Get(GameOption::kPlayBGM) > 0;
    CheckItem(musicWasOn_ ? kMusicOn : kMusicOff);
    CheckItem(options.Get(GameOption::kPlaySound) > 0 ? kSoundOn : kSoundOff);
    return 1;
}

void CKankyouDlg::SwitchMusic(bool on) {
    IMediaManager& media = platform::Service<IMediaManager>::Get();
    if (on) {
        // ApplySettings is not given the new value, so the option is stored before the call in
        // both branches. The season's music is started after the settings have been applied.
        Options().Put(GameOption::kPlayBGM, 1);
        media.ApplySettings(false);
        MapScreen().PlaySeasonBgm(GetGameState().GetPlayerForce());
    } else {
        // The stop, with its fade steps, is requested while the option still says on, and the
        // option drops to 0 afterwards.
        media.StopBgm(kMusicFadeSteps, 0);
        Options().Put(GameOption::kPlayBGM, 0);
        media.ApplySettings(false);
    }
}

// Stores what the buttons show. Music is not read here, because SwitchMusic has already put it in
// the options when its button was pressed. Save comes last, so that it follows every change made
// above.
void CKankyouDlg::Execute() {
    OnOK();
    IGameOptions& options = Options();
    // Nothing is stored when no button of the row is checked, so a value that CreateItems could
    // not match survives unchanged. With pause checked the option becomes 2, which CreateItems
    // turns back into kSpeedPause next time.
    if (IsItemChecked(kSpeedNormal) != 0) {
        options.Put(GameOption::kMessageSpeed, 1);
    } else if (IsItemChecked(kSpeedPause) != 0) {
        options.Put(GameOption::kMessageSpeed, 2);
    } else if (IsItemChecked(kSpeedFast) != 0) {
        options.Put(GameOption::kMessageSpeed, 0);
    }
    if (IsItemChecked(kLogOff) != 0) {
        options.Put(GameOption::kGameReport, 0);
    } else if (IsItemChecked(kLogSummary) != 0) {
        options.Put(GameOption::kGameReport, 1);
    } else if (IsItemChecked(kLogDetail) != 0) {
        options.Put(GameOption::kGameReport, 2);
    }
    // As with the other rows, the sound option is left alone unless one of its two buttons is
    // checked. When it is written, the media manager is told at once.
    if (IsItemChecked(kSoundOn) != 0 || IsItemChecked(kSoundOff) != 0) {
        options.Put(GameOption::kPlaySound, IsItemChecked(kSoundOn) != 0 ? 1 : 0);
        platform::Service<IMediaManager>::Get().ApplySettings(false);
    }
    options.Save();
}

void CKankyouDlg::OnClose() {
    // Undoes any music change made while the dialog was open. It runs even if no music button was
    // pressed, so leaving this way always goes through SwitchMusic once more.
    SwitchMusic(musicWasOn_);
    CKeldDlg::OnClose();
}

// The music buttons take effect here. Speed, report and sound buttons fall to the default and
// return 0, since their state is picked up later by Execute. Abort and close share one path, so
// both restore the music.
platform::LRESULT CKankyouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    switch (static_cast<int>(wParam)) {
        case kMusicOn:
            SwitchMusic(true);
            return 1;
        case kMusicOff:
            SwitchMusic(false);
            return 1;
        case kExecuteId:
            Execute();
            return 1;
        case kAbortId:
        case kCloseId:
            OnClose();
            return 1;
        default:
            return 0;
    }
}
