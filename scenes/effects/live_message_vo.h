#pragma once
// Speech plates over map objects: CMapLiveMessageVO shows a plate with a
// face, a force-colour box, a name and a message beside a map object after
// a delay, for five seconds, at the one of four placements that covers the
// other plates least, following the object while it is shown and not in
// combat. Only one plate of a map object shows at a time.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/mem_dib.h"
#include "framework/sprite.h"
#include "platform/window/messages.h"
#include "scenes/figures/map_motion_vo.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/keld_text.h"

class IMapVOController;

// The plate: its frame for the placement, then the face, the colour box,
// the name and the message, each drawn with the plate's draw-flag word.
class LiveMessagePlate : public CSprite {
public:
    static constexpr int kWidthExtra = 148;
    static constexpr int kHeight = 108;
    // Frame pictures: three (left, middle, right) for each placement.
    static constexpr std::int32_t kFramePicture = 5650;

    // The face (none when it is not loaded), the 10 x 10 box in colour
    // |colourIndex| of the frame picture's palette, the name and the
    // message.
    void Build(int face, std::string_view name, std::string_view text, int colourIndex,
               int placement);
    // The frame of |placement| (0-3) at the plate's size; false when the
    // bitmap cannot be made.
    bool BuildFrame(int placement);
    int GetPlateWidth() const { return textWidth_ + kWidthExtra; }
    void Draw(int x, int y, const DibRect& clip) override;

private:
    std::unique_ptr<CFaceDIB> face_;
    CSprite box_;
    CKeldText name_;
    CKeldText message_;
    int textWidth_ = 0;
};

class CMapLiveMessageVO : public CMapMotionVO {
public:
    static constexpr int kInterval = 100;
    static constexpr int kLingerSteps = 50;
    static constexpr int kStepsPerSecond = 10;
    static constexpr int kLayerBase = 110000;
    static constexpr int kHiddenLayer = -1;
    static constexpr std::uint32_t kFlags = 0x22400000;

    explicit CMapLiveMessageVO(IMapVOController& map) : CMapMotionVO(0, -1), map_(&map) {}

    // Attaches the record and keeps its map number (-1 for none).
    void Attach(const IMapObjectDisplay* record);
    // Builds the plate for |point|: hidden until the delay (in seconds)
    // has run, then shown at once when there is none. 0 when the plate
    // cannot be made.
    int SetUp(int face, std::string_view name, std::string_view text, platform::Point point,
              int placement, int colourIndex, int delaySeconds);
    // Counts the delay down and places the plate when it ends; then counts
    // its time down and ends.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // Chooses the placement that the other shown plates and the view's
    // edges cover least (the current one unless another is strictly
    // better), moves there and
    // hides the plates it covers and the other plates of its map object.
    void Place();
    void Hide();
    bool IsShowing() const { return delay_ == 0 && linger_ > 0; }
    // The plate cut by 38, 20, 16 and 40 from its left, top, right and
    // bottom; 0 without a plate.
    int GetPlateRect(DibRect* rect) const;
    bool HitTest(int x, int y) const override;
    // Keeps the plate by its record while both are shown and the record is
    // not in combat. Always 1.
    int FollowAnchor(int rebuild) override;
    void Draw(int x, int y, const DibRect& clip, const DibRect& origin) override;

    int GetMapNumber() const { return mapNumber_; }
    int GetPlacement() const { return placement_; }
    // The plate's place for |placement| at the current point.
    DibRect PlacedRect(int placement) const;

private:
    platform::Point OffsetOf(int placement) const;

    IMapVOController* map_;
    std::int32_t placement_ = 3;
    LiveMessagePlate* plate_ = nullptr;
    std::int32_t mapNumber_ = -1;
    platform::Point point_{};
    platform::Point offset_{};
    std::int32_t delay_ = 0;
    std::int32_t linger_ = 0;
};
static_assert(kFitsMotionVOBlock<CMapLiveMessageVO>);

// The first placement of a plate over a record: a unit's direction 0-7
// gives 0, 0, 1, 1, 2, 2, 3, 3; anything else 3.
int InitialLiveMessagePlacement(const IMapObjectDisplay* record);

// What a map view does for IMapVOController over its object list: the
// shown plates of a map object hidden, the area by which shown plates
// cover a rectangle (clamped), the shown plates over a rectangle hidden;
// each leaves |except| alone.
void DismissLiveMessagesOfIn(CMotionVOList& list, int mapNumber, const CMapLiveMessageVO* except);
int LiveMessageCoverageIn(const CMotionVOList& list, const DibRect& rect,
                          const CMapLiveMessageVO* except);
void DismissLiveMessagesInRect(CMotionVOList& list, const DibRect& rect,
                               const CMapLiveMessageVO* except);
