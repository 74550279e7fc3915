#pragma once
// CKeldNoHitCtrl: a picture sprite the mouse never hits, laid over buttons
// so that they keep their hover and clicks.

#include "framework/sprite.h"

class CKeldNoHitCtrl : public CSprite {
public:
    bool HitTest(int, int) const override { return false; }
};
