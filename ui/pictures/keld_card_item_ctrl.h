#pragma once
// CKeldCardItemCtrl: the person card of the game's dialogs, a fixed
// 200 x 120 plate with a person's name, small face and small radar chart
// under the four ability names, or the empty plate when no valid person is
// set. The plate is common picture 30 (the card and the empty card side by
// side); picture 31 is the chart's grid, laid over the chart.

#include <memory>

#include "framework/sprite.h"
#include "ui/pictures/radar_chart_ctrl.h"
#include "ui/text/keld_text.h"

class CPersonData;

class CKeldCardItemCtrl : public CSprite {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 120;
    static constexpr int kLabelCount = 4;
    static constexpr int kPlatePicture = 30;
    static constexpr int kGridPicture = 31;

    // The fixed size and the four ability labels.
    void Create();
    // Shows the person, or the empty card for a null or invalid one; the
    // face and, for a valid person, the chart are made anew.
    void SetPerson(const CPersonData* person);

    // Nothing unless the card meets the clip.
    void Draw(int x, int y, const DibRect& clip) override;
    // Inside (0, 0)-(width, height), both bounds included, with or
    // without a person.
    bool HitTest(int x, int y) const override;

    const CPersonData* GetPerson() const { return person_; }
    const CKeldText& GetName() const { return name_; }
    const CKeldText& GetLabel(int i) const { return labels_[i]; }
    const CRadarChartCtrl& GetRadar() const { return radar_; }
    // The small face, or null.
    const CSprite* GetFace() const { return face_.get(); }

private:
    struct LabelPosition {
        int x;
        int y;
    };

    CKeldText name_;
    CKeldText labels_[kLabelCount];
    LabelPosition labelPositions_[kLabelCount] = {};
    CRadarChartCtrl radar_;
    const CPersonData* person_ = nullptr;
    std::unique_ptr<CSprite> face_;
};
