#pragma once
// CSaveLoadBtn: one save slot of the save-and-load screen as one wide
// button, 1008 x 112: the slot's number and, for a slot that holds a save,
// the ruler's name and face, the players, the event mode with its mark, the
// difficulty, the game's date, when it was saved, the scenario's start date
// and title, the force's flag and the note. The frame's picture (one column
// a look) tells the screen's mode; a pressed button draws 2 pixels right
// and down, a hovered or pressed one draws its texts in the light colour;
// the note's label keeps its own colour in every look. A slot whose file is
// no readable save shows its number and, in the name's place, that its
// save is damaged.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "game/world/files/save_file.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/flag_phased_sprite.h"
#include "ui/text/keld_text.h"

class CSaveLoadBtn : public CButtonSprite {
public:
    static constexpr int kWidth = 1008;
    static constexpr int kHeight = 112;
    static constexpr int kFramePhases = 4;
    static constexpr std::uint32_t kPictureDrawFlags = 64;
    static constexpr std::int32_t kSaveFramePicture = 284;
    static constexpr std::int32_t kLoadFramePicture = 282;
    static constexpr std::int32_t kStartupLoadFramePicture = 283;
    static constexpr std::int32_t kNoteMarkPicture = 288;
    static constexpr std::int32_t kHistoricalMarkPicture = 287;
    static constexpr std::int32_t kFictionalMarkPicture = 286;
    static constexpr int kTextColour = 13;
    static constexpr int kLitTextColour = 7;
    static constexpr int kNoteColour = 3;
    static constexpr int kFlagRowPhase = 5;
    static constexpr int kFlagColumnPhase = 3;

    // The texts, in the order the button keeps them.
    enum Text {
        kSlotNumber,
        kName,
        kPlayers,
        kEventMode,
        kDifficulty,
        kGameDate,
        kSaveTime,
        kStartDate,
        kTitle,
        kLabel,
        kNote,
        kTextCount
    };

    // Mode 0 save, 1 load, 2 load from the start-up screen: the frame's
    // picture and the slot number's outline; then the slot's content.
    // |damaged| counts only for a slot without a present save.
    void Setup(int slot, bool present, const SaveHeader& header, int mode, bool damaged = false);
    // The content of another slot.
    void SetSlot(int slot, bool present, const SaveHeader& header, bool damaged = false);

    void Draw(int x, int y, const DibRect& clip) override;

    // 2 pressed (checked or held down), 1 hovered or focused, else 0.
    int GetLook() const;
    bool IsPresent() const { return present_ != 0; }
    bool IsDamaged() const { return damaged_; }
    int GetMode() const { return mode_; }
    const CKeldText& GetText(int index) const { return texts_[static_cast<std::size_t>(index)]; }
    const CPhasedSprite& GetFrameSprite() const { return frame_; }
    const CFaceDIB* GetFace() const { return face_.get(); }
    const CSprite& GetModeMark() const { return modeMark_; }
    // Null when the save's colour has no flag.
    const CFlagPhasedSprite* GetFlag() const { return hasFlag_ ? &flag_ : nullptr; }

private:
    void SetTextColours(int look);

    std::array<CKeldText, kTextCount> texts_;
    std::unique_ptr<CFaceDIB> face_;
    CSprite modeMark_;
    CSprite noteMark_;
    CFlagPhasedSprite flag_;
    bool hasFlag_ = false;
    CPhasedSprite frame_;
    std::int32_t present_ = 0;
    bool damaged_ = false;
    std::int32_t mode_ = 0;
    // The look whose colours the texts have.
    int colouredLook_ = -1;
};

// The game date of a day counter as the slot shows it ("190年 5月中旬").
std::string SaveSlotGameDate(std::uint32_t days);
