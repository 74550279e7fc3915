#pragma once
// The stills of the list dialogs: a framed picture of the record under the
// focus. CListDlgStill keeps the frame and the record shown; each kind of
// still makes the record's picture its own way.

#include <cstdint>
#include <memory>

#include "framework/sprite.h"

class CGameData;

class CListDlgStill : public CSprite {
public:
    CListDlgStill(int frameWidth, int frameHeight, std::int32_t framePicture);
    ~CListDlgStill() override;

    // Nothing for the record already shown; otherwise the old picture goes
    // and a record's new one is made.
    void SetRecord(const CGameData* record);
    const CGameData* GetRecord() const { return record_; }
    // The control takes the frame size and the frame picture is rebuilt.
    void Resize();

    // Only with a frame, a record and its picture.
    void Draw(int x, int y, const DibRect& clip) override;

    const CDIB* GetPicture() const { return picture_.get(); }
    int GetPictureX() const { return pictureX_; }
    int GetPictureY() const { return pictureY_; }

protected:
    // The record's picture; none in the base.
    virtual std::unique_ptr<CDIB> LoadPicture(const CGameData& record);

private:
    std::int32_t frameWidth_;
    std::int32_t frameHeight_;
    std::int32_t pictureX_ = 12;
    std::int32_t pictureY_ = 12;
    std::int32_t framePicture_;
    const CGameData* record_ = nullptr;
    std::unique_ptr<CDIB> picture_;
    std::unique_ptr<CSprite> frame_;
};

// A person's small face in an 88 x 104 frame (the alternate frame for the
// alternate skin).
class CListDlgFaceStill : public CListDlgStill {
public:
    explicit CListDlgFaceStill(bool alternate);

protected:
    std::unique_ptr<CDIB> LoadPicture(const CGameData& record) override;
};

// An item's list picture, by its picture number, in a 144 x 144 frame.
class CListDlgItemStill : public CListDlgStill {
public:
    CListDlgItemStill();

protected:
    std::unique_ptr<CDIB> LoadPicture(const CGameData& record) override;
};

// A fixed building's still, by its table index, in a 144 x 144 frame.
class CListDlgFixedBuildingStill : public CListDlgStill {
public:
    CListDlgFixedBuildingStill();

protected:
    std::unique_ptr<CDIB> LoadPicture(const CGameData& record) override;
};

// A formation's picture in a 144 x 144 frame: formations 0-11 and 20-23
// have one, the others none.
class CListDlgJinkeiStill : public CListDlgStill {
public:
    CListDlgJinkeiStill();

    // The bank picture of the formation index, -1 for none.
    static std::int32_t FormationPicture(int formation);

protected:
    std::unique_ptr<CDIB> LoadPicture(const CGameData& record) override;
};
