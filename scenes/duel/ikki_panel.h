#pragma once
// The side panels of the duel scene: the current duelist's face, name, war
// ability and two stamina gauges over the side's frame. The gauges are
// motion objects that slide toward a new value at a rate that makes any
// change take about a second; the first is drawn translucent, so that on a
// loss it trails behind the second, which drops at once (on a gain the
// other way round).

#include <cstdint>
#include <string_view>

#include "framework/sprite.h"
#include "scenes/duel/limited_sprite.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/motion_vo.h"
#include "ui/text/keld_text.h"

class CVisualObjectList;

class CIkkiBarVO : public CMotionVO {
public:
    static constexpr int kInterval = 100;
    static constexpr std::int32_t kFirstSlot = 30006;

    CIkkiBarVO() : CMotionVO(0, -1) {}

    // The side's gauge picture at (x, y); false without it.
    bool Init(int side, int x, int y, int layer, int maximum);
    // At once, cut to 0..maximum.
    void SetValue(int value);
    // Slides toward the target moved by |delta| (cut to 0..maximum).
    void MoveBy(int delta);

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetShown() const { return shown_; }
    int GetTarget() const { return target_; }
    bool IsMoving() const { return moving_ != 0; }
    int GetMaximum() const { return maximum_; }
    const CLimitedSprite* GetLimitedSprite() const { return sprite_; }

private:
    void UpdateLimit();

    CLimitedSprite* sprite_ = nullptr;  // held by the object
    std::int32_t maximum_ = 100;
    std::int32_t side_ = 0;
    std::int32_t shown_ = 0;
    std::int32_t target_ = 0;
    std::int32_t lastChange_ = 0;
    std::int32_t moving_ = 0;
};
static_assert(kFitsMotionVOBlock<CIkkiBarVO>);

class IkkiPanel {
public:
    static constexpr std::int32_t kFaceSlot = 30004;
    static constexpr std::int32_t kFrameSlot = 30014;
    static constexpr int kMaximum = 100;
    static constexpr int kFirstGaugeAlpha = 204;

    // Builds the side's frame, face, texts and gauges into |list|; the
    // objects belong to the list, the drawables to the panel (which must
    // outlive them).
    void Init(CVisualObjectList* list, int layer, int side);
    void ShowDuelist(std::string_view name, int face, int warAbility, int stamina, bool highlight);
    // "%3d", colour 2 when highlighted, else 7.
    void SetWarAbility(int value, bool highlight);
    void ChangeStamina(int delta);
    // The first gauge's target; 0 without gauges.
    int Stamina() const;
    bool IsMoving() const;

    int GetSide() const { return side_; }
    int GetShownCount() const { return shown_; }
    void ResetShownCount() { shown_ = 0; }
    int GetOriginX() const { return originX_; }
    int GetOriginY() const { return originY_; }
    CIkkiBarVO* GetGauge(int i) const { return i == 0 ? first_ : i == 1 ? second_ : nullptr; }
    const CKeldText& GetNameText() const { return name_; }
    const CKeldText& GetWarText() const { return war_; }
    const CFaceDIB& GetFace() const { return face_; }

private:
    CVisualObject* AddObject(CDIB* image, int x, int y, int layer);

    CVisualObjectList* list_ = nullptr;
    int side_ = 0;
    int shown_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    int layer_ = 0;
    CFaceDIB face_;
    CVisualObject* faceObject_ = nullptr;
    CSprite frame_;
    CVisualObject* frameObject_ = nullptr;
    CKeldText name_;
    CVisualObject* nameObject_ = nullptr;
    CKeldText warLabel_;
    CKeldText war_;
    CVisualObject* warObject_ = nullptr;
    CKeldText staminaLabel_;
    CIkkiBarVO* first_ = nullptr;
    CIkkiBarVO* second_ = nullptr;
};
