/*
 * Builds a phased sprite from one row of frames and copies the visible state of one phased sprite
 * into another.
 */
#include "ui/pictures/phased_sprite_copy.h"

#include "ui/pictures/keld_view.h"

std::unique_ptr<CPhasedSprite> CreatePhasedSprite(std::int32_t pictureId, int columns) {
    auto sprite = std::make_unique<CPhasedSprite>();
    if (!InitPhasedSprite(sprite.get(), pictureId, 1, columns, 0, 0)) {
        return nullptr;
    }
    return sprite;
}

void CopyPhasedSprite(CPhasedSprite& target, const CPhasedSprite& source) {
    // The target's image is set to -1 both when the source has no picture and when attaching it
    // fails, so it does not keep its former one.
    if (source.GetPictureId() == -1 || target.AttachImage(source.GetPictureId()) == nullptr) {
        target.SetImage(-1);
    }
    target.SetFillColor(source.GetFillColor());
    target.SetRowCount(source.GetRowCount());
    target.SetColumnCount(source.GetColumnCount());
    target.SetRowPhase(source.GetRowPhase());
    target.SetColumnPhase(source.GetColumnPhase());
}
