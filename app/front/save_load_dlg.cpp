/*
 * Runs the slot screen: it builds the layout, reads the slot headers, shows a page of them on five
 * reused buttons and ends with a result. The constructor fills headers_, present_ and damaged_,
 * and the later steps only read these arrays, indexed by page_ * kSlotsAPage + k. CreateItems
 * dresses the controls for the mode, and OnCommand then sends each press to a slot choice, a page
 * change or cancel. In save mode a slot choice must first pass AskNote, which leaves the typed
 * note in note_ for the caller.
 */
#include "app/front/save_load_dlg.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/front/front_end_layouts.h"
#include "app/front/front_end_looks.h"
#include "app/front/startup_text.h"
#include "game/messages/message_engine.h"
#include "game/world/files/game_options.h"
#include "game/world/records/user_data_paths.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/yes_no_edit_dlg.h"

namespace {

constexpr const char* kAbortText = "\xa4\xa4\xa4\xee";  // 中止
constexpr int kSaveCaptionText = 33;
constexpr int kLoadCaptionText = 32;
constexpr int kNoteTitleText = 47;

constexpr std::uint8_t kTypeOwn = 6;
constexpr std::uint8_t kTypeTextButton = 0;
constexpr std::uint8_t kTypeSmallTextButton = 1;

// The slot buttons' column and rows.
constexpr int kSlotX = 8;
// The step is 8 less than a button's height of 112, so neighbouring rows overlap; the tops run 72,
// 176, 280, 384, 488 and the last button ends at 600.
constexpr int kSlotY = 72;
constexpr int kSlotStep = 104;
// The page buttons in the layout, and where the system menu's screens move
// them.
constexpr int kPageX = 512;
constexpr int kSaveLoadPageStep = 60;
constexpr int kPageY = 608;
constexpr int kOwnPageY = 634;
constexpr int kPageWidth = 64;
constexpr int kPageHeight = 32;
constexpr int kPageTextColour = 13;
constexpr int kPageOutline = 11;
constexpr int kPageCaptionX = 12;
constexpr int kPageCaptionY = 8;
constexpr int kPageFont = 1;

constexpr int kCancelX = 856;
constexpr int kCancelY = 672;
constexpr int kCancelWidth = 104;
constexpr int kCancelHeight = 56;
constexpr int kOwnCancelX = 862;
constexpr int kOwnCancelY = 680;
constexpr int kOwnCancelWidth = 112;
constexpr int kOwnCancelHeight = 48;
constexpr int kOwnCancelColour = 7;

// The system menu's own background.
constexpr int kPlateHeight = 736;
// The bottom picture starts exactly where the plate ends.
constexpr int kBottomY = 736;
constexpr int kPageBarX = 498;
constexpr int kPageBarY = 631;
constexpr int kSaveLoadCaptionX = 24;
constexpr int kSaveLoadCaptionY = 24;
constexpr int kCaptionHeight = 48;
constexpr int kCaptionByteWidth = 12;
constexpr int kCaptionPadding = 64;
constexpr int kSaveLoadCaptionColour = 14;
constexpr int kCaptionOutline = 10;
constexpr int kCaptionLayer = 3;

// Gives a page that is fit for indexing. A stored value outside 0 to 7 is replaced by 0 in the
// options too; page 8, for instance, would lead to slot 40, one past the arrays' end.
int StoredPage() {
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    const int page = options.Get(GameOption::kSvLdPage);
    if (page >= 0 && page < CSaveLoadDlg::kPageCount) {
        return page;
    }
    options.Put(GameOption::kSvLdPage, 0);
    return 0;
}

}  // namespace

// Fills 5 slot, 8 page and 1 cancel items, which must add up to kItemCount. The record points into
// this object's own items, so it is good only as long as this object lives and must not be copied
// to another one.
SaveLoadLayout::SaveLoadLayout() {
    std::size_t i = 0;
    for (int k = 0; k < CSaveLoadDlg::kSlotsAPage; ++k) {
        // Width and height are 0 here; the slot buttons bring their own size, set by SetupSlots.
        items[i++] = MakeLayoutItem(kButtonFlags, kTypeOwn, 0, CSaveLoadDlg::kFirstSlotId + k,
                                    kSlotX, kSlotY + kSlotStep * k, 0, 0);
    }
    for (int k = 0; k < CSaveLoadDlg::kPageCount; ++k) {
        items[i++] = MakeLayoutItem(kButtonFlags, kTypeSmallTextButton, kGroupRadio,
                                    CSaveLoadDlg::kFirstPageId + k, kPageX + kSaveLoadPageStep * k,
                                    kPageY, kPageWidth, kPageHeight);
    }
    items[i++] = MakeLayoutItem(kButtonFlags, kTypeTextButton, 0, CSaveLoadDlg::kCancelId, kCancelX,
                                kCancelY, kCancelWidth, kCancelHeight);
    record.id = CSaveLoadDlg::kLayoutId;
    record.name = "CSaveLoadDlg";
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = static_cast<std::uint32_t>(items.size());
    record.items = items.data();
    record.left = 0;
    record.top = 0;
    record.right = CKeldDlg::kScreenWidth;
    record.bottom = CKeldDlg::kScreenHeight;
    record.texts = FrontEndCaptions(CSaveLoadDlg::kLayoutId).data();
}

// SaveLoadLayout is the first base, so the record is complete before its address goes to
// CStartupDlg.
CSaveLoadDlg::CSaveLoadDlg(int mode)
    : CStartupDlg(&record, mode == kModeStartupLoad ? 1 : 0), mode_(mode) {
    page_ = StoredPage();
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        present_[i] = ReadSaveHeader(headers_[i], slot) ? 1 : 0;
        std::error_code error;
        // A file that exists though its header could not be read marks the slot as damaged; no
        // file at all leaves it empty. With the error argument a failed lookup counts as false
        // instead of throwing.
        damaged_[i] = present_[i] == 0 && std::filesystem::exists(GetSaveSlotPath(slot), error);
    }
    if (mode_ == kModeStartupLoad) {
        SetTitleText(FormatMessageText(kStartupTitleMessage));
    } else {
        SetTitleFlag(0);
    }
    SetDefaultExplanation(mode_ == kModeSave ? kSaveExplanation : kLoadExplanation);
}

// Members are destroyed before the base's destructor runs, so a window still open has to be taken
// down here.
CSaveLoadDlg::~CSaveLoadDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CSaveLoadDlg::GetItemImage(int id) {
    if (id >= kFirstSlotId && id < kFirstSlotId + kSlotsAPage) {
        return &slots_[static_cast<std::size_t>(id - kFirstSlotId)];
    }
    // Page and cancel ids are consecutive, so one range serves both: 1005 to 1012 map to indexes 0
    // to 7 and cancel, 1013, to 8.
    if (id >= kFirstPageId && id <= kCancelId) {
        return &textButtons_[static_cast<std::size_t>(id - kFirstPageId)];
    }
    return CStartupDlg::GetItemImage(id);
}

// The base makes the items from the layout; the moving, enabling and checking by id therefore
// follow it.
int CSaveLoadDlg::CreateItems() {
    // The slot buttons have their size before their objects are placed.
    SetupSlots();
    CStartupDlg::CreateItems();
    if (mode_ != kModeStartupLoad) {
        ShowBackground();
    }
    SetupPageButtons();
    EnableSlots();
    SetupCancel();
    CheckItem(kFirstPageId + page_);
    return 1;
}

// The objects added here are members of the dialog and are shown, not handed over, so they have to
// outlive the window. The bottom and the page bar are added only when their pictures could be set.
void CSaveLoadDlg::ShowBackground() {
    background_.SetMemDIB(CreateDialogPicture(kScreenWidth, kScreenHeight, kBackgroundPicture));
    AddVisualObject(&background_, 0, 0, 0, 0);
    plate_.CreateStyled(kScreenWidth, kPlateHeight, 0);
    AddVisualObject(&plate_, 0, 0, 0, 0);
    if (bottom_.SetImage(kBottomPicture)) {
        AddVisualObject(&bottom_, 0, kBottomY, 0, 0);
    }
    if (pageBar_.SetImage(kPageBarPicture)) {
        AddVisualObject(&pageBar_, kPageBarX, kPageBarY, 0, 0);
    }
    const std::string_view text =
        StartupText(mode_ == kModeSave ? kSaveCaptionText : kLoadCaptionText);
    // The width follows the text's length in bytes, not characters: 8 bytes give 8 * 12 + 64 = 160
    // pixels.
    caption_.SetText(text, static_cast<int>(text.size()) * kCaptionByteWidth + kCaptionPadding,
                     kCaptionHeight, 0, kCaptionParts[0], kCaptionParts[1], kCaptionParts[2]);
    caption_.SetTextColor(kSaveLoadCaptionColour);
    caption_.SetOutlineColor(kCaptionOutline);
    AddVisualObject(&caption_, kSaveLoadCaptionX, kSaveLoadCaptionY, kCaptionLayer, 0);
}

void CSaveLoadDlg::SetupPageButtons() {
    for (int k = 0; k < kPageCount; ++k) {
        CKeldTextBtn& button = textButtons_[static_cast<std::size_t>(k)];
        char text[16];
        // Captions count slots from 1: k = 1 gives "06-10" and k = 7 gives "36-40".
        std::snprintf(text, sizeof text, "%02d-%02d", kSlotsAPage * k + 1,
                      kSlotsAPage * k + kSlotsAPage);
        button.Create(text, kPageWidth, kPageHeight, kPageTextColour, kPageFont, kButtonFill);
        button.SetImage(kPageButtonPicture);
        button.SetCaptionPosition(kPageCaptionX, kPageCaptionY);
        const int* t = kStartupColours.text;
        button.SetTextColours(t[0], t[1], t[2], t[3], t[4]);
        button.SetAllOutlineColours(kPageOutline);
        // Away from the start-up screen the buttons keep their x and move from y 608 to 634, where
        // the page bar is drawn.
        if (mode_ != kModeStartupLoad) {
            MoveItem(kFirstPageId + k, kPageX + kSaveLoadPageStep * k, kOwnPageY);
        }
    }
}

// The start-up screen keeps the layout's place and size and only sets a picture; the other modes
// give the button a caption and a size of its own, and move it.
void CSaveLoadDlg::SetupCancel() {
    CKeldTextBtn& cancel = GetTextButton(kCancelId);
    if (mode_ == kModeStartupLoad) {
        cancel.SetImage(kStartupCancelPicture);
    } else {
        cancel.SetImage(kCancelPicture);
        cancel.Create(kAbortText, kOwnCancelWidth, kOwnCancelHeight, kOwnCancelColour, 0,
                      kButtonFill);
        MoveItem(kCancelId, kOwnCancelX, kOwnCancelY);
    }
    SetStartupColours(cancel);
}

// Slots run on across the pages: page 2 with k = 3 shows slot 2 * 5 + 3 = 13. page_ must already
// be in range.
void CSaveLoadDlg::SetupSlots() {
    for (int k = 0; k < kSlotsAPage; ++k) {
        const int slot = page_ * kSlotsAPage + k;
        const std::size_t i = static_cast<std::size_t>(slot);
        slots_[static_cast<std::size_t>(k)].Setup(slot, present_[i] != 0, headers_[i], mode_,
                                                  damaged_[i]);
    }
}

// When saving, every slot takes a press, empty and damaged ones included. When loading, only
// present saves do, and OnCommand relies on this, since it does not check the slot again.
void CSaveLoadDlg::EnableSlots() {
    for (int k = 0; k < kSlotsAPage; ++k) {
        const std::size_t i = static_cast<std::size_t>(page_ * kSlotsAPage + k);
        EnableItem(kFirstSlotId + k, mode_ == kModeSave || present_[i] != 0);
    }
}

// The page is stored at once, so it is remembered even if the player then cancels. SetSlot is
// enough here, as the frame and the label depend on the mode and not on the slot. page_ has to
// change first because EnableSlots reads it.
void CSaveLoadDlg::ChangePage(int page) {
    page_ = page;
    platform::Service<IGameOptions>::Get().Put(GameOption::kSvLdPage, page);
    BeginUpdate();
    for (int k = 0; k < kSlotsAPage; ++k) {
        const int slot = page_ * kSlotsAPage + k;
        const std::size_t i = static_cast<std::size_t>(slot);
        slots_[static_cast<std::size_t>(k)].SetSlot(slot, present_[i] != 0, headers_[i],
                                                    damaged_[i]);
    }
    EnableSlots();
    InvalidateAll();
    EndUpdate();
}

// A damaged slot gets the used-slot prompt, since a file is there to be replaced. The entry starts
// with the note held in the slot's header. Declining returns false and leaves note_ as it was.
bool CSaveLoadDlg::AskNote(int slot) {
    const std::size_t i = static_cast<std::size_t>(slot);
    const int numbers[CMessageEngine::kSlotsPerGroup] = {slot + 1};
    const std::string prompt = FormatMessageTextEx(
        nullptr, numbers, present_[i] != 0 || damaged_[i] ? kUsedSlotPrompt : kEmptySlotPrompt, 0);
    const std::string title(StartupText(kNoteTitleText));
    CYesNoEditDlg entry(title.c_str(), headers_[i].name, prompt.c_str());
    entry.DoModal();
    if (!entry.IsConfirmed()) {
        return false;
    }
    // At most 43 bytes are kept, which leaves one of kNoteSize for the end.
    note_ = entry.GetText().substr(0, kNoteSize - 1);
    return true;
}

platform::LRESULT CSaveLoadDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kFirstSlotId && id < kFirstSlotId + kSlotsAPage) {
        const int slot = page_ * kSlotsAPage + (id - kFirstSlotId);
        SetResult(slot);
        // Loading ends the screen at once; saving ends it only after the note is confirmed. A
        // declined note leaves the screen open, and the next pick or a cancel overwrites the
        // result set above.
        if (mode_ != kModeSave || AskNote(slot)) {
            CKeldDlg::OnOK();
        }
        return 1;
    }
    if (id >= kFirstPageId && id < kFirstPageId + kPageCount) {
        ChangePage(id - kFirstPageId);
        return 1;
    }
    if (id == kCancelId) {
        OnClose();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

void CSaveLoadDlg::OnClose() {
    SetResult(kCancelResult);
    CStartupDlg::OnClose();
}

void CSaveLoadDlg::ShowHelp() {
    platform::Service<IDialogHelp>::Get().ShowTopic(mode_ == kModeSave ? kSaveHelpTopic
                                                                       : kLoadHelpTopic);
}

// Unlike the system menu's way in, this passes a cancel on as 40 and turns only the quit result
// into -1.
int RunLoadDialog() {
    CSaveLoadDlg dialog(CSaveLoadDlg::kModeStartupLoad);
    if (dialog.DoModal() == CDialog::kQuitResult) {
        return -1;
    }
    return dialog.GetResult();
}
