#pragma once
// CGaikouDlg: the diplomacy scene. The audience hall of the receiving
// ruler fills the screen: the ruler, his strategist, two guards and the
// envoy stand in it with their reflections on the floor, a band at the top
// names the two sides, and the meeting plays as a script of steps, each a
// figure's action, a spoken line or a decision. A mission's talk (kinds
// 0-3: gift, request, return of a prisoner, urge to surrender) asks its
// answers of the talk while the scene is on screen; an event's short scene
// (kind 4, the ruler alone in his own hall, and kind 5) has two lines. The
// player cannot close it: it ends after its last step.
//
// Every line of the script is spoken, a text without a message (id 0) as
// an empty line; the receiving strategist's comment on the envoy's side's
// consent is the one line said only when the talk has one. Lines are formatted when they are
// shown.

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/diplomacy_scene.h"
#include "scenes/diplomacy/gaikou_motion_vo.h"
#include "scenes/diplomacy/gaikou_sprites.h"
#include "ui/dialogs/keld_dlg.h"

class CForceData;
class CMemDIB;
class CPersonData;
class CSprite;

// The events' two forms of the scene (the talks are kinds 0-3).
inline constexpr int kGaikouRulerAloneScene = 4;
inline constexpr int kGaikouAudienceScene = 5;

// A spoken line and who says it.
struct GaikouLine {
    WorldMessage text;
    CPersonData* speaker = nullptr;
};

class CGaikouDlg : public CKeldDlg {
public:
    static constexpr std::uint32_t kLayoutId = 540;
    static constexpr int kNoStep = -1;
    static constexpr int kCloseStep = INT_MAX;
    static constexpr std::uint32_t kFramePeriodMs = 16;
    static constexpr int kSceneMusic = 20;
    // How a line is shown: its sound, window position and force label.
    static constexpr int kLineSound = 165;
    static constexpr int kLinePosition = 3;
    static constexpr int kLineForceFlag = 1;

    // A mission's talk: |scene.kind| 0-3. The talk stays the caller's.
    CGaikouDlg(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk);
    // An event's scene of kind 4 or 5 (another kind plays as 5) for the
    // force, with its two lines.
    CGaikouDlg(int kind, CForceData* force, const GaikouLine& first, const GaikouLine& second);
    ~CGaikouDlg() override;

    // The scene's music, its pictures, the hall drawn into the scene
    // bitmap, the hall's looping objects, the figures and the first step.
    int CreateItems() override;
    // One step of the script, after the objects have moved on.
    void OnFrame() override;
    // Nothing the player does ends the scene.
    void OnOK() override {}
    void OnClose() override {}

    // The step a kind starts at and the one it ends after.
    static int FirstStep(int kind);
    static int LastStep(int kind);

    int GetKind() const { return kind_; }
    int GetStep() const { return step_; }
    bool IsRulersHall() const { return rulersHall_; }
    bool HasStrategist() const { return strategistPresent_; }
    const GaikouCast& GetCast() const { return cast_; }
    const std::vector<std::string>& GetTitleLines() const { return titleLines_; }
    // Null when the role's figure is absent.
    CGaikouFigureGroup* GetGroup(int role) const {
        return role >= 0 && role < kGaikouRoleCount ? groups_[role].get() : nullptr;
    }
    CMemDIB* GetSceneBitmap() const { return sceneBitmap_; }

protected:
    // The music that played before the scene comes back.
    void OnDestroy() override;

private:
    // What a step does.
    enum class Beat {
        kEnvoySpeaks,
        kLine1,
        kRulerBows,
        kLine2,
        kEnvoyBows,
        kLine3,
        kStrategistBows,
        kLine4,
        kDecision,
        kRulerAnswers,
        kSecondDecision,
        kClosingLine,
        kGuardsAct,
        kRulerSpeaksGuardsAct,
        kNone,
    };

    CGaikouDlg(int kind, CForceData* force);
    Beat BeatOf(int step) const;
    // The step of beat index |index| of a talk's script.
    int TalkStep(int index) const;
    void Enter(int step);
    int NextStep(int step);
    // The envoy's side decides on the terms; the target's strategist may
    // comment.
    void TakeSecondDecision();
    // The line the step has to say.
    void SetLine(GaikouLine line);
    // Shows the line waiting to be said: false while a mouse button is
    // held (a click held from the last line must not skip this one).
    bool SayPendingLine();
    void Say(const WorldMessage& text, CPersonData* speaker);
    void SetGroupAction(int role, int action);
    // Every figure stands; false while one is still moving.
    bool AllIdle() const;
    void StandAll();

    void MakeTitleLines();
    void DrawBackground();
    // False at the first piece that cannot be read.
    bool DrawTitleBand();
    bool DrawHall();
    void AddLoop(int slot, int x, int y, int layer, int interval);
    void CreateFigures();

    int kind_;
    CForceData* force_;
    IDiplomacyTalk* talk_ = nullptr;
    CPersonData* envoy_ = nullptr;
    CPersonData* ruler_ = nullptr;
    CPersonData* strategist_ = nullptr;
    // Lines 1-4 of the script.
    GaikouLine lines_[4];

    bool rulersHall_ = false;
    bool strategistPresent_ = false;
    GaikouCast cast_;
    std::vector<std::string> titleLines_;

    int step_ = kNoStep;
    int next_ = kNoStep;
    bool decided_ = false;
    bool linePending_ = false;
    GaikouLine line_;
    int answer_ = 0;
    bool termsSet_ = false;
    int consent_ = 0;

    int previousMusic_ = -1;
    bool musicChanged_ = false;
    CMemDIB* sceneBitmap_ = nullptr;
    CSprite* sceneSprite_ = nullptr;
    std::unique_ptr<CGaikouFigureGroup> groups_[kGaikouRoleCount];
};
