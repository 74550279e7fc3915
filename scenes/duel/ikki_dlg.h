#pragma once
// CIkkiDlg: the duel scene. Full screen over a darkened copy of the screen,
// the field of the defender's ground, two duelists before their troops, a
// panel for each side, and the duel's script played act by act: duelists
// enter, walk to each other, feint, strike, reel and fall, the troops cheer
// and despair, the lines are spoken. The scene decides nothing: the script
// holds the whole duel. Nothing the player does closes it; a held button
// only shortens its waits and walks.
//
// The scene fades in over a shade (phase 0), sets the field up (1), fades
// the shade out (2), plays the script (3) and ends a second after it (4).

#include <array>
#include <cstdint>

#include "framework/dib.h"
#include "game/flow/process/ikki_params.h"
#include "game/world/files/media_manager_service.h"
#include "scenes/duel/ikki_panel.h"
#include "scenes/duel/ikki_unit_vo.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/hidden_window_list.h"

class CDynamicEffectVO;
class CShadeVO;

class CIkkiDlg : public CKeldDlg {
public:
    static constexpr std::uint32_t kLayoutId = 530;
    static constexpr int kFramePeriodMs = 16;
    static constexpr int kNoPhase = 5;
    static constexpr int kDelayedSounds = 16;
    static constexpr std::int32_t kFirstSlot = 30000;
    static constexpr std::int32_t kLastSlot = 30056;
    static constexpr char kPictureArchive[] = "G_Ikki.qv";
    static constexpr char kPaletteArchive[] = "P_Ikki.qv";

    // Wait bits of the script step.
    enum WaitBit : std::uint32_t {
        kActing0 = 1u << 0,
        kActing1 = 1u << 1,
        kWalking0 = 1u << 2,
        kWalking1 = 1u << 3,
        kFading0 = 1u << 4,
        kFading1 = 1u << 5,
        kSequence = 1u << 8,
        kGauges = 1u << 9,
        kFalling = 1u << 10,
        kSpeech = 1u << 11,
    };

    struct DelayedSound {
        int sound = -1;  // -1: free
        int channel = 0;
        std::uint32_t time = 0;
        std::uint32_t delay = 0;
    };

    // The parameters stay the caller's. Registers the scene's picture slots,
    // copies the screen, hides the other windows, saves the sound state and
    // loads the scene's sounds.
    explicit CIkkiDlg(const IkkiParams* params);
    ~CIkkiDlg() override;

    int CreateItems() override;
    void OnFrame() override;
    // Neither key nor button closes the scene.
    void OnOK() override {}
    void OnClose() override {}

    int GetPhase() const { return phase_; }
    int GetPendingPhase() const { return pending_; }
    std::uint32_t GetWaitBits() const { return waitBits_; }
    int GetActIndex() const { return static_cast<int>(act_); }
    int GetSubStep() const { return subStep_; }
    int GetHitCount(int side) const { return hits_[Side(side)]; }
    const IkkiPanel& GetPanel(int side) const { return panels_[Side(side)]; }
    CIkkiUnitVO* GetDuelist(int side) const { return duelists_[Side(side)]; }
    CIkkiUnitVO* GetTroop(int i) const {
        return i >= 0 && i < kIkkiTroopCount ? troops_[static_cast<std::size_t>(i)] : nullptr;
    }
    CShadeVO* GetShade() const { return shade_; }
    CDynamicEffectVO* GetSequence() const { return sequence_; }
    const CDIB& GetBackgroundPicture() const { return background_; }
    const std::array<DelayedSound, kDelayedSounds>& GetDelayedSounds() const { return sounds_; }

protected:
    // The held left button: shorter waits, faster walks.
    virtual bool IsHeld() const;
    // The speech window of |text| for |side|, run modally.
    virtual void RunSpeech(const std::string& text, int side);

private:
    static int Side(int side) { return side == 1 ? 1 : 0; }

    void NextPhase();
    void SetPendingPhase(int phase);
    void EnterPhase();
    void StepPhase();
    void SetUp();
    // The side's duelist action set, on foot or the second set.
    void LoadDuelistSet(int side, bool second);
    void StartWait(std::uint32_t ms);

    // The script.
    void StepScript();
    void CheckWaitBits();
    // True when the act has finished.
    bool RunAct(const IkkiParams::Entry& act);
    bool RunDuelist(const IkkiParams::Entry& act);
    bool RunBoutStart();
    bool RunStrike(const IkkiParams::Entry& act);
    bool RunSpeechAct(const IkkiParams::Entry& act);
    void WalkIn();
    void SpecialMove(int side, int move);
    // The duelist's action |loops| times (-1 endless), holding nothing.
    void Play(int side, int action, int loops);
    // The action once, the script waiting for it (the side's acting bit).
    void Act(int side, int action);
    void Onlookers(int side, int action, bool marks);
    void PlaySequence(int effect);
    int Stamina(int side) const { return panels_[Side(side)].Stamina(); }
    bool Mounted(int side) const;

    void QueueSound(int sound, int channel);
    void PlayDueSounds();
    void ClearSounds();

    const IkkiParams* params_;
    const IkkiParams::Entry* current_[2] = {nullptr, nullptr};
    CHiddenWindowList hiddenWindows_;
    int phase_ = kNoPhase;
    int pending_ = kNoPhase;
    std::uint32_t wait_ = 0;
    std::uint32_t waitStart_ = 0;
    CDIB background_;
    std::array<IkkiPanel, 2> panels_;
    CIkkiUnitVO* duelists_[2] = {nullptr, nullptr};
    std::array<CIkkiUnitVO*, kIkkiTroopCount> troops_{};
    CShadeVO* shade_ = nullptr;
    bool shadeAdded_ = false;
    CDynamicEffectVO* sequence_ = nullptr;
    std::size_t act_ = 0;
    int subStep_ = 0;
    std::uint32_t waitBits_ = 0;
    int feintSide_ = 0;
    int hitSound_ = 0;
    int hits_[2] = {0, 0};
    std::array<DelayedSound, kDelayedSounds> sounds_{};
    CSoundSnapshot soundState_;
};

// Plays the scene of an enabled script modally; nothing for a disabled one
// or none.
void RunIkkiScene(const IkkiParams* params);
