#pragma once
// CStartupCityMap: the small map of the start-up dialogs, one marker per
// city over the map's base picture. A city's value picks its marker; a
// value outside 0..49 hides it, and the last-added city (45) shows only
// with the map's extra part.

#include <array>
#include <cstdint>

class CKeldDlg;
class CSprite;
class CVisualObject;

class CStartupCityMap {
public:
    static constexpr int kCityCount = 50;
    static constexpr int kExtraCity = 45;
    static constexpr std::int32_t kBasePicture = 3720;
    static constexpr std::int32_t kExtraPicture = 3721;
    static constexpr int kExtraX = 344;
    static constexpr int kExtraY = 214;
    static constexpr std::int32_t kFirstMarker = 3739;

    CStartupCityMap() = default;
    ~CStartupCityMap();
    CStartupCityMap(const CStartupCityMap&) = delete;
    CStartupCityMap& operator=(const CStartupCityMap&) = delete;

    // Shows the base (and with |extra| the extra part) at (x, y) on the
    // layer, then the markers of |values| (kCityCount entries); false for
    // a null dialog or null values.
    bool Setup(CKeldDlg* dialog, const std::int32_t* values, int x, int y, int layer, int extra);
    void SetValues(const std::int32_t* values);
    // SetValues inside the dialog's update bracket.
    void Update(const std::int32_t* values);

    // The city's marker object; null until first shown.
    CVisualObject* GetMarker(int city) const;
    // A city's marker place relative to the map's origin.
    static void GetCityOffset(int city, int* x, int* y);

private:
    CKeldDlg* dialog_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    int layer_ = 0;
    int extra_ = 0;
    // Counted: the objects showing them hold references of their own, so
    // the map and the dialog's object list may go in either order.
    CSprite* base_ = nullptr;
    CSprite* extraPart_ = nullptr;
    std::array<CSprite*, kCityCount> markers_{};
    std::array<CVisualObject*, kCityCount> objects_{};
};
