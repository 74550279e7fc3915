#pragma once
// CBuildingSprite: a piece of a building on the strategic map, a keyed
// picture that highlight states tint; CMapBuildingVO: the visual object that
// carries one, its data pointer the building's display record and its tag
// the record's display kind.

#include <cstdint>

#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/world/records/geometry.h"

class IMapObjectDisplay;

class CBuildingSprite : public CSprite {
public:
    // Highlight bits, the first set one choosing the tint.
    static constexpr int kHighlightBits[3] = {1, 2, 4};
    static constexpr std::uint32_t kTintWords[3] = {0xF3FFFF08, 0xF7842108, 0xF5FBDE08};

    // Nothing when hidden (also when highlighted); else the picture keyed,
    // with the tint word of the first highlight bit set in place of the
    // sprite's own draw mode.
    void Draw(int x, int y, const DibRect& clip) override;
    // Sets (on) or clears the bits; 1 when the flags changed.
    int SetHighlight(int bits, bool on);
    int GetHighlight() const { return highlight_; }

private:
    std::int32_t highlight_ = 0;
};

class CMapBuildingVO : public CVisualObject {
public:
    // When the sprite is a building sprite whose flags the call changed, the
    // object is drawn again; 1 then, else 0.
    int SetHighlight(int bits, bool on);
};

// Gives the object a new building sprite of the picture with the highlight
// bits and draw mode, places it at the position and layer z, and tags it
// with the record (data pointer and display kind) and the object flags.
// 0, the object untouched, when the picture cannot be taken. Meant for a
// new object: a sprite it already holds is not released.
int InitBuildingVO(CVisualObject* object, const IMapObjectDisplay* record, int picture,
                   const CIntPoint& position, int z, int highlight, std::uint32_t drawMode,
                   std::uint32_t flags);
