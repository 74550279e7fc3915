#pragma once
// Texts drawn on plates. CKeldBasePlateText: a text on a nine-part plate,
// with optional decorative bars along its top and bottom.
// CKeldCaptionPlateText: a caption on a three-part plate of one of two
// kinds. CKeldPartsPlateText: a text on a three-part plate of any three
// pictures, whose ends lose a side trim; CKeldHeaderPlateText and
// CKeldParamPlateText are its column-header and parameter kinds.

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_text.h"

class CKeldBasePlateText : public CKeldText {
public:
    static constexpr std::int32_t kBarPicture = 189;
    static constexpr std::int32_t kBarLeftPicture = 186;
    static constexpr std::int32_t kBarMiddlePicture = 187;
    static constexpr std::int32_t kBarRightPicture = 188;
    static constexpr int kBarHeight = 4;

    // Bar style 0 none, 1 one picture tiled, 2 left end, tiled middle,
    // right end.
    void Create(std::string_view text, int width, int height, int color, int alignment,
                int barStyle);
    // A new text at margins (14, 14), colour 7, font 1, in the same box.
    void SetTextInset(std::string_view text);
    void Draw(int x, int y, const DibRect& clip) override;

    const CKeldBasePlate& GetPlate() const { return plate_; }
    // The width x 4 bar bitmap; null without bars.
    const CMemDIB* GetBar() const { return bar_ != nullptr ? bar_->GetMemDIB() : nullptr; }

private:
    void BuildBars();

    CKeldBasePlate plate_;
    std::unique_ptr<CSprite> bar_;
    std::int32_t barStyle_ = 0;
};

// Builds a width x height plate from a left end without its first |trim|
// columns, a right end without its last |trim| columns and a middle tiled
// between them; the palette is the middle's. Null for a size below 1.
std::unique_ptr<CSprite> RenderThreePartPlate(int width, int height, int trim, std::int32_t left,
                                              std::int32_t middle, std::int32_t right);

class CKeldCaptionPlateText : public CKeldText {
public:
    // The caption centred in font 1 in a box of 16 pixels per byte by 16,
    // then the box becomes width x height; kind -1 shows no plate.
    void Create(std::string_view text, int width, int height, int color, int kind);
    // Renders again when the kind changed.
    void SetKind(int kind);
    void SetWidth(int width);
    void Draw(int x, int y, const DibRect& clip) override;

    int GetKind() const { return kind_; }
    const CMemDIB* GetRendered() const { return plate_ != nullptr ? plate_->GetMemDIB() : nullptr; }

private:
    void Render();

    std::int32_t kind_ = -1;
    std::unique_ptr<CSprite> plate_;
};

class CKeldPartsPlateText : public CKeldText {
public:
    // The text centred in colour 7 in width x height without shadow; the
    // plate is rendered when no part is -1.
    virtual void SetText(std::string_view text, int width, int height, int font, std::int32_t left,
                         std::int32_t middle, std::int32_t right);
    virtual void SetParts(std::int32_t left, std::int32_t middle, std::int32_t right);
    virtual void SetSideTrim(int pixels) { trim_ = pixels; }
    virtual void RenderPlate();
    void SetPlateDrawFlags(std::uint32_t flags);
    void Draw(int x, int y, const DibRect& clip) override;

    const CMemDIB* GetRendered() const { return plate_ != nullptr ? plate_->GetMemDIB() : nullptr; }
    int GetSideTrim() const { return trim_; }

private:
    std::int32_t parts_[3] = {-1, -1, -1};
    std::int32_t trim_ = 0;
    std::uint32_t plateFlags_ = 0;
    std::unique_ptr<CSprite> plate_;
};

class CKeldHeaderPlateText : public CKeldPartsPlateText {
public:
    static constexpr std::int32_t kParts[3] = {273, 274, 275};
    virtual void Create(std::string_view text, int width, int height);
};

class CKeldParamPlateText : public CKeldPartsPlateText {
public:
    static constexpr std::int32_t kParts[3] = {276, 277, 278};
    void Create(std::string_view text, int width, int height);
    // The text on the plate at the current size.
    void SetText(std::string_view text);
    using CKeldPartsPlateText::SetText;
};
