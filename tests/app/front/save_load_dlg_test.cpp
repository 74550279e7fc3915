// The save-and-load screen on SDL's dummy video driver over saves written
// into a scratch documents folder: its three modes, the pages and the page
// kept in the options, the slot buttons and what they answer, the note
// asked before a save, the slot's summary and its colours, damaged saves,
// the help topics, and the system menu's save and load through the service
// the application installs.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/front/save_load_btn.h"
#include "app/front/save_load_dlg.h"
#include "app/front/save_load_menu.h"
#include "framework/back_buffer.h"
#include "framework/phased_sprite.h"
#include "framework/text_engine.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/game_options.h"
#include "game/world/files/riff_file.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/value_ranges.h"
#include "platform/codepage950.h"
#include "platform/disk_space.h"
#include "platform/service.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/two_realms.h"
#include "tests/ui/modal_steps.h"
#include "tests/ui/recording_help.h"
#include "tests/ui/scripted_dlg.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/save_load_service.h"
#include "ui/dialogs/text_entry_frame.h"
#include "ui/dialogs/yes_no_edit_dlg.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/font_files.h"

using namespace platform;
using keldtest::PushClick;
using keldtest::Scripted;
using modalsteps::ModalStepsTest;
using modalsteps::Push;

namespace {

// Turns expected text into the code page 950 bytes the screen stores. The result is dereferenced
// unchecked, so pass only text that has a form in that code page.
std::string Cp(const char* utf8) {
    return *Utf8ToCp950(utf8);
}

std::string Without(std::string text, char drop) {
    // Removes every occurrence of the character, not only those at the ends.
    std::erase(text, drop);
    return text;
}

using keldtest::ShownText;

// The outline colour of a text's first run.
int OutlineOf(const CTextBase& text) {
    const auto runs = text.GetRuns();
    // The outline colour sits in the attribute bits above the low byte, hence the shift by 8. A
    // text without runs gives -1, which is no colour index.
    return runs.empty() ? -1 : (runs[0].attributes & kRunEffectColorMask) >> 8;
}

// Message n reads "m<n>", then ":<first number>" when numbers are given.
class RecordingEngines : public IMessageEngines {
public:
    // Ignores the strings, the game data and all numbers but the first, so a test can name the
    // message it expects without the real texts: message 7924 given 3 reads "m7924:3".
    std::string Format(const char* const*, const int* numbers, std::uint32_t id, int,
                       const CGameData* const*) override {
        std::string text = "m" + std::to_string(id);
        if (numbers != nullptr) {
            text += ":" + std::to_string(numbers[0]);
        }
        return text;
    }
};

// The header fields a slot shows.
struct Header {
    // The defaults together form a header the reader accepts, so a test can change one field and
    // know that this field caused the outcome.
    std::uint32_t version = CGameState::kDataVersion;
    // Day 21735 is 60 years of 360 days and 135 days more. Counted from year 130 that is 190,
    // month 5, day 15 counted from 0, the middle third of the month.
    std::uint32_t day = 21735;
    // The start may not lie after the current day: 21736 with the day above makes the slot a
    // damaged one.
    std::uint16_t startDay = 0;
    std::uint16_t face = 3;
    std::uint16_t year = 2026;
    std::uint8_t difficulty = 1;
    std::uint8_t eventMode = 1;
    std::uint8_t players = 2;
    std::uint8_t month = 12;
    std::uint8_t dayOfMonth = 14;
    std::uint8_t hour = 9;
    std::uint8_t minute = 5;
    std::uint8_t colour = 3;
    std::uint8_t emblem = 7;
    // The typed note is the field that SaveHeader calls name. The text called name here is the
    // ruler's, rulerName there.
    std::string note = "note";
    std::string name = "Liu";
    std::string title = "Test";
};

std::vector<std::uint8_t> HeaderBytes(const Header& h) {
    // Starts from zeros, so bytes 4 to 7, bytes 18 and 19 and the unused ends of the texts are
    // zero in the file.
    std::vector<std::uint8_t> b(kSaveHeaderSize, 0);
    auto put = [&b](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Low byte first, whatever the machine's own order: the year 2026, 0x07EA, becomes EA
            // 07 at offset 16.
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    put(0, h.version, 4);
    put(8, h.day, 4);
    put(12, h.startDay, 2);
    put(14, h.face, 2);
    put(16, h.year, 2);
    put(20, h.difficulty, 1);
    put(21, h.eventMode, 1);
    put(22, h.players, 1);
    put(23, h.month, 1);
    put(24, h.dayOfMonth, 1);
    put(25, h.hour, 1);
    put(26, h.minute, 1);
    put(27, h.colour, 1);
    put(28, h.emblem, 1);
    // The limits keep a long text out of the next field: 29 + 41 = 70, 70 + 10 = 80 and 80 + 32 =
    // 112. A text that fills its field leaves no zero byte after it.
    std::memcpy(&b[29], h.note.data(), std::min<std::size_t>(h.note.size(), 41));
    std::memcpy(&b[70], h.name.data(), std::min<std::size_t>(h.name.size(), 10));
    std::memcpy(&b[80], h.title.data(), std::min<std::size_t>(h.title.size(), 32));
    return b;
}

// A RIFF form holding one chunk.
std::string RiffBytes(const char* form, const char* chunk, const std::vector<std::uint8_t>& data) {
    auto u32 = [](std::size_t value) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i) {
            // RIFF sizes are little-endian, so the low byte is written first.
            out[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
        }
        return out;
    };
    // Four characters are taken from each id, without the terminating zero. The outer size covers
    // the form, the chunk's id and size and the data: n bytes of data give n + 12.
    const std::string body = std::string(form, 4) + std::string(chunk, 4) + u32(data.size()) +
                             std::string(data.begin(), data.end());
    return "RIFF" + u32(body.size()) + body;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The slot's folder need not exist yet in a fresh scratch folder; the call does nothing when
    // it does.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps line-end bytes as they are, and truncation lets a shorter file replace a
    // longer one, on which the damaged-save cases rely.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save that holds its header alone: all the screen reads of a slot.
void WriteSlot(int slot, const Header& header = {}) {
    // Slots count from 0 here while the screen numbers them from 1, so slot 12 shows as "13". With
    // no chunks after the header the slot lists normally, but loading it is refused.
    WriteFile(GetSaveSlotPath(slot), RiffBytes("QVSV", "head", HeaderBytes(header)));
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is addressed to the main window, as typed text would be. It is only queued here;
    // the dialog whose loop runs next receives it.
    e.text.windowID = keldtest::MainSdlWindowId();
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PostCommand(CKeldDlg& dialog, int id) {
    // Posted and not sent, so the step returns first and the command is handled by the running
    // modal loop, as a real button press would be.
    VwPostMessage(dialog.GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Where the player clicks slot button k of a page.
constexpr int kSlotClickX = 500;
int SlotClickY(int k) {
    // Aims at the middle of a slot button: the first top edge is at 72, the tops are 104 apart,
    // and 56 is half the height of 112. Button 2 gives 336. The buttons overlap by 8 pixels, so a
    // point near an edge could belong to the neighbour.
    return 72 + 104 * k + 56;
}

// Saves into a scratch documents folder, the options in memory, messages
// that name their ids and a help that records its topics.
class SaveLoadBase : public ModalStepsTest {
protected:
    void SetStoredPage(int page) {
        // Tests set the page before they build the dialog, which takes its first page from this
        // option.
        options_.values[static_cast<std::size_t>(GameOption::kSvLdPage)] = page;
    }
    int StoredPage() const {
        return options_.values[static_cast<std::size_t>(GameOption::kSvLdPage)];
    }

    // The order of these members matters. Destruction runs in reverse, so each ScopedService goes
    // before the object it refers to.
    fixtures::ScratchSaves saves_;
    fixtures::MemoryOptions options_;
    ScopedService<IGameOptions> useOptions_{options_};
    RecordingEngines engines_;
    ScopedService<IMessageEngines> useEngines_{engines_};
    keldtest::RecordingHelp help_;
    ScopedService<IDialogHelp> useHelp_{help_};
};

// With numbered pictures in every slot the screen draws.
class SaveLoadTest : public SaveLoadBase {
protected:
    void SetUp() override {
        // The base prepares the test environment first; the pictures are added on top of it.
        SaveLoadBase::SetUp();
        AddNumbered(CSaveLoadDlg::kBackgroundPicture, 1024, 768, 1);
        AddNumbered(CSaveLoadDlg::kBottomPicture, 1024, 32, 2);
        AddNumbered(CSaveLoadDlg::kPageBarPicture, 512, 40, 3);
        for (std::int32_t part : CSaveLoadDlg::kCaptionParts) {
            AddNumbered(part, 24, 48, 4);
        }
        // Nine pictures with consecutive ids, 242 to 250, of 8 x 8 pixels each.
        for (std::int32_t part = 242; part <= 250; ++part) {
            AddNumbered(part, 8, 8, 5);
        }
        for (std::int32_t id : {3622, 3623, 3624, 251, 252}) {
            AddNumbered(id, 40, 32, 6);
        }
        for (std::int32_t frame : {282, 283, 284}) {
            // Four looks lie side by side in a button sheet, so it is four times as wide as the
            // button. The page and cancel buttons below follow the same rule.
            AddNumbered(frame, 4 * CSaveLoadBtn::kWidth, CSaveLoadBtn::kHeight, 7);
        }
        AddNumbered(CSaveLoadDlg::kPageButtonPicture, 4 * 64, 32, 8);
        for (std::int32_t mark : {286, 287, 288}) {
            AddNumbered(mark, 48, 24, 9);
        }
        AddNumbered(CSaveLoadDlg::kCancelPicture, 4 * 112, 48, 8);
        AddNumbered(CSaveLoadDlg::kStartupCancelPicture, 4 * 104, 56, 8);
    }
};

const CVisualObject* ObjectShowing(CKeldDlg& dialog, const CDIB* sprite) {
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        // Compares addresses, so it finds the object that shows exactly this sprite of the dialog,
        // even if another one uses the same picture. The answer is null when the mode has no such
        // object.
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

const CVisualObject* ObjectOfPicture(CKeldDlg& dialog, std::int32_t picture) {
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        // Answers the first object with this picture. Objects without a sprite are stepped over
        // before the id is read.
        if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
            return object;
        }
    }
    return nullptr;
}

// Modes 0 and 1 bring a backdrop, plate, caption and bars of their own. Mode 2 lies over the
// start-up view, so it has a title plate instead and different places for the page and cancel
// buttons.
TEST_F(SaveLoadTest, EachModeShowsItsTitleBackgroundPagesAndCancel) {
    struct Case {
        int mode;
        bool ownBackground;
        int pageY;
        std::int32_t cancelPicture;
        int cancelX, cancelY;
        std::string explanation;
    };
    for (const Case& c :
         {Case{0, true, 634, 444, 862, 680, "m8310"}, Case{1, true, 634, 444, 862, 680, "m8009"},
          Case{2, false, 608, 3626, 856, 672, "m8009"}}) {
        SCOPED_TRACE(c.mode);
        CSaveLoadDlg dialog(c.mode);
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(dialog.GetExplanation().GetStoredText(), c.explanation);
        // Only over the start-up view a title plate with message 8432.
        const CVisualObject* title = ObjectShowing(dialog, &dialog.GetTitle());
        // Checked in both directions: the title must be there in mode 2 and must be absent in the
        // others.
        EXPECT_EQ(title != nullptr, c.mode == 2);
        if (title != nullptr) {
            EXPECT_EQ(ShownText(dialog.GetTitle()), "m8432");
        }
        EXPECT_EQ(ObjectOfPicture(dialog, CStartupDlg::kTitlePlatePicture) != nullptr, c.mode == 2);
        const CVisualObject* bottom = ObjectOfPicture(dialog, CSaveLoadDlg::kBottomPicture);
        const CVisualObject* bar = ObjectOfPicture(dialog, CSaveLoadDlg::kPageBarPicture);
        const CVisualObject* caption = ObjectShowing(dialog, &dialog.GetCaption());
        const CVisualObject* background = ObjectShowing(dialog, &dialog.GetBackdrop());
        const CVisualObject* plate = ObjectShowing(dialog, &dialog.GetPlate());
        // These are assertions and not expectations because the block below follows the pointers;
        // it must not run when one of them is missing.
        ASSERT_EQ(background != nullptr, c.ownBackground);
        ASSERT_EQ(plate != nullptr, c.ownBackground);
        ASSERT_EQ(bottom != nullptr, c.ownBackground);
        ASSERT_EQ(bar != nullptr, c.ownBackground);
        ASSERT_EQ(caption != nullptr, c.ownBackground);
        if (c.ownBackground) {
            // The whole screen of picture 116, under a plate that leaves the
            // bottom strip free.
            EXPECT_EQ(std::make_pair(background->x_, background->y_), std::make_pair(0, 0));
            EXPECT_EQ(
                std::make_pair(dialog.GetBackdrop().GetWidth(), dialog.GetBackdrop().GetHeight()),
                std::make_pair(1024, 768));
            EXPECT_EQ(std::make_pair(plate->x_, plate->y_), std::make_pair(0, 0));
            // The plate is 736 high and the bottom strip 32, together the 768 of the screen.
            EXPECT_EQ(std::make_pair(dialog.GetPlate().GetWidth(), dialog.GetPlate().GetHeight()),
                      std::make_pair(1024, 736));
            EXPECT_EQ(std::make_pair(bottom->x_, bottom->y_), std::make_pair(0, 736));
            EXPECT_EQ(std::make_pair(bar->x_, bar->y_), std::make_pair(498, 631));
            EXPECT_EQ(std::make_pair(caption->x_, caption->y_), std::make_pair(24, 24));
            EXPECT_EQ(ShownText(dialog.GetCaption()), Cp(c.mode == 0 ? "儲存" : "載入"));
            // Four bytes of text, 12 pixels each, and 64 more.
            EXPECT_EQ(dialog.GetCaption().GetWidth(), 4 * 12 + 64);
        }
        for (int k = 0; k < CSaveLoadDlg::kPageCount; ++k) {
            const int id = CSaveLoadDlg::kFirstPageId + k;
            const CVisualObject* page = dialog.GetItemVisual(id);
            ASSERT_NE(page, nullptr);
            // Buttons stand 60 pixels apart from 512, so the eighth is at 512 + 420 = 932. Only
            // their height on the screen depends on the mode.
            EXPECT_EQ(std::make_pair(page->x_, page->y_), std::make_pair(512 + 60 * k, c.pageY));
            char label[8];
            // Slot numbers are shown from 1 with two digits: page 0 reads "01-05" and page 7 reads
            // "36-40", which with its terminator fits the eight bytes.
            std::snprintf(label, sizeof label, "%02d-%02d", 5 * k + 1, 5 * k + 5);
            EXPECT_EQ(ShownText(*dialog.GetTextButton(id).GetCaption()), label);
            EXPECT_EQ(dialog.GetTextButton(id).GetPictureId(), CSaveLoadDlg::kPageButtonPicture);
        }
        const CVisualObject* cancel = dialog.GetItemVisual(CSaveLoadDlg::kCancelId);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(std::make_pair(cancel->x_, cancel->y_), std::make_pair(c.cancelX, c.cancelY));
        EXPECT_EQ(dialog.GetTextButton(CSaveLoadDlg::kCancelId).GetPictureId(), c.cancelPicture);
        EXPECT_EQ(ShownText(*dialog.GetTextButton(CSaveLoadDlg::kCancelId).GetCaption()),
                  Cp(c.mode == 2 ? "返回" : "中止"));
    }
}

TEST_F(SaveLoadTest, AStoredPageOutsideTheEightOpensPageZeroAndStoresZero) {
    struct Case {
        int stored;
        int page;
    };
    // 8 is the first value past the last page and 9 and -1 lie further out; 7 is the highest one
    // that is kept.
    for (const Case& c : {Case{9, 0}, Case{8, 0}, Case{-1, 0}, Case{7, 7}, Case{3, 3}}) {
        SCOPED_TRACE(c.stored);
        SetStoredPage(c.stored);
        CSaveLoadDlg dialog(CSaveLoadDlg::kModeLoad);
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(dialog.GetPage(), c.page);
        // Create also writes the corrected page back, so a bad value does not stay in the options.
        EXPECT_EQ(StoredPage(), c.page);
        for (int k = 0; k < CSaveLoadDlg::kPageCount; ++k) {
            // Runs over all eight buttons, so a second checked button would fail as well as a
            // missing one.
            EXPECT_EQ(dialog.IsItemChecked(CSaveLoadDlg::kFirstPageId + k) != 0, k == c.page) << k;
        }
        // The page's first slot, numbered from 1.
        EXPECT_EQ(ShownText(dialog.GetSlotButton(0).GetText(CSaveLoadBtn::kSlotNumber)),
                  Without(std::to_string(5 * c.page + 1), ' '));
    }
}

TEST_F(SaveLoadTest, SlotButtonsTakeAPressWhenSavingOrOverASave) {
    // Slots 1 and 38 hold saves; slot 3 a save of an older version.
    WriteSlot(1);
    // Slot 38 is on page 7, which begins at slot 35, so it belongs to button 3.
    WriteSlot(38);
    Header old;
    // A version one below the current one is enough for the reader to refuse the save, so its
    // button stays off in both load modes.
    old.version = CGameState::kDataVersion - 1;
    WriteSlot(3, old);
    struct Case {
        int mode;
        int page;
        std::vector<bool> enabled;
    };
    // When saving, all five buttons take a press whatever the slots hold. When loading, only slot
    // 1 on page 0 and slot 38 on page 7 do, and a page without saves has none.
    for (const Case& c : {Case{1, 0, {false, true, false, false, false}},
                          Case{2, 0, {false, true, false, false, false}},
                          Case{0, 0, {true, true, true, true, true}},
                          Case{1, 7, {false, false, false, true, false}},
                          Case{1, 4, {false, false, false, false, false}}}) {
        // Names mode and page in one number: 17 is mode 1 on page 7.
        SCOPED_TRACE(c.mode * 10 + c.page);
        SetStoredPage(c.page);
        CSaveLoadDlg dialog(c.mode);
        ASSERT_NE(dialog.Create(), 0);
        for (int k = 0; k < CSaveLoadDlg::kSlotsAPage; ++k) {
            EXPECT_EQ(dialog.IsItemEnabled(CSaveLoadDlg::kFirstSlotId + k) != 0, c.enabled[k]) << k;
        }
        // Page buttons and cancel have consecutive ids, so one loop covers them. They stay enabled
        // even on a page with nothing to load.
        for (int id = CSaveLoadDlg::kFirstPageId; id <= CSaveLoadDlg::kCancelId; ++id) {
            EXPECT_NE(dialog.IsItemEnabled(id), 0) << id;
        }
    }
}

TEST_F(SaveLoadTest, AnotherPageShowsItsFiveSlotsAndIsKept) {
    WriteSlot(35);
    WriteSlot(39);
    CSaveLoadDlg dialog(CSaveLoadDlg::kModeLoad);
    ASSERT_NE(dialog.Create(), 0);
    // The first button is off before the turn. That it is on afterwards shows that the turn
    // refreshes the enabled state and not only the texts.
    EXPECT_EQ(dialog.IsItemEnabled(CSaveLoadDlg::kFirstSlotId), 0);
    Send(dialog, WM_COMMAND, CSaveLoadDlg::kFirstPageId + 7);
    EXPECT_EQ(dialog.GetPage(), 7);
    EXPECT_EQ(StoredPage(), 7);
    // Page 7 holds slots 35 to 39, so the two saves belong to the first and the last button.
    const std::vector<bool> enabled = {true, false, false, false, true};
    for (int k = 0; k < CSaveLoadDlg::kSlotsAPage; ++k) {
        const CSaveLoadBtn& slot = dialog.GetSlotButton(k);
        EXPECT_EQ(ShownText(slot.GetText(CSaveLoadBtn::kSlotNumber)), std::to_string(36 + k));
        EXPECT_EQ(slot.IsPresent(), enabled[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(dialog.IsItemEnabled(CSaveLoadDlg::kFirstSlotId + k) != 0,
                  enabled[static_cast<std::size_t>(k)])
            << k;
    }
}

TEST_F(SaveLoadTest, ASlotOfPageTwoInALoadModeAnswersTwelve) {
    WriteSlot(12);
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Set again for each mode, since the dialog reads its page from the options and may write
        // it back.
        SetStoredPage(2);
        Scripted<CSaveLoadDlg> dialog(mode);
        // The empty slot 10 takes no press; slot 12 does.
        dialog.script.push_back([](auto&) { PushClick(kSlotClickX, SlotClickY(0)); });
        // Button 2 of page 2 is slot 5 x 2 + 2 = 12. If the click on empty slot 10 had ended the
        // dialog, the result would be 10.
        dialog.script.push_back([](auto&) { PushClick(kSlotClickX, SlotClickY(2)); });
        dialog.DoModal();
        EXPECT_EQ(dialog.GetResult(), 12);
    }
}

// 40 is one past the last slot, 39, so cancelling cannot be taken for a slot. The close button
// keeps an answer of its own, -1.
TEST_F(SaveLoadTest, CancelAnswersFortyAndTheCloseButtonMinusOne) {
    WriteSlot(0);
    struct Case {
        const char* how;
        // The actions only post or push events. The dialog handles them in its own loop, so the
        // whole path from the input to the result is run.
        std::function<void(CSaveLoadDlg&)> act;
        int result;
    };
    const std::vector<Case> cases = {
        {"cancel button", [](CSaveLoadDlg& d) { PostCommand(d, CSaveLoadDlg::kCancelId); }, 40},
        {"close button", [](CSaveLoadDlg& d) { PostCommand(d, CStartupDlg::kCloseId); }, -1},
        {"right click", [](CSaveLoadDlg&) { PushClick(500, 700, SDL_BUTTON_RIGHT); }, 40},
        {"escape", [](CSaveLoadDlg&) { keldtest::PushEscape(); }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Push<CSaveLoadDlg>(c.act);
        EXPECT_EQ(RunLoadDialog(), c.result);
    }
}

TEST_F(SaveLoadTest, SavingAsksForTheNoteWithTheSlotsNumberAndStaysOpenUntilItIsConfirmed) {
    Header used;
    used.note = "old";
    WriteSlot(2, used);
    struct Case {
        bool present;
        std::string prompt;
        std::string initial;
    };
    // The order of the two cases matters: the first needs the save in slot 2, and the second takes
    // it away. The prompt differs between a used slot (7924) and a free one (7925), and both name
    // slot 2 as 3.
    for (const Case& c : {Case{true, "m7924:3", "old"}, Case{false, "m7925:3", ""}}) {
        SCOPED_TRACE(c.present);
        if (!c.present) {
            std::filesystem::remove(GetSaveSlotPath(2));
        }
        CSaveLoadDlg dialog(CSaveLoadDlg::kModeSave);
        std::vector<std::string> prompts;
        // Steps are queued in the order the player acts. The click makes the screen open the note
        // box, and the box's own loop then takes the next step, which is written for that dialog
        // type.
        Push<CSaveLoadDlg>([](CSaveLoadDlg&) { PushClick(kSlotClickX, SlotClickY(2)); });
        Push<CYesNoEditDlg>([&](CYesNoEditDlg& d) {
            prompts.push_back(d.GetPrompt());
            EXPECT_EQ(d.GetTitle(), Cp("備註"));
            // A used slot offers its old note for editing; a free one starts with an empty text.
            EXPECT_EQ(d.GetText(), c.initial);
            // Refusing closes only the note box. The following click can reach the screen only
            // because its loop is still running.
            PostCommand(d, TextEntryFrame::kRefuseId);
        });
        // Refused: the screen still runs, and the slot is asked again.
        Push<CSaveLoadDlg>([](CSaveLoadDlg&) { PushClick(kSlotClickX, SlotClickY(2)); });
        Push<CYesNoEditDlg>([&](CYesNoEditDlg& d) {
            prompts.push_back(d.GetPrompt());
            PushText("ab");
        });
        // Accepting is a step of its own, so the typed text, which is only queued, is handled
        // before the box closes.
        Push<CYesNoEditDlg>([](CYesNoEditDlg& d) { PostCommand(d, TextEntryFrame::kAcceptId); });
        dialog.DoModal();
        // Two equal prompts show that the refused box did open again for the same slot.
        EXPECT_EQ(prompts, (std::vector<std::string>{c.prompt, c.prompt}));
        EXPECT_EQ(dialog.GetResult(), 2);
        // Typing adds to the end of the offered note, so the used slot gives "oldab" and the free
        // one "ab".
        EXPECT_EQ(dialog.GetNote(), c.initial + "ab");
    }
}

TEST_F(SaveLoadTest, HelpShowsTopic51WhenSavingAnd65WhenLoading) {
    for (const auto& [mode, topic] : {std::pair{0, 51}, std::pair{1, 65}, std::pair{2, 65}}) {
        SCOPED_TRACE(mode);
        // The recorder lives as long as the fixture, so topics of the previous mode are removed
        // first.
        help_.shown.clear();
        CSaveLoadDlg dialog(mode);
        ASSERT_NE(dialog.Create(), 0);
        Send(dialog, WM_COMMAND, CStartupDlg::kHelpId);
        EXPECT_EQ(help_.shown, std::vector<int>{topic});
    }
}

TEST(SaveSlotGameDate, ThreeHundredSixtyDaysAYearFromYear130InThirdsOfAMonth) {
    struct Case {
        std::uint32_t days;
        const char* date;
    };
    // Days 0 to 9, 10 to 19 and 20 to 29 of a month are its three thirds. The largest value checks
    // unsigned arithmetic: 4294967295 / 360 = 11930464, rest 255, which gives year 11930594, month
    // 9 and day 15 of it. Taken as signed it would be -1.
    for (const Case& c :
         {Case{21735, "190年 5月中旬"}, Case{0, "130年 1月上旬"}, Case{9, "130年 1月上旬"},
          Case{10, "130年 1月中旬"}, Case{20, "130年 1月下旬"}, Case{359, "130年12月下旬"},
          Case{360, "131年 1月上旬"}, Case{0xFFFFFFFFu, "11930594年 9月中旬"}}) {
        EXPECT_EQ(SaveSlotGameDate(c.days), Cp(c.date)) << c.days;
    }
}

class SaveLoadBtnTest : public SaveLoadTest {
protected:
    SaveHeader Read(int slot) {
        SaveHeader header;
        // An expectation, because a function that returns a value cannot use the ASSERT macros.
        // After a failure the header is returned all the same and later checks may fail too.
        EXPECT_TRUE(ReadSaveHeader(header, slot));
        return header;
    }
};

TEST_F(SaveLoadBtnTest, ASlotShowsItsSavesSummary) {
    Header h;
    // 54 x 360 + 60 = 19500, which fits the two bytes of the field and lies before the default day
    // 21735.
    h.startDay = 54 * 360 + 2 * 30;  // 184, month 3
    h.eventMode = 1;
    h.difficulty = 1;
    WriteSlot(12, h);
    struct Case {
        int mode;
        int outline;
        std::int32_t frame;
    };
    // Only the frame picture and the outline of some texts depend on the mode; the contents of the
    // texts are the same in all three.
    for (const Case& c : {Case{0, 9, 284}, Case{1, 12, 282}, Case{2, 12, 283}}) {
        SCOPED_TRACE(c.mode);
        CSaveLoadBtn button;
        button.Setup(12, true, Read(12), c.mode);
        EXPECT_EQ(button.GetWidth(), 1008);
        EXPECT_EQ(button.GetHeight(), 112);
        EXPECT_EQ(button.GetFrameSprite().GetPictureId(), c.frame);
        struct Shown {
            int text;
            std::string bytes;
            int outline;
        };
        // Expected texts hold no blanks. "2026/12/149:05" is therefore the 14th followed by 9:05,
        // with the minute padded to two digits and the hour not.
        for (const Shown& s : {Shown{CSaveLoadBtn::kSlotNumber, "13", c.outline},
                               Shown{CSaveLoadBtn::kName, "Liu", 9},
                               Shown{CSaveLoadBtn::kPlayers, "2" + Cp("人遊戲"), c.outline},
                               Shown{CSaveLoadBtn::kEventMode, Cp("虛擬"), 10},
                               Shown{CSaveLoadBtn::kDifficulty, Cp("高級"), 10},
                               Shown{CSaveLoadBtn::kGameDate, Cp("190年5月中旬"), 11},
                               Shown{CSaveLoadBtn::kSaveTime, "2026/12/149:05", 9},
                               Shown{CSaveLoadBtn::kStartDate, Cp("184年3月"), c.outline},
                               Shown{CSaveLoadBtn::kTitle, "Test", c.outline},
                               Shown{CSaveLoadBtn::kLabel, Cp("備註"), 11},
                               Shown{CSaveLoadBtn::kNote, "note", 11}}) {
            EXPECT_EQ(ShownText(button.GetText(s.text)), s.bytes) << s.text;
            EXPECT_EQ(OutlineOf(button.GetText(s.text)), s.outline) << s.text;
        }
        EXPECT_EQ(button.GetModeMark().GetPictureId(), CSaveLoadBtn::kFictionalMarkPicture);
    }
    // The historical mode and the beginners' difficulty.
    h.eventMode = 0;
    // Event mode and difficulty change together to 0, the other accepted value of each, and the
    // texts, the outline and the mark must follow.
    h.difficulty = 0;
    WriteSlot(12, h);
    CSaveLoadBtn button;
    button.Setup(12, true, Read(12), 1);
    EXPECT_EQ(ShownText(button.GetText(CSaveLoadBtn::kEventMode)), Cp("史實"));
    EXPECT_EQ(OutlineOf(button.GetText(CSaveLoadBtn::kEventMode)), 9);
    EXPECT_EQ(ShownText(button.GetText(CSaveLoadBtn::kDifficulty)), Cp("初級"));
    EXPECT_EQ(button.GetModeMark().GetPictureId(), CSaveLoadBtn::kHistoricalMarkPicture);
}

TEST_F(SaveLoadBtnTest, AHoveredOrPressedSlotDrawsItsTextsInColourSevenAndItsFrameInThatLook) {
    WriteSlot(0);
    CSaveLoadBtn button;
    button.Setup(0, true, Read(0), 1);
    struct Case {
        int state;
        int look;
        int colour;
    };
    const DibRect screen{0, 0, 1024, 768};
    // Down wins over hover when both are set, focus looks like hover, and a disabled slot looks
    // like one at rest. The last row returns to state 0 and shows that the highlight colour is
    // taken off again.
    for (const Case& c : {Case{0, 0, 13}, Case{kStateHover, 1, 7}, Case{kStateFocused, 1, 7},
                          Case{kStateDown, 2, 7}, Case{kStateDown | kStateHover, 2, 7},
                          Case{kStateDisabled, 0, 13}, Case{0, 0, 13}}) {
        SCOPED_TRACE(c.state);
        button.SetState(c.state);
        // The look is checked after drawing, since SetState alone is not relied on to have
        // recoloured the texts or moved the frame.
        button.Draw(0, 0, screen);
        EXPECT_EQ(button.GetLook(), c.look);
        EXPECT_EQ(button.GetFrameSprite().GetColumnPhase(), c.look);
        for (int i = 0; i < CSaveLoadBtn::kTextCount; ++i) {
            // The note's label keeps its own colour in all states; the other texts change with the
            // look.
            const int expected = i == CSaveLoadBtn::kLabel ? CSaveLoadBtn::kNoteColour : c.colour;
            EXPECT_EQ(button.GetText(i).GetDefaultColor(), expected) << i;
            // The colour in the run is checked next to the default colour, because the two are
            // held separately and could differ.
            EXPECT_EQ(button.GetText(i).GetRuns()[0].attributes & kRunColorMask, expected) << i;
        }
    }
}

// The 4 x 4 pixels of the back buffer from (x, y).
std::vector<std::uint16_t> CornerAt(int x, int y) {
    std::vector<std::uint16_t> pixels;
    // Sixteen pixels row by row, so two results can be compared as vectors. The whole 4 x 4 square
    // must lie inside the buffer.
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            std::uint16_t pixel = 0;
            std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x + dx, y + dy), 2);
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

TEST_F(SaveLoadBtnTest, ItsFrameShowsTheLookAndAPressedSlotDrawsTwoPixelsFurther) {
    WriteSlot(0);
    CSaveLoadBtn button;
    button.Setup(0, true, Read(0), 1);
    const DibRect screen{0, 0, 1024, 768};
    constexpr int kX = 8;
    constexpr int kY = 72;
    struct Part {
        const char* what;
        std::int32_t picture;
        int columns;
        int x, y;
    };
    const Part parts[] = {
        {"frame", CSaveLoadBtn::kLoadFramePicture, 4, 0, 0},
    };
    struct Case {
        int state;
        int look;
        int shift;
    };
    // Only a pressed slot is shifted, by two pixels to the right and two down; hovering changes
    // the look alone.
    for (const Case& c : {Case{0, 0, 0}, Case{kStateHover, 1, 0}, Case{kStateDown, 2, 2}}) {
        button.SetState(c.state);
        // After this fill an untouched pixel reads 0, on which the checks for something drawn and
        // for nothing drawn rest.
        GetBackBuffer()->FillRect16(0, 0, 1024, 768, 0x80000000u);
        button.Draw(kX, kY, screen);
        for (const Part& p : parts) {
            SCOPED_TRACE(std::string(p.what) + ", state " + std::to_string(c.state));
            // The picture's corner, where no text lies: drawn again alone
            // where it belongs, it changes nothing.
            const int x = kX + p.x + c.shift;
            const int y = kY + p.y + c.shift;
            const std::vector<std::uint16_t> drawn = CornerAt(x, y);
            CPhasedSprite alone;
            ASSERT_TRUE(alone.SetImage(p.picture));
            ASSERT_TRUE(alone.SetRowCount(1));
            ASSERT_TRUE(alone.SetColumnCount(p.columns));
            ASSERT_TRUE(alone.SetColumnPhase(p.columns == 1 ? 0 : c.look));
            // Uses the button's own drawing flags, so that the two drawings can agree pixel by
            // pixel.
            alone.SetDrawFlags(CSaveLoadBtn::kPictureDrawFlags);
            alone.Draw(x, y, screen);
            EXPECT_NE(drawn[0], 0) << "something is drawn there";
            // For the pressed slot this pixel is (9, 73), which a frame left at its unshifted
            // place would have covered.
            EXPECT_EQ(CornerAt(x - 1, y - 1)[0], 0) << "and nothing before the corner";
            EXPECT_EQ(CornerAt(x, y), drawn);
        }
    }
}

// A slot file that is no readable save of this game shows as damaged: it
// cannot be loaded, and a save may replace it.
TEST_F(SaveLoadBtnTest, DamagedSavesShowAsDamagedUnusableSlots) {
    Header good;
    const std::vector<std::uint8_t> head = HeaderBytes(good);
    // A complete file with a good header, from which the case cut at 60 bytes is made.
    const std::string whole = RiffBytes("QVSV", "head", head);
    Header old = good;
    old.version = 0;
    // Headers no save of this game can have: a game date in a year of
    // millions, a time of saving wider than its place, and other values
    // outside their ranges.
    auto ranged = [](auto change) {
        // Starts from the accepted defaults, applies one change and answers a whole file around
        // the result, so the changed field alone makes the save unreadable.
        Header header;
        change(header);
        return RiffBytes("QVSV", "head", HeaderBytes(header));
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Some cases fail in the file's structure, others only in a value. Many values are the first
    // beyond their range: hour 24, minute 60, difficulty 2, event mode 2. Day 0x7FFFFFFF is
    // 5965232 years of 360 days after 130, hence the year 5965362.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"not a RIFF file", std::string(300, 'x')},
        {"a scenario's form", RiffBytes("QVSC", "head", head)},
        {"a short header", RiffBytes("QVSV", "head", {head.begin(), head.begin() + 60})},
        {"no header chunk", RiffBytes("QVSV", "wrld", head)},
        {"cut inside the header", whole.substr(0, 60)},
        {"an older version", RiffBytes("QVSV", "head", HeaderBytes(old))},
        {"a day of the year 5965362", ranged([](Header& h) { h.day = 0x7FFFFFFFu; })},
        {"a day after the year the game ends in", ranged([](Header& h) {
             // The first day of the year after kYearLimit, so the bound itself is tested and not
             // merely some huge number.
             h.day =
                 static_cast<std::uint32_t>(CGameState::DayOf(CGameState::kYearLimit + 1, 1, 1));
         })},
        {"a day before the start", ranged([](Header& h) { h.startDay = 21736; })},
        {"a day below zero", ranged([](Header& h) { h.day = 0xFFFFFFFFu; })},
        {"saved in year 65535", ranged([](Header& h) { h.year = 65535; })},
        {"saved in month 255", ranged([](Header& h) { h.month = 255; })},
        {"saved on day 0", ranged([](Header& h) { h.dayOfMonth = 0; })},
        {"saved at hour 24", ranged([](Header& h) { h.hour = 24; })},
        {"saved at minute 60", ranged([](Header& h) { h.minute = 60; })},
        {"255 players", ranged([](Header& h) { h.players = 255; })},
        {"difficulty 2", ranged([](Header& h) { h.difficulty = 2; })},
        {"event mode 2", ranged([](Header& h) { h.eventMode = 2; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(GetSaveSlotPath(0), c.bytes);
        {
            // Loading and saving are tried one after the other on the same file; the block ends
            // the first dialog before the second opens.
            CSaveLoadDlg dialog(CSaveLoadDlg::kModeLoad);
            ASSERT_NE(dialog.Create(), 0);
            EXPECT_FALSE(dialog.IsSlotPresent(0));
            // Present and damaged are separate answers. A damaged slot is not present, and an
            // empty slot is neither.
            EXPECT_TRUE(dialog.IsSlotDamaged(0));
            EXPECT_EQ(dialog.IsItemEnabled(CSaveLoadDlg::kFirstSlotId), 0);
        }
        CSaveLoadDlg dialog(CSaveLoadDlg::kModeSave);
        ASSERT_NE(dialog.Create(), 0);
        // When saving, the damaged slot must take a press, or the player could not replace the
        // file from this screen.
        EXPECT_NE(dialog.IsItemEnabled(CSaveLoadDlg::kFirstSlotId), 0);
        const CSaveLoadBtn& slot = dialog.GetSlotButton(0);
        EXPECT_FALSE(slot.IsPresent());
        EXPECT_TRUE(slot.IsDamaged());
        EXPECT_EQ(ShownText(slot.GetText(CSaveLoadBtn::kSlotNumber)), "1");
        // The notice uses the text that otherwise holds the ruler's name, while the slot's number
        // stays as usual.
        EXPECT_EQ(ShownText(slot.GetText(CSaveLoadBtn::kName)), Cp("記錄已損壞"));
        EXPECT_EQ(slot.GetFace(), nullptr);
    }
    // A slot without a file is empty, not damaged.
    std::filesystem::remove(GetSaveSlotPath(0));
    CSaveLoadDlg dialog(CSaveLoadDlg::kModeSave);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_FALSE(dialog.IsSlotDamaged(0));
    EXPECT_FALSE(dialog.GetSlotButton(0).IsDamaged());
    // An empty slot has no runs in the name text, so the notice of the last damaged case has not
    // been carried over.
    EXPECT_TRUE(dialog.GetSlotButton(0).GetText(CSaveLoadBtn::kName).GetRuns().empty());
}

// A page turned to shows its damaged slots as the first page shown does: as
// damaged, taking no press when loading, and a click on one there loads
// nothing.
TEST_F(SaveLoadBtnTest, APageTurnedToShowsItsDamagedSlotsAsDamaged) {
    // Page 7 starts at slot 35, so the good save is button 0, the empty file button 1, and button
    // 2 has no file.
    WriteFile(GetSaveSlotPath(36), "");
    WriteSlot(35);
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        // The run before this one turned to page 7, which is kept in the options; without the
        // reset the turn would not be tested.
        SetStoredPage(0);
        Scripted<CSaveLoadDlg> dialog(mode);
        const int pageY = mode == CSaveLoadDlg::kModeStartupLoad ? 608 : 634;
        // The middle of the eighth page button, which is 64 x 32 pixels: x = 512 + 420 + 32 = 964.
        dialog.script.push_back([pageY](auto&) { PushClick(512 + 60 * 7 + 32, pageY + 16); });
        dialog.script.push_back([](auto& d) {
            ASSERT_EQ(d.GetPage(), 7);
            const CSaveLoadBtn& damaged = d.GetSlotButton(1);
            EXPECT_FALSE(damaged.IsPresent());
            EXPECT_TRUE(damaged.IsDamaged());
            EXPECT_EQ(ShownText(damaged.GetText(CSaveLoadBtn::kSlotNumber)), "37");
            EXPECT_EQ(ShownText(damaged.GetText(CSaveLoadBtn::kName)), Cp("記錄已損壞"));
            EXPECT_TRUE(d.GetSlotButton(0).IsPresent());
            EXPECT_FALSE(d.GetSlotButton(2).IsDamaged()) << "no file: an empty slot";
            EXPECT_EQ(d.IsItemEnabled(CSaveLoadDlg::kFirstSlotId + 1) != 0,
                      d.GetMode() == CSaveLoadDlg::kModeSave);
            // Not clicked when saving, where the slot does take a press and would open the note
            // box, for which no step is queued.
            if (d.GetMode() != CSaveLoadDlg::kModeSave) {
                PushClick(kSlotClickX, SlotClickY(1));
            }
        });
        // Had the click on the damaged slot been accepted, the dialog would have ended with 36 and
        // not with the cancel result.
        dialog.script.push_back([](auto& d) { PostCommand(d, CSaveLoadDlg::kCancelId); });
        dialog.DoModal();
        EXPECT_EQ(dialog.GetResult(), CSaveLoadDlg::kCancelResult);
    }
}

// The reader refuses such headers (above); the button itself still shows
// whatever header it is given within its texts' room.
TEST_F(SaveLoadBtnTest, AHeaderOfExtremeValuesShowsWithoutAFlagAndDraws) {
    SaveHeader wild;
    wild.version = CGameState::kDataVersion;
    wild.currentDay = 0xFFFFFFFFu;
    wild.startDay = 0xFFFF;
    wild.face = 0xFFFF;
    wild.year = 0xFFFF;
    wild.colour = 255;
    wild.emblem = 255;
    wild.playerForceCount = 255;
    wild.month = 255;
    // Texts that fill their fields.
    std::memset(wild.name, '\xa4', sizeof wild.name - 1);
    std::memset(wild.rulerName, '\xa4', sizeof wild.rulerName - 1);
    std::memset(wild.title, '\xa4', sizeof wild.title - 1);
    CSaveLoadBtn button;
    button.Setup(0, true, wild, 0);
    // A colour and emblem of 255 have no flag, and the button must cope with the null in its
    // place.
    EXPECT_EQ(button.GetFlag(), nullptr);
    EXPECT_EQ(ShownText(button.GetText(CSaveLoadBtn::kGameDate)), Cp("11930594年9月中旬"));
    button.SetState(kStateHover);
    button.Draw(0, 0, {0, 0, 1024, 768});
    // Partly off the screen on two sides: seven pixels to the left, and at the bottom 700 + 112 =
    // 812 against 768. The drawing has to be clipped to the given rectangle.
    button.Draw(-7, 700, {0, 0, 1024, 768});
}

// --- The system menu's save and load --------------------------------------------------

// The application's box, the system's here, reports what the player is
// told.
class SaveLoadMenuTest : public SaveLoadTest {
protected:
    // Whether the application's box told the player |text| alone.
    bool Told(const char* text) const {
        // True only for exactly one box whose text ends with the message. The message is in code
        // page 950 and the box in UTF-8, so it is converted first; a text that cannot be converted
        // is compared as "?".
        const std::vector<std::string> boxes = diagnostics_.Boxes();
        return boxes.size() == 1 && boxes[0].ends_with(": " + Cp950ToUtf8(text).value_or("?"));
    }

    fixtures::DiagnosticRecorder diagnostics_;
    CSaveLoadMenu menu_;
    ScopedService<ISaveLoadService> useMenu_{menu_};
    // Reports 1 GiB free, so saving does not depend on the disk of the machine. One test sets it
    // to 0 to have a save refused.
    fixtures::FixedDiskSpace disk_{uint64_t{1} << 30};
    ScopedService<IDiskSpace> useDisk_{disk_};
};

TEST_F(SaveLoadMenuTest, SavingWritesTheChosenSlotWithTheTypedNote) {
    Push<CSaveLoadDlg>([](CSaveLoadDlg& d) {
        EXPECT_EQ(d.GetMode(), CSaveLoadDlg::kModeSave);
        PushClick(kSlotClickX, SlotClickY(1));
    });
    Push<CYesNoEditDlg>([](CYesNoEditDlg&) { PushText("memo"); });
    // Queued apart from the typing, so the text event is handled before the box is accepted.
    Push<CYesNoEditDlg>([](CYesNoEditDlg& d) { PostCommand(d, TextEntryFrame::kAcceptId); });
    EXPECT_TRUE(Service<ISaveLoadService>::Get().SaveGameToChosenSlot());
    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(header, 1));
    // The note typed by the player is stored in the header's name field.
    EXPECT_STREQ(header.name, "memo");
}

// A damaged slot is no free one: the player is asked as over a used slot,
// and the save replaces the damaged file.
TEST_F(SaveLoadMenuTest, SavingOverADamagedSlotAsksAsOverAUsedOneAndReplacesIt) {
    WriteFile(GetSaveSlotPath(2), std::string(300, 'x'));
    std::string prompt;
    Push<CSaveLoadDlg>([](CSaveLoadDlg& d) {
        EXPECT_TRUE(d.IsSlotDamaged(2));
        PushClick(kSlotClickX, SlotClickY(2));
    });
    Push<CYesNoEditDlg>([&prompt](CYesNoEditDlg& d) {
        prompt = d.GetPrompt();
        PushText("new");
    });
    Push<CYesNoEditDlg>([](CYesNoEditDlg& d) { PostCommand(d, TextEntryFrame::kAcceptId); });
    EXPECT_TRUE(Service<ISaveLoadService>::Get().SaveGameToChosenSlot());
    // 7924 is the prompt for a used slot and 3 is slot 2 counted from 1.
    EXPECT_EQ(prompt, "m7924:3");
    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(header, 2));
    // Exactly the typed text, so nothing from the damaged file was offered as an old note.
    EXPECT_STREQ(header.name, "new");
}

TEST_F(SaveLoadMenuTest, ARefusedSaveKeepsTheOldSaveAndTellsThePlayer) {
    Header old;
    old.note = "old";
    WriteSlot(1, old);
    const std::string before = ReadFile(GetSaveSlotPath(1));
    // No free space from here on. The old save is written and its bytes are read beforehand, so
    // they are not affected.
    disk_.SetBytes(0);
    Push<CSaveLoadDlg>([](CSaveLoadDlg&) { PushClick(kSlotClickX, SlotClickY(1)); });
    Push<CYesNoEditDlg>([](CYesNoEditDlg& d) { PostCommand(d, TextEntryFrame::kAcceptId); });
    EXPECT_FALSE(Service<ISaveLoadService>::Get().SaveGameToChosenSlot());
    EXPECT_TRUE(Told(CSaveLoadMenu::kSaveFailedText));
    // Compared byte for byte: a refused save must not have touched the file, not even to empty it.
    EXPECT_EQ(ReadFile(GetSaveSlotPath(1)), before);
}

// A listed save whose body is refused: the player is told in the
// application's box, and nothing of the running game changes.
TEST_F(SaveLoadMenuTest, ARefusedLoadTellsThePlayerAndLeavesTheGame) {
    // Holds a header and nothing else, so the slot is listed as a save while loading it must fail
    // for want of the rest.
    WriteSlot(2);
    SaveHeader listed;
    ASSERT_TRUE(ReadSaveHeader(listed, 2)) << "the slot shows its save";
    // A value the load would replace, so that an unchanged day afterwards shows the game was left
    // alone.
    GetGameState().currentDay = 4321;
    EXPECT_FALSE(Service<ISaveLoadService>::Get().LoadChosenSave(2));
    EXPECT_TRUE(Told(CSaveLoadMenu::kLoadFailedText));
    EXPECT_EQ(GetGameState().currentDay, 4321);
}

TEST_F(SaveLoadMenuTest, LoadingAnswersTheChosenSlotOrNone) {
    WriteSlot(4);
    struct Case {
        const char* how;
        std::function<void(CSaveLoadDlg&)> act;
        int slot;
    };
    const std::vector<Case> cases = {
        {"slot", [](CSaveLoadDlg&) { PushClick(kSlotClickX, SlotClickY(4)); }, 4},
        {"cancel", [](CSaveLoadDlg& d) { PostCommand(d, CSaveLoadDlg::kCancelId); }, -1},
        {"close", [](CSaveLoadDlg& d) { PostCommand(d, CStartupDlg::kCloseId); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Push<CSaveLoadDlg>([&c](CSaveLoadDlg& d) {
            EXPECT_EQ(d.GetMode(), CSaveLoadDlg::kModeLoad);
            c.act(d);
        });
        // Both ways out of the screen, 40 for cancel and -1 for close, reach the caller of the
        // service as -1.
        EXPECT_EQ(Service<ISaveLoadService>::Get().ChooseSaveToLoad(), c.slot);
    }
}

// A save the game wrote (slot 0) over two realms started from their
// scenario, in a scratch data folder: the files a player's disk or copy
// damages are made from it.
class DamagedSaveTest : public SaveLoadMenuTest {
protected:
    void SetUp() override {
        SaveLoadMenuTest::SetUp();
        previousFolder_ = GetInstalledDataFolder();
        // The order of these steps counts: the folder is set before the scenario is written into
        // it, the scenario is started from that file, and the save is taken from the game it
        // started.
        SetInstalledDataFolder(data_.path());
        WriteScenario();
        ASSERT_TRUE(StartScenario(0));
        ASSERT_TRUE(SaveGame(0, "good"));
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the global folder no longer points at the
        // scratch folder when that goes away.
        SetInstalledDataFolder(previousFolder_);
        SaveLoadMenuTest::TearDown();
    }

    // The two realms as scenario 0; |cityAPublicOrder| is written as it
    // stands, even past the range its loader holds it to.
    static void WriteScenario(std::optional<int> cityAPublicOrder = std::nullopt) {
        {
            fixtures::TwoRealms realms;
            // 5000 is the sound value that the tests look for after a load, against 0 for a mended
            // one.
            realms.a->SetFunds(5000);
            // Without a value the city keeps the public order the fixture gave it.
            if (cityAPublicOrder) {
                realms.cityA->SetPublicOrder(*cityAPublicOrder);
            }
            GetScenarioInfo().scenarioNumber = 0;
            GetScenarioInfo().startDay = CGameState::DayOf(207, 10, 1);
        }
        ASSERT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(0)));
    }

    // The save of slot 0 with the top byte of force 0's funds flipped, into
    // |slot|.
    static void WriteFlippedSave(int slot) {
        CSaveFile file;
        ASSERT_EQ(file.Open(GetSaveSlotPath(0), kMmioRead), 1);
        std::vector<fixtures::FileChunk> chunks;
        // Reads the chunks one by one in the order of the table and writes them into a new file
        // below. The result is well formed, and only the changed value can be noticed by the
        // loader.
        for (const SaveChunk& chunk : kSaveChunks) {
            std::vector<std::uint8_t> data;
            ASSERT_GT(file.ReadChunk(MakeFourCC(chunk.id), nullptr, data), 0);
            chunks.push_back({chunk.id, data});
        }
        file.Close();
        constexpr std::size_t kForceChunk = 4;
        constexpr std::size_t kFundsTopByte = 7;
        // Ties the index to the table: if the order of the chunks changes, the test stops here and
        // does not alter some other chunk.
        ASSERT_EQ(std::string(kSaveChunks[kForceChunk].id), "forc");
        // 5000 is 0x00001388 with its low byte first, so the byte at 7 is its zero top byte.
        // Flipped, the value becomes 0xFF001388, as a signed number -16772216, which the loader
        // raises to 0.
        chunks[kForceChunk].data[kFundsTopByte] ^= 0xFF;
        ASSERT_TRUE(fixtures::WriteRiffFile(GetSaveSlotPath(slot), "QVSV", chunks));
    }

    fixtures::ScratchFolder data_;

private:
    std::filesystem::path previousFolder_;
};

// Cut to half its size, or emptied: the load screen shows the slot as
// damaged, not as a free one, and the player's click on it loads nothing.
TEST_F(DamagedSaveTest, ACutOrEmptiedSaveShowsAsDamagedAndAClickOnItLoadsNothing) {
    const std::string whole = ReadFile(GetSaveSlotPath(0));
    // Half of a real save, so its beginning is still that of a proper file.
    WriteFile(GetSaveSlotPath(1), whole.substr(0, whole.size() / 2));
    WriteFile(GetSaveSlotPath(2), "");
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        Push<CSaveLoadDlg>([slot](CSaveLoadDlg& d) {
            EXPECT_TRUE(d.IsSlotPresent(0));
            EXPECT_FALSE(d.IsSlotDamaged(0));
            EXPECT_FALSE(d.IsSlotDamaged(3)) << "no file: an empty slot";
            const CSaveLoadBtn& button = d.GetSlotButton(slot);
            EXPECT_TRUE(button.IsDamaged());
            EXPECT_EQ(ShownText(button.GetText(CSaveLoadBtn::kName)), Cp("記錄已損壞"));
            PushClick(kSlotClickX, SlotClickY(slot));
        });
        // Can run only if the click left the screen open. A click that was accepted would have
        // ended it with the slot's number, and the answer below would not be -1.
        Push<CSaveLoadDlg>([](CSaveLoadDlg& d) { PostCommand(d, CSaveLoadDlg::kCancelId); });
        EXPECT_EQ(Service<ISaveLoadService>::Get().ChooseSaveToLoad(), -1);
    }
}

// Flipped bytes the loader holds to their ranges: the game loads, and the
// player is told the save was mended. A sound save says nothing.
TEST_F(DamagedSaveTest, ASaveWithFlippedBytesLoadsMendedAndThePlayerIsTold) {
    WriteFlippedSave(3);
    Push<CSaveLoadDlg>([](CSaveLoadDlg& d) {
        EXPECT_TRUE(d.IsSlotPresent(3));
        PushClick(kSlotClickX, SlotClickY(3));
    });
    const int slot = Service<ISaveLoadService>::Get().ChooseSaveToLoad();
    ASSERT_EQ(slot, 3);
    // A mended save still counts as loaded; the box is a notice and not a refusal.
    EXPECT_TRUE(Service<ISaveLoadService>::Get().LoadChosenSave(slot));
    EXPECT_EQ(GetForceData(0)->GetFunds(), 0);
    EXPECT_TRUE(Told(FixedTextOf(FixedTextId::kLoadMended)));

    // Empties the recorder, since the box of the first load would otherwise still be there when
    // the sound save is checked.
    diagnostics_.seen.clear();
    EXPECT_TRUE(Service<ISaveLoadService>::Get().LoadChosenSave(0));
    EXPECT_EQ(GetForceData(0)->GetFunds(), 5000);
    EXPECT_TRUE(diagnostics_.Boxes().empty());
}

// Every load of a save reads its scenario again, whose own values out of
// range are held as at every start of it: only the save's own values make
// the load a mended one.
TEST_F(DamagedSaveTest, OnlyTheSavesOwnValuesHeldToTheirRangesTellThePlayerOfAMend) {
    // Made once from slot 0 before the loop. Rewriting the scenario in the loop changes only the
    // scenario's file, so the saves of slots 0 and 3 remain as they are.
    WriteFlippedSave(3);
    struct Case {
        const char* what;
        std::optional<int> publicOrder;
        int slot;
        bool told;
    };
    // A public order of 1200 is past its range. The four rows pair a sound and an unsound scenario
    // with a sound and a flipped save, and the box must depend on the save alone.
    for (const Case& c : {Case{"a sound scenario and save", std::nullopt, 0, false},
                          Case{"a scenario city's order of 1200, a sound save", 1200, 0, false},
                          Case{"a sound scenario, a flipped save", std::nullopt, 3, true},
                          Case{"a scenario city's order of 1200, a flipped save", 1200, 3, true}}) {
        SCOPED_TRACE(c.what);
        WriteScenario(c.publicOrder);
        diagnostics_.seen.clear();
        // The counter goes on from earlier loads, so only its growth during this load says
        // anything.
        const std::uint64_t heldBefore = MendedValueCount();
        EXPECT_TRUE(Service<ISaveLoadService>::Get().LoadChosenSave(c.slot));
        if (c.publicOrder) {
            // Makes sure the scenario's value really was out of range and held; otherwise the
            // missing box in the second row would prove nothing.
            ASSERT_GT(MendedValueCount(), heldBefore) << "the scenario's order was held";
        }
        EXPECT_EQ(GetForceData(0)->GetFunds(), c.told ? 0 : 5000);
        if (c.told) {
            EXPECT_TRUE(Told(FixedTextOf(FixedTextId::kLoadMended)));
        } else {
            EXPECT_TRUE(diagnostics_.Boxes().empty());
        }
    }
}

// --- Over the demo data -----------------------------------------------------------------

// A view with no pictures of its own.
class BareView : public IViewPictures {
public:
    // Both calls succeed without doing anything, so ReloadPicturesForView is left with the common
    // pictures.
    bool RegisterPictures() override { return true; }
    bool LoadPictures() override { return true; }
};

std::uint16_t PixelAt(int x, int y) {
    std::uint16_t pixel = 0;
    // Two bytes per pixel, copied out of the back buffer. The point must lie inside it.
    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), 2);
    return pixel;
}

// Built on SaveLoadBase and not on SaveLoadTest, so that no numbered pictures take the places of
// the demo data's own.
class SaveLoadDemoTest : public SaveLoadBase {
protected:
    void SetUp() override {
        SaveLoadBase::SetUp();
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ASSERT_TRUE(LoadFonts());
        // The ready state left by another test is dropped before the reload, so that the common
        // pictures come from the folder just set. TearDown drops it again for the tests that
        // follow.
        ResetCommonPicturesReady();
        BareView view;
        ASSERT_TRUE(ReloadPicturesForView(view));
    }
    void TearDown() override {
        // Faces and pictures of the demo data are let go before the old folder is restored.
        ClearFaceCaches();
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previousFolder_);
        SaveLoadBase::TearDown();
    }

private:
    std::filesystem::path previousFolder_;
};

// A damaged slot draws its mark where a save's ruler's name stands, over
// the frame; an empty slot shows its frame there alone.
TEST_F(SaveLoadDemoTest, ADamagedSlotDrawsItsMarkWhereTheNameStands) {
    constexpr int kX = 8;
    constexpr int kY = 72;
    // The mark's place: the name's, a line of ten double-byte characters.
    constexpr int kNameX = kX + 176;
    constexpr int kNameY = kY + 24;
    const DibRect screen{0, 0, 1024, 768};
    // Draws one slot that is not present on a cleared screen and answers the pixels of the name's
    // place. Both calls differ only in the damaged flag, so a difference in the pixels comes from
    // the mark.
    auto drawn = [&](bool damaged, int mode) {
        CSaveLoadBtn button;
        button.Setup(0, false, SaveHeader{}, mode, damaged);
        GetBackBuffer()->FillRect16(0, 0, 1024, 768, 0x80000000u);
        button.Draw(kX, kY, screen);
        std::vector<std::uint16_t> pixels;
        for (int y = kNameY; y < kNameY + 24; ++y) {
            // An area 120 pixels wide and 24 high, starting at (184, 96).
            for (int x = kNameX; x < kNameX + 10 * 12; ++x) {
                pixels.push_back(PixelAt(x, y));
            }
        }
        return pixels;
    };
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const std::vector<std::uint16_t> empty = drawn(false, mode);
        const std::vector<std::uint16_t> damaged = drawn(true, mode);
        // At least one pixel must differ from 0. Otherwise the comparison below would set the mark
        // against a blank screen and not against the frame.
        EXPECT_NE(std::ranges::count(empty, 0), static_cast<std::ptrdiff_t>(empty.size()))
            << "the frame lies under the mark";
        EXPECT_NE(damaged, empty) << "the mark is drawn";
    }
}

TEST_F(SaveLoadDemoTest, TheLoadScreenShowsItsPicturesOverTheDemoData) {
    WriteSlot(0);
    // Read while the screen runs, as the player sees it.
    Scripted<CSaveLoadDlg> dialog(CSaveLoadDlg::kModeLoad);
    // A point inside each picture where nothing lies over it: the picture
    // (one of a sheet's four looks), where it stands, and the point.
    struct Spot {
        // Points lie two to four pixels inside the picture's corner. The phase is the column of
        // the sheet that is expected, 0 except for the slot that has the focus.
        std::int32_t picture;
        int columns;
        int x, y;
        int px, py;
        int phase = 0;
    };
    const std::vector<Spot> spots = {
        {CSaveLoadDlg::kPageBarPicture, 1, 498, 631, 501, 634},
        // The slot takes the focus first and shows the hovered look.
        {CSaveLoadBtn::kLoadFramePicture, 4, 8, 72, 12, 76, 1},
        {CSaveLoadBtn::kFictionalMarkPicture, 1, 8 + 384, 72 + 28, 8 + 386, 72 + 30},
        {CSaveLoadBtn::kNoteMarkPicture, 1, 8 + 440, 72 + 28, 8 + 442, 72 + 30},
        {CSaveLoadDlg::kPageButtonPicture, 4, 512 + 60, 634, 512 + 62, 636},
        {CSaveLoadDlg::kCancelPicture, 4, 862, 680, 865, 683},
    };
    int look = -1;
    std::vector<std::uint16_t> shown;
    dialog.script.push_back([&](auto& d) {
        // Redraws everything and only then samples, so the pixels show the finished screen and not
        // one that is partly drawn.
        d.BeginUpdate();
        d.InvalidateAll();
        d.EndUpdate();
        // Read while the loop still runs, because the look depends on the focus the slot has at
        // that moment.
        look = d.GetSlotButton(0).GetLook();
        for (const Spot& spot : spots) {
            shown.push_back(PixelAt(spot.px, spot.py));
        }
        d.EndModalLoop(1);
    });
    dialog.DoModal();
    const CSaveLoadBtn& slot = dialog.GetSlotButton(0);
    ASSERT_TRUE(slot.IsPresent());
    EXPECT_NE(slot.GetFace(), nullptr);
    EXPECT_NE(slot.GetFlag(), nullptr);
    EXPECT_EQ(look, 1);
    // Fails if the step did not run or did not reach its end, and keeps the indexing below within
    // the vector.
    ASSERT_EQ(shown.size(), spots.size());
    const DibRect screen{0, 0, 1024, 768};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Spot& spot = spots[i];
        SCOPED_TRACE(spot.picture);
        // Clears the sampled pixel and its neighbours, so that the value read next comes from the
        // picture drawn alone.
        GetBackBuffer()->FillRect16(spot.px - 1, spot.py - 1, 3, 3, 0x80000000u);
        CPhasedSprite alone;
        ASSERT_TRUE(alone.SetImage(spot.picture));
        ASSERT_TRUE(alone.SetRowCount(1));
        ASSERT_TRUE(alone.SetColumnCount(spot.columns));
        // Selects the column after the counts are set: 1 for the slot's frame, which has the
        // focus, and 0 for the rest.
        ASSERT_TRUE(alone.SetColumnPhase(spot.phase));
        alone.Draw(spot.x, spot.y, screen);
        EXPECT_EQ(shown[i], PixelAt(spot.px, spot.py));
        // Without this, a picture missing from both drawings would compare as equal.
        EXPECT_NE(shown[i], 0) << "something is drawn there";
    }
}

}  // namespace
