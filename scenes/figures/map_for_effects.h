#pragma once
// IMapVOController: what the effect objects of the scenes ask of the map
// view that holds them: adding an object to the map's object list (always,
// or only where the player can see it), the land under a map pixel, the
// march hold, the speech plates shown over the map objects, the map's
// isometric projection, the buildings on its squares and the formation
// tables its soldier figures stand by. The map view implements it; the spawners take it as
// an argument, so that an effect always lands on the view that asked for it.

#include <cstdint>

#include "framework/mem_dib.h"
#include "platform/window/messages.h"

class CMotionVO;
class CMotionVOList;
class CMapLiveMessageVO;
class IMapObjectDisplay;

class IMapVOController {
public:
    virtual ~IMapVOController() = default;

    // The map view's object list.
    virtual CMotionVOList& GetVisualObjectList() = 0;
    // Sets the object's flag word and adds it to the map's list.
    virtual void AddVO(CMotionVO* object, std::uint32_t flags) = 0;
    // As AddVO when the object's rectangle meets the visible map; otherwise
    // the object is deleted at once. 1 when it was added.
    virtual int AddVisibleVO(CMotionVO* object, std::uint32_t flags) = 0;
    // (height level - 1) x 10 pixels of the square under a map pixel; 0
    // when there is none.
    virtual int LandHeightAt(platform::Point mapPixel) = 0;
    // The square (x, y) under a map pixel.
    virtual platform::Point ScreenToSquare(platform::Point mapPixel) = 0;
    // The display record of the building on the square; null when there is
    // none or the square lies off the map.
    virtual const IMapObjectDisplay* GetBuildingAt(platform::Point square) = 0;
    // While set, the figures neither sway nor follow their trail.
    virtual bool IsMarchHeld() = 0;
    // The pixel of a square (its x and y in squares) on the map picture.
    virtual platform::Point MapPointToPixel(platform::Point square) = 0;

    // The unit formation tables. The number of figures of a part (0-4) of
    // figure kind |kind| in layout 0-6, where the unit's part 0 has
    // |firstKind|.
    virtual int GetFigureCount(int layout, int part, int kind, int firstKind) = 0;
    // Figure |index|'s place from the unit's point; false when the table has
    // none.
    virtual bool GetFigurePlace(platform::Point* offset, int layout, int kind, int part, int index,
                                int firstKind) = 0;
    // The foot point within a figure picture's cell of the kind.
    virtual platform::Point GetFigureAnchor(int kind) = 0;

    // The speech plates shown over the map objects (their delay over and
    // their time not yet up). Hides every one of the map object, except
    // |except|.
    virtual void DismissLiveMessagesOf(int mapNumber, const CMapLiveMessageVO* except) = 0;
    // How much of |rect| cannot be read: the sum of the areas by which
    // shown plates overlap it, leaving |except| out, and its area past the
    // view's edges (clamped).
    virtual int LiveMessageCoverage(const DibRect& rect, const CMapLiveMessageVO* except) = 0;
    // Hides every shown plate, except |except|, that overlaps |rect|.
    virtual void DismissLiveMessagesIn(const DibRect& rect, const CMapLiveMessageVO* except) = 0;
};

// Wrap-safe waits on the millisecond clock: at least |ms| since |start|;
// the milliseconds since |start|.
bool IsTimeElapsed(std::uint32_t start, std::uint32_t ms);
std::uint32_t ElapsedSince(std::uint32_t start);
