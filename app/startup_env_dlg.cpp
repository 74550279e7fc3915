/*
 * Runs the full-screen settings page of the start sequence: six rows of mutually exclusive choices
 * plus a start and a back button. One constant table drives it, giving each row its title, its
 * choices, the number stored for each choice and the message that explains it. CurrentChoice turns
 * a stored setting into a choice index, and ApplyChoice turns an index back into a stored setting,
 * in the game state for the first two rows and in the options for the others. Clicks take effect
 * at once, so leaving by either button only changes the result the caller receives.
 */
#include "app/startup_env_dlg.h"

#include "app/app_shared.h"
#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/startup_button_looks.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/media_manager_service.h"
#include "platform/service.h"
#include "ui/keld_view.h"

namespace {

constexpr int kMaxChoices = 3;
constexpr int kFirstRowY = 175;
constexpr int kRowPitch = 84;
constexpr int kChoiceX[kMaxChoices] = {80, 200, 320};
constexpr int kRowPictureY = 180;
constexpr int kRowTitleX = 100;
constexpr int kRowTitleY = 156;
constexpr int kRowTitleLayer = 4;
constexpr int kEmblemX = 452;
constexpr int kEmblemY = 96;
constexpr int kEmblemLayer = 5;
constexpr int kStartupMusic = 1;

struct RowLook {
    const char* title;
    // Only the first count entries of the three arrays below are meaningful. A row of two choices
    // leaves its third text null, so loops must stop at count and not at kMaxChoices.
    int count;
    const char* choices[kMaxChoices];
    // The stored value of each choice; the game state's rows store the
    // choice itself.
    std::int32_t values[kMaxChoices];
    // Parallel to choices and values: one index picks the text, the stored number and the message.
    std::int32_t explanations[kMaxChoices];
};

// Code page 950 bytes; each line shows the text it holds.
constexpr char kDifficultyTitle[] = "\xc3\xf8\xab\xd7";       // 難度
constexpr char kModeTitle[] = "\xbc\xd2\xa6\xa1";             // 模式
constexpr char kSpeedTitle[] = "\xb0T\xae\xa7\xb3t\xab\xd7";  // 訊息速度
constexpr char kNormal[] = "\xb4\xb6\xb3q";                   // 普通
constexpr char kFast[] = "\xa7\xd6";                          // 快
constexpr char kPause[] = "\xbc\xc8\xb0\xb1";                 // 暫停
constexpr char kLogTitle[] = "\xb6i\xa6\xe6\xb0O\xbf\xfd";    // 進行記錄
constexpr char kDetailed[] = "\xb8\xd4\xb2\xd3";              // 詳細
constexpr char kSummary[] = "\xadn\xac\xf9";                  // 要約
constexpr char kMusicTitle[] = "\xa2\xd0\xa2\xd5\xa2\xdb";    // ＢＧＭ
constexpr char kSoundTitle[] = "\xad\xb5\xae\xc4";            // 音效

// Indexed by the dialog's row constants, so the order here must follow them. The choices stand in
// display order, which need not be the order of the stored numbers: on the speed row the first
// choice stores 1, the second 0 and the third 2. Moving a choice means moving its value and its
// explanation with it.
constexpr RowLook kSettingsRows[CStartupEnvDlg::kRowCount] = {
    {kDifficultyTitle, 2, {kBeginner, kAdvanced}, {0, 1}, {7996, 7997}},
    {kModeTitle, 2, {kHistorical, kFictional}, {0, 1}, {7998, 7999}},
    {kSpeedTitle, 3, {kNormal, kFast, kPause}, {1, 0, 2}, {8001, 8002, 8000}},
    {kLogTitle, 3, {kDetailed, kSummary, kOff}, {2, 1, 0}, {8300, 8301, 8302}},
    {kMusicTitle, 2, {kOn, kOff}, {1, 0}, {8003, 8004}},
    {kSoundTitle, 2, {kOn, kOff}, {1, 0}, {8005, 8006}},
};

LayoutRecord& EnvLayout() {
    // Static, like the record below, because the function hands out a reference that the dialog's
    // constructor passes on as a pointer.
    static LayoutItem items[] = {
        MakeLayoutItem(kButtonFlags, 0, 0, CStartupEnvDlg::kStartId, 744, 672, 104, 56),
        MakeLayoutItem(kButtonFlags, 0, 0, CStartupEnvDlg::kBackId, 856, 672, 104, 56),
    };
    static LayoutRecord record =
        FullScreenLayout(CStartupEnvDlg::kLayoutId, CKeldDlg::kStylePopup, items,
                         FrontEndCaptions(CStartupEnvDlg::kLayoutId));
    return record;
}

// The places of every row's choices, made once.
const ChoicePoint* RowPoints(int row) {
    // The array must outlive the call, since a pointer into it is returned. Every row gets three
    // points even if it shows two choices, and the row's count decides how many are used. Row 2,
    // for example, lies at y = 175 + 84 * 2 = 343, with its choices at x = 80, 200 and 320.
    static const auto points = [] {
        std::array<std::array<ChoicePoint, kMaxChoices>, CStartupEnvDlg::kRowCount> all{};
        for (int r = 0; r < CStartupEnvDlg::kRowCount; ++r) {
            for (int c = 0; c < kMaxChoices; ++c) {
                all[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {
                    kChoiceX[c], kFirstRowY + kRowPitch * r};
            }
        }
        return all;
    }();
    return points[static_cast<std::size_t>(row)].data();
}

// The option a row past the game state's two keeps.
GameOption OptionOf(int row) {
    // Callers must keep the difficulty and mode rows away from here: they have no option, and the
    // default branch would answer with the sound option for them.
    switch (row) {
        case CStartupEnvDlg::kMessageSpeed:
            return GameOption::kMessageSpeed;
        case CStartupEnvDlg::kGameReport:
            return GameOption::kGameReport;
        case CStartupEnvDlg::kMusic:
            return GameOption::kPlayBGM;
        default:
            return GameOption::kPlaySound;
    }
}

bool IsRow(int row) {
    return row >= 0 && row < CStartupEnvDlg::kRowCount;
}

}  // namespace

CStartupEnvDlg::CStartupEnvDlg() : CStartupDlg(&EnvLayout(), 1) {}

// Members are destroyed before the base class destructor runs, so leaving the window to the base
// would let it outlive the pictures, titles and rows it shows.
CStartupEnvDlg::~CStartupEnvDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Answers a position in the row, not the stored number. If the message speed option holds 0, the
// search finds 0 in {1, 0, 2} at position 1 and returns 1.
int CStartupEnvDlg::CurrentChoice(int row) {
    if (!IsRow(row)) {
        return 0;
    }
    std::int32_t value = 0;
    switch (row) {
        case kDifficulty:
            value = GetGameState().difficulty;
            break;
        case kMode:
            value = GetGameState().scenarioMode;
            break;
        case kMusic:
        case kSound:
            // A switch holds 0 or anything else for on.
            value = Options().Get(OptionOf(row)) != 0 ? 1 : 0;
            break;
        default:
            value = Options().Get(OptionOf(row));
            break;
    }
    const RowLook& look = kSettingsRows[row];
    for (int c = 0; c < look.count; ++c) {
        if (look.values[c] == value) {
            return c;
        }
    }
    // A value no choice stores selects the first.
    return 0;
}

// The inverse of CurrentChoice. A row or choice outside the table is ignored, which also keeps the
// table lookup below within bounds.
void CStartupEnvDlg::ApplyChoice(int row, int choice) {
    if (!IsRow(row) || choice < 0 || choice >= kSettingsRows[row].count) {
        return;
    }
    const std::int32_t value = kSettingsRows[row].values[choice];
    switch (row) {
        case kDifficulty:
            GetGameState().difficulty = value;
            return;
        case kMode:
            GetGameState().scenarioMode = value;
            return;
        case kMessageSpeed:
        case kGameReport:
            Options().Put(OptionOf(row), value);
            return;
        case kMusic:
            // The option is stored before the media manager is told to apply the settings. The two
            // branches then differ in order: switching off stops the music with a fade before the
            // settings are applied, while switching on applies them first and only then asks for
            // music.
            Options().SetPlayBGM(value);
            if (value == 0) {
                Media().StopBgm(kMusicFadeSteps, 0);
                Media().ApplySettings(false);
            } else {
                // Music 1 starts again even when it was playing.
                Media().ApplySettings(false);
                Media().PlayBgm(kStartupMusic, 1);
            }
            return;
        default:
            Options().SetPlaySound(value);
            Media().ApplySettings(false);
            return;
    }
}

// Falls back to the page's general message for anything outside the table, so the result can be
// shown without a check. Row 0, choice 1 gives 7997.
std::int32_t CStartupEnvDlg::ExplanationOf(int row, int choice) {
    if (!IsRow(row) || choice < 0 || choice >= kSettingsRows[row].count) {
        return kExplanationMessage;
    }
    return kSettingsRows[row].explanations[choice];
}

// Hands out pointers to the dialog's own members; the caller must not free them. Other ids belong
// to the base class.
CDIB* CStartupEnvDlg::GetItemImage(int id) {
    if (id == kStartId) {
        return &start_;
    }
    if (id == kBackId) {
        return &back_;
    }
    return CStartupDlg::GetItemImage(id);
}

int CStartupEnvDlg::CreateItems() {
    // The title and the default explanation are set before the base class creates its items.
    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanationMessage);
    CStartupDlg::CreateItems();

    for (int r = 0; r < kRowCount; ++r) {
        // The visual objects added here are members handed over by address, so they have to stay
        // in place for as long as the window shows them.
        const std::size_t n = Index(r);
        rowPictures_[n].SetImage(kFirstRowPicture + r);
        AddVisualObject(&rowPictures_[n], 0, kRowPictureY + kRowPitch * r, 0, 0);
        rowTitles_[n].InitText(kSettingsRows[r].title, kRowTitleColour, 0, 0, 0);
        rowTitles_[n].SetOutlineColor(kRowTitleOutline);
        AddVisualObject(&rowTitles_[n], kRowTitleX, kRowTitleY + kRowPitch * r, kRowTitleLayer, 0);
        // CurrentChoice supplies the initial selection, so the page opens on the settings that
        // hold now and not on the first choice of each row.
        rows_[n].Build(GetVisualObjectList(), kSettingsRows[r].choices, RowPoints(r), kChoiceFrame,
                       CurrentChoice(r), kSettingsRows[r].count, nullptr);
    }

    DressStartupOkButton(start_);
    DressStartupBackButton(back_);

    // One turning cell of the strip at a time; a picture the bank lacks
    // shows nothing.
    static_cast<void>(InitPhasedSprite(&emblem_, kEmblem, 1, kEmblemFrames, 0, 0));
    emblemObject_ = AddMotionObject(&emblem_, kEmblemFrames, 1, kEmblemX, kEmblemY, kEmblemLayer,
                                    kEmblemFlags, kEmblemInterval);

    SetFigureMode(kFigureMode);
    SetExtraFigure(1);
    return 1;
}

platform::LRESULT CStartupEnvDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                            platform::LPARAM lParam) {
    // The base class goes first. Its handling may leave the dialog without a window, which is why
    // the handle is tested again before the rows are touched.
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        // The message carries window coordinates while the rows lie in those of the view, so the
        // view's origin is added. With the view's left edge at 100, a pointer at x = 30 is tested
        // at 130.
        const int x = platform::LParamX(lParam) + GetViewRect().left;
        const int y = platform::LParamY(lParam) + GetViewRect().top;
        std::int32_t explanation = kExplanationMessage;
        bool found = false;
        BeginUpdate();
        // Every row is asked, so that the one the pointer left loses its
        // highlight.
        for (int r = 0; r < kRowCount; ++r) {
            const int choice = rows_[Index(r)].HitTest(x, y, true);
            // The first row that reports a hit supplies the explanation. With no hit the general
            // message set above stays, so leaving a choice also clears its text.
            if (!found && choice >= 0) {
                found = true;
                explanation = ExplanationOf(r, choice);
            }
        }
        EndUpdate();
        SetExplanation(explanation, 1);
    }
    return result;
}

// Offers the click to the rows in turn and stops at the first one whose selection changes. A click
// that changes no row is passed to the base class with its original coordinates.
void CStartupEnvDlg::OnBackgroundUp(std::uint32_t flags, int x, int y) {
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    for (int r = 0; r < kRowCount; ++r) {
        CStartupChoiceList& row = rows_[Index(r)];
        BeginUpdate();
        const bool changed = row.Click(sx, sy);
        EndUpdate();
        if (changed) {
            ApplyChoice(r, row.GetSelected());
            // A music or sound device that fails to open turns its option
            // off again: the row shows the setting that holds.
            BeginUpdate();
            // Example: the player picks on for music, but the option reads 0 after ApplyChoice.
            // CurrentChoice then returns 1, the off choice, and the row is moved there.
            static_cast<void>(row.Select(CurrentChoice(r)));
            EndUpdate();
            return;
        }
    }
    CStartupDlg::OnBackgroundUp(flags, x, y);
}

void CStartupEnvDlg::OnClose() {
    // Closing the window counts as going back. The result has to be set before OnOK ends the
    // dialog, as RunStartupEnvDlg reads it afterwards.
    SetResult(kBackResult);
    CKeldDlg::OnOK();
}

platform::LRESULT CStartupEnvDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(platform::LowWord(wParam))) {
        case kStartId:
            // Start and back both end through OnOK and are told apart by the result alone. Neither
            // restores a setting, because ApplyChoice has already stored each change.
            SetResult(kStartResult);
            CKeldDlg::OnOK();
            return 1;
        case kBackId:
            SetResult(kBackResult);
            CKeldDlg::OnOK();
            return 1;
        default:
            return CStartupDlg::OnCommand(wParam, lParam);
    }
}

int RunStartupEnvDlg() {
    CStartupEnvDlg dialog;
    dialog.DoModal();
    // The figures are hidden once the modal loop has ended, while the dialog object still exists.
    dialog.HideFigures();
    return dialog.GetResult();
}
