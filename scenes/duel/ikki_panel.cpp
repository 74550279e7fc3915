/*
 * Builds one side's panel from a layout table and keeps its texts, face and stamina gauges up to
 * date. Init comes first, since it picks the side and origin and makes the objects that later
 * calls refresh. ShowDuelist then fills the panel for a new duelist, and ChangeStamina splits each
 * change between the two gauges, which slide in their own Advance. Whatever could not be loaded
 * stays null and is passed over.
 */
#include "scenes/duel/ikki_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/draw_flags.h"
#include "framework/visual_object_list.h"
#include "ui/pictures/bank_pictures.h"

namespace {

// Gauges, frames and the field are drawn over the palette's key.
constexpr std::uint32_t kPictureFlags = kDrawPaletteAlpha;

struct TextBox {
    int left;
    int top;
    int right;
    int bottom;
};

struct PanelLayout {
    int originX;
    int originY;
    int faceX;
    int faceY;
    TextBox name;
    TextBox warLabel;
    TextBox war;
    TextBox staminaLabel;
    int gaugeX;
    int gaugeY;
};

// Side 0 comes first, then side 1. Face, text boxes and gauge are relative to the origin: side 0's
// gauge lands at 14 + 245 = 259 across and 482 + 200 = 682 down.
constexpr PanelLayout kLayouts[2] = {
    {14,
     482,
     51,
     56,
     {281, 163, 377, 187},
     {418, 137, 450, 153},
     {414, 163, 450, 187},
     {450, 197, 482, 213},
     245,
     200},
    {430,
     0,
     372,
     53,
     {193, 80, 289, 104},
     {116, 54, 148, 70},
     {117, 80, 153, 104},
     {84, 114, 116, 130},
     124,
     116},
};

// "武力" and "體力".
constexpr char kWarLabel[] = "\xAA\x5A\xA4\x4F";
constexpr char kStaminaLabel[] = "\xC5\xE9\xA4\x4F";

void Layout(CKeldText& text, const TextBox& box, std::string_view value, int color, int font) {
    text.LayoutText(value, box.right - box.left, box.bottom - box.top, color, font,
                    CKeldText::kCentre);
}

}  // namespace

// ---- Gauges --------------------------------------------------------------------------

bool CIkkiBarVO::Init(int side, int x, int y, int layer, int maximum) {
    // The reference taken here is given back if the picture fails, and sprite_ is then still null;
    // the caller deletes the bar.
    auto* sprite = new CLimitedSprite;
    sprite->AddRef();
    if (!sprite->SetImage(kFirstSlot + side)) {
        sprite->Release();
        return false;
    }
    sprite->SetDrawFlags(kPictureFlags);
    sprite->SetMinimums(0, 1);
    sprite_ = sprite;
    InitSprite(sprite, 1, 1, x, y);
    side_ = side;
    // At least 1, because UpdateLimit and Advance both divide by it.
    maximum_ = std::max(maximum, 1);
    layer_ = layer;
    SetInterval(kInterval);
    SetRunning(1);
    moving_ = 0;
    UpdateLimit();
    return true;
}

// Cuts the picture to the shown share of its width: 50 of 100 on a picture 200 wide leaves 100
// pixels. A small value above the sprite's minimum value still gets the minimum width, so that it
// does not round away to nothing.
void CIkkiBarVO::UpdateLimit() {
    if (sprite_ == nullptr) {
        return;
    }
    const int full = sprite_->GetWidth();
    const int width =
        shown_ > sprite_->GetMinValue()
            ? std::max(sprite_->GetMinWidth(), static_cast<int>(1LL * shown_ * full / maximum_))
            : 0;
    const int height = sprite_->GetHeight();
    // Side 1's bar shrinks toward its left end, side 0's toward its right.
    sprite_->SetLimit(side_ == 1 ? DibRect{0, 0, width, height}
                                 : DibRect{full - width, 0, full, height});
    Invalidate();
}

// Shown value and target become equal, which also ends a slide under way.
void CIkkiBarVO::SetValue(int value) {
    shown_ = target_ = std::clamp(value, 0, maximum_);
    UpdateLimit();
    moving_ = 0;
}

// The change counts from the target and not from the value shown, so changes made during a slide
// add up. The rate comes from the uncut delta: -30 at a target of 10 stops at 0 but slides at the
// speed of 30.
void CIkkiBarVO::MoveBy(int delta) {
    target_ = std::clamp(target_ + delta, 0, maximum_);
    lastChange_ = delta;
    moving_ = target_ != shown_ ? 1 : 0;
}

int CIkkiBarVO::Advance(int*, int*, int*, int*, int steps) {
    if (moving_ == 0) {
        return 1;
    }
    // With a maximum of 100, a change of 30 moves 3 a step and takes 10 steps. A change of 5 would
    // round to 0, so the rate is raised to 1 and takes 5 steps. The min and max below stop the
    // slide exactly on the target.
    const int rate = std::max(1, std::abs(lastChange_) * 10 / maximum_);
    const long long reach = 1LL * rate * steps;
    if (shown_ < target_) {
        shown_ = static_cast<int>(std::min<long long>(shown_ + reach, target_));
    } else {
        shown_ = static_cast<int>(std::max<long long>(shown_ - reach, target_));
    }
    UpdateLimit();
    moving_ = target_ != shown_ ? 1 : 0;
    return 1;
}

// ---- Panels ----------------------------------------------------------------------

CVisualObject* IkkiPanel::AddObject(CDIB* image, int x, int y, int layer) {
    // Without a list nothing is made, which is why the callers test the returned object before
    // using it. The object shows the panel's own drawable, and the position is taken from the
    // panel's origin, which must be set by now.
    if (list_ == nullptr) {
        return nullptr;
    }
    auto* object = new CVisualObject;
    object->SetSprite(image);
    object->x_ = originX_ + x;
    object->y_ = originY_ + y;
    object->layer_ = layer;
    list_->Add(object);
    return object;
}

void IkkiPanel::Init(CVisualObjectList* list, int layer, int side) {
    side_ = side == 1 ? 1 : 0;
    const PanelLayout& layout = kLayouts[side_];
    list_ = list;
    shown_ = 0;
    originX_ = layout.originX;
    originY_ = layout.originY;
    layer_ = layer;
    // The face is added before the frame, so on their shared layer the frame is drawn over it.
    faceObject_ = AddObject(&face_, layout.faceX, layout.faceY, layer);
    // A missing frame leaves the panel without it.
    if (frame_.SetImage(kFrameSlot + side_)) {
        frame_.SetDrawFlags(kPictureFlags);
        frameObject_ = AddObject(&frame_, 0, 0, layer);
    }
    Layout(name_, layout.name, "", 7, 0);
    Layout(warLabel_, layout.warLabel, kWarLabel, 0, 1);
    Layout(war_, layout.war, "", 7, 0);
    Layout(staminaLabel_, layout.staminaLabel, kStaminaLabel, 0, 1);
    nameObject_ = AddObject(&name_, layout.name.left, layout.name.top, layer);
    AddObject(&warLabel_, layout.warLabel.left, layout.warLabel.top, layer);
    warObject_ = AddObject(&war_, layout.war.left, layout.war.top, layer);
    AddObject(&staminaLabel_, layout.staminaLabel.left, layout.staminaLabel.top, layer);
    // Everything of the panel on its one layer, in the order added: the
    // first, translucent gauge lies over the second.
    CIkkiBarVO* gauges[2] = {nullptr, nullptr};
    for (int i = 1; i >= 0; --i) {
        auto* gauge = new CIkkiBarVO;
        if (gauge == nullptr) {
            continue;
        }
        if (!gauge->Init(side_, originX_ + layout.gaugeX, originY_ + layout.gaugeY, layer,
                         kMaximum)) {
            delete gauge;
            continue;
        }
        // The opacity goes in the flag bits from 8 up: 204 of 255, about four fifths.
        if (i == 0) {
            gauge->SetDrawFlags(kPictureFlags |
                                (static_cast<std::uint32_t>(kFirstGaugeAlpha) << 8) | kDrawAlpha);
        }
        if (list_ != nullptr) {
            list_->Add(gauge);
        }
        gauges[i] = gauge;
    }
    first_ = gauges[0];
    second_ = gauges[1];
}

void IkkiPanel::ShowDuelist(std::string_view name, int face, int warAbility, int stamina,
                            bool highlight) {
    const PanelLayout& layout = kLayouts[side_];
    Layout(name_, layout.name, name, 7, 0);
    if (nameObject_ != nullptr) {
        nameObject_->Invalidate();
    }
    const std::int32_t slot = kFaceSlot + side_;
    // A face that does not load shows face 0.
    static_cast<void>(LoadLargeFaceInto(face, slot));
    // The object is marked for redrawing both before and after the picture changes, since the new
    // face may cover another area than the old one.
    if (faceObject_ != nullptr) {
        faceObject_->Invalidate();
    }
    if (CopyBankPictureInto(slot, face_)) {
        face_.SetWindow({0, 0, face_.GetWidth(), face_.GetHeight()});
        FitFaceBox(&face_, face, kFaceBoxWidth, kFaceBoxHeight);
    }
    if (faceObject_ != nullptr) {
        faceObject_->Invalidate();
    }
    SetWarAbility(warAbility, highlight);
    // A new duelist's stamina appears at once on both gauges, without a slide.
    for (CIkkiBarVO* gauge : {first_, second_}) {
        if (gauge != nullptr) {
            gauge->SetValue(stamina);
        }
    }
    ++shown_;
}

void IkkiPanel::SetWarAbility(int value, bool highlight) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value);
    Layout(war_, kLayouts[side_].war, text, highlight ? 2 : 7, 0);
    if (warObject_ != nullptr) {
        warObject_->Invalidate();
    }
}

void IkkiPanel::ChangeStamina(int delta) {
    if (first_ == nullptr || second_ == nullptr) {
        if (first_ != nullptr) {
            first_->MoveBy(delta);
        }
        return;
    }
    // The sliding gauge moves first, and the other jumps to its target, already cut to the range,
    // so both end equal. From 80, a loss of 30 slides the first down to 50 while the second drops
    // there; a gain of 20 then slides the second up to 70 while the first jumps.
    if (delta < 0) {
        first_->MoveBy(delta);
        second_->SetValue(first_->GetTarget());
    } else {
        second_->MoveBy(delta);
        first_->SetValue(second_->GetTarget());
    }
}

// The target and not the value on screen, so a caller sees the result of ChangeStamina at once,
// while the gauge is still sliding.
int IkkiPanel::Stamina() const {
    return first_ != nullptr ? first_->GetTarget() : 0;
}

bool IkkiPanel::IsMoving() const {
    return first_ != nullptr && first_->IsMoving();
}
