/*
 * Shows the menu for registered officers and reports which button was chosen; the work behind each
 * choice is left to the caller. CreateItems dresses the buttons, disables those that have no
 * officer to act on and shows how many records are in use. Focus and mouse movement both lead to
 * one routine that updates the explanation line. A button of the menu ends the dialog with its
 * offset from the first button as the result.
 */
#include "app/make_new_main_dlg.h"

#include <cstdio>

#include "app/app_shared.h"
#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/new_officer_rules.h"
#include "app/startup_button_looks.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/world/person_data.h"
#include "game/world/world_tables.h"
#include "platform/window/keys.h"
#include "ui/keld_view.h"

namespace {

constexpr std::int32_t kFirstMenuPicture = 3627;
// Explanations of buttons 1000..1005, enabled and disabled.
constexpr std::int32_t kCreationExplanations[6][2] = {{8019, 8018}, {8021, 8020}, {8023, 8022},
                                                      {8024, 8022}, {8025, 8022}, {8026, 8022}};
constexpr std::int32_t kBandPicture = 3723;
// The number is padded to five columns, and the limit after the slash is fixed text that does not
// follow the person table.
constexpr char kCountFormat[] =
    "\xa4w\xb5n\xbf\xfd\xaaZ\xb1N\xbc\xc6 %5d/100";  // 已登錄武將數 %5d/100
constexpr int kCreationCountColour = 18;
constexpr int kCountOutline = 23;
constexpr int kFigureMode = 7;

}  // namespace

// Counts the records in the registered range that are not empty, preset officers included.
int CountRegisteredOfficersInUse() {
    int count = 0;
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        count += GetPersonData(n)->IsEmpty() ? 0 : 1;
    }
    return count;
}

CMakeNewMainDlg::CMakeNewMainDlg() : CStartupDlg(&RegistrationHubLayout(), 1) {}

CMakeNewMainDlg::~CMakeNewMainDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CMakeNewMainDlg::GetItemImage(int id) {
    if (id >= kFirstButton && id < kFirstButton + kButtonCount) {
        return &buttons_[static_cast<std::size_t>(id - kFirstButton)];
    }
    return CStartupDlg::GetItemImage(id);
}

int CMakeNewMainDlg::CreateItems() {
    SetTitleText(FormatMessageText(kTitleMessage));
    SetDefaultExplanation(kDefaultMessage);
    CStartupDlg::CreateItems();
    for (int i = 0; i < 6; ++i) {
        CKeldTextBtn& button = buttons_[static_cast<std::size_t>(i)];
        DressStartupMenuButton(button, kFirstMenuPicture + i, kMenuCaptionX);
        // Column 0 of the table is the text for an enabled button and column 1 the one for a
        // disabled button, while the last argument is 1 for enabled. ShowHoverExplanation makes
        // the same swap.
        button.SetExplanationId(kCreationExplanations[i][0], 1);
        button.SetExplanationId(kCreationExplanations[i][1], 0);
    }
    DressStartupOkButton(buttons_[kSaveAndReturn - kFirstButton]);
    DressStartupBackButton(buttons_[kReturn - kFirstButton]);

    const int inUse = CountRegisteredOfficersInUse();
    bool anyOwn = false;
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        anyOwn = anyOwn || (!person->IsEmpty() && !IsPresetKey(person->GetKey()));
    }
    // Deleting works on any registered officer, but changing and exporting need one whose key is
    // not a preset. With three officers in use, all preset, Delete stays enabled while Change and
    // Export are disabled.
    if (inUse == 0) {
        EnableItem(kDelete, false);
    }
    if (!anyOwn) {
        EnableItem(kChange, false);
        EnableItem(kExport, false);
    }

    band_.SetImage(kBandPicture);
    band_.SetDrawFlags(kStartupButtonDrawFlags);
    AddVisualObject(&band_, 0, 120, 1, 0);
    // The spare 16 bytes cover the longest int: %5d takes three characters in the format and at
    // most eleven in the output.
    char count[sizeof kCountFormat + 16];
    std::snprintf(count, sizeof count, kCountFormat, inUse);
    // The text is kept in a member, so it lives as long as the dialog rather than ending with this
    // local buffer.
    countText_ = count;
    countLine_.InitText(countText_, kCreationCountColour, 0, 0, 0);
    countLine_.SetOutlineColor(kCountOutline);
    AddVisualObject(&countLine_, 240, 131, 4, 0);

    // One turning cell of the emblem's strip at a time; a picture the bank
    // lacks shows nothing.
    static_cast<void>(InitPhasedSprite(&emblem_, kEmblemPicture, 1, kEmblemFrames, 0, 0));
    AddMotionObject(&emblem_, kEmblemFrames, 1, 452, 96, 5, kEmblemFlags, kEmblemInterval);
    SetFigureMode(kFigureMode);
    SetExtraFigure(1);
    return 1;
}

void CMakeNewMainDlg::ShowHoverExplanation(int id) {
    // The range must not exceed the six rows of the explanation table, which is indexed by the
    // offset from the first button.
    if (id >= kFirstButton && id <= kPreviousProduct) {
        const int enabled = IsItemEnabled(id) != 0 ? 1 : 0;
        SetExplanation(kCreationExplanations[id - kFirstButton][enabled != 0 ? 0 : 1], enabled);
        return;
    }
    SetExplanation(kDefaultMessage, 1);
}

void CMakeNewMainDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    ShowHoverExplanation(GetFocusItemId());
}

platform::LRESULT CMakeNewMainDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                             platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    // The base class runs first and may have ended the window, hence the test of the handle.
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        ShowHoverExplanation(ItemIdAt(lParam));
    }
    return result;
}

void CMakeNewMainDlg::OnClose() {
    // Closing the window gives the same result as the Return button.
    SetResult(kReturn - kFirstButton);
    CKeldDlg::OnOK();
}

platform::LRESULT CMakeNewMainDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id < kFirstButton || id >= kFirstButton + kButtonCount) {
        return CStartupDlg::OnCommand(wParam, lParam);
    }
    int result = id - kFirstButton;
    // Holding Shift and Control while choosing Change replaces its offset with a separate result.
    // The dialog ends in the same way, so only the caller sees the difference.
    if (id == kChange && platform::IsShiftDown() && platform::IsControlDown()) {
        result = kShiftBirthYears;
    }
    SetResult(result);
    CKeldDlg::OnOK();
    return 1;
}

int RunRegistrationHub() {
    CMakeNewMainDlg dialog;
    dialog.DoModal();
    // The figures are hidden while the dialog object still exists, after its modal loop has ended.
    dialog.HideFigures();
    return dialog.GetResult();
}
