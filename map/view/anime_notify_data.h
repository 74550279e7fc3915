#pragma once
// The notify record: a code and a value that make the map do something
// that belongs to no map object (a date, a pause, a scroll, a movie, music,
// the main panel), or that mark the zoom-in scene's cues.

#include "game/world/records/geometry.h"
#include "map/anime/anime_data.h"

enum AnimeNotifyCode : int {
    kNotifyPanelRefresh = 0,  // the execution banner, then the report panel
    kNotifyDate = 1,          // value: year << 16 | month << 8 | day
    kNotifyRequest2 = 2,
    kNotifyStep = 3,  // the units walk for ten frames
    kNotifyRequest4 = 4,
    kNotifyRequest5 = 5,
    kNotifyUnused6 = 6,
    kNotifyPause = 7,         // one frame
    kNotifyScrollTo = 8,      // value: y << 16 | (x & 0xFFFF), map pixels
    kNotifyMovie = 9,         // value: the movie
    kNotifyMusic = 10,        // value: the track
    kNotifySoundPause = 11,   // value: not 0 pauses, 0 resumes
    kNotifyPanelRedraw = 12,  // the main panel without dropping its layers
    kNotifyZoomInCue13 = 13,
    kNotifyZoomInCue14 = 14,
    kNotifyZoomInCue15 = 15,
    kNotifyZoomInCue16 = 16,
    kNotifyZoomInCue17 = 17,
    kNotifyZoomInEnd = 18,  // closes the zoom-in group
};

// The map pixel of a scroll notify's value.
CIntPoint UnpackScrollPoint(int value);

class CAnimeNotifyData : public CAnimeData {
public:
    CAnimeNotifyData() : CAnimeData(kAnimeNotify) {}
    ~CAnimeNotifyData() override = default;

    void Set(int code, int value) {
        code_ = code;
        value_ = value;
    }
    int GetCode() const { return code_; }
    int GetValue() const { return value_; }

    // By code: kAnimeHold for 3, kAnimePause for 7, else kAnimeDone. The
    // scroll and the panel's redraw need the strategic map as controller.
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    int code_ = -1;
    int value_ = 0;
};
