/*
 * Fills a folder with synthetic sound effects, music tracks and movies, computing each file's
 * content from its id. WriteDemoMedia runs through the three kinds in turn; for each file it
 * builds the path, makes the parent folder and then hands a filled spec to a fixture writer. The
 * first failure ends the run with the reason in error, and files already written stay.
 */
#include "tools/demo_world/demo_media.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "game/world/files/media_manager_service.h"
#include "game/world/files/media_names.h"
#include "platform/file_lookup.h"
#include "tests/fixtures/mpeg/mpeg_writer.h"
#include "tests/fixtures/tone/tone_writer.h"
#include "tests/fixtures/wave_writer.h"

namespace demo {

namespace {

std::filesystem::path PathOf(const std::filesystem::path& folder, const char* name) {
    return folder / platform::ToFolderSeparators(name);
}

// Needed before each write, because opening an output stream does not create folders. A folder
// that already exists is no error, so calling this for every file is fine.
bool MakeFolderOf(const std::filesystem::path& file, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) {
        error = "cannot make " + file.parent_path().string() + ": " + made.message();
        return false;
    }
    return true;
}

// Pitches repeat after 48 ids: id 12 gives 440 Hz, id 47 about 3322 Hz and id 48 is back at 220
// Hz.
bool WriteEffect(const std::filesystem::path& file, int id, int ms, std::string& error) {
    fixtures::WaveSpec spec;
    const uint32_t frames = spec.rate * static_cast<uint32_t>(ms) / 1000;
    // A semitone apart, from 220 Hz up: every effect sounds its own pitch.
    const double pitch = 220.0 * std::pow(2.0, (id % 48) / 12.0);
    spec.data = fixtures::ToneSamples16(spec.rate, 1, frames, pitch, 6000);
    const std::vector<uint8_t> image = fixtures::WaveImage(spec);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool WriteDemoMedia(const std::filesystem::path& folder, const DemoMediaShape& shape,
                    std::string& error) {
    for (int id = 0; id < kEffectCount; ++id) {
        const std::filesystem::path file = PathOf(folder, EffectFileName(id));
        if (!MakeFolderOf(file, error) || !WriteEffect(file, id, shape.effectMs, error)) {
            return false;
        }
    }
    for (int id = 0; id < kBgmCount; ++id) {
        const std::filesystem::path file = PathOf(folder, BgmFileName(id));
        fixtures::ToneSpec tone;
        tone.milliseconds = shape.trackMs;
        // Evenly spaced in Hz, not in semitones: id 26 plays at 740 Hz.
        tone.frequency = 220.0 + 20.0 * id;
        tone.amplitude = 0.3;
        tone.channels = 1;
        tone.bitRate = 32000;
        if (!MakeFolderOf(file, error)) {
            return false;
        }
        if (!fixtures::WriteTone(file, tone)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    // Red rises by 5 and green falls by 3 per id. Id 37 gives 249 and 81; from id 39 on red would
    // pass 255 and spill out of its byte.
    for (int id = 0; id < kMovieCount; ++id) {
        const std::filesystem::path file = PathOf(folder, MovieFileName(id));
        fixtures::MpegSpec movie;
        // A colour of its own for each movie.
        const uint32_t colour = (0x40u + 5u * static_cast<uint32_t>(id)) << 16 |
                                (0xC0u - 3u * static_cast<uint32_t>(id)) << 8 | 0x60u;
        // One entry per frame, rounded down: 2000 ms at 25 frames a second would make 50.
        movie.colors.assign(static_cast<size_t>(shape.movieMs * movie.framesPerSecond / 1000),
                            colour);
        movie.toneHz = 330 + 10 * id;
        if (!MakeFolderOf(file, error)) {
            return false;
        }
        if (!fixtures::WriteMpeg(file, movie)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace demo
