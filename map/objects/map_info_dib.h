#pragma once
// The info plates that float over the map objects: small drawables, built
// from an object's display record, that show its soldiers, its name, one or
// two gauges and marker icons. The map's info object makes the plate that
// fits its record (a unit, a barrier, any other building), builds it, and
// moves its gauges' pulse on every frame. A plate draws its parts straight
// into the back buffer; its own rectangle only gives its size.

#include <cstdint>

#include "framework/dib.h"
#include "framework/sprite.h"
#include "game/world/records/unit_data.h"
#include "map/objects/map_info_bar_dib.h"
#include "ui/text/keld_text.h"

class CKeldMapData;

class CMapInfoDIB : public CDIB {
public:
    // The colour the plate's rectangle is made with.
    static constexpr std::uint32_t kPlateColour = 0x80808000u;
    // The texts' colours: plain and highlighted.
    static constexpr int kTextColour = 7;
    static constexpr int kHighlightColour = 6;
    // The morale gauge's maximum.
    static constexpr int kMoraleMaximum = 100;
    // The soldier count's format.
    static constexpr const char* kCountFormat = "%7d";

    // Moves the gauges' pulse on by |step| frames.
    virtual void UpdateGauges(int step);
    // Fills the plate from |record|: 1 when the plate was made, 0 when the
    // record is missing or of a kind the plate does not show, or the
    // plate's rectangle cannot be made.
    [[nodiscard]] virtual int Build(const CKeldMapData* record);
    // The texts in the highlighted colour while |on|, else the plain one.
    // The colour stays through a later Build.
    virtual void SetHighlight(bool on);

protected:
    // The plate's rectangle of width x height.
    [[nodiscard]] bool MakePlate(int width, int height);
    // The texts' colour as SetHighlight left it.
    static int TextColour(const CKeldText& text);
};

// A city's or another regional building's plate: the garrison's soldiers,
// the name, the durability and morale gauges, and the city's marks.
class CMapBuildingInfoDIB : public CMapInfoDIB {
public:
    static constexpr int kPlateHeight = 55;
    // Widths: plain, with a status mark, with the emperor's mark.
    static constexpr int kPlainWidth = 76;
    static constexpr int kMarkedWidth = 95;
    static constexpr int kEmperorWidth = 116;
    // Status marks: the city's flag bit 0, its special-city number; the
    // city where the emperor's household stays.
    static constexpr std::int32_t kFlaggedCityPicture = 1245;
    static constexpr std::int32_t kSpecialCityPicture = 1244;
    static constexpr std::int32_t kEmperorPicture = 1243;

    void UpdateGauges(int step) override;
    [[nodiscard]] int Build(const CKeldMapData* record) override;
    void SetHighlight(bool on) override;
    void Draw(int x, int y, const DibRect& clip) override;

    const CKeldText& GetCountText() const { return count_; }
    const CKeldText& GetNameText() const { return name_; }
    const CMapInfoBarDIB& GetDurabilityGauge() const { return durability_; }
    const CMapInfoBarDIB& GetMoraleGauge() const { return morale_; }
    // The icons' pictures; -1 when hidden.
    std::int32_t GetStatusIcon() const;
    std::int32_t GetEmperorIcon() const;

private:
    CKeldText count_;
    CKeldText name_;
    CMapInfoBarDIB durability_;
    CMapInfoBarDIB morale_;
    CDIB status_;
    CDIB emperor_;
};

// A barrier's plate (a building of kind above 9): durability and name.
class CMapBarrierInfoDIB : public CMapInfoDIB {
public:
    static constexpr int kPlateWidth = 76;
    static constexpr int kPlateHeight = 33;

    void UpdateGauges(int step) override;
    [[nodiscard]] int Build(const CKeldMapData* record) override;
    void SetHighlight(bool on) override;
    void Draw(int x, int y, const DibRect& clip) override;

    const CMapInfoBarDIB& GetDurabilityGauge() const { return durability_; }
    const CKeldText& GetNameText() const { return name_; }

private:
    CMapInfoBarDIB durability_;
    CKeldText name_;
};

// A unit's plate: soldiers, morale, name, the unit's status mark and the
// order mark after its name.
class CMapUnitInfoDIB : public CMapInfoDIB {
public:
    static constexpr int kPlateWidth = 76;
    static constexpr int kPlateHeight = 47;
    // Status marks: unit flag 20 (marker bit 0x2), unit flag 21 (0x4).
    static constexpr std::int32_t kFlag20Picture = 1241;
    static constexpr std::int32_t kFlag21Picture = 1242;
    static constexpr std::int32_t kOrderPicture = 1253;
    // The order mark: the unit was sent out or given its order in this
    // force turn (the unit's acted flag, which the commands that send or
    // order a unit set and every force turn clears).
    static constexpr std::uint32_t kOrderMarkFlag = CUnitData::kFlagActed;

    void UpdateGauges(int step) override;
    [[nodiscard]] int Build(const CKeldMapData* record) override;
    void SetHighlight(bool on) override;
    void Draw(int x, int y, const DibRect& clip) override;

    const CKeldText& GetCountText() const { return count_; }
    const CKeldText& GetNameText() const { return name_; }
    const CMapInfoBarDIB& GetMoraleGauge() const { return morale_; }
    // The icons' pictures; -1 when hidden.
    std::int32_t GetStatusIcon() const;
    std::int32_t GetOrderIcon() const;
    int GetNameLength() const { return nameLength_; }

private:
    CKeldText count_;
    CKeldText name_;
    CMapInfoBarDIB morale_;
    CSprite status_;
    CSprite order_;
    std::int32_t nameLength_ = 0;
};
