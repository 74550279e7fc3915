#pragma once
// The callbacks the zoom-in scene applies to its attacker figures to set
// them moving: the first step of the advance (phase 3) and its follow-up
// by scene kind, the second push, and the small ones (interval back,
// stand after this cycle, fall, hide) with the two predicates. Speeds and
// their random parts are tripled while a mouse button is held. A callback
// that holds a figure back answers false, the others true.

class CZoomInUnitMotionVO;

bool ZoomInAdvanceFirstStep(int sceneKind, CZoomInUnitMotionVO& figure);
bool ZoomInAdvanceFollowUp(int sceneKind, CZoomInUnitMotionVO& figure);
// Scene kinds 5 and 15 push once more; nothing for the others.
bool ZoomInSecondPush(int sceneKind, CZoomInUnitMotionVO& figure);
bool ZoomInResetInterval(CZoomInUnitMotionVO& figure);
bool ZoomInStandAfterCycle(CZoomInUnitMotionVO& figure);
bool ZoomInFall(CZoomInUnitMotionVO& figure);
bool ZoomInHide(CZoomInUnitMotionVO& figure);
bool IsZoomInNotMoving(CZoomInUnitMotionVO& figure);
bool IsZoomInStanding(CZoomInUnitMotionVO& figure);
