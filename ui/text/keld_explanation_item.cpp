/*
 * Lays out a one-line explanation and builds the strip behind it, sized to the text. Both text
 * setters first take a serial, then lay out the text, then rebuild the strip, so the strip fits
 * the text last set. Drawing compares the line's serial with the counter shared in this file,
 * which is how a newer line silences the older ones without knowing them.
 */
#include "ui/text/keld_explanation_item.h"

#include <algorithm>

#include "framework/draw_flags.h"
#include "framework/picture_bank.h"
#include "ui/text/bank_copy.h"

namespace {

int g_explanationCounter = 0;

constexpr int kStripCentre = 456;

bool Meets(int x, int y, int width, int height, const DibRect& clip) {
    return x < clip.right && x + width > clip.left && y < clip.bottom && y + height > clip.top;
}

}  // namespace

CKeldExplanationItem::CKeldExplanationItem() {
    width_ = kWidth;
    height_ = kHeight;
}

CKeldExplanationItem::~CKeldExplanationItem() {
    if (serial_ != 0) {
        --g_explanationCounter;
    }
}

int CKeldExplanationItem::GetExplanationCounter() {
    return g_explanationCounter;
}

void CKeldExplanationItem::TakeSerial() {
    if (serial_ == 0) {
        serial_ = ++g_explanationCounter;
    }
}

void CKeldExplanationItem::SetText(std::string_view text) {
    TakeSerial();
    storedText_ = text;
    LayoutText(storedText_, kWidth, kHeight, 7, 1, CKeldText::kCentre);
    SetShadowColor(0);
    SetOutlineColor(0);
    // Eight pixels per byte plus eight: a text of 10 bytes gives a middle of 88.
    BuildBackground(8 * static_cast<int>(storedText_.size()) + 8);
}

void CKeldExplanationItem::SetTextColoured(std::string_view text, int enabled) {
    TakeSerial();
    const std::string copy(text);
    LayoutText(copy, kWidth, kHeight, enabled != 0 ? 7 : 2, 1, CKeldText::kCentre);
    SetOutlineColor(0);
    BuildBackground(8 * static_cast<int>(copy.size()) + 8);
}

void CKeldExplanationItem::BuildBackground(int width) {
    background_.reset();
    const int middle = BankPictureWidth(kMiddle);
    // A middle of zero width would never reduce the remaining width in the tiling loop below.
    if (middle <= 0) {
        return;
    }
    auto* dib = new CMemDIB;
    dib->AddRef();
    if (!dib->Create(8, kWidth, kHeight, nullptr, true)) {
        dib->Release();
        return;
    }
    dib->Fill(0);
    // Only the middle's width is centred: for 88 the left end starts at 456 - 44 = 412 and the
    // middle follows it.
    int x = kStripCentre - width / 2;
    CopyBankPictureClipped(kLeftEnd, *dib, x, 0, 0, 0, BankPictureWidth(kLeftEnd), kHeight,
                           BankCopy::kOpaque);
    x += BankPictureWidth(kLeftEnd);
    for (int left = width; left > 0;) {
        // The last tile is cut to what remains: a 32-pixel piece over 88 gives 32, 32 and 24.
        const int n = std::min(middle, left);
        CopyBankPictureClipped(kMiddle, *dib, x, 0, 0, 0, n, kHeight, BankCopy::kOpaque);
        x += n;
        left -= n;
    }
    CopyBankPictureClipped(kRightEnd, *dib, x, 0, 0, 0, BankPictureWidth(kRightEnd), kHeight,
                           BankCopy::kOpaque);
    // The copies above moved palette indices into an 8-bit bitmap, so it still needs a colour
    // table; the right end supplies it.
    if (PixelBuffer* end = GetImageBuffer(kRightEnd); end != nullptr && end->Depth() == 8) {
        end->CopyPaletteTo(*dib);
    }
    background_ = std::make_unique<CSprite>();
    background_->SetMemDIB(dib);
    background_->SetDrawFlags(kDrawPaletteAlpha);
}

void CKeldExplanationItem::Draw(int x, int y, const DibRect& clip) {
    if (!Meets(x, y, kWidth, kHeight, clip) || serial_ < g_explanationCounter) {
        return;
    }
    if (background_ != nullptr && hideBackground_ != 1) {
        background_->Draw(x, y, clip);
    }
    CKeldText::Draw(x, y, clip);
}
