/*
 * Plays a battle as a full-screen scene, driven by frames. OnFrame steps the fade-in and the
 * effect pictures, which run across phases, then changes to a requested phase through Leave and
 * Enter, and steps the current one. Once the old screen is dark, SetUp builds the scene behind the
 * cover, and AdvanceScript then walks the caller's records and turns them into message, action,
 * wounded, hits or close. The figures live in the visual object list; the scene holds links to
 * them and steers them with callbacks. Waits shorten while the mouse is held, and the destructor
 * gives back pictures, windows and sound.
 */
#include "scenes/zoom_in_dlg.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/draw_flags.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/world/fixed_texts.h"
#include "game/world/game_state.h"
#include "game/world/media_manager_service.h"
#include "platform/clock.h"
#include "platform/window/messages.h"
#include "platform/window/system_window.h"
#include "scenes/dynamic_effects.h"
#include "scenes/flag_motion_vo.h"
#include "scenes/zoom_in_backdrop.h"
#include "scenes/zoom_in_effects.h"
#include "scenes/zoom_in_figure_kinds.h"
#include "scenes/zoom_in_formations.h"
#include "scenes/zoom_in_numbers.h"
#include "scenes/zoom_in_scene_rules.h"
#include "scenes/zoom_in_sprites.h"
#include "scenes/zoom_in_step_callbacks.h"
#include "scenes/zoom_in_unit_motion_vo.h"
#include "ui/background_dib.h"
#include "ui/keld_text.h"
#include "ui/picture_archives.h"

namespace {

LayoutRecord g_zoomInLayout = FullScreenLayoutRecord(CZoomInDlg::kLayoutId, "CZoomInDlg");

constexpr int kFirstSlot = 30000;
constexpr int kLastSlot = 30032;
constexpr int kEffectSlot = 30000;
constexpr int kEffectPaletteSlot = 108;
constexpr int kWoundedSlot = 30004;
constexpr int kWoundedPaletteSlot = 109;
constexpr int kWoundedEffect = 16;
// Each of the two picture sequences has four slots, 30000 to 30003 and 30004 to 30007. The picture
// counts are clamped to this so that a sequence does not run into its neighbour's slots.
constexpr int kSequenceSlots = 4;

// The palette slot of each picture slot from 30000.
constexpr int kSlotPalettes[kLastSlot - kFirstSlot + 1] = {
    108, 108, 108, 108, 109, 109, 109, 109, 110, 111, 125, 126, 127, 128, 112, 113, 113,
    113, 113, 113, 114, 114, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124};

constexpr std::uint32_t kCoverColour = 0x80080808u;
constexpr int kBackgroundLayer = 0;
// Highest of the layers here, so that the cover hides the scene while it is being built.
constexpr int kCoverLayer = 1420;
constexpr int kEffectLayer = 1418;
constexpr int kWallLayer = 406;
constexpr int kPlateLayer = 1416;
constexpr int kTextLayer = 1417;
constexpr int kCounterLayer = 1419;
constexpr int kBurstLayer = 408;
constexpr int kOfficerLayer = 1409;
constexpr int kFlagLayer = 1410;

constexpr std::uint32_t kFadeStepMs = 125;
constexpr int kFadeStep = 32;
constexpr int kFadeInStart = 224;
constexpr std::uint32_t kEffectDelayMs = 3500;
constexpr std::uint32_t kSequenceFrameMs = 300;
constexpr std::uint32_t kSequenceFadeMs = 100;
constexpr std::uint32_t kClashMs = 6000;
constexpr std::uint32_t kVolleySoundMs = 500;
constexpr std::uint32_t kHitStepMs = 250;
constexpr std::uint32_t kFallSoundMs = 1000;
constexpr std::uint32_t kHitsEndMs = 500;
constexpr std::uint32_t kCloseMs = 4000;
constexpr int kAmbientStopSteps = 6;
constexpr int kFallSound = 92;
constexpr int kRiderStartX = 560;
constexpr int kRiderStartY = 456;
constexpr int kRiderEndX = 160;
constexpr int kRiderEndY = 256;
constexpr int kRiderNextX = 488;
constexpr int kRiderLayer = 204;
constexpr int kRiderSpeed = 20;

// The level goes into the second byte: 128 becomes 0x8000 plus the blending flag. Clamping keeps
// it from spilling into higher bits.
std::uint32_t AlphaFlags(int level) {
    return (static_cast<std::uint32_t>(std::clamp(level, 0, 255)) << 8) | kDrawAlpha;
}

// The volume of the screen or the ambient loop under a cover of |level|.
int VolumeUnderCover(int level) {
    // Level 0 gives 100, level 128 gives 50, and 255 gives 0 because the remainder is cut off.
    return (25600 - 100 * level) / 256;
}

// A figure without a sprite counts as hidden too, so the charge can drop it instead of waiting for
// a fade that can't show.
bool IsHidden(const CZoomInUnitMotionVO& figure) {
    const CDIB* sprite = figure.GetSprite();
    return sprite == nullptr || (sprite->GetDrawFlags() & kDrawHidden) != 0;
}

// Counts links, not figures: a link whose figure is null is included.
int CountLinks(const ZoomInFigureList& links) {
    int n = 0;
    for (const ZoomInFigureLink* link = links.get(); link != nullptr; link = link->next.get()) {
        ++n;
    }
    return n;
}

// These tests decide how phase 3 plays. A kind that is neither an advance nor a charge is played
// as volleys.
bool IsAdvanceKind(int sceneKind) {
    return (sceneKind >= 0 && sceneKind <= 5) || sceneKind == 14 || sceneKind == 15;
}

bool IsChargeKind(int sceneKind) {
    return sceneKind == 7 || sceneKind == 8;
}

// In these kinds only half the figures shoot in a volley, and the even and odd ranks take turns.
bool IsAlternateRanks(int sceneKind) {
    return sceneKind == 10 || sceneKind == 11;
}

// The sprites the scene kind's effects draw from: slot, patterns, picture.
struct SceneSprite {
    int slot;
    int patterns;
    int picture;
};

// Lists what SetUpPictures has to load for this battle only: dust and impact sprites for an
// advance, arrows for shooting, wakes for ship kinds, a splash for a defending ship, and the final
// burst. SetUpPictures derives the palette from the picture, so picture 123 uses palette 80.
std::vector<SceneSprite> SceneSprites(int sceneKind, int attackerKind, int defenderKind,
                                      bool success) {
    std::vector<SceneSprite> out;
    if (IsAdvanceKind(sceneKind)) {
        int smallDust = 126;
        if (sceneKind == 1 || sceneKind == 4) {
            smallDust = 127;
        } else if (sceneKind == 2 || sceneKind == 5) {
            smallDust = 128;
        } else if (sceneKind == 14) {
            smallDust = 124;
        } else if (sceneKind == 15) {
            smallDust = 125;
        }
        const bool push = sceneKind == 14 || sceneKind == 15;
        const bool strong = sceneKind == 2 || sceneKind == 5;
        out.push_back({kZoomInDustSlot, 4, push ? 122 : 123});
        out.push_back({kZoomInSmallDustSlot, 4, smallDust});
        out.push_back({kZoomInFlashSlot, 8, strong ? 136 : 135});
        out.push_back({kZoomInSmokeSlot, 8, 137});
        out.push_back({kZoomInSparkSlot, 8, 138});
    } else if (sceneKind == 6 || sceneKind == 7 || sceneKind == 9) {
        out.push_back({kZoomInDustSlot, 4, 123});
        out.push_back({kZoomInArrowSlot, 16, 120});
    } else if (sceneKind == 8 || sceneKind == 10 || sceneKind == 11) {
        out.push_back({kZoomInDustSlot, 4, 123});
        out.push_back({kZoomInArrowSlot, 16, 121});
    } else if (sceneKind == 12) {
        out.push_back({kZoomInArrowSlot, 16, 120});
    } else if (sceneKind == 13) {
        out.push_back({kZoomInArrowSlot, 16, 121});
    }
    if (attackerKind == 13 || attackerKind == 14) {
        out.push_back({kZoomInAttackerWakeSlot, 8, 129});
    } else if (attackerKind == 15) {
        out.push_back({kZoomInAttackerWakeSlot, 8, 130});
    } else if (attackerKind == 16) {
        out.push_back({kZoomInAttackerWakeSlot, 8, 131});
    }
    if (defenderKind == 19 || defenderKind == 20) {
        out.push_back({kZoomInDefenderWakeSlot, 8, 129});
        out.push_back({kZoomInSplashSlot, 8, 132});
    } else if (defenderKind == 21) {
        out.push_back({kZoomInDefenderWakeSlot, 8, 130});
        out.push_back({kZoomInSplashSlot, 8, 133});
    } else if (defenderKind == 22) {
        out.push_back({kZoomInDefenderWakeSlot, 8, 131});
        out.push_back({kZoomInSplashSlot, 8, 134});
    }
    // Needed in all scene kinds, since the hits phase shows bursts after a failure as well.
    out.push_back({kZoomInBurstSlot, 8, success ? 139 : 140});
    return out;
}

// The sprite palettes are the picture's index less this.
constexpr int kSpritePaletteOffset = 43;

}  // namespace

// The modal call runs the whole scene; when it returns, the dialog's destructor puts the previous
// state back before the caller goes on.
void RunZoomInScene(const ZoomInSceneParams& params) {
    CZoomInDlg dialog(params);
    static_cast<void>(dialog.DoModal());
}

// Copies what it needs from the parameters, but keeps only the pointer to the record list, which
// must therefore outlive the scene. The screen is copied before the other windows are hidden, and
// the sound state is saved before the scene loads sounds of its own.
CZoomInDlg::CZoomInDlg(const ZoomInSceneParams& params) : CKeldDlg(&g_zoomInLayout, 0) {
    std::array<PictureRegistration, kLastSlot - kFirstSlot + 1> slots{};
    for (int i = 0; i <= kLastSlot - kFirstSlot; ++i) {
        slots[static_cast<std::size_t>(i)] = {kFirstSlot + i, kSlotPalettes[i]};
    }
    // A slot the bank refuses leaves its pictures out; the scene still runs.
    static_cast<void>(RegisterPictureSlots(slots, false));

    sceneKind_ = params.sceneKind;
    records_ = params.records;
    position_ = 0;
    attackerSquare_ = params.attackerSquare;
    defenderSquare_ = params.defenderSquare;
    attackerSideKind_ = ZoomInSideKind(params.attackerBuildingClass);
    defenderSideKind_ = ZoomInSideKind(params.defenderBuildingClass);
    attackerFigureKind_ = params.attackerFigureKind;
    defenderFigureKind_ = params.defenderFigureKind;
    strength_ = params.strength;
    casualties_ = params.casualties;
    // The clamp protects the tables of places and flag letters, which have room for
    // kZoomInOfficerMax officers.
    officerCount_ = std::clamp(params.officerCount, 0, kZoomInOfficerMax);
    adjacent_ = (params.flags & ZoomInSceneParams::kAdjacent) != 0 ? 1 : 0;
    success_ = (params.flags & ZoomInSceneParams::kSuccess) != 0 ? 1 : 0;
    wounded_ = (params.flags & ZoomInSceneParams::kWounded) != 0 ? 1 : 0;
    if ((params.flags & ZoomInSceneParams::kEffect) != 0) {
        effect_ = sceneKind_;
    }
    officerFigureKind_ = ZoomInOfficerFigureKind(sceneKind_, attackerSideKind_);
    forceFlag_ = params.forceFlag;
    std::copy(params.nameLetters.begin(), params.nameLetters.end(), nameLetters_.begin());
    const std::string_view force = FixedTextOf(FixedTextId::kForceSuffix);
    texts_[0] = MakeZoomInNameText(ZoomInNameOf(params.attackerForceName), force);
    texts_[1] = MakeZoomInNameText(ZoomInNameOf(params.defenderForceName), force);
    texts_[2] = MakeZoomInNameText(ZoomInNameOf(params.attackerUnitName), {});
    texts_[3] = MakeZoomInNameText(ZoomInNameOf(params.defenderUnitName), {});

    // The present screen becomes the background, so the darkening starts from what the player was
    // looking at. SetUpBackdrop later paints the battlefield into the same image.
    auto* shot = new CMemDIB;
    CopyBackBufferToDIB(shot);
    shot->AddRef();
    background_.SetMemDIB(shot);
    hiddenWindows_.HideAll();
    Media().SaveSoundState(&soundState_);
}

// Takes things down in dependency order: window and objects, then the links to the figures, then
// the picture slots, and at the end the windows and the sound. Freeing the slots earlier would
// leave objects drawing from them.
CZoomInDlg::~CZoomInDlg() {
    Media().StopAmbientLoop(kAmbientStopSteps);
    // The objects show the scene's pictures and its background: they go
    // before the pictures do.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
    GetVisualObjectList()->RemoveAll(true);
    // The list has just deleted the object, so the pointer is only cleared. The sprite is released
    // separately, because ShowSequenceFrame took a reference for this class besides the object's.
    effectObject_ = nullptr;
    if (effectSprite_ != nullptr) {
        effectSprite_->Release();
        effectSprite_ = nullptr;
    }
    // The cover belonged to the list as well and must not be deleted again.
    cover_ = nullptr;
    shooters_.reset();
    casualtyParts_.clear();
    officers_.reset();
    attackers_.reset();
    defenders_.reset();
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        UnregisterImage(slot);
    }
    hiddenWindows_.RestoreAll();
    ClearZoomInSprites();
    // The scene's own sounds go first, then the state saved in the constructor returns.
    Media().FreeEffects();
    Media().RestoreSoundState(soundState_);
}

// An index out of range gives the nearest text: -1 yields the first, and a large one the last.
const std::array<char, kZoomInNameSize>& CZoomInDlg::GetText(int i) const {
    return texts_[static_cast<std::size_t>(std::clamp(i, 0, kTextCount - 1))];
}

// Loads the sounds for the whole scene in one go, so the phases can start them without loading.
// The pending darkening makes the first frame enter the first phase.
int CZoomInDlg::CreateItems() {
    CKeldDlg::CreateItems();
    int effectSound = -1;
    // An effect without an entry leaves -1, which stands for no effect sound.
    if (effect_ != -1) {
        if (const DynEffEntry* entry = GetDynEffEntry(effect_)) {
            effectSound = entry->sound;
        }
    }
    soundSet_ = MakeZoomInSoundSet({sceneKind_, attackerFigureKind_, defenderFigureKind_,
                                    success_ != 0, wounded_ != 0, effectSound});
    Media().LoadEffects(soundSet_.data(), static_cast<int>(soundSet_.size()));
    AddVisualObject(&background_, 0, 0, kBackgroundLayer, 0);
    SetPendingPhase(kDarken);
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

platform::LRESULT CZoomInDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                        platform::LPARAM lParam) {
    // Every mouse message carries the buttons held as it was sent: a
    // release the scene did not see (over a narration window) is caught
    // up with at the next one.
    if (message >= platform::WM_MOUSEFIRST && message <= platform::WM_MBUTTONDBLCLK) {
        leftDown_ = (wParam & platform::MK_LBUTTON) != 0 ? 1 : 0;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

// The button is read at each call, not when the wait began: pressing it 2500 ms into a 6000 ms
// wait ends that wait at once, as only 2000 ms are then asked for. The comparison is strict, so a
// wait of 0 still needs the clock to have moved.
bool CZoomInDlg::HasTimeElapsed(std::uint32_t since, std::uint32_t ms) const {
    const std::uint32_t wait = IsZoomInHeld() ? ms / 3 : ms;
    return platform::ElapsedMs(since, platform::timeGetTime()) > wait;
}

// The first request stands until OnFrame takes it; later ones are dropped, so code that must win
// has to ask first. A number beyond kClose is treated as kClose.
void CZoomInDlg::SetPendingPhase(int phase) {
    if (pendingPhase_ != kNoPhase) {
        return;
    }
    pendingPhase_ = std::min(phase, static_cast<int>(kClose));
}

// Moves to the next record that means something and requests its phase. The position is raised
// before the look-up, so the record at 0 is not read here, and since each round raises it the loop
// ends with the list at the latest. A missing list, an unknown type or an unknown code closes the
// scene.
void CZoomInDlg::AdvanceScript() {
    for (;;) {
        ++position_;
        if (records_ == nullptr || position_ >= records_->GetCount()) {
            SetPendingPhase(kClose);
            return;
        }
        const int type = records_->GetRecordType(position_);
        // The position stays on this record, because Step shows the message from it.
        if (type == IZoomInRecordList::kMessageRecord) {
            SetPendingPhase(kMessage);
            return;
        }
        if (type != IZoomInRecordList::kNotifyRecord) {
            SetPendingPhase(kClose);
            return;
        }
        switch (records_->GetNotifyCode(position_)) {
            // These codes have no phase of their own, so the search goes on with the next record.
            case 13:
            case 15:
                continue;
            case 14:
                SetPendingPhase(kAction);
                return;
            case 16:
                // Without a wounded officer no pictures were loaded for that phase, so the record
                // is passed over.
                if (wounded_ == 0) {
                    continue;
                }
                SetPendingPhase(kWounded);
                return;
            case 17:
                SetPendingPhase(kHits);
                return;
            default:
                SetPendingPhase(kClose);
                return;
        }
    }
}

// The fade-in and the effect pictures come first because they outlast the phase that started them.
void CZoomInDlg::OnFrame() {
    StepFadeIn();
    StepEffectSequence();
    if (pendingPhase_ != kNoPhase) {
        Leave(phase_);
        phase_ = pendingPhase_;
        // Cleared before Enter, so that a request made while entering is kept for the next frame
        // and not lost.
        pendingPhase_ = kNoPhase;
        Enter(phase_);
    }
    // A phase is stepped in the same frame it is entered, so set-up and messages take a single
    // frame of their own.
    Step(phase_);
    CKeldDlg::OnFrame();
}

void CZoomInDlg::Enter(int phase) {
    switch (phase) {
        case kDarken: {
            auto* cover = new CDIB;
            cover->AddRef();
            cover->SetColorRect(kScreenWidth, kScreenHeight, kCoverColour);
            // Hidden until StepDarken gives it a first level; without this the screen would turn
            // dark at once.
            cover->SetDrawFlags(kDrawHidden);
            cover_ = new CVisualObject;
            cover_->SetSprite(cover);
            cover_->layer_ = kCoverLayer;
            GetVisualObjectList()->Add(cover_);
            fadeLevel_ = 0;
            phaseClock_ = platform::timeGetTime();
            break;
        }
        case kSetUp:
            SetUp();
            break;
        case kAction:
            EnterAction();
            break;
        case kWounded:
            EnterWounded();
            break;
        case kHits:
            EnterHits();
            break;
        case kClose:
            phaseClock_ = platform::timeGetTime();
            break;
        default:
            break;
    }
}

void CZoomInDlg::Step(int phase) {
    switch (phase) {
        case kDarken:
            StepDarken();
            break;
        case kSetUp:
            // The fade-in starts only after Enter has built everything. The script moves on at the
            // same time, so the first message or the attack can begin while the picture is still
            // brightening.
            StartEffectSequence();
            StartFadeIn();
            AdvanceScript();
            break;
        case kMessage:
            if (records_ == nullptr || position_ >= records_->GetCount()) {
                SetPendingPhase(kClose);
                break;
            }
            // Has to come before AdvanceScript, which moves the position off the message.
            records_->ShowMessage(position_);
            AdvanceScript();
            break;
        case kAction:
            StepAction();
            break;
        case kWounded:
            StepWounded();
            break;
        case kHits:
            StepHits();
            break;
        case kClose:
            // A press of the left button ends the scene at once, not merely after a third of the
            // time.
            if (leftDown_ != 0 || HasTimeElapsed(phaseClock_, kCloseMs)) {
                CKeldDlg::OnClose();
            }
            break;
        default:
            SetPendingPhase(kClose);
            break;
    }
}

void CZoomInDlg::Leave(int phase) {
    switch (phase) {
        case kDarken:
            // With its flags cleared the cover is fully opaque, so the change from the old screen
            // to the battlefield is not seen.
            if (cover_ != nullptr) {
                cover_->SetDrawFlags(0);
            }
            break;
        case kAction:
            // Undoes the changed animation speeds of the attack before the next phase.
            CountWhere(attackers_, ZoomInResetInterval);
            break;
        case kWounded:
            RemoveEffectSprite();
            break;
        case kHits:
            // Only a successful attack fells the defenders; after a failed one they stay in view.
            if (success_ != 0) {
                CountWhere(defenders_, ZoomInHide);
            }
            casualtyParts_.clear();
            break;
        default:
            break;
    }
}

// ---- Darkening and fade-in -------------------------------------------------------

void CZoomInDlg::StepDarken() {
    if (!HasTimeElapsed(phaseClock_, kFadeStepMs)) {
        return;
    }
    phaseClock_ = platform::timeGetTime();
    // The level climbs 32, 64 and so on to 224 and is then capped at 255, so the screen is dark
    // after eight steps of at least 125 ms.
    fadeLevel_ = std::min(fadeLevel_ + kFadeStep, 255);
    if (cover_ != nullptr) {
        cover_->SetDrawFlags(AlphaFlags(fadeLevel_));
    }
    Media().SetSoundVolume(VolumeUnderCover(fadeLevel_));
    if (fadeLevel_ == 255) {
        // The sounds are stopped before the volume goes back up; the other way round they would be
        // heard at full volume for a moment.
        Media().StopAllSounds();
        Media().SetSoundVolume(100);
        SetPendingPhase(kSetUp);
    }
}

// Does nothing while a fade is running or once the cover has gone. The ambient loop is set to
// silence before it starts, so that it rises together with the picture.
void CZoomInDlg::StartFadeIn() {
    if (fadingIn_ != 0 || cover_ == nullptr) {
        return;
    }
    fadingIn_ = 1;
    fadeLevel_ = kFadeInStart;
    fadeInClock_ = platform::timeGetTime();
    cover_->SetDrawFlags(AlphaFlags(fadeLevel_));
    Media().SetAmbientVolume(0);
    Media().PlayAmbientLoop(ZoomInAmbientLoop(adjacent_ != 0), 1);
}

void CZoomInDlg::StepFadeIn() {
    if (fadingIn_ == 0 || !HasTimeElapsed(fadeInClock_, kFadeStepMs)) {
        return;
    }
    fadeInClock_ = platform::timeGetTime();
    // From 224 the cover takes seven steps to reach 0. At level 192 the ambient loop plays at 25.
    fadeLevel_ = std::max(fadeLevel_ - kFadeStep, 0);
    if (fadeLevel_ > 0) {
        cover_->SetDrawFlags(AlphaFlags(fadeLevel_));
        Media().SetAmbientVolume(VolumeUnderCover(fadeLevel_));
        return;
    }
    // The list deletes the cover here, so the pointer has to be cleared with it; StartFadeIn and
    // StepDarken both test it.
    GetVisualObjectList()->Remove(cover_, true);
    cover_ = nullptr;
    fadingIn_ = 0;
    Media().SetAmbientVolume(100);
}

// ---- Set-up ------------------------------------------------------------------------

void CZoomInDlg::SetUp() {
    // A step that fails leaves the rest out; the scene goes on with what
    // it has.
    if (!SetUpBackdrop() || !SetUpPictures()) {
        return;
    }
    SetUpOfficers();
    SetUpSoldiers();
    static_cast<void>(SetUpPlates());
}

// Paints the battlefield over the copied screen, then adds a wall for each side of kind 2. A false
// result makes SetUp leave out pictures, figures and plates.
bool CZoomInDlg::SetUpBackdrop() {
    CMemDIB* background = background_.GetMemDIB();
    if (background == nullptr) {
        return false;
    }
    ZoomInBackdrop backdrop;
    backdrop.attacker = ZoomInGroundOf(attackerSquare_);
    backdrop.defender = ZoomInGroundOf(defenderSquare_);
    backdrop.attackerSideKind = attackerSideKind_;
    backdrop.defenderSideKind = defenderSideKind_;
    backdrop.adjacent = adjacent_ != 0;
    backdrop.season = GetGameState().GetSeason();
    const bool composed = ComposeBackdrop(*background, backdrop);
    // Announced before the result is looked at, so that a partly painted background is refreshed
    // too.
    background_.OnImageChanged();
    if (!composed) {
        return false;
    }
    if (defenderSideKind_ == 2) {
        AddWall(30009, 56, 111, 488, 56, 848, 236);
    }
    if (attackerSideKind_ == 2) {
        AddWall(30008, 57, 110, 120, 240, 480, 420);
    }
    return true;
}

// Shows one picture at two places to make up the wall. If the picture can't be loaded, the scene
// simply has no wall there.
void CZoomInDlg::AddWall(int slot, int picture, int paletteSlot, int x1, int y1, int x2, int y2) {
    if (!LoadZoomInPicture(paletteSlot, slot, picture, picture)) {
        return;
    }
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        auto* sprite = new CSprite;
        sprite->AddRef();
        sprite->SetImage(slot);
        sprite->SetDrawFlags(kDrawPaletteAlpha);
        auto* object = new CVisualObject;
        object->SetSprite(sprite);
        object->x_ = x;
        object->y_ = y;
        object->layer_ = kWallLayer;
        GetVisualObjectList()->Add(object);
    }
}

// Stops at the first picture that fails, and SetUp then places no figures, so none is created
// without its sprites.
bool CZoomInDlg::SetUpPictures() {
    if (effect_ != -1 && !LoadDynamicEffect(effect_, kEffectSlot, kEffectPaletteSlot)) {
        return false;
    }
    if (wounded_ != 0 && !LoadDynamicEffect(kWoundedEffect, kWoundedSlot, kWoundedPaletteSlot)) {
        return false;
    }
    for (const SceneSprite& s :
         SceneSprites(sceneKind_, attackerFigureKind_, defenderFigureKind_, success_ != 0)) {
        if (!LoadZoomInSpriteFromArchive(s.slot, s.patterns, s.picture,
                                         s.picture - kSpritePaletteOffset)) {
            return false;
        }
    }
    // The counter and hit digits are loaded for all kinds, whatever the outcome.
    if (!LoadZoomInPicture(kSlotPalettes[kZoomInCounterDigitsSlot - kFirstSlot],
                           kZoomInCounterDigitsSlot, 143, 100) ||
        !LoadZoomInPicture(kSlotPalettes[kZoomInHitDigitsSlot - kFirstSlot], kZoomInHitDigitsSlot,
                           144, 101)) {
        return false;
    }
    // A kind outside the table has no figures to load: that side stays
    // empty and the scene goes on.
    for (const int kind : {officerFigureKind_, attackerFigureKind_, defenderFigureKind_}) {
        if (FindZoomInFigureKind(kind) != nullptr && !LoadFigureSprites(kind)) {
            return false;
        }
    }
    return true;
}

// Places up to five officers in a slanted row, each with a flag. The figure kind also picks the
// row of the place and flag tables, so it has to be 0 or 1 here.
void CZoomInDlg::SetUpOfficers() {
    if (officerFigureKind_ == -1) {
        return;
    }
    struct Point {
        int x;
        int y;
    };
    constexpr Point kPlaces[2][kZoomInOfficerMax] = {
        {{304, 416}, {400, 464}, {208, 368}, {496, 512}, {112, 320}},
        {{304, 416}, {368, 448}, {240, 384}, {432, 480}, {176, 352}}};
    constexpr Point kFlagOffsets[2] = {{9, -5}, {-1, -3}};
    Point side{0, 0};
    // The whole row shifts with the ground the attacker stands on. With figure kind 0 and side
    // kind 1 the first officer moves from (304,416) to (184,326).
    if (attackerSideKind_ == 1) {
        side = {-120, -90};
    } else if (attackerSideKind_ == 2) {
        side = {-64, 32};
    }
    const int kind = officerFigureKind_;
    for (int i = 0; i < officerCount_; ++i) {
        const int x = kPlaces[kind][i].x + side.x;
        const int y = kPlaces[kind][i].y + side.y;
        ZoomInFigureLink* link = MakeFigure(officers_, GetVisualObjectList(), kind, sceneKind_, x,
                                            y, kOfficerLayer + i, i, 0);
        // MakeFigure puts the new link at the head, so taking off the head removes just the failed
        // one. The link itself is gone afterwards and must not be used again below.
        if (link->figure == nullptr) {
            officers_ = std::move(officers_->next);
        }
        auto* flag = new CFlagMotionVO;
        // The flag is not in the object list yet, so on failure nobody else would delete it. Its
        // place comes from the table and not from the figure, so it appears even when the figure
        // failed.
        if (flag->SetUpFlag(0, 0, forceFlag_, nameLetters_[static_cast<std::size_t>(i)], false) ==
            0) {
            delete flag;
            continue;
        }
        flag->x_ = x + kFlagOffsets[kind].x;
        flag->y_ = y + kFlagOffsets[kind].y;
        flag->layer_ = kFlagLayer + i;
        GetVisualObjectList()->Add(flag);
    }
}

// Keeps the sizes of both formations: a third of the attackers starts the clash, and the number of
// defenders sets how slowly they fall.
void CZoomInDlg::SetUpSoldiers() {
    attackerCount_ = BuildAttackerFormation(attackers_, GetVisualObjectList(),
                                            {sceneKind_, attackerFigureKind_, attackerSideKind_});
    defenderCount_ = BuildDefenderFormation(defenders_, GetVisualObjectList(),
                                            {sceneKind_, defenderFigureKind_, defenderSideKind_});
}

// Puts the attacker's plate at the lower left and the defender's at the upper right, then writes
// on them. A plate that fails to load ends the method before any text is added.
bool CZoomInDlg::SetUpPlates() {
    struct Plate {
        int slot;
        int picture;
        int palette;
        int x;
        int y;
    };
    constexpr Plate kPlates[] = {{30010, 141, 98, 0, 632}, {30011, 142, 99, 680, 0}};
    for (const Plate& p : kPlates) {
        if (!LoadZoomInPicture(kSlotPalettes[p.slot - kFirstSlot], p.slot, p.picture, p.palette)) {
            return false;
        }
        auto* sprite = new CSprite;
        sprite->AddRef();
        sprite->SetImage(p.slot);
        sprite->SetDrawFlags(kDrawPaletteAlpha);
        auto* object = new CVisualObject;
        object->SetSprite(sprite);
        object->x_ = p.x;
        object->y_ = p.y;
        object->layer_ = kPlateLayer;
        GetVisualObjectList()->Add(object);
    }
    // Texts 0 and 2 are the attacker's names, 1 and 3 the defender's, in the order the constructor
    // filled them.
    AddText(std::string(ZoomInNameOf(texts_[0])), 72, 676);
    AddText(std::string(ZoomInNameOf(texts_[2])), 72, 708);
    AddText(std::string(ZoomInTacticName(sceneKind_)), 232, 692);
    AddText(std::string(ZoomInNameOf(texts_[1])), 816, 40);
    AddText(std::string(ZoomInNameOf(texts_[3])), 816, 72);
    return true;
}

// The box grows with the bytes of the text, not its characters: 8 bytes make it 96 pixels wide.
void CZoomInDlg::AddText(const std::string& text, int x, int y) {
    constexpr int kWidthPerByte = 12;
    constexpr int kHeight = 24;
    constexpr int kColour = 7;
    constexpr int kFont = 0;
    auto* label = new CKeldText;
    label->AddRef();
    label->LayoutText(text, kWidthPerByte * static_cast<int>(text.size()), kHeight, kColour, kFont,
                      CKeldText::kCentre);
    label->SetOutlineColor(0);
    auto* object = new CVisualObject;
    object->SetSprite(label);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = kTextLayer;
    GetVisualObjectList()->Add(object);
}

// ---- Picture sequences ---------------------------------------------------------------

void CZoomInDlg::ShowSequenceFrame(int slot) {
    // Created on first use and then reused for later frames. The sprite gets two references, one
    // for this class and one for the object, so that both sides can let go of it on their own.
    if (effectSprite_ == nullptr) {
        effectSprite_ = new CSprite;
        effectSprite_->AddRef();
        effectObject_ = new CVisualObject;
        effectSprite_->AddRef();
        effectObject_->SetSprite(effectSprite_);
        effectObject_->layer_ = kEffectLayer;
        GetVisualObjectList()->Add(effectObject_);
    }
    // Marked for redrawing before and after the change: pictures may differ in size, and the area
    // of the old one has to be repaired as well.
    effectObject_->Invalidate();
    effectSprite_->SetImage(slot);
    // Makes the sprite opaque again in case an earlier sequence had been fading it.
    effectSprite_->SetDrawFlags(0);
    effectObject_->x_ = (kScreenWidth - effectSprite_->GetWidth()) / 2;
    effectObject_->y_ = (kScreenHeight - effectSprite_->GetHeight()) / 2;
    effectObject_->Invalidate();
}

// Used both at the natural end and to cut a sequence short. Clearing effectRunning_ keeps
// StepEffectSequence from bringing the picture back.
void CZoomInDlg::RemoveEffectSprite() {
    if (effectObject_ != nullptr) {
        GetVisualObjectList()->Remove(effectObject_, true);
        effectObject_ = nullptr;
    }
    if (effectSprite_ != nullptr) {
        effectSprite_->Release();
        effectSprite_ = nullptr;
    }
    effectRunning_ = 0;
}

// Shows the remaining pictures, then fades the last one out, and answers true once it is gone. The
// caller must already have shown the first picture.
bool CZoomInDlg::StepSequence(Sequence& s) {
    if (!HasTimeElapsed(s.clock, s.period)) {
        return false;
    }
    s.clock = platform::timeGetTime();
    if (s.fading == 0) {
        --s.framesLeft;
        if (s.framesLeft > 0) {
            // With four pictures framesLeft goes 3, 2, 1, which gives offsets 1, 2 and 3 from the
            // first slot; at 0 the fade begins.
            ShowSequenceFrame(s.firstSlot + s.count - s.framesLeft);
            return false;
        }
        s.level = 255;
        s.fading = 1;
        s.period = kSequenceFadeMs;
        return false;
    }
    // From 255 the level reaches 0 on the eighth step. The count goes on even without a sprite, so
    // the sequence still comes to an end.
    s.level = std::max(s.level - kFadeStep, 0);
    if (effectSprite_ != nullptr) {
        effectSprite_->SetDrawFlags(AlphaFlags(s.level));
        effectObject_->Invalidate();
    }
    return s.level == 0;
}

// Runs at most once in a scene. The first picture waits 3500 ms, well past the seven fade-in steps
// of 125 ms, so it appears over a bright scene.
void CZoomInDlg::StartEffectSequence() {
    if (effect_ == -1 || effectStarted_ != 0) {
        return;
    }
    effectStarted_ = 1;
    effectRunning_ = 1;
    const DynEffEntry* entry = GetDynEffEntry(effect_);
    effectSequence_ = {};
    effectSequence_.firstSlot = kEffectSlot;
    // An effect without an entry counts as one picture, and a longer one is cut to the four slots
    // it has.
    effectSequence_.count =
        std::clamp(entry != nullptr ? entry->pictureCount : 1, 1, kSequenceSlots);
    effectSequence_.framesLeft = effectSequence_.count;
    effectSequence_.clock = platform::timeGetTime();
    effectSequence_.period = kEffectDelayMs;
    effectSequence_.fading = -1;  // waiting for its first frame
}

// While fading is -1 only the delay runs. When it is over the first picture and its sound start
// together, and StepSequence does the rest.
void CZoomInDlg::StepEffectSequence() {
    if (effectRunning_ == 0) {
        return;
    }
    Sequence& s = effectSequence_;
    if (s.fading == -1) {
        if (!HasTimeElapsed(s.clock, s.period)) {
            return;
        }
        s.clock = platform::timeGetTime();
        s.fading = 0;
        s.period = kSequenceFrameMs;
        ShowSequenceFrame(s.firstSlot);
        if (const DynEffEntry* entry = GetDynEffEntry(effect_)) {
            Media().SetChannelPan(3, 0);
            Media().PlaySoundOnChannel(3, entry->sound, 0);
        }
        return;
    }
    if (StepSequence(s)) {
        RemoveEffectSprite();
    }
}

// ---- Wounded officer -----------------------------------------------------------------

void CZoomInDlg::EnterWounded() {
    // The two sequences share one sprite, so an effect that is still running has to be ended
    // before this one draws.
    RemoveEffectSprite();
    const DynEffEntry* entry = GetDynEffEntry(kWoundedEffect);
    woundedSequence_ = {};
    woundedSequence_.firstSlot = kWoundedSlot;
    woundedSequence_.count =
        std::clamp(entry != nullptr ? entry->pictureCount : 1, 1, kSequenceSlots);
    woundedSequence_.framesLeft = woundedSequence_.count;
    woundedSequence_.clock = platform::timeGetTime();
    woundedSequence_.period = kSequenceFrameMs;
    // Shown at once, since StepSequence starts with the second picture.
    ShowSequenceFrame(kWoundedSlot);
    if (entry != nullptr) {
        Media().SetChannelPan(3, 0);
        Media().PlaySoundOnChannel(3, entry->sound, 0);
    }
}

void CZoomInDlg::StepWounded() {
    if (StepSequence(woundedSequence_)) {
        // The longest possible period keeps the finished sequence from asking for another record
        // before the phase changes.
        woundedSequence_.period = 0xFFFFFFFFu;
        AdvanceScript();
    }
}

// ---- Channels ------------------------------------------------------------------------

void CZoomInDlg::StartFadingChannel(int channel, int sound) {
    // The volume is set to 0 before the sound starts, so that FadeIn can raise it from silence.
    // channelVolume_ mirrors the mixer and has to be changed along with it.
    Media().SetChannelPan(channel, 0);
    Media().SetChannelVolume(channel, 0);
    channelVolume_[static_cast<std::size_t>(channel)] = 0;
    Media().PlaySoundOnChannel(channel, sound, 1);
}

// Raises the volume by 2 a call, so a channel called once a frame needs 50 frames to reach 100.
void CZoomInDlg::FadeIn(int channel) {
    int& volume = channelVolume_[static_cast<std::size_t>(channel)];
    if (volume < 100) {
        volume = std::min(volume + 2, 100);
        Media().SetChannelVolume(channel, volume);
    }
}

// The early return means the channel is stopped once, on the call that reaches 0. From 100 that
// takes 50 calls by 2 or 25 by 4.
void CZoomInDlg::FadeOut(int channel, int by) {
    int& volume = channelVolume_[static_cast<std::size_t>(channel)];
    if (volume <= 0) {
        return;
    }
    volume = std::max(volume - by, 0);
    Media().SetChannelVolume(channel, volume);
    if (volume == 0) {
        Media().StopSoundOnChannel(channel, 0);
    }
}

// ---- Phase 3 -------------------------------------------------------------------------

void CZoomInDlg::EnterAction() {
    // For an advance this clock also times the clash, so the walk counts toward its 6000 ms.
    phaseClock_ = platform::timeGetTime();
    subState_ = 0;
    if (IsAdvanceKind(sceneKind_)) {
        EnterAdvance();
    } else if (IsChargeKind(sceneKind_)) {
        EnterCharge();
    } else {
        EnterVolleys();
    }
}

// The tests must stay in the same order as in EnterAction, because subState_ has a different
// meaning for each of the three ways to play.
void CZoomInDlg::StepAction() {
    bool done = false;
    if (IsAdvanceKind(sceneKind_)) {
        done = StepAdvance();
    } else if (IsChargeKind(sceneKind_)) {
        done = StepCharge();
    } else {
        done = StepVolleys();
    }
    if (done) {
        AdvanceScript();
    }
}

void CZoomInDlg::EnterAdvance() {
    const int kind = sceneKind_;
    // The lambda answers true regardless, so CountWhere serves as a plain loop over the figures
    // and its count is dropped.
    CountWhere(attackers_, [kind](CZoomInUnitMotionVO& f) {
        ZoomInAdvanceFirstStep(kind, f);
        return true;
    });
    StartFadingChannel(0, ZoomInAdvanceSound(sceneKind_, attackerFigureKind_));
}

// Goes from the walk (0) to the clash (1) and then to the winding down (4, handled by the default
// case). It answers true when the attackers stand again.
bool CZoomInDlg::StepAdvance() {
    const int kind = sceneKind_;
    switch (subState_) {
        case 0: {
            FadeIn(0);
            const int stopped = CountWhere(attackers_, IsZoomInNotMoving);
            // As soon as one attacker has stopped, the follow-up is offered to all of them in each
            // frame of the walk; the callback decides what a given figure does with it.
            if ((kind == 0 || kind == 2 || kind == 3 || kind == 5) && stopped > 0) {
                CountWhere(attackers_, [kind](CZoomInUnitMotionVO& f) {
                    ZoomInAdvanceFollowUp(kind, f);
                    return true;
                });
            }
            // A third of the attackers is enough to start the clash: 10 of 30. The division rounds
            // down, so with fewer than three attackers the limit is 0 and the clash starts in the
            // first frame.
            if (stopped >= attackerCount_ / 3) {
                channelVolume_[0] = 100;
                Media().SetChannelVolume(0, 100);
                ApplyAction(defenders_, CZoomInUnitMotionVO::kHit, nullptr);
                StartFadingChannel(1, ZoomInActionSound(sceneKind_, attackerFigureKind_));
                subState_ = 1;
            }
            return false;
        }
        case 1:
            FadeOut(0, 2);
            FadeIn(1);
            // Measured from the start of the action, not from the first contact. With a button
            // held it is down to 2000 ms.
            if (HasTimeElapsed(phaseClock_, kClashMs)) {
                Media().StopSoundOnChannel(0, 0);
                channelVolume_[0] = 0;
                channelVolume_[1] = 100;
                Media().SetChannelVolume(1, 100);
                // The figures are only told to stop: they finish their own cycles, which is why
                // the next state waits for them.
                CountWhere(attackers_, ZoomInStandAfterCycle);
                CountWhere(defenders_, ZoomInStandAfterCycle);
                subState_ = 4;
            }
            return false;
        default:
            FadeOut(1, kind == 14 || kind == 15 ? 4 : 2);
            // An empty list passes at once, as 0 equals 0.
            if (CountWhere(attackers_, IsZoomInStanding) == CountLinks(attackers_)) {
                Media().StopSoundOnChannel(1, 0);
                channelVolume_[1] = 0;
                return true;
            }
            return false;
    }
}

// Draws a fresh random order for the next volley. A parity of 0 or 1 asks for those ranks only,
// and -1 for all of them.
void CZoomInDlg::ShuffleShooters(int rankParity) {
    int count = 0;
    shooters_ = ShuffleLinks(&count, attackers_, rankParity);
}

// Kind 11 fires eight volleys and the others four. Clearing pauseOrArrival_ keeps the volley sound
// quiet until something has been fired.
void CZoomInDlg::EnterVolleys() {
    subState_ = 1;
    volleysLeft_ = sceneKind_ == 11 ? 8 : 4;
    ShuffleShooters(IsAlternateRanks(sceneKind_) ? 0 : -1);
    lastVolley_ = platform::timeGetTime();
    pauseClock_ = lastVolley_;
    pauseOrArrival_ = 0;
}

// Gives the shuffled shooters their action and targets, then prepares the next volley. The arrows
// themselves leave later, from the figures' own Advance.
void CZoomInDlg::FireVolley() {
    const int kind = sceneKind_;
    int f = 1;
    if (attackerFigureKind_ == 13) {
        f = 2;
    } else if (attackerFigureKind_ == 15) {
        f = 5;
    } else if (attackerFigureKind_ == 16) {
        f = 8;
    }
    int targets = f;
    if (kind == 10) {
        targets = 3;
    } else if (kind == 11) {
        targets = 2;
    } else if (kind == 13) {
        // The largest case is attacker kind 16, with 3 * 8 = 24 targets, which just fills a
        // figure's table.
        targets = 3 * f;
    }
    targets = std::min(targets, static_cast<int>(CZoomInUnitMotionVO::kTargetCount));
    const int limit = IsAlternateRanks(kind) ? CountLinks(attackers_) / 2 : CountLinks(attackers_);
    int fired = 0;
    for (int i = 0; shooters_ != nullptr && shooters_[i] != nullptr && fired < limit; ++i) {
        ZoomInFigureLink* link = shooters_[i];
        // A link without a figure is skipped before it is counted, so it does not use up a place
        // in the volley.
        if (link->figure == nullptr) {
            continue;
        }
        ++fired;
        link->figure->SetAction(CZoomInUnitMotionVO::kShoot);
        for (int t = 0; t < targets; ++t) {
            int count = 0;
            // Targets come from the shooter's own group, except in kind 13, where -1 opens the
            // choice to all of them.
            link->figure->SetTarget(PickTarget(&count, defenders_, kind == 13 ? -1 : link->group),
                                    t);
        }
        if (kind == 11) {
            // Has to follow SetAction, so that the faster interval applies to the shooting sprite.
            link->figure->SetInterval(64);
        }
    }
    --volleysLeft_;
    lastVolley_ = platform::timeGetTime();
    pauseClock_ = lastVolley_;
    pauseOrArrival_ = 1;
    if (volleysLeft_ <= 0) {
        subState_ = 4;
    } else {
        // The count left alternates the ranks: after the first of eight volleys 7 are left, which
        // picks the odd ranks, then 6 the even ones.
        ShuffleShooters(IsAlternateRanks(kind) ? volleysLeft_ % 2 : -1);
    }
}

// Fires while subState_ is 1, then waits a last time so that the arrows of the final volley can
// land.
bool CZoomInDlg::StepVolleys() {
    const bool fast = sceneKind_ == 11;
    if (pauseOrArrival_ != 0 && HasTimeElapsed(pauseClock_, kVolleySoundMs)) {
        pauseOrArrival_ = 0;
        // The sound follows 500 ms after the shot, on channels 1 and 2 in turn, so that one volley
        // doesn't cut off the one before. With 3 left after the first of four volleys, channel 2
        // comes first.
        const int channel = volleysLeft_ % 2 == 0 ? 1 : 2;
        channelVolume_[static_cast<std::size_t>(channel)] = 100;
        Media().SetChannelVolume(channel, 100);
        Media().PlaySoundOnChannel(channel, ZoomInActionSound(sceneKind_, attackerFigureKind_), 0);
    }
    if (subState_ == 1) {
        if (HasTimeElapsed(lastVolley_, fast ? 550 : 1100)) {
            FireVolley();
        }
        return false;
    }
    return HasTimeElapsed(lastVolley_, fast ? 1100 : 2200);
}

// Starts without any figures: StepCharge sends the riders one after another, twelve in kind 8 and
// six in kind 7. Both sounds begin silent and fade in.
void CZoomInDlg::EnterCharge() {
    subState_ = 1;
    ridersSent_ = 0;
    ridersTotal_ = sceneKind_ == 8 ? 12 : 6;
    pauseOrArrival_ = 0;
    StartFadingChannel(0, ZoomInAdvanceSound(sceneKind_, attackerFigureKind_));
    StartFadingChannel(1, ZoomInActionSound(sceneKind_, attackerFigureKind_));
}

// Adds one rider at the head of the attackers, so the head is the newest one. The button is read
// once per rider: pressing it later does not speed up those already on their way.
void CZoomInDlg::SendRider() {
    const bool held = IsZoomInHeld();
    ZoomInFigureLink* link = MakeFigure(attackers_, GetVisualObjectList(), attackerFigureKind_,
                                        sceneKind_, kRiderStartX, kRiderStartY, kRiderLayer, 0, 0);
    // Counted even if the figure can't be made; otherwise the charge would go on trying and not
    // reach its total.
    ++ridersSent_;
    CZoomInUnitMotionVO* rider = link->figure;
    if (rider == nullptr) {
        attackers_ = std::move(attackers_->next);
        return;
    }
    for (int t = 0; t < CZoomInUnitMotionVO::kTargetCount; ++t) {
        int count = 0;
        rider->SetTarget(PickTarget(&count, defenders_, -1), t);
    }
    if (sceneKind_ == 8) {
        // A third of the normal interval, 64 to 21, as the speed below is tripled. For kind 7 the
        // usual 125 becomes 41.
        rider->SetInterval(held ? 21 : 64);
        rider->trail_ = 1;
    } else if (held) {
        rider->SetInterval(41);
    }
    rider->MoveTo(CZoomInUnitMotionVO::kRide, kRiderEndX, kRiderEndY,
                  held ? 3 * kRiderSpeed : kRiderSpeed);
    // Nearly transparent at first; the rider's Advance fades it in while it moves.
    rider->SetDrawFlags(ZoomInAlpha(32));
}

// Sends riders at a distance from each other and takes them away once faded. The phase ends when
// all were sent and the list is empty.
bool CZoomInDlg::StepCharge() {
    if (subState_ != 1) {
        return true;
    }
    ZoomInFigureLink* head = attackers_.get();
    // The next rider leaves once the head is left of 488, so while riders are still to come the
    // head is not expected at 160. Reaching it marks the end of the charge and turns the sound to
    // fading out.
    if (head != nullptr && head->figure != nullptr && head->figure->x_ <= kRiderEndX) {
        pauseOrArrival_ = 1;
    }
    if (pauseOrArrival_ != 0) {
        FadeOut(0, 2);
        FadeOut(1, 2);
        // Clears from the newest end and stops at the first rider still visible; the ones behind
        // it wait for a later frame.
        while (attackers_ != nullptr &&
               (attackers_->figure == nullptr || IsHidden(*attackers_->figure))) {
            if (attackers_->figure != nullptr) {
                GetVisualObjectList()->Remove(attackers_->figure, true);
            }
            attackers_ = std::move(attackers_->next);
        }
    }
    if (ridersSent_ < ridersTotal_) {
        if (pauseOrArrival_ == 0) {
            FadeIn(0);
            FadeIn(1);
        }
        head = attackers_.get();
        // A rider starts at 560, so the gap to the next is a little more than 72 pixels. An empty
        // list also calls for a rider.
        if (head == nullptr || head->figure == nullptr || head->figure->x_ < kRiderNextX) {
            SendRider();
        }
    } else if (attackers_ == nullptr) {
        Media().StopSoundOnChannel(0, 0);
        Media().StopSoundOnChannel(1, 0);
        channelVolume_[0] = 0;
        channelVolume_[1] = 0;
        // The next step sees this and reports the charge as done.
        subState_ = 4;
    }
    return false;
}

// ---- Hits ----------------------------------------------------------------------------

void CZoomInDlg::EnterHits() {
    subState_ = 2;
    phaseClock_ = platform::timeGetTime();
    hitClock_ = phaseClock_;
    // A failed attack shows three bursts and no casualty numbers. A successful one gets its number
    // of bursts from the strength and splits the casualties among them.
    if (success_ == 0) {
        hitCount_ = 3;
    } else {
        Media().SetChannelPan(0, 0);
        Media().PlaySoundOnChannel(0, ZoomInHitSound(defenderFigureKind_), 0);
        hitCount_ = ZoomInHitCount(strength_);
        casualtyParts_ = SplitCasualties(casualties_, hitCount_);
        const int kind = sceneKind_;
        CountWhere(attackers_,
                   [kind](CZoomInUnitMotionVO& f) { return ZoomInSecondPush(kind, f); });
    }
    hitsLeft_ = hitCount_;
}

// Shows one burst, with its number and sound, and counts hitsLeft_ down. The caller makes sure
// that at least one is left.
void CZoomInDlg::PlaceHit() {
    int x = 0;
    int y = 0;
    CZoomInUnitMotionVO* target = nullptr;
    if (success_ != 0) {
        int count = 0;
        // The countdown also picks the group, so successive hits go round the three groups.
        target = PickTarget(&count, defenders_, hitsLeft_ % 3);
    }
    if (target != nullptr) {
        int cx = 0;
        int cy = 0;
        GetZoomInCentreOffset(defenderFigureKind_, &cx, &cy);
        // Shifts the burst by up to 24 pixels either way from the figure's centre, so that hits on
        // the same target don't cover each other exactly.
        x = target->x_ + cx + rnd(49) - 24;
        y = target->y_ + cy + rnd(49) - 24;
    } else {
        // Used after a failed attack, and also when no target could be found.
        ZoomInFixedBurstPlace(defenderSideKind_, hitsLeft_, &x, &y);
    }
    auto* burst = new CZoomInEffectMotionVO(success_ != 0 ? -1 : 1);
    // A burst that fails is not in the list, so it is deleted here; the number and the sound still
    // follow.
    if (burst->InitBurst(x, y, kBurstLayer, true)) {
        GetVisualObjectList()->Add(burst);
    } else {
        delete burst;
    }
    // The shares are shown from the last to the first: with four hits, indexes 3, 2, 1 and 0. The
    // size test leaves out the number when there are fewer shares than hits.
    if (success_ != 0 && hitsLeft_ - 1 < static_cast<int>(casualtyParts_.size())) {
        ShowHitNumber(GetVisualObjectList(), x, y,
                      casualtyParts_[static_cast<std::size_t>(hitsLeft_ - 1)]);
    }
    // Each hit has its own channel: three hits use 7, 6 and 5, clear of channels 0 to 3, which the
    // other sounds use.
    const int channel = 4 + hitsLeft_;
    Media().SetChannelPan(channel, 0);
    Media().PlaySoundOnChannel(channel, ZoomInBurstSound(success_ != 0), 0);
    --hitsLeft_;
}

// Goes through bursts (2), the running casualty counter (3) and a short pause (4) before the
// script moves on.
void CZoomInDlg::StepHits() {
    switch (subState_) {
        case 2: {
            const std::uint32_t elapsed = platform::ElapsedMs(phaseClock_, platform::timeGetTime());
            if (success_ != 0) {
                // Starts after a second and is repeated whenever channel 1 has fallen quiet.
                if (HasTimeElapsed(phaseClock_, kFallSoundMs) && !Media().IsChannelPlaying(1)) {
                    Media().SetChannelVolume(1, 100);
                    Media().PlaySoundOnChannel(1, kFallSound, 0);
                }
                const bool held = IsZoomInHeld();
                // The chance to fall grows with time, and more slowly for a large force: 30
                // defenders divide by 40, so it is 50 after 2000 ms and 100 after 4000. The added
                // 10 also keeps the divisor from being 0.
                const int percent = static_cast<int>(std::min<std::uint32_t>(
                    elapsed / static_cast<std::uint32_t>(defenderCount_ + 10), 100));
                CountWhere(defenders_, [held, percent](CZoomInUnitMotionVO& f) {
                    // Figures already falling are left out, because a second fall would restart
                    // their sprite and splash.
                    if (f.GetAction() != CZoomInUnitMotionVO::kFall &&
                        (held || kakuritsu(percent) != 0)) {
                        ZoomInFall(f);
                    }
                    return true;
                });
            }
            if (hitsLeft_ > 0 && HasTimeElapsed(hitClock_, kHitStepMs)) {
                hitClock_ = platform::timeGetTime();
                PlaceHit();
            }
            if (hitsLeft_ <= 0) {
                if (success_ != 0) {
                    // The last burst fells whoever still stands, so that no defender is upright
                    // when the total is shown.
                    CountWhere(defenders_, [](CZoomInUnitMotionVO& f) {
                        if (f.GetAction() != CZoomInUnitMotionVO::kFall) {
                            ZoomInFall(f);
                        }
                        return true;
                    });
                }
                int x = 0;
                int y = 0;
                ZoomInCounterPlace(defenderSideKind_, &x, &y);
                StartCasualtyCounter(GetVisualObjectList(), x, y, kCounterLayer, casualties_,
                                     success_ != 0);
                subState_ = 3;
            }
            break;
        }
        case 3:
            // Holding a button skips the counting; the stopped counter then lets the phase go on
            // in the same frame.
            if (IsZoomInHeld()) {
                StopCasualtyCounter();
            }
            if (IsCasualtyCounterStopped()) {
                subState_ = 4;
                // hitClock_ timed the bursts until now and is used again for the pause before the
                // next record.
                hitClock_ = platform::timeGetTime();
            }
            break;
        default:
            if (HasTimeElapsed(hitClock_, kHitsEndMs)) {
                subState_ = 5;
                AdvanceScript();
            }
            break;
    }
}
