#pragma once
// CSaveLoadDlg: the full-screen screen on which the player picks one of the
// 40 save slots, five a page on eight pages. Mode 0 saves (the player also
// types a note for the save), mode 1 loads, both from the game's system
// menu over a background of their own; mode 2 loads from the start-up
// screen, over the start-up view. The screen only chooses: its result is
// the slot 0 to 39, 40 for cancel, or -1 for the close button; the caller
// writes or reads the save. Every slot's header is read once, when the
// screen is made; a slot whose file is there but is no readable save (cut,
// emptied, of values no save has) shows as damaged: it cannot be loaded,
// and a save into it replaces the file. The page shown last is kept in the
// options.

#include <array>
#include <cstdint>
#include <string>

#include "app/front/save_load_btn.h"
#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "game/world/files/save_file.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/layout_record.h"

// The layout of the screen, one for each screen made: the items keep their
// states, and a screen starts from fresh ones.
struct SaveLoadLayout {
    static constexpr int kItemCount = 14;
    SaveLoadLayout();
    std::array<LayoutItem, kItemCount> items;
    LayoutRecord record;
};

class CSaveLoadDlg : private SaveLoadLayout, public CStartupDlg {
public:
    enum Mode { kModeSave = 0, kModeLoad = 1, kModeStartupLoad = 2 };

    static constexpr std::uint32_t kLayoutId = 701;
    static constexpr int kSlotsAPage = 5;
    static constexpr int kPageCount = 8;
    static constexpr int kFirstSlotId = 1000;
    static constexpr int kFirstPageId = 1005;
    static constexpr int kCancelId = 1013;
    static constexpr int kCancelResult = 40;
    // The note as the screen keeps it, its end included.
    static constexpr std::size_t kNoteSize = 44;
    static constexpr int kSaveHelpTopic = 51;
    static constexpr int kLoadHelpTopic = 65;
    static constexpr std::int32_t kStartupTitleMessage = 8432;
    static constexpr std::int32_t kSaveExplanation = 8310;
    static constexpr std::int32_t kLoadExplanation = 8009;
    static constexpr std::int32_t kUsedSlotPrompt = 7924;
    static constexpr std::int32_t kEmptySlotPrompt = 7925;
    static constexpr std::int32_t kBackgroundPicture = 116;
    static constexpr std::int32_t kBottomPicture = 130;
    static constexpr std::int32_t kPageBarPicture = 143;
    static constexpr std::int32_t kCaptionParts[3] = {144, 145, 146};
    static constexpr std::int32_t kPageButtonPicture = 285;
    static constexpr std::int32_t kStartupCancelPicture = 3626;
    static constexpr std::int32_t kCancelPicture = 444;

    explicit CSaveLoadDlg(int mode);
    ~CSaveLoadDlg() override;

    int GetMode() const { return mode_; }
    int GetPage() const { return page_; }
    // The note typed for the save, once the screen ended on a slot.
    const std::string& GetNote() const { return note_; }
    const SaveHeader& GetHeader(int slot) const { return headers_[static_cast<std::size_t>(slot)]; }
    bool IsSlotPresent(int slot) const { return present_[static_cast<std::size_t>(slot)] != 0; }
    bool IsSlotDamaged(int slot) const { return damaged_[static_cast<std::size_t>(slot)]; }
    CSaveLoadBtn& GetSlotButton(int index) { return slots_[static_cast<std::size_t>(index)]; }
    CKeldTextBtn& GetTextButton(int id) {
        return textButtons_[static_cast<std::size_t>(id - kFirstPageId)];
    }
    const CKeldPartsPlateText& GetCaption() const { return caption_; }
    // The system menu's screens' own background: picture 116 and the plate.
    const CSprite& GetBackdrop() const { return background_; }
    const CKeldBasePlate& GetPlate() const { return plate_; }

    // 1000-1004 the slot buttons, 1005-1013 the text buttons, the rest the
    // base's.
    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // Cancel: the result 40, then the base's.
    void OnClose() override;
    // Topic 51 when saving, 65 when loading.
    void ShowHelp() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void ShowBackground();
    void SetupPageButtons();
    void SetupCancel();
    // The five slot buttons of the page, and which of them take a press.
    void SetupSlots();
    void EnableSlots();
    void ChangePage(int page);
    // Asks for the note of a save into |slot|; true when it was confirmed.
    bool AskNote(int slot);

    std::string note_;
    std::array<CKeldTextBtn, kPageCount + 1> textButtons_;
    std::array<CSaveLoadBtn, kSlotsAPage> slots_;
    std::array<SaveHeader, kSaveSlotCount> headers_;
    std::array<std::int32_t, kSaveSlotCount> present_{};
    std::array<bool, kSaveSlotCount> damaged_{};
    std::int32_t mode_ = kModeSave;
    std::int32_t page_ = 0;
    CSprite background_;
    CKeldBasePlate plate_;
    CSprite bottom_;
    CSprite pageBar_;
    CKeldPartsPlateText caption_;
};

// The load screen over the start-up view: the slot 0 to 39, 40 for cancel,
// -1 for the close button (and when the program is quitting).
int RunLoadDialog();
