/*
 * Draws building pieces, tinted while a highlight bit is set, and fits visual objects with them.
 * InitBuildingVO creates the sprite and ties the object to its record. Later highlight changes go
 * through CMapBuildingVO to that sprite, and only a real change causes a redraw.
 */
#include "map/objects/building_sprite.h"

#include <memory>

#include "framework/draw_flags.h"
#include "scenes/figures/map_object_display.h"

void CBuildingSprite::Draw(int x, int y, const DibRect& clip) {
    if ((GetDrawFlags() & kDrawHidden) != 0) {
        return;
    }
    const std::uint32_t own = GetDrawFlags();
    // Bits 2 and 4 together (6) take the second tint, as the loop stops at the first match. The
    // sprite's own word returns after drawing, so clearing the highlight needs no repair.
    for (int i = 0; i < 3; ++i) {
        if ((highlight_ & kHighlightBits[i]) != 0) {
            drawFlags_ = kTintWords[i];
            break;
        }
    }
    CSprite::Draw(x, y, clip);
    drawFlags_ = own;
}

int CBuildingSprite::SetHighlight(int bits, bool on) {
    const std::int32_t previous = highlight_;
    highlight_ = on ? (highlight_ | bits) : (highlight_ & ~bits);
    return highlight_ != previous ? 1 : 0;
}

int CMapBuildingVO::SetHighlight(int bits, bool on) {
    auto* sprite = dynamic_cast<CBuildingSprite*>(GetSprite());
    if (sprite == nullptr || sprite->SetHighlight(bits, on) == 0) {
        return 0;
    }
    Invalidate();
    return 1;
}

int InitBuildingVO(CVisualObject* object, const IMapObjectDisplay* record, int picture,
                   const CIntPoint& position, int z, int highlight, std::uint32_t drawMode,
                   std::uint32_t flags) {
    // The unique_ptr frees the sprite on the early return; the object receives it only at
    // release().
    auto sprite = std::make_unique<CBuildingSprite>();
    if (object == nullptr || record == nullptr || !sprite->SetImage(picture)) {
        return 0;
    }
    sprite->SetHighlight(highlight, true);
    sprite->SetDrawFlags(drawMode);
    sprite->AddRef();
    object->SetSprite(sprite.release());
    object->SetPosition(position.x, position.y);
    object->SetLayer(z);
    object->tag_ = record->GetDisplayKind();
    // The map finds a record's objects by data pointer and tag; it never
    // writes through the pointer.
    object->userData_ = const_cast<void*>(static_cast<const void*>(record));
    object->userFlags_ = flags;
    return 1;
}
