/*
 * Fills one slot's button from a save header and draws it. Setup does the work that depends on the
 * screen's mode and then hands over to SetSlot, which can run again by itself to show another
 * slot. SetSlot lays the texts and fetches the face, mark and flag; Draw turns the button's state
 * into a look, which picks the frame column, the shift and the text colours. present_ and
 * damaged_, written by SetSlot, decide how much Draw shows.
 */
#include "app/front/save_load_btn.h"

#include <cstdio>
#include <string>

#include "app/front/app_shared.h"
#include "app/front/front_end_looks.h"
#include "app/front/startup_text.h"
#include "framework/dialog_template.h"
#include "game/world/records/fixed_texts.h"

namespace {

// The thirds of a month: days 1-10, 11-20, 21-30.
constexpr const char* kMonthThirds[3] = {
    "\xa4\x57\xa6\xaf",  // 上旬
    "\xa4\xa4\xa6\xaf",  // 中旬
    "\xa4\x55\xa6\xaf",  // 下旬
};

constexpr int kPlayersText = 38;
constexpr int kNoteLabelText = 47;
constexpr int kDaysAYear = 360;
constexpr int kDaysAMonth = 30;
constexpr int kDaysAThird = 10;
constexpr int kMonthsAYear = 12;
constexpr int kPressedShift = 2;

// Outlines.
constexpr int kSaveOutline = 9;
constexpr int kLoadOutline = 12;
constexpr int kFictionalOutline = 10;
constexpr int kDifficultyOutline = 10;
constexpr int kSlotDateOutline = 11;
constexpr int kNoteOutline = 11;

// Indexed by the Text enum, so the rows must keep that enum's order. Offsets count from the
// button's top left corner.
constexpr Place kTextPlaces[CSaveLoadBtn::kTextCount] = {
    {24, 20},   // slot number
    {176, 24},  // name
    {296, 32},  // players
    {392, 32},  // event mode
    {448, 32},  // difficulty
    {568, 24},  // game date
    {860, 20},  // save time
    {176, 64},  // start date
    {296, 68},  // title
    {568, 68},  // label
    {648, 68},  // note
};
constexpr Place kFacePlace{80, 16};
constexpr Place kModeMarkPlace{384, 28};
constexpr Place kNoteMarkPlace{440, 28};
constexpr Place kFlagPlace{-7, 44};

// A result longer than the buffer is cut at 95 bytes plus its end.
std::string FormatText(const char* format, auto... values) {
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Year and month of a day counter; the counter is unsigned, so a damaged
// save's day shows as a far year, never as a negative one.
int YearOf(std::uint32_t days) {
    return static_cast<int>(days / kDaysAYear + kFirstYear);
}
// Day 490 holds 490 / 30 = 16 whole months; 16 % 12 = 4, so it falls in month 5.
int MonthOf(std::uint32_t days) {
    return static_cast<int>(days / kDaysAMonth % kMonthsAYear + 1);
}

}  // namespace

std::string SaveSlotGameDate(std::uint32_t days) {
    // Days count from 0 here: day 490 gives 490 % 30 = 10, and 10 / 10 = 1 picks the middle third.
    // The remainder is at most 29, so the index stays within 0 to 2.
    const int dayOfMonth = static_cast<int>(days % kDaysAMonth);
    return FormatText("%3d%s%2d%s%s", YearOf(days), kYear, MonthOf(days), kMonth,
                      kMonthThirds[dayOfMonth / kDaysAThird]);
}

void CSaveLoadBtn::Setup(int slot, bool present, const SaveHeader& header, int mode, bool damaged) {
    width_ = kWidth;
    height_ = kHeight;
    mode_ = mode;
    const std::int32_t picture = mode == 0   ? kSaveFramePicture
                                 : mode == 1 ? kLoadFramePicture
                                             : kStartupLoadFramePicture;
    // The frame is split into its look columns only when the picture could be set.
    if (frame_.SetImage(picture)) {
        frame_.SetRowCount(1);
        frame_.SetColumnCount(kFramePhases);
        frame_.SetColumnPhase(0);
    }
    frame_.SetDrawFlags(kPictureDrawFlags);
    // The label reads the same for every slot, so it is laid once here and SetSlot leaves it
    // alone.
    CKeldText& label = texts_[kLabel];
    label.InitText(StartupText(kNoteLabelText), kNoteColour, 0, 0, 1);
    label.SetOutlineColor(kNoteOutline);
    noteMark_.SetImage(kNoteMarkPicture);
    noteMark_.SetDrawFlags(kPictureDrawFlags);
    SetSlot(slot, present, header, damaged);
}

void CSaveLoadBtn::SetSlot(int slot, bool present, const SaveHeader& header, bool damaged) {
    present_ = present ? 1 : 0;
    damaged_ = !present && damaged;
    const int outline = mode_ == 0 ? kSaveOutline : kLoadOutline;
    auto lay = [this](Text index, const std::string& text, int font, int outlineColour,
                      int colour = kTextColour) {
        CKeldText& shown = texts_[index];
        shown.InitText(text, colour, 0, 0, font);
        shown.SetOutlineColor(outlineColour);
    };
    lay(kSlotNumber, FormatText("%2d", slot + 1), 0, outline);
    // The texts laid in this call start again from their initial colours, so the remembered look
    // no longer holds. -1 equals no look and makes the next Draw colour them afresh.
    colouredLook_ = -1;
    // A slot without a save returns early and keeps the face, flag and other texts of the slot
    // shown before; Draw has to test present_ before it shows them.
    if (!present) {
        lay(kName, damaged_ ? FixedTextOf(FixedTextId::kSaveDamaged) : "", 0, kFictionalOutline);
        return;
    }
    lay(kName, header.rulerName, 0, kSaveOutline);
    lay(kPlayers,
        FormatText("%d%s", header.playerForceCount, std::string(StartupText(kPlayersText)).c_str()),
        1, outline);
    const bool historical = header.scenarioMode == 0;
    lay(kEventMode, historical ? kHistorical : kFictional, 1,
        historical ? kSaveOutline : kFictionalOutline);
    modeMark_.SetImage(historical ? kHistoricalMarkPicture : kFictionalMarkPicture);
    modeMark_.SetDrawFlags(kPictureDrawFlags);
    lay(kDifficulty, header.difficulty == 0 ? kBeginner : kAdvanced, 1, kDifficultyOutline);
    lay(kGameDate, SaveSlotGameDate(header.currentDay), 0, kSlotDateOutline);
    lay(kSaveTime,
        FormatText("%4d/%2d/%2d %2d:%02d", header.year, header.month, header.day, header.hour,
                   header.minute),
        1, kSaveOutline);
    lay(kStartDate,
        FormatText("%3d%s%2d%s", YearOf(header.startDay), kYear, MonthOf(header.startDay), kMonth),
        0, outline);
    lay(kTitle, header.title, 1, outline);
    lay(kNote, header.name, 1, kNoteOutline, kNoteColour);
    face_ = CreateSmallFaceDIB(header.face, kFaceSet);
    // The phases are set only when a flag was made; Draw and GetFlag go by the same hasFlag_.
    hasFlag_ = flag_.Create(kFlagKindPlain, header.colour, header.emblem);
    if (hasFlag_) {
        flag_.SetRowPhase(kFlagRowPhase);
        flag_.SetColumnPhase(kFlagColumnPhase);
    }
}

int CSaveLoadBtn::GetLook() const {
    const int state = GetState();
    // Down is tested first, so a button that is both pressed and hovered gives 2.
    if ((state & kStateDown) != 0) {
        return 2;
    }
    return (state & (kStateHover | kStateFocused)) != 0 ? 1 : 0;
}

void CSaveLoadBtn::SetTextColours(int look) {
    // Draw calls this each time, so the texts are touched only when the look differs from the one
    // they were last coloured for.
    if (look == colouredLook_) {
        return;
    }
    colouredLook_ = look;
    const int colour = look == 0 ? kTextColour : kLitTextColour;
    for (int i = 0; i < kTextCount; ++i) {
        if (i != kLabel) {
            texts_[static_cast<std::size_t>(i)].SetTextColor(colour);
        }
    }
}

void CSaveLoadBtn::Draw(int x, int y, const DibRect& clip) {
    const int look = GetLook();
    // Moving the origin before the first draw shifts frame, texts and pictures together, while the
    // clip stays where it is.
    if (look == 2) {
        x += kPressedShift;
        y += kPressedShift;
    }
    frame_.SetColumnPhase(look);
    frame_.Draw(x, y, clip);
    SetTextColours(look);
    auto drawText = [&](int index) {
        texts_[static_cast<std::size_t>(index)].Draw(x + kTextPlaces[index].x,
                                                     y + kTextPlaces[index].y, clip);
    };
    drawText(kSlotNumber);
    if (present_ == 0) {
        if (damaged_) {
            drawText(kName);
        }
        return;
    }
    if (face_ != nullptr) {
        face_->Draw(x + kFacePlace.x, y + kFacePlace.y, clip);
    }
    modeMark_.Draw(x + kModeMarkPlace.x, y + kModeMarkPlace.y, clip);
    noteMark_.Draw(x + kNoteMarkPlace.x, y + kNoteMarkPlace.y, clip);
    if (hasFlag_) {
        flag_.Draw(x + kFlagPlace.x, y + kFlagPlace.y, clip);
    }
    // The slot number is already drawn, so the loop starts at the name.
    for (int i = kName; i < kTextCount; ++i) {
        drawText(i);
    }
}
