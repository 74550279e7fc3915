#pragma once
// The demo data's sounds, music and movies, written with the fixtures'
// writers under the names the media manager plays: the 165 effects
// "SE\..." (short tones, each of its own pitch, WAVE), the 27 music tracks
// "BGM\BGM_00.WMA" to "BGM_26.WMA" (tones; short, since every build that
// changes the generator writes them all again) and the 38 movies "MOVIE\..."
// (flat coloured frames, 320 x 240, with a tone).

#include <filesystem>
#include <string>

namespace demo {

struct DemoMediaShape {
    int effectMs = 300;
    int trackMs = 2000;
    int movieMs = 2000;
};

// False, with the reason in `error`, when a file cannot be written.
[[nodiscard]] bool WriteDemoMedia(const std::filesystem::path& folder, const DemoMediaShape& shape,
                                  std::string& error);

}  // namespace demo
