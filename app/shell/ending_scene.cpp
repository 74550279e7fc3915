/*
 * Keeps track of what the ending shows on a view: single pictures, layers made of two copies of a
 * picture, and lines of text. The objects sit in the view's motion list, while this class holds
 * plain pointers to them for moving, redrawing and removing. Each removal must therefore be
 * matched by dropping the pointer.
 */
#include "app/shell/ending_scene.h"

#include "framework/visual_object.h"
#include "ui/pictures/keld_view.h"
#include "ui/text/keld_text.h"

// A picture number is on the scene at most once: placing it again moves the object and replaces
// its outcome mark, but keeps the blend set earlier.
void CEndingScene::PlacePicture(int picture, int x, int y, bool outcome) {
    auto it = pictures_.find(picture);
    if (it != pictures_.end()) {
        it->second.object->SetPosition(x, y);
        it->second.outcome = outcome;
        return;
    }
    CVisualObject* object = view_.AddPicture(picture, x, y, kPictureLayer, 0);
    pictures_[picture] = {object, outcome};
}

void CEndingScene::MovePicture(int picture, int x, int y) {
    if (CVisualObject* object = FindPicture(picture)) {
        object->SetPosition(x, y);
    }
}

void CEndingScene::SetBlend(int picture, int blendWord) {
    if (CVisualObject* object = FindPicture(picture)) {
        // The blend word replaces the draw flags as a whole rather than being added to them.
        object->SetDrawFlags(static_cast<std::uint32_t>(blendWord));
        object->Invalidate();
    }
}

void CEndingScene::ClearOutcomePictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.outcome) {
            Remove(it->second.object);
            // Erasing makes the current iterator invalid, so the loop goes on from the one that
            // erase returns.
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes the layers away as well, but leaves the text lines standing.
void CEndingScene::ClearPictures() {
    for (const auto& [picture, placed] : pictures_) {
        Remove(placed.object);
    }
    pictures_.clear();
    ClearLayers();
}

void CEndingScene::PlaceLayer(int layer, int picture, int x, int y, int secondX) {
    if (layer < 0 || layer >= kLayerCount) {
        return;
    }
    // The old pair goes first, so placing a layer again replaces it.
    for (CVisualObject*& copy : layers_[static_cast<std::size_t>(layer)]) {
        Remove(copy);
        copy = nullptr;
    }
    auto& copies = layers_[static_cast<std::size_t>(layer)];
    copies[0] = view_.AddPicture(picture, x, y, kPictureLayer, 0);
    copies[1] = view_.AddPicture(picture, secondX, y, kPictureLayer, 0);
}

void CEndingScene::MoveLayer(int layer, int x, int secondX) {
    if (layer < 0 || layer >= kLayerCount) {
        return;
    }
    auto& copies = layers_[static_cast<std::size_t>(layer)];
    // Both copies are set and cleared together, so testing the first is enough. Each keeps its
    // height.
    if (copies[0] != nullptr) {
        copies[0]->SetPosition(x, copies[0]->y_);
        copies[1]->SetPosition(secondX, copies[1]->y_);
    }
}

void CEndingScene::ClearLayers() {
    for (auto& copies : layers_) {
        for (CVisualObject*& copy : copies) {
            Remove(copy);
            copy = nullptr;
        }
    }
}

void CEndingScene::SetTextLines(const std::array<std::string, kLineCount>& lines) {
    for (int i = 0; i < kLineCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        texts_[n] = lines[n];
        // A line's object is made at its first use and then reused, with line i placed i line
        // heights below the first.
        if (lines_[n] == nullptr) {
            auto* text = new CKeldText;
            text->AddRef();
            auto* object = new CVisualObject;
            object->SetSprite(text);
            object->x_ = kLineX;
            object->y_ = kLineY + i * kLineHeight;
            object->layer_ = kTextLayer;
            object->hitTestable_ = 0;
            view_.GetMotionList()->Add(object);
            lines_[n] = object;
        }
        // The cast holds because the block above gives each line object a CKeldText as its sprite.
        auto* text = static_cast<CKeldText*>(lines_[n]->GetSprite());
        text->LayoutText(lines[n], kLineWidth, kLineHeight, -1, 0, CKeldText::kLeft);
        lines_[n]->Invalidate();
    }
}

// Drops the pointers without removing anything from the motion list, so objects still listed there
// can no longer be reached from here.
void CEndingScene::Forget() {
    pictures_.clear();
    layers_ = {};
    lines_ = {};
    texts_ = {};
}

CVisualObject* CEndingScene::FindPicture(int picture) const {
    auto it = pictures_.find(picture);
    return it != pictures_.end() ? it->second.object : nullptr;
}

std::array<CVisualObject*, 2> CEndingScene::GetLayer(int layer) const {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return layers_[static_cast<std::size_t>(layer)];
}

CVisualObject* CEndingScene::GetLineObject(int line) const {
    return line >= 0 && line < kLineCount ? lines_[static_cast<std::size_t>(line)] : nullptr;
}

void CEndingScene::Remove(CVisualObject* object) {
    if (object != nullptr) {
        view_.GetMotionList()->Remove(object, true);
    }
}
