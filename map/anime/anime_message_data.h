#pragma once
// Text records: a narration or a person's message shown modally when
// played (kept whole, as the message API handed it over, so it replays as
// its window would have shown it), and a speech plate over the map.

#include <array>
#include <string>
#include <string_view>

#include "game/world/records/geometry.h"
#include "map/anime/anime_data.h"

inline constexpr int kAnimeSpeakerNameSize = 9;
inline constexpr int kAnimeForceNameSize = 9;

class CAnimeMessageData : public CAnimeData {
public:
    CAnimeMessageData() : CAnimeData(kAnimeMessage) {}
    ~CAnimeMessageData() override = default;

    // |face| is the speaker's face (below 0: a plain narration), or with a
    // picture the picture kind; names are cut to their fields.
    void Set(std::string_view text, std::string_view speakerName, int face, int optionA,
             int optionB, int optionC, std::string_view forceName, int picture);

    int GetFace() const { return face_; }
    int GetOptionA() const { return optionA_; }
    int GetOptionB() const { return optionB_; }
    int GetOptionC() const { return optionC_; }
    int GetPicture() const { return picture_; }
    const std::string& GetText() const { return text_; }
    std::string_view GetSpeakerName() const { return AnimeTextOf(speakerName_); }
    std::string_view GetForceName() const { return AnimeTextOf(forceName_); }

    // Shows the text modally with the message-list mode off (so it is not
    // queued again), then puts the mode back: a still narration with a
    // picture, else a speaker's message for a face of 0 or more, else a
    // plain narration.
    void Show() const;
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    int face_ = -1;
    int optionA_ = 0;
    int optionB_ = 0;
    int optionC_ = 0;
    int picture_ = -1;
    std::string text_;
    std::array<char, kAnimeSpeakerNameSize> speakerName_{};
    std::array<char, kAnimeForceNameSize> forceName_{};
};

inline constexpr int kAnimeMapMessageTextSize = 201;
inline constexpr int kAnimeMapSpeakerNameSize = 11;
// The builder keeps at most this many bytes of the speaker's name.
inline constexpr int kAnimeMapSpeakerNameLimit = 8;

// A speech plate on the map, over its anchor object while that is shown,
// else at the map point.
class CAnimeMapMessageData : public CAnimeData {
public:
    CAnimeMapMessageData() : CAnimeData(kAnimeMapMessage) {}
    ~CAnimeMapMessageData() override = default;

    // Texts are cut to their fields (the name to kAnimeMapSpeakerNameLimit
    // bytes) on a character boundary.
    void Set(int speakerValue, int face, int extraValue, std::string_view text,
             std::string_view speakerName, int plateOption, CIntPoint mapPoint, int anchor,
             int delay);

    int GetSpeakerValue() const { return speakerValue_; }
    int GetFace() const { return face_; }
    int GetExtraValue() const { return extraValue_; }
    std::string_view GetText() const { return AnimeTextOf(text_); }
    std::string_view GetSpeakerName() const { return AnimeTextOf(speakerName_); }
    int GetPlateOption() const { return plateOption_; }
    CIntPoint GetMapPoint() const { return mapPoint_; }
    int GetAnchor() const { return anchor_; }
    int GetDelay() const { return delay_; }

    // A live message on the view (none without a controller or when none
    // can be made).
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    int speakerValue_ = 0;
    int face_ = -1;
    int extraValue_ = 0;
    std::array<char, kAnimeMapMessageTextSize> text_{};
    std::array<char, kAnimeMapSpeakerNameSize> speakerName_{};
    int plateOption_ = -1;
    CIntPoint mapPoint_{-1, -1};
    int anchor_ = kAnimeNoObject;
    int delay_ = 0;
};
