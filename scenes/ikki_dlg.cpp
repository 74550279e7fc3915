/*
 * Plays a duel as a full-screen modal scene over a darkened copy of the screen. OnFrame drives
 * five phases: the shade closes, the field and figures are set up, the shade opens, the script
 * runs, the window closes. The script walks through the entries of IkkiParams; each is played in
 * steps counted by subStep_, and a step that starts something lasting sets a bit in waitBits_ or a
 * time in wait_, which holds the next step back. The entries stay in use through current_, so the
 * parameters must outlive the scene.
 */
#include "scenes/ikki_dlg.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "framework/draw_flags.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/visual_object_list.h"
#include "game/world/media_manager_service.h"
#include "platform/clock.h"
#include "platform/window/system_window.h"
#include "scenes/dynamic_effect_vo.h"
#include "scenes/dynamic_effects.h"
#include "scenes/flag_motion_vo.h"
#include "scenes/ikki_message_dlg.h"
#include "scenes/map_for_effects.h"
#include "scenes/shade_vo.h"
#include "ui/background_dib.h"
#include "ui/message_api.h"
#include "ui/picture_archives.h"

namespace {

LayoutRecord g_ikkiLayout = FullScreenLayoutRecord(CIkkiDlg::kLayoutId, "CIkkiDlg");

constexpr PictureRegistration kSlots[] = {
    {30000, 108}, {30001, 108}, {30002, 108}, {30003, 108}, {30004, 298}, {30005, 298},
    {30006, 109}, {30007, 109}, {30008, 110}, {30009, 110}, {30010, 110}, {30011, 110},
    {30012, 110}, {30013, 110}, {30014, 111}, {30015, 111}, {30016, 112}, {30017, 112},
    {30018, 112}, {30019, 112}, {30020, 112}, {30021, 112}, {30022, 112}, {30023, 112},
    {30024, 112}, {30025, 113}, {30026, 113}, {30027, 113}, {30028, 113}, {30029, 113},
    {30030, 113}, {30031, 113}, {30032, 113}, {30033, 113}, {30034, 114}, {30035, 115},
    {30036, 116}, {30037, 117}, {30038, 117}, {30039, 117}, {30040, 117}, {30041, 117},
    {30042, 117}, {30043, 117}, {30044, 117}, {30045, 117}, {30046, 117}, {30047, 118},
    {30048, 118}, {30049, 118}, {30050, 118}, {30051, 118}, {30052, 118}, {30053, 118},
    {30054, 118}, {30055, 118}, {30056, 118},
};
static_assert(std::size(kSlots) == 57);

constexpr int kSoundSet[] = {144, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154};
constexpr int kAmbientSound = 164;
constexpr int kWalkSound = 143;
constexpr int kSaluteSound = 148;
constexpr int kClashSound = 144;
constexpr int kFatalSound = 145;
constexpr int kVictorySound = 146;
constexpr int kLossSound = 147;
constexpr int kCheerSound = 153;
constexpr int kDespairSound = 154;
// Sounds are kept apart by channel: side + 1 for the duelists (1 and 2), side + 3 for their
// onlookers (3 and 4) and 5 for the sequences. The walking sound shares channel 1.
constexpr int kSequenceChannel = 5;
constexpr int kStopSteps = 6;

constexpr std::uint32_t kShadeInterval = 125;
// At 32 levels every 125 ms the shade crosses its 256 levels in 8 steps, about a second; the step
// of 64 for a held button halves that.
constexpr int kShadeStep = 32;
constexpr int kHeldShadeStep = 64;
// The shade has the highest layer so that it covers the sequences (3002), the panels (3000) and
// the figures. Flags add their y to 1000, at most 1559, and so stay below the panels.
constexpr int kShadeLayer = 3003;
constexpr int kPanelLayer = 3000;
constexpr int kFigureLayer = 1000;
constexpr int kSequenceLayer = 3002;
constexpr int kSequenceX = 512;
constexpr int kSequenceY = 384;
constexpr int kFlashMark = 0;
constexpr int kTripleHitEffect = 27;
constexpr int kFirstCriticalEffect = 19;

constexpr std::uint32_t kDarkColor = 0x80462707u;
constexpr int kDarkAlpha = 179;
constexpr int kFieldX = 24;
constexpr int kFieldY = 104;
// The duelist action sets: on foot, then the second set, for each side.
constexpr int kFirstDuelistPicture[2][2] = {{40, 60}, {50, 70}};
// These slots lie inside the range that the shared pictures fill: picture 9 goes to slot 30006, so
// pictures 40-49 land in 30037-30046 and 50-59 in 30047-30056. The first set of both sides
// therefore comes with the shared load.
constexpr int kFirstDuelistSlot[2] = {30037, 30047};
constexpr int kDuelistPictures = 10;
constexpr int kFirstSharedPicture = 9;
constexpr int kLastSharedPicture = 59;
constexpr int kFirstSharedPalette = 9;
constexpr int kLastSharedPalette = 18;
// Palettes 9-18 go to slots 109-118, the numbers that kSlots pairs with the pictures from 30006
// on.
constexpr int kFirstSharedPaletteSlot = 109;

constexpr IkkiPoint kFlagPlaces[2][11] = {
    {{72, 268},
     {121, 328},
     {194, 360},
     {94, 401},
     {173, 426},
     {248, 424},
     {241, 484},
     {289, 498},
     {358, 523},
     {446, 557},
     {549, 559}},
    {{441, 94},
     {559, 87},
     {622, 122},
     {671, 169},
     {732, 138},
     {680, 226},
     {758, 251},
     {804, 223},
     {796, 285},
     {852, 333},
     {857, 400}},
};

// Special moves 2 and 3: the special action's patterns run through twice or
// three times, 70 ms each and 100 ms for the last.
constexpr std::int32_t kDoubleMove[] = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7};
// 13 patterns of 70 ms and one of 100 ms make 1010 ms; the triple move below has 19 and one, 1430
// ms. A table and its times must keep the same length, as SetSpecial gets one count for both.
constexpr std::int32_t kDoubleMoveMs[] = {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 100};
constexpr std::int32_t kTripleMove[] = {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7};
constexpr std::int32_t kTripleMoveMs[] = {70, 70, 70, 70, 70, 70, 70, 70, 70, 70,
                                          70, 70, 70, 70, 70, 70, 70, 70, 70, 100};
static_assert(std::size(kDoubleMove) == std::size(kDoubleMoveMs));
static_assert(std::size(kTripleMove) == std::size(kTripleMoveMs));

// The field picture of a terrain class in a season.
int FieldPicture(int terrainClass, int season) {
    // Only classes 0 and 2 change with the season, each with three pictures in a row: class 2
    // gives 5 in season 2, 6 in season 3 and 4 otherwise. Classes not listed share picture 3.
    switch (terrainClass) {
        case 0:
            return season == 2 ? 1 : season == 3 ? 2 : 0;
        case 2:
            return season == 2 ? 5 : season == 3 ? 6 : 4;
        case 3:
        case 4:
        case 7:
            return 7;
        case 5:
            return 8;
        default:
            return 3;
    }
}

int Other(int side) {
    return side == 1 ? 0 : 1;
}

// The volume of a sound under a shade of |level|.
int ShadedVolume(int level) {
    // Falls as the shade darkens: level 0 gives 100, level 64 gives 75, level 128 gives 50 and
    // level 255 gives 0 after the division.
    return (256 - level) * 100 / 256;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------

CIkkiDlg::CIkkiDlg(const IkkiParams* params) : CKeldDlg(&g_ikkiLayout, 0), params_(params) {
    static_cast<void>(RegisterPictureSlots(kSlots, false));
    if (params_ != nullptr) {
        // The first duelist entry of each team is current from the start, so that SetUp can fill
        // the panels and choose the picture sets before the script reaches that entry. A team
        // without one keeps null.
        for (const IkkiParams::Entry& entry : params_->Entries()) {
            if (entry.kind == IkkiParams::EntryKind::kDuelist &&
                current_[Side(entry.team)] == nullptr) {
                current_[Side(entry.team)] = &entry;
            }
        }
    }
    auto* shot = new CMemDIB;
    // The copy is taken before the windows are hidden; it becomes the background that the shade
    // closes over and that SetUp later darkens and paints the field on.
    CopyBackBufferToDIB(shot);
    background_.SetMemDIB(shot);
    shot->AddRef();
    hiddenWindows_.HideAll();
    shade_ = new CShadeVO;
    if (shade_ != nullptr) {
        shade_->Init({0, 0, kScreenWidth, kScreenHeight}, kShadeLayer);
    }
    IMediaManager& media = Media();
    // The state is saved before the scene loads its own effects; the destructor undoes both in the
    // reverse order.
    media.SaveSoundState(&soundState_);
    media.LoadEffects(kSoundSet, static_cast<int>(std::size(kSoundSet)));
}

CIkkiDlg::~CIkkiDlg() {
    // The objects show the panels' drawables: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
    // Once the shade is in the visual object list it is no longer deleted here; shadeAdded_ tells
    // which case applies.
    if (!shadeAdded_) {
        delete shade_;
    }
    IMediaManager& media = Media();
    media.FreeEffects();
    media.RestoreSoundState(soundState_);
    for (std::int32_t slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        UnregisterImage(slot);
    }
    hiddenWindows_.RestoreAll();
}

// A held mouse button hurries the scene: it ends timed waits, quickens the shade, doubles the
// walking speed and stops the script from waiting for actions.
bool CIkkiDlg::IsHeld() const {
    return platform::sys::IsMouseButtonDown();
}

int CIkkiDlg::CreateItems() {
    CKeldDlg::CreateItems();
    AddVisualObject(&background_, 0, 0, 0, 0);
    // The first frame finds this phase pending and enters it, so nothing of the scene starts
    // before the items exist.
    pending_ = 0;
    SetFramePeriod(kFramePeriodMs);
    wait_ = 0;
    ClearSounds();
    for (int channel = 1; channel <= 5; ++channel) {
        Media().SetChannelPan(channel, 0);
    }
    return 1;
}

// ---- Phases --------------------------------------------------------------------------

void CIkkiDlg::NextPhase() {
    // The first request wins: a phase already pending is not replaced, and phase 4 is the last
    // one. The change itself happens in OnFrame.
    if (pending_ == kNoPhase) {
        pending_ = std::min(phase_ + 1, 4);
    }
}

void CIkkiDlg::SetPendingPhase(int phase) {
    if (pending_ == kNoPhase) {
        pending_ = std::min(phase, 4);
    }
}

void CIkkiDlg::StartWait(std::uint32_t ms) {
    // There is one wait at a time; a new one replaces the time and the start of the one before. 0
    // means no wait.
    wait_ = ms;
    waitStart_ = platform::timeGetTime();
}

void CIkkiDlg::OnFrame() {
    // Sounds go before the check of the wait, so that a sound queued together with a wait is heard
    // during it and not after it.
    PlayDueSounds();
    if (IsHeld()) {
        wait_ = 0;
    }
    if (wait_ != 0 && !IsTimeElapsed(waitStart_, wait_)) {
        CKeldDlg::OnFrame();
        return;
    }
    wait_ = 0;
    // A phase is entered once, at the start of a frame, so a step that asks for the next phase
    // still finishes in the old one. pending_ is cleared first, because EnterPhase and StepPhase
    // may ask for another.
    if (pending_ != kNoPhase) {
        phase_ = pending_;
        pending_ = kNoPhase;
        EnterPhase();
    }
    // A wait the phase began with holds its first step back.
    if (wait_ == 0) {
        StepPhase();
    }
    CKeldDlg::OnFrame();
}

void CIkkiDlg::EnterPhase() {
    switch (phase_) {
        case 0:
            if (shade_ != nullptr) {
                shade_->SetInterval(kShadeInterval);
                // The positive step darkens. The object joins the list only once, since the list
                // must not hold it twice.
                shade_->SetStep(kShadeStep, true);
                if (!shadeAdded_) {
                    GetVisualObjectList()->Add(shade_);
                    shadeAdded_ = true;
                }
            }
            break;
        case 1:
            SetUp();
            break;
        case 2:
            if (shade_ != nullptr) {
                shade_->SetInterval(kShadeInterval);
                shade_->SetStep(-kShadeStep, true);
            }
            // The loop starts while the shade is still closed; StepPhase raises its volume as the
            // shade opens.
            Media().PlayAmbientLoop(kAmbientSound, 1);
            break;
        case 3:
            act_ = 0;
            subStep_ = 0;
            waitBits_ = 0;
            break;
        case 4:
            // The close in StepPhase comes a second later, or at once when a mouse button is held.
            StartWait(1000);
            break;
        default:
            break;
    }
}

void CIkkiDlg::StepPhase() {
    IMediaManager& media = Media();
    switch (phase_) {
        case 0: {
            // Without a shade the level counts as closed, so the phase ends at once and the other
            // branch can use shade_ without a check. Phase 2 does the same with level 0.
            const int level = shade_ != nullptr ? shade_->GetLevel() : 255;
            if (level > 254) {
                NextPhase();
                // The sounds stop before the volume goes back to 100; the other way round they
                // would be heard at full volume for a moment.
                media.StopAllSounds();
                media.SetSoundVolume(100);
            } else {
                media.SetSoundVolume(ShadedVolume(level));
                if (IsHeld()) {
                    shade_->SetStep(kHeldShadeStep, false);
                }
            }
            break;
        }
        case 1:
            SetPendingPhase(2);
            break;
        case 2: {
            const int level = shade_ != nullptr ? shade_->GetLevel() : 0;
            if (level <= 0) {
                NextPhase();
                media.SetAmbientVolume(100);
                if (shade_ != nullptr && shadeAdded_) {
                    // The pointer is cleared along with the removal, so that neither a later step
                    // nor the destructor touches the shade again.
                    GetVisualObjectList()->Remove(shade_, true);
                }
                shade_ = nullptr;
                shadeAdded_ = false;
            } else {
                media.SetAmbientVolume(ShadedVolume(level));
                if (IsHeld()) {
                    shade_->SetStep(-kHeldShadeStep, false);
                }
            }
            break;
        }
        case 3:
            StepScript();
            break;
        case 4:
            CKeldDlg::OnClose();
            media.StopAmbientLoop(kStopSteps);
            break;
        default:
            SetPendingPhase(4);
            break;
    }
}

// ---- Set-up ----------------------------------------------------------------------------

void CIkkiDlg::LoadDuelistSet(int side, bool second) {
    // Side 1 with the second set loads pictures 70-79 into slots 30047-30056. The set replaces
    // whatever the side's slots held, so the slot numbers that the figures use stay the same.
    const int first = kFirstDuelistPicture[Side(side)][second ? 1 : 0];
    // A picture that does not load leaves its action blank.
    static_cast<void>(LoadPictureRange(kFirstDuelistSlot[Side(side)], kPictureArchive, first,
                                       first + kDuelistPictures - 1));
}

bool CIkkiDlg::Mounted(int side) const {
    const IkkiParams::Entry* act = current_[Side(side)];
    // The same field of the entry picks the second picture set, so the answer matches the pictures
    // loaded for the side. A side without a current duelist counts as on foot.
    return act != nullptr && act->woman != 0;
}

void CIkkiDlg::SetUp() {
    if (params_ == nullptr) {
        return;
    }
    BeginUpdate();
    const IkkiParams::Settings& settings = params_->GetSettings();
    CMemDIB* shot = background_.GetMemDIB();
    if (shot != nullptr) {
        // The screen copy is darkened in place and only once; the field picture is then laid over
        // it with its corner at (24, 104).
        shot->AlphaFillRect(0, 0, kScreenWidth, kScreenHeight, kDarkColor, kDarkAlpha);
    }
    const int field = FieldPicture(settings.terrainClass, settings.season);
    CMemDIB picture;
    if (shot == nullptr ||
        !LoadArchiveEntryWithPalette(&picture, kPictureArchive, field, kPaletteArchive, field)) {
        // Without the field the scene stays dark, and the script plays on
        // without figures.
        InvalidateAll();
        EndUpdate();
        return;
    }
    picture.SetDrawFlags(kDrawPaletteAlpha);
    picture.BlitTo(*shot, kFieldX, kFieldY, picture.GetWidth(), picture.GetHeight(), 0, 0, -1);
    InvalidateAll();

    static_cast<void>(LoadPaletteRange(kFirstSharedPaletteSlot, kPaletteArchive,
                                       kFirstSharedPalette, kLastSharedPalette));
    // Must come before LoadDuelistSet: this range also fills the slots of both duelists with their
    // first sets, and would overwrite a second set loaded earlier.
    static_cast<void>(
        LoadPictureRange(30006, kPictureArchive, kFirstSharedPicture, kLastSharedPicture));
    for (int side = 0; side < 2; ++side) {
        if (Mounted(side)) {
            LoadDuelistSet(side, true);
        }
    }

    CVisualObjectList* list = GetVisualObjectList();
    for (int side = 0; side < 2; ++side) {
        IkkiPanel& panel = panels_[static_cast<std::size_t>(side)];
        panel.Init(list, kPanelLayer, side);
        if (const IkkiParams::Entry* act = current_[side]) {
            panel.ShowDuelist(act->name, act->face, act->war, act->stamina, act->health != 0);
        }
        // The showing above is only the opening state. The count starts afresh so that RunDuelist
        // sees more than one showing only when a later duelist takes over the side.
        panel.ResetShownCount();
    }
    for (int side = 0; side < 2; ++side) {
        duelists_[side] = MakeDuelist(side, kFigureLayer);
        if (duelists_[side] != nullptr) {
            list->Add(duelists_[side]);
        }
    }
    // The index runs on across the groups, so troops_ needs room for the sum of all group sizes. A
    // troop that cannot be made leaves a null in its place and does not shift the others.
    std::size_t troop = 0;
    for (int group = 0; group < kIkkiTroopGroups; ++group) {
        for (int i = 0; i < IkkiTroopGroupSize(group); ++i, ++troop) {
            troops_[troop] = MakeTroop(group, i, kFigureLayer);
            if (troops_[troop] != nullptr) {
                list->Add(troops_[troop]);
            }
        }
    }
    const int flags[2] = {settings.attackerFlag, settings.defenderFlag};
    const int letters[2] = {settings.attackerLetter, settings.defenderLetter};
    for (int side = 0; side < 2; ++side) {
        for (const IkkiPoint& place : kFlagPlaces[side]) {
            auto* flag = new CFlagMotionVO;
            if (flag == nullptr) {
                break;
            }
            if (flag->SetUpFlag(settings.flagVariant, 0, flags[side], letters[side], true) == 0) {
                delete flag;
                continue;
            }
            flag->SetPosition(place.x, place.y);
            // The layer grows with y, so a flag lower on the screen covers those behind it: the
            // flag at y 268 gets 1268, the one at 328 gets 1328.
            flag->layer_ = kFigureLayer + place.y;
            list->Add(flag);
        }
    }
    EndUpdate();
}

// ---- The script ------------------------------------------------------------------------

void CIkkiDlg::CheckWaitBits() {
    const bool held = IsHeld();
    if (held) {
        // A held button drops the wait for actions, but walks, fades, sequences and the fall after
        // a fatal blow still run to their end, because later steps count on where they leave the
        // scene.
        waitBits_ &= ~(kActing0 | kActing1 | kGauges);
    }
    for (int side = 0; side < 2; ++side) {
        CIkkiUnitVO* duelist = duelists_[side];
        const std::uint32_t acting = side == 0 ? kActing0 : kActing1;
        const std::uint32_t walking = side == 0 ? kWalking0 : kWalking1;
        const std::uint32_t fading = side == 0 ? kFading0 : kFading1;
        // A missing figure counts as finished here and in the tests below; otherwise a duelist
        // that could not be made would stop the script for good.
        if ((waitBits_ & acting) != 0 && (duelist == nullptr || duelist->GetLoops() == 0)) {
            waitBits_ &= ~acting;
        }
        if ((waitBits_ & walking) != 0) {
            if (duelist == nullptr || !duelist->IsGliding()) {
                waitBits_ &= ~walking;
                if (duelist != nullptr) {
                    duelist->SetAction(kIkkiStand, -1);
                }
                // The walking sound belongs to both duelists, so it stops only when the second of
                // them has arrived.
                if ((waitBits_ & (kWalking0 | kWalking1)) == 0) {
                    Media().StopSoundOnChannel(1, kStopSteps);
                }
            } else if (held) {
                duelist->SetDoubleSpeed(true);
            }
        }
        if ((waitBits_ & fading) != 0 && (duelist == nullptr || !duelist->IsFading())) {
            waitBits_ &= ~fading;
        }
    }
    if ((waitBits_ & kSequence) != 0 && (sequence_ == nullptr || !sequence_->IsRunning())) {
        if (sequence_ != nullptr) {
            GetVisualObjectList()->Remove(sequence_, true);
            sequence_ = nullptr;
        }
        waitBits_ &= ~kSequence;
    }
    // After a fatal blow the script goes on only when the gauges of both panels have come to rest.
    if ((waitBits_ & (kGauges | kFalling)) != 0 && !panels_[0].IsMoving() &&
        !panels_[1].IsMoving()) {
        waitBits_ &= ~(kGauges | kFalling);
    }
}

void CIkkiDlg::StepScript() {
    CheckWaitBits();
    // Any bit holds the script, so one step may start several things and the next waits for the
    // slowest.
    if (waitBits_ != 0) {
        return;
    }
    const std::vector<IkkiParams::Entry>* acts = params_ != nullptr ? &params_->Entries() : nullptr;
    if (acts == nullptr || act_ >= acts->size()) {
        NextPhase();
        return;
    }
    if (RunAct((*acts)[act_])) {
        // Sounds queued by the last step are played now, since ClearSounds below would drop them
        // before the next frame. Clearing waitBits_ also means that an act must not return true
        // while something it started has to be waited for.
        PlayDueSounds();
        ++act_;
        subStep_ = 0;
        waitBits_ = 0;
        ClearSounds();
    }
}

bool CIkkiDlg::RunAct(const IkkiParams::Entry& act) {
    switch (act.kind) {
        case IkkiParams::EntryKind::kDuelist:
            return RunDuelist(act);
        case IkkiParams::EntryKind::kStrike:
            return RunStrike(act);
        case IkkiParams::EntryKind::kSpeech:
            return RunSpeechAct(act);
        case IkkiParams::EntryKind::kBoutStart:
            return RunBoutStart();
    }
    // An entry of an unknown kind counts as done, so the script passes over it.
    return true;
}

void CIkkiDlg::Play(int side, int action, int loops) {
    if (CIkkiUnitVO* duelist = duelists_[Side(side)]) {
        duelist->SetAction(action, loops);
    }
}

void CIkkiDlg::Act(int side, int action) {
    // One loop and not -1: CheckWaitBits takes the bit away when the loops left reach 0, which an
    // endless action would never do.
    Play(side, action, 1);
    waitBits_ |= Side(side) == 0 ? kActing0 : kActing1;
}

void CIkkiDlg::Onlookers(int side, int action, bool marks) {
    TroopsReact(troops_.data(), GetVisualObjectList(), side, action, marks);
}

void CIkkiDlg::SpecialMove(int side, int move) {
    CIkkiUnitVO* duelist = duelists_[Side(side)];
    switch (move) {
        case 1:
            Act(side, kIkkiSpecial);
            QueueSound(149, 1);
            return;
        case 2:
            // Moves 2 and 3 set no wait bit themselves, unlike move 1, which goes through Act. A
            // caller that wants to wait for the move sets the acting bit, as RunDuelist and
            // RunStrike do.
            if (duelist != nullptr) {
                duelist->SetSpecial(kIkkiSpecial, static_cast<int>(std::size(kDoubleMove)),
                                    kDoubleMove, kDoubleMoveMs);
            }
            QueueSound(155, 1);
            return;
        default:
            if (duelist != nullptr) {
                duelist->SetSpecial(kIkkiSpecial, static_cast<int>(std::size(kTripleMove)),
                                    kTripleMove, kTripleMoveMs);
            }
            QueueSound(156, 1);
            return;
    }
}

void CIkkiDlg::WalkIn() {
    bool walking = false;
    for (int side = 0; side < 2; ++side) {
        CIkkiUnitVO* duelist = duelists_[side];
        // Strikes call this every time, so a duelist already at the meeting point is left alone
        // and gets no wait bit. The sound is queued once even when both walk.
        if (duelist == nullptr || IsAtMeetingPoint(duelist, side)) {
            continue;
        }
        duelist->SetAction(kIkkiWalk, -1);
        WalkToMeetingPoint(duelist, side);
        waitBits_ |= side == 0 ? kWalking0 : kWalking1;
        walking = true;
    }
    if (walking) {
        QueueSound(kWalkSound, 1);
    }
    Onlookers(0, kIkkiIdle, false);
    Onlookers(1, kIkkiIdle, false);
}

bool CIkkiDlg::RunBoutStart() {
    // The act takes two steps because the walk's wait bits hold only between steps; returning true
    // at once would clear them and the next act would begin during the walk.
    if (subStep_ == 0) {
        WalkIn();
        ++subStep_;
        return false;
    }
    return true;
}

bool CIkkiDlg::RunDuelist(const IkkiParams::Entry& act) {
    const int side = Side(act.team);
    CIkkiUnitVO* duelist = duelists_[side];
    IkkiPanel& panel = panels_[static_cast<std::size_t>(side)];
    const std::uint32_t fading = side == 0 ? kFading0 : kFading1;
    switch (subStep_++) {
        case 0:
            // A run of hits does not carry over to a new duelist, on either side.
            hits_[0] = hits_[1] = 0;
            // A duelist still at home needs no fade: that is the case for the first one of a side
            // before any walk. One at the meeting point is faded out first, so that the pictures
            // change unseen.
            if (IsAtMeetingPoint(duelist, side)) {
                duelist->FadeTo(0, 1000);
                waitBits_ |= fading;
            }
            return false;
        case 1:
            // The pictures are loaded again only when the new duelist needs the other set.
            if (current_[side] == nullptr || (current_[side]->woman != 0) != (act.woman != 0)) {
                LoadDuelistSet(side, act.woman != 0);
            }
            current_[side] = &act;
            panel.ShowDuelist(act.name, act.face, act.war, act.stamina, act.health != 0);
            if (IsAtMeetingPoint(duelist, side)) {
                // The newcomer appears at home, and the next strike or bout start walks it in
                // again. The opponent stays at the meeting point and only goes back to standing.
                MoveHome(duelist, side);
                for (CIkkiUnitVO* figure : duelists_) {
                    if (figure != nullptr) {
                        figure->SetAction(kIkkiStand, -1);
                    }
                }
                duelist->FadeTo(255, 1000);
                Media().SetChannelPan(side + 1, 0);
                waitBits_ |= fading;
            }
            return false;
        case 2:
            if (rnd(2) == 0) {
                Act(side, kIkkiSalute);
                QueueSound(kSaluteSound, side + 1);
            } else {
                SpecialMove(side, 2);
            }
            Onlookers(Other(side), kIkkiIdle, false);
            // Act has set this bit already in the first branch; it is needed for the special move.
            waitBits_ |= side == 0 ? kActing0 : kActing1;
            return false;
        default:
            // When a duelist replaces an earlier one of its side, the opponent gets 20 stamina
            // back and the onlookers cheer with marks.
            if (panel.GetShownCount() > 1) {
                panels_[static_cast<std::size_t>(Other(side))].ChangeStamina(20);
            }
            Onlookers(side, kIkkiCheer, panel.GetShownCount() > 1);
            QueueSound(kCheerSound, side + 3);
            return true;
    }
}

bool CIkkiDlg::RunStrike(const IkkiParams::Entry& act) {
    const int a = Side(act.team);
    const int t = Other(a);
    const int r = act.result;
    const int settingsEffects = params_->GetSettings().effects;
    switch (subStep_) {
        case 0:
            WalkIn();
            subStep_ = 1;
            return false;
        case 1:
            Media().SetChannelPan(1, 0);
            Media().SetChannelPan(2, 0);
            // Weaker results may begin with exchanges that decide nothing. Step 6 skips them (2 in
            // 3), step 4 plays one (2 in 9) and step 2 plays two (1 in 9), as steps 2 to 5 run on
            // into 6. Results 2 and 3 go straight to the special move.
            if (r < 2) {
                if (rnd(3) != 0) {
                    subStep_ = 6;
                } else {
                    subStep_ = rnd(3) != 0 ? 4 : 2;
                }
            } else {
                subStep_ = 6;
            }
            return false;
        case 2:
        case 4: {
            // Either side may swing here, whoever the strike belongs to; feintSide_ keeps the
            // choice for the next step, in which the other one parries.
            feintSide_ = rnd(2);
            const int b = rnd(2);
            // The swing itself holds nothing back: the next step waits.
            Play(feintSide_, b != 0 ? kIkkiSwing : kIkkiSecondSwing, 1);
            StartWait(b != 0 ? 200 : 100);
            ++subStep_;
            return false;
        }
        case 3:
        case 5:
            QueueSound(kClashSound, Other(feintSide_) + 1);
            Act(Other(feintSide_), kIkkiParry);
            ++subStep_;
            return false;
        case 6:
            if (r == 2 || r == 3) {
                Play(t, kIkkiStand, -1);
                SpecialMove(a, r == 3 ? 3 : 1);
                waitBits_ |= a == 0 ? kActing0 : kActing1;
            }
            ++subStep_;
            return false;
        case 7:
            if (settingsEffects != 0 && r == 3) {
                // The eight effects 19-26 are ordered by attacker, then by the picture set of side
                // 0, then by that of side 1. Attacker 1 with only side 0 on its second set gives
                // 19 + 2 + 4 + 0 = 25.
                PlaySequence(kFirstCriticalEffect + 2 * (Mounted(0) ? 1 : 0) + 4 * a +
                             (Mounted(1) ? 1 : 0));
            }
            ++subStep_;
            return false;
        case 8: {
            const int h = rnd(2);
            Play(a, h != 0 ? kIkkiSwing : kIkkiSecondSwing, 1);
            // The sound is chosen here, where the kind of swing is known, but queued in the next
            // step, so that it falls together with the blow landing. The wait is 100 ms shorter
            // for result 0, the parried blow.
            hitSound_ = r == 0 ? 148 : r == 1 ? (h != 0 ? 150 : 151) : 152;
            StartWait(r == 0 ? (h != 0 ? 200 : 100) : (h != 0 ? 300 : 200));
            ++subStep_;
            return false;
        }
        case 9: {
            IkkiPanel& target = panels_[static_cast<std::size_t>(t)];
            // The loss is taken before anything else, because the tests below and in the later
            // steps go by the stamina left.
            target.ChangeStamina(-act.staminaLost);
            if (act.war != -1) {
                target.SetWarAbility(act.war, act.health != 0);
            }
            // Counts the attacker's hits in a row that cost stamina and leave the target behind.
            // Any other strike of the same attacker sets the count to 0; strikes of the opponent
            // do not touch it.
            if (r != 0 && act.staminaLost > 0 && Stamina(t) < Stamina(a)) {
                ++hits_[a];
            } else {
                hits_[a] = 0;
            }
            if (r > 1) {
                SpawnMarks(GetVisualObjectList(), a, kFlashMark);
            }
            if (Stamina(t) > 0) {
                QueueSound(hitSound_, a + 1);
                Play(t, r > 0 ? kIkkiReel : kIkkiParry, 1);
            } else {
                QueueSound(kFatalSound, a + 1);
                Play(t, kIkkiFall, 1);
                waitBits_ |= kFalling;
            }
            StartWait(300);
            ++subStep_;
            return false;
        }
        case 10:
            // From the third such hit on, as long as the target still stands; a fatal blow has its
            // own sequence in step 12.
            if (Stamina(t) > 0 && hits_[a] >= 3) {
                PlaySequence(kTripleHitEffect);
            }
            ++subStep_;
            return false;
        case 11: {
            constexpr int kNoOne = -1;
            int reaction[2] = {kNoOne, kNoOne};
            bool marks[2] = {false, false};
            const bool stands = Stamina(t) > 0;
            if (stands) {
                const int difference = Stamina(0) - Stamina(1);
                // The side with less stamina, or none when both are equal. With 70 against 35 the
                // difference is 35: side 0 cheers and side 1 despairs. With 25 against 15 it is
                // only 10, and side 1 despairs alone because it is under 20.
                const int trailing = difference < 0 ? 0 : difference > 0 ? 1 : kNoOne;
                if (std::abs(difference) < 30) {
                    if (trailing != kNoOne && Stamina(trailing) < 20) {
                        reaction[trailing] = kIkkiDespair;
                    }
                } else {
                    reaction[Other(trailing)] = kIkkiCheer;
                    reaction[trailing] = kIkkiDespair;
                }
                // The rules from here on overrule the stamina ones: a strong blow makes the
                // attacker's side cheer even if that side is behind.
                if (r == 2 || r == 3) {
                    reaction[a] = kIkkiCheer;
                    reaction[t] = kIkkiDespair;
                    marks[a] = marks[t] = true;
                } else if (r == 0 && a == trailing) {
                    reaction[a] = kIkkiDespair;
                }
                if (hits_[a] > 2) {
                    reaction[a] = kIkkiCheer;
                    marks[a] = true;
                }
            } else {
                reaction[a] = kIkkiCheer;
                reaction[t] = kIkkiDespair;
            }
            for (int side = 0; side < 2; ++side) {
                if (reaction[side] != kNoOne) {
                    Onlookers(side, reaction[side], marks[side]);
                }
            }
            if (!stands || r == 2 || r == 3) {
                // Only one crowd is heard. It is the target's when the target is the player's
                // side, otherwise the attacker's.
                const int heard = t == params_->GetSettings().playerSide ? t : a;
                if (reaction[heard] != kNoOne) {
                    QueueSound(reaction[heard] == kIkkiCheer ? kCheerSound : kDespairSound,
                               heard + 3);
                }
            }
            if (reaction[0] != kNoOne || reaction[1] != kNoOne) {
                // Gives the onlookers time to be seen; without a reaction the script goes on in
                // the next frame.
                StartWait(800);
            }
            ++subStep_;
            return false;
        }
        case 12:
            if (settingsEffects != 0 && Stamina(t) <= 0) {
                PlaySequence(kTripleHitEffect);
            }
            ++subStep_;
            return false;
        case 13:
            if (Stamina(t) <= 0) {
                Act(a, kIkkiTriumph);
            }
            ++subStep_;
            return false;
        default:
            if (Stamina(t) <= 0) {
                // The duel is decided: both crowds react once more, now with marks, and the sound
                // goes by whether the loser is the player's side.
                Onlookers(a, kIkkiCheer, true);
                Onlookers(t, kIkkiDespair, true);
                if (t == params_->GetSettings().playerSide) {
                    QueueSound(kLossSound, t + 1);
                } else {
                    QueueSound(kVictorySound, a + 1);
                }
            } else {
                for (CIkkiUnitVO* figure : duelists_) {
                    if (figure != nullptr) {
                        figure->SetAction(kIkkiStand, -1);
                    }
                }
            }
            waitBits_ |= kGauges;
            return true;
    }
}

void CIkkiDlg::RunSpeech(const std::string& text, int side) {
    CIkkiMessageDlg speech(text, side, this);
    static_cast<void>(speech.DoModal());
}

bool CIkkiDlg::RunSpeechAct(const IkkiParams::Entry& act) {
    // The speech runs as a modal dialog inside this step. If OnFrame is called meanwhile, this bit
    // makes StepScript return early, and CheckWaitBits never clears it, so the same act cannot
    // start a second time.
    waitBits_ |= kSpeech;
    RunSpeech(FormatWorldMessage(act.line), Side(act.team));
    waitBits_ &= ~kSpeech;
    return true;
}

void CIkkiDlg::PlaySequence(int effect) {
    // There is one sequence at a time; a new one removes the old.
    if (sequence_ != nullptr) {
        GetVisualObjectList()->Remove(sequence_, true);
        sequence_ = nullptr;
    }
    auto* sequence = new CDynamicEffectVO;
    if (sequence == nullptr) {
        return;
    }
    if (!sequence->Init(effect, kFirstSlot, kSequenceX, kSequenceY, kSequenceLayer)) {
        delete sequence;
        return;
    }
    GetVisualObjectList()->Add(sequence);
    sequence_ = sequence;
    // Set only once the sequence is in the list. An effect that cannot be made leaves no bit, and
    // the script goes on without it.
    waitBits_ |= kSequence;
    if (const DynEffEntry* entry = GetDynEffEntry(effect)) {
        QueueSound(entry->sound, kSequenceChannel);
    }
}

// ---- Delayed sounds ----------------------------------------------------------------------

void CIkkiDlg::QueueSound(int sound, int channel) {
    for (DelayedSound& slot : sounds_) {
        // -1 marks a free slot. When none is free the sound is dropped, and a sound of -1 leaves
        // its slot free.
        if (slot.sound == -1) {
            slot = {sound, channel, platform::timeGetTime(), 0};
            return;
        }
    }
}

void CIkkiDlg::PlayDueSounds() {
    for (DelayedSound& slot : sounds_) {
        if (slot.sound != -1 && IsTimeElapsed(slot.time, slot.delay)) {
            Media().PlaySoundOnChannel(slot.channel, slot.sound, 0);
            // Frees the slot, so that a sound plays once for each time it was queued.
            slot.sound = -1;
        }
    }
}

void CIkkiDlg::ClearSounds() {
    sounds_.fill(DelayedSound{});
}

void RunIkkiScene(const IkkiParams* params) {
    if (params == nullptr || params->GetSettings().enabled == 0) {
        return;
    }
    CIkkiDlg scene(params);
    // Returns only when the scene has closed; the destructor then brings back the sound state and
    // the hidden windows.
    static_cast<void>(scene.DoModal());
}
