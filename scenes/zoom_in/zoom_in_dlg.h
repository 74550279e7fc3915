#pragma once
// CZoomInDlg: the close-up of a combat tactic. Over the darkened screen the
// two sides stand on a painted field; the records that follow the zoom-in
// record then drive it: the attacker advances and strikes, shoots volleys
// or charges on horseback, a wounded officer's picture sequence plays, the
// hits burst over the defenders and the casualty counter rolls, and
// messages are shown as narration in front of it. The outcome was settled
// before the scene starts: it changes nothing in the game. No key or button
// closes it; holding a mouse button runs it three times as fast, and a left
// press in its last phase ends it at once.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/dib.h"
#include "game/world/files/media_manager_service.h"
#include "scenes/zoom_in/zoom_in_figure_links.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/hidden_window_list.h"

class CSprite;
class CVisualObject;

// Runs the scene of |params| modally.
void RunZoomInScene(const ZoomInSceneParams& params);

class CZoomInDlg : public CKeldDlg {
public:
    static constexpr std::uint32_t kLayoutId = 520;
    enum Phase {
        kDarken = 0,
        kSetUp = 1,
        kMessage = 2,
        kAction = 3,
        kWounded = 4,
        kHits = 5,
        kClose = 6,
        kNoPhase = 7
    };
    static constexpr int kFramePeriodMs = 16;
    static constexpr int kTextCount = 4;

    explicit CZoomInDlg(const ZoomInSceneParams& params);
    ~CZoomInDlg() override;

    // Loads the scene's sounds, shows the captured screen and starts the
    // darkening.
    int CreateItems() override;
    void OnFrame() override;
    // Neither closes the scene.
    void OnOK() override {}
    void OnClose() override {}

    // Ignored while another phase is pending; values above 6 are 6.
    void SetPendingPhase(int phase);

    int GetPhase() const { return phase_; }
    int GetPendingPhase() const { return pendingPhase_; }
    // The attacker's force, the defender's force, the attacker's unit, the
    // defender's unit.
    const std::array<char, kZoomInNameSize>& GetText(int i) const;
    const std::vector<int>& GetSoundSet() const { return soundSet_; }
    const ZoomInFigureList& GetOfficers() const { return officers_; }
    const ZoomInFigureList& GetAttackers() const { return attackers_; }
    const ZoomInFigureList& GetDefenders() const { return defenders_; }
    int GetAttackerCount() const { return attackerCount_; }
    int GetDefenderCount() const { return defenderCount_; }
    int GetHitCount() const { return hitCount_; }
    const std::vector<int>& GetCasualtyParts() const { return casualtyParts_; }
    CMemDIB* GetBackgroundPicture() const { return background_.GetMemDIB(); }
    const CHiddenWindowList& GetHiddenWindows() const { return hiddenWindows_; }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    // A picture sequence shown centred on the screen: its frames one a
    // period, then a fade out.
    struct Sequence {
        int firstSlot = 0;
        int count = 0;
        int framesLeft = 0;
        std::uint32_t clock = 0;
        std::uint32_t period = 0;
        int level = 255;
        int fading = 0;
    };

    // More than |ms| since |since|, a third of it while a button is held.
    bool HasTimeElapsed(std::uint32_t since, std::uint32_t ms) const;
    void AdvanceScript();
    void Enter(int phase);
    void Step(int phase);
    void Leave(int phase);

    void StepDarken();
    void SetUp();
    // Each answers false when its step of the set-up failed.
    bool SetUpBackdrop();
    bool SetUpPictures();
    void SetUpOfficers();
    void SetUpSoldiers();
    bool SetUpPlates();
    void AddWall(int slot, int picture, int paletteSlot, int x1, int y1, int x2, int y2);
    void AddText(const std::string& text, int x, int y);

    void StartFadeIn();
    void StepFadeIn();

    void StartEffectSequence();
    void StepEffectSequence();
    void ShowSequenceFrame(int slot);
    // One step of the sequence on the effect sprite; true when it has
    // faded out.
    bool StepSequence(Sequence& sequence);
    void RemoveEffectSprite();

    void EnterAction();
    void StepAction();
    void EnterAdvance();
    bool StepAdvance();
    void EnterVolleys();
    bool StepVolleys();
    void ShuffleShooters(int rankParity);
    void FireVolley();
    void EnterCharge();
    bool StepCharge();
    void SendRider();

    void EnterWounded();
    void StepWounded();

    void EnterHits();
    void StepHits();
    void PlaceHit();

    // Effect channels the scene fades: their volume as the scene set it.
    void StartFadingChannel(int channel, int sound);
    void FadeIn(int channel);
    void FadeOut(int channel, int by);

    CHiddenWindowList hiddenWindows_;
    int phase_ = kNoPhase;
    int pendingPhase_ = kNoPhase;
    std::uint32_t phaseClock_ = 0;
    int fadeLevel_ = 0;

    int effect_ = -1;
    Sequence effectSequence_;
    int effectRunning_ = 0;
    int effectStarted_ = 0;
    Sequence woundedSequence_;

    int sceneKind_ = -1;
    int success_ = 0;
    int wounded_ = 0;
    int officerCount_ = 0;
    int strength_ = 0;
    int casualties_ = 0;
    int officerFigureKind_ = 0;
    int attackerFigureKind_ = -1;
    int defenderFigureKind_ = -1;
    const CSquareData* attackerSquare_ = nullptr;
    const CSquareData* defenderSquare_ = nullptr;
    int attackerSideKind_ = -1;
    int defenderSideKind_ = -1;
    int adjacent_ = 0;
    int forceFlag_ = 0;
    std::array<int, kZoomInOfficerMax> nameLetters_{};
    std::array<std::array<char, kZoomInNameSize>, kTextCount> texts_{};

    int subState_ = 0;
    ZoomInFigureList officers_;
    ZoomInFigureList attackers_;
    ZoomInFigureList defenders_;
    int attackerCount_ = 0;
    int defenderCount_ = 0;

    IZoomInRecordList* records_ = nullptr;
    int position_ = 0;

    std::uint32_t fadeInClock_ = 0;
    int fadingIn_ = 0;

    std::unique_ptr<ZoomInFigureLink*[]> shooters_;
    std::vector<int> casualtyParts_;
    CSoundSnapshot soundState_;
    std::vector<int> soundSet_;

    CDIB background_;
    CVisualObject* cover_ = nullptr;
    CSprite* effectSprite_ = nullptr;
    CVisualObject* effectObject_ = nullptr;

    // The scene's own pacing: volleys or riders, the pause after a volley
    // or the first rider's arrival, its clocks, the hits and the fall rate.
    int volleysLeft_ = 0;
    int ridersSent_ = 0;
    int ridersTotal_ = 0;
    int pauseOrArrival_ = 0;
    std::uint32_t lastVolley_ = 0;
    std::uint32_t pauseClock_ = 0;
    int hitCount_ = 0;
    int hitsLeft_ = 0;
    std::uint32_t hitClock_ = 0;
    std::array<int, kEffectChannelCount> channelVolume_{};
    int leftDown_ = 0;
};
