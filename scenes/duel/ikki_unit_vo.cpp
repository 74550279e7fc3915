/*
 * Holds the places and picture slots of the duel's figures and animates them. CIkkiMotionVO steps
 * through a list of pattern numbers; CIkkiUnitVO adds walks, fades and one queued action, and
 * CIkkiUnitEffectVO shows a reaction mark. A figure's Advance runs the fade, then the walk, then
 * the sequence, whose end starts the queued action. The functions at the end make figures and
 * marks, and steer duelists and troops by side.
 */
#include "scenes/duel/ikki_unit_vo.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/visual_object_list.h"
#include "platform/clock.h"

namespace {

// First picture slot and number of actions, indexed by type. An action's picture is the first slot
// plus the action, so a type of three actions at 30016 uses 30016 to 30018; the ranges must not
// overlap.
constexpr std::array<IkkiFigureType, kIkkiTypeCount> kTypes = {{
    {30037, 10},
    {30047, 10},
    {30016, 3},
    {30019, 3},
    {30022, 3},
    {30025, 3},
    {30028, 3},
    {30031, 3},
}};

constexpr IkkiPoint kHomes[2] = {{236, 352}, {576, 184}};
constexpr IkkiPoint kMeetingPoints[2] = {{368, 288}, {444, 252}};
// Pixels a second of a walk.
constexpr int kWalkSpeed = 60;

struct TroopGroup {
    int count;
    IkkiPoint places[6];
};

// The count says how many places are real. Groups of five are padded with {0, 0}, which
// IkkiTroopPlace does not hand out. The first three groups have 17 places together, and so do the
// last three.
constexpr std::array<TroopGroup, kIkkiTroopGroups> kGroups = {{
    {6, {{280, 448}, {168, 488}, {240, 512}, {208, 448}, {128, 440}, {200, 402}}},
    {5, {{136, 392}, {72, 368}, {104, 320}, {176, 352}, {72, 288}, {0, 0}}},
    {6, {{392, 560}, {312, 536}, {312, 496}, {392, 520}, {464, 536}, {496, 568}}},
    {5, {{848, 400}, {840, 352}, {832, 296}, {776, 312}, {824, 248}, {0, 0}}},
    {6, {{744, 240}, {664, 208}, {800, 216}, {736, 192}, {656, 160}, {720, 136}}},
    {6, {{472, 112}, {528, 128}, {584, 136}, {640, 104}, {528, 96}, {576, 88}}},
}};

// SpawnMarks picks places by index: 0 alone, 1 to 6 and 7 to 12 for type 1, 13 to 16 and 17 to 20
// for type 2. Changing the order moves marks to the other side.
constexpr std::array<IkkiPoint, 21> kMarkPlaces = {{
    {375, 222}, {69, 155},  {73, 273},  {129, 345}, {259, 373}, {343, 413}, {429, 437},
    {467, -37}, {561, 19},  {697, 19},  {689, 101}, {775, 107}, {771, 227}, {24, 301},
    {87, 397},  {218, 481}, {372, 507}, {463, 63},  {592, 117}, {693, 198}, {753, 301},
}};

// Static, since a playing figure keeps a pointer to its sequence.
constexpr std::int32_t kForward[kIkkiPatterns] = {0, 1, 2, 3, 4, 5, 6, 7};

int SideIndex(int side) {
    return side == 1 ? 1 : 0;
}

std::uint32_t AlphaFlags(int level) {
    return (static_cast<std::uint32_t>(level) << 8) | kDrawAlpha;
}

}  // namespace

const IkkiFigureType* GetIkkiFigureType(int type) {
    if (type < 0 || type >= kIkkiTypeCount) {
        return nullptr;
    }
    return &kTypes[static_cast<std::size_t>(type)];
}

IkkiPoint IkkiHome(int side) {
    return kHomes[SideIndex(side)];
}

IkkiPoint IkkiMeetingPoint(int side) {
    return kMeetingPoints[SideIndex(side)];
}

int IkkiTroopGroupSize(int group) {
    return group >= 0 && group < kIkkiTroopGroups ? kGroups[static_cast<std::size_t>(group)].count
                                                  : 0;
}

// A group out of range has size 0, so this one test refuses bad groups as well as bad indices.
IkkiPoint IkkiTroopPlace(int group, int index) {
    if (index < 0 || index >= IkkiTroopGroupSize(group)) {
        return {0, 0};
    }
    return kGroups[static_cast<std::size_t>(group)].places[index];
}

IkkiPoint IkkiMarkPlace(int mark) {
    if (mark < 0 || mark >= static_cast<int>(kMarkPlaces.size())) {
        return {0, 0};
    }
    return kMarkPlaces[static_cast<std::size_t>(mark)];
}

// ---- Pattern sequences -------------------------------------------------------------

CIkkiMotionVO::CIkkiMotionVO() : CMotionVO(0, -1) {
    SetInterval(kInterval);
}

// Both arrays are kept by pointer and not copied, so they must outlive the play. A loop count of
// -1 or less is endless, and 0 holds still.
void CIkkiMotionVO::PlaySequence(const std::int32_t* sequence, int length,
                                 const std::int32_t* intervals, int loops, bool backward) {
    sequence_ = sequence;
    backward_ = backward ? 1 : 0;
    length_ = std::max(length, 0);
    position_ = 0;
    intervals_ = intervals;
    loops_ = std::max(-1, loops);
    if (intervals_ != nullptr && length_ > 0) {
        SetInterval(intervals_[0]);
    }
}

bool CIkkiMotionVO::AdvanceSequence(int* pattern, int steps) {
    if (length_ <= 0 || loops_ == 0) {
        return false;
    }
    bool ended = false;
    position_ += steps;
    const int wraps = position_ / length_;
    // With 8 entries, position 6 and 3 steps, the position becomes 9, one wrap. If 3 loops were
    // left, 2 remain and the position is 1. If only one was left, it stops on entry 7 and reports
    // the end, once, because loops_ is then 0.
    if (wraps > 0) {
        if (loops_ < 0) {
            position_ %= length_;
        } else if (loops_ > wraps) {
            loops_ -= wraps;
            position_ %= length_;
        } else {
            loops_ = 0;
            position_ = length_ - 1;
            ended = true;
        }
    }
    if (intervals_ != nullptr) {
        SetInterval(intervals_[backward_ != 0 ? length_ - 1 - position_ : position_]);
    }
    // An entry outside the pattern range leaves the pattern shown as it was.
    const int entry = EntryAt(position_);
    if (entry >= 0 && entry < GetPatternCount()) {
        *pattern = entry;
    }
    return ended;
}

int CIkkiMotionVO::Advance(int* pattern, int*, int*, int*, int steps) {
    static_cast<void>(AdvanceSequence(pattern, steps));
    return 1;
}

// ---- Figures ---------------------------------------------------------------------

bool CIkkiUnitVO::InitFigure(int type, IkkiPoint position, int baseLayer) {
    const IkkiFigureType* kind = GetIkkiFigureType(type);
    if (kind == nullptr) {
        return false;
    }
    // The figure's fields are set only after the picture has loaded and been cut into patterns; on
    // failure the sprite's reference is given back and the figure stays as it was.
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    if (!sprite->SetImage(kind->firstSlot) || !sprite->SetRowCount(1) ||
        !sprite->SetColumnCount(kIkkiPatterns)) {
        sprite->Release();
        return false;
    }
    type_ = type;
    baseLayer_ = baseLayer;
    glide_ = 0;
    fade_ = 0;
    doubleSpeed_ = 0;
    queued_ = -1;
    // The layer grows with y, so a figure lower on the screen is drawn over those behind it.
    // Advance keeps this up during a walk.
    layer_ = baseLayer + position.y;
    SetRunning(1);
    sprite_ = sprite;
    InitSprite(sprite, kIkkiPatterns, 1, position.x, position.y);
    SetAction(kIkkiStand, -1);
    return true;
}

void CIkkiUnitVO::ShowAction(int action) {
    const IkkiFigureType* kind = GetIkkiFigureType(type_);
    if (sprite_ == nullptr || kind == nullptr) {
        return;
    }
    // Each action is a picture of its own, so the rows and columns are set again after every
    // change.
    Invalidate();
    // A missing picture leaves the figure blank; it still plays its time.
    static_cast<void>(sprite_->SetImage(kind->firstSlot + action));
    static_cast<void>(sprite_->SetRowCount(1));
    static_cast<void>(sprite_->SetColumnCount(kIkkiPatterns));
    SetPatternGrid(kIkkiPatterns, 1);
}

// Switches at once and drops a queued action. An action the type lacks is ignored, and the current
// play and queue go on. The first frame is set here so that the new picture does not start on the
// old one's pattern.
void CIkkiUnitVO::SetAction(int action, int loops, bool reversed) {
    const IkkiFigureType* kind = GetIkkiFigureType(type_);
    if (kind == nullptr || action < 0 || action >= kind->actions) {
        return;
    }
    action_ = action;
    queued_ = -1;
    ShowAction(action);
    PlaySequence(kForward, kIkkiPatterns, nullptr, loops, reversed);
    SetFrame(EntryAt(0));
}

// Plays the caller's own order and timing once; both arrays must stay valid until another play
// replaces them.
void CIkkiUnitVO::SetSpecial(int action, int length, const std::int32_t* sequence,
                             const std::int32_t* intervals) {
    const IkkiFigureType* kind = GetIkkiFigureType(type_);
    if (kind == nullptr || action < 0 || action >= kind->actions || length < 1) {
        return;
    }
    action_ = action;
    queued_ = -1;
    ShowAction(action);
    PlaySequence(sequence, length, intervals, 1);
    SetFrame(EntryAt(0));
}

// A repeated request for the queued action changes nothing, not even its loop count; a different
// action replaces it.
void CIkkiUnitVO::QueueAction(int action, int loops) {
    if (queued_ == action) {
        return;
    }
    // The current cycle plays to its end: one loop is left.
    SetLoops(1);
    queued_ = action;
    queuedLoops_ = loops;
}

void CIkkiUnitVO::ReverseThenQueue(int action, int loops) {
    // At position 0 there is nothing to run back through, so the action starts directly.
    const int position = GetPosition();
    if (position == 0 || sequence_ == nullptr) {
        SetAction(action, loops);
        return;
    }
    // From the entry shown back to the first: a backward play of the
    // sequence cut after the position (entries a backward play already
    // showed lie at the end of its source, and play forward).
    if (backward_ != 0) {
        PlaySequence(sequence_ + (length_ - 1 - position), position + 1, nullptr, 1, false);
    } else {
        PlaySequence(sequence_, position + 1, nullptr, 1, true);
    }
    queued_ = action;
    queuedLoops_ = loops;
}

// Starts from where the figure stands. A duration shorter than one step gives 0 steps, and the
// next Advance puts the figure on the end point.
void CIkkiUnitVO::GlideTo(IkkiPoint point, int durationMs) {
    glide_ = 1;
    glideStart_ = {x_, y_};
    glideEnd_ = point;
    glideSteps_ = durationMs / kGlideStepMs;
    glideStep_ = 0;
    doubleSpeed_ = 0;
}

int CIkkiUnitVO::GetLevel() const {
    const std::uint32_t flags = sprite_ != nullptr ? sprite_->GetDrawFlags() : 0;
    if ((flags & kDrawHidden) != 0) {
        return 0;
    }
    if ((flags & kDrawAlpha) == 0) {
        return 255;
    }
    return static_cast<int>(std::min<std::uint32_t>(flags >> 8, 255));
}

// Full level clears the flags and level 0 hides the sprite, so alpha drawing is used only in
// between; GetLevel reads the same three cases back.
void CIkkiUnitVO::SetLevel(int level) {
    SetDrawFlags(level > 254 ? 0 : level > 0 ? AlphaFlags(level) : kDrawHidden);
}

// Begins at the present level, so a fade can take over from an unfinished one without a jump. It
// runs by the clock and not by animation steps.
void CIkkiUnitVO::FadeTo(int level, int durationMs) {
    fade_ = 1;
    fadeFrom_ = GetLevel();
    fadeTo_ = level;
    fadeStart_ = platform::timeGetTime();
    fadeDuration_ = durationMs;
}

// Ignored while the figure stands, so a held button is not carried into a later walk.
void CIkkiUnitVO::SetDoubleSpeed(bool on) {
    if (glide_ != 0) {
        doubleSpeed_ = on ? 1 : 0;
    }
}

int CIkkiUnitVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    if (fade_ != 0) {
        // The unsigned difference stays right when the clock wraps round. The division below is
        // reached only when the duration is above 0. From 255 to 0 in 1000 ms, 250 ms in gives 750
        // * 255 / 1000 = 191.
        const std::uint32_t elapsed = platform::timeGetTime() - fadeStart_;
        if (elapsed < static_cast<std::uint32_t>(std::max(fadeDuration_, 0))) {
            const long long e = elapsed;
            const long long level = (e * fadeTo_ + (fadeDuration_ - e) * fadeFrom_) / fadeDuration_;
            SetDrawFlags(AlphaFlags(static_cast<int>(level)));
        } else {
            SetLevel(fadeTo_);
            fade_ = 0;
        }
    }
    if (glide_ != 0) {
        // A walk counts calls of Advance and not |steps|; double speed counts each call twice.
        glideStep_ += doubleSpeed_ != 0 ? 2 : 1;
        if (glideStep_ < glideSteps_) {
            const long long rest = glideSteps_ - glideStep_;
            *x = static_cast<int>((glideStart_.x * rest + glideEnd_.x * 1LL * glideStep_) /
                                  glideSteps_);
            *y = static_cast<int>((glideStart_.y * rest + glideEnd_.y * 1LL * glideStep_) /
                                  glideSteps_);
        } else {
            *x = glideEnd_.x;
            *y = glideEnd_.y;
            // The end point is written exactly and not interpolated, which IsAtMeetingPoint needs,
            // as it compares for equality.
            glide_ = 0;
            doubleSpeed_ = 0;
        }
        *z = baseLayer_ + *y;
    }
    // The sequence has just written its last entry to the pattern, so the queued action's first
    // frame must overwrite it.
    if (AdvanceSequence(pattern, steps) && queued_ >= 0) {
        const int queued = queued_;
        SetAction(queued, queuedLoops_);
        *pattern = GetFrame();
    }
    return 1;
}

// ---- Reaction marks ----------------------------------------------------------------

bool CIkkiUnitEffectVO::Init(int type, IkkiPoint place) {
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    if (!sprite->SetImage(kFirstSlot + type) || !sprite->SetRowCount(1) ||
        !sprite->SetColumnCount(kIkkiPatterns)) {
        sprite->Release();
        return false;
    }
    type_ = type;
    // Additive drawing, with its strength in the bits from 8 up like an alpha level.
    sprite->SetDrawFlags((static_cast<std::uint32_t>(kAdditiveLevel) << 8) | kDrawAdditive);
    InitSprite(sprite, kIkkiPatterns, 1, place.x, place.y);
    layer_ = kLayer + place.y;
    SetInterval(kInterval);
    return true;
}

// ---- Makers and moves -------------------------------------------------------------

namespace {

CIkkiUnitVO* MakeFigure(int type, IkkiPoint place, int baseLayer) {
    auto* figure = new CIkkiUnitVO;
    if (figure == nullptr) {
        return nullptr;
    }
    if (!figure->InitFigure(type, place, baseLayer)) {
        delete figure;
        return nullptr;
    }
    return figure;
}

}  // namespace

CIkkiUnitVO* MakeDuelist(int side, int baseLayer) {
    return MakeFigure(SideIndex(side) == 0 ? kIkkiDuelistType0 : kIkkiDuelistType1, IkkiHome(side),
                      baseLayer);
}

CIkkiUnitVO* MakeTroop(int group, int index, int baseLayer) {
    // Checked here because IkkiTroopPlace answers {0, 0} for a bad index, which would put a figure
    // in the corner.
    if (index < 0 || index >= IkkiTroopGroupSize(group)) {
        return nullptr;
    }
    return MakeFigure(kIkkiFirstTroopType + group, IkkiTroopPlace(group, index), baseLayer);
}

// The time comes from the horizontal distance alone: from home either side has 132 pixels to go,
// 132 * 1000 / 60 = 2200 ms, and the height changes over the same time.
void WalkToMeetingPoint(CIkkiUnitVO* figure, int side) {
    if (figure == nullptr) {
        return;
    }
    const IkkiPoint meeting = IkkiMeetingPoint(side);
    figure->GlideTo(meeting, std::abs(meeting.x - figure->x_) * 1000 / kWalkSpeed);
}

bool IsAtMeetingPoint(const CIkkiUnitVO* figure, int side) {
    return figure != nullptr && IkkiPoint{figure->x_, figure->y_} == IkkiMeetingPoint(side);
}

void MoveHome(CIkkiUnitVO* figure, int side) {
    if (figure != nullptr) {
        const IkkiPoint home = IkkiHome(side);
        figure->SetPosition(home.x, home.y);
    }
}

// Both ends of the range count: type 1 makes six marks and type 2 four, at the side's places,
// while another type makes a single mark of picture 0 at place 0.
void SpawnMarks(CVisualObjectList* list, int side, int type) {
    int first = 0;
    int last = 0;
    if (type == 1) {
        first = SideIndex(side) == 0 ? 1 : 7;
        last = first + 5;
    } else if (type == 2) {
        first = SideIndex(side) == 0 ? 13 : 17;
        last = first + 3;
    }
    for (int mark = first; mark <= last; ++mark) {
        auto* effect = new CIkkiUnitEffectVO;
        if (effect == nullptr) {
            return;
        }
        if (!effect->Init(type == 1 || type == 2 ? type : 0, IkkiMarkPlace(mark))) {
            delete effect;
            continue;
        }
        // The list takes the mark over; without a list it is deleted here, as nothing else would
        // hold it.
        if (list != nullptr) {
            list->Add(effect);
        } else {
            delete effect;
        }
    }
}

// The array holds side 0's troops first, then side 1's; null entries are skipped. Despair plays
// once, and other actions repeat until replaced.
void TroopsReact(CIkkiUnitVO* const* troops, CVisualObjectList* list, int side, int action,
                 bool marks) {
    const int loops = action == kIkkiDespair ? 1 : -1;
    const int first = SideIndex(side) * kIkkiTroopsPerSide;
    for (int i = first; i < first + kIkkiTroopsPerSide; ++i) {
        CIkkiUnitVO* troop = troops != nullptr ? troops[i] : nullptr;
        if (troop == nullptr) {
            continue;
        }
        // The queue is tested first because a troop running back out of despair still reports
        // despair as its action; without this test it would be turned round again. Otherwise an
        // idle troop changes at once, a despairing one runs back first, and others finish their
        // cycle.
        if (troop->GetQueuedAction() >= 0) {
            troop->QueueAction(action, loops);
        } else if (troop->GetAction() == kIkkiIdle) {
            troop->SetAction(action, loops);
        } else if (troop->GetAction() == kIkkiDespair) {
            troop->ReverseThenQueue(action, loops);
        } else {
            troop->QueueAction(action, loops);
        }
    }
    // The action's number serves as the mark type.
    if (marks && (action == kIkkiCheer || action == kIkkiDespair)) {
        SpawnMarks(list, side, action);
    }
}
