#pragma once
// What the epilogue of the ending shows on the ending view, as objects of
// the view's motion list: bank pictures (each on show at most once, the
// outcome pictures marked), three scrolling layers of two copies each, and
// the page's three text lines above them all. Pictures and layers stack in
// the order they are placed. The objects go with the view's list: whenever
// the view empties it, the scene forgets them.

#include <array>
#include <cstdint>
#include <map>
#include <string>

class CKeldText;
class CKeldView;
class CVisualObject;

class CEndingScene {
public:
    // The layer of pictures and scrolling layers, and the text lines' above.
    static constexpr int kPictureLayer = 0;
    static constexpr int kTextLayer = 10;
    static constexpr int kLayerCount = 3;
    static constexpr int kLineCount = 3;
    // The text lines' boxes: one under another over the bottom frame.
    static constexpr int kLineX = 48;
    static constexpr int kLineY = 660;
    static constexpr int kLineWidth = 928;
    static constexpr int kLineHeight = 32;

    explicit CEndingScene(CKeldView& view) : view_(view) {}

    void PlacePicture(int picture, int x, int y, bool outcome);
    void MovePicture(int picture, int x, int y);
    void SetBlend(int picture, int blendWord);
    void ClearOutcomePictures();
    // Every picture and layer.
    void ClearPictures();
    void PlaceLayer(int layer, int picture, int x, int y, int secondX);
    void MoveLayer(int layer, int x, int secondX);
    void ClearLayers();
    void SetTextLines(const std::array<std::string, kLineCount>& lines);

    // The objects are gone with the view's list.
    void Forget();

    // The object showing the picture, or null.
    CVisualObject* FindPicture(int picture) const;
    // A layer's two copies (null when the layer is not placed).
    std::array<CVisualObject*, 2> GetLayer(int layer) const;
    const std::array<std::string, kLineCount>& GetTextLines() const { return texts_; }
    // The text line's object, or null before the first text.
    CVisualObject* GetLineObject(int line) const;

private:
    struct Placed {
        CVisualObject* object;
        bool outcome;
    };

    void Remove(CVisualObject* object);

    CKeldView& view_;
    std::map<int, Placed> pictures_;
    std::array<std::array<CVisualObject*, 2>, kLayerCount> layers_{};
    std::array<CVisualObject*, kLineCount> lines_{};
    std::array<std::string, kLineCount> texts_{};
};
