/*
 * Puts archive bytes on disk and fills rectangles in a picture's pixels. The two writers differ
 * only in their error text, and both leave the error untouched on success, so callers should go by
 * the returned bool.
 */
#include "tools/demo_world/pictures/pictures_shared.h"

namespace demo {

bool Write(const std::filesystem::path& folder, const char* name,
           const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!fixtures::WriteArchiveFile(folder / name, bytes)) {
        error = std::string("cannot write ") + name;
        return false;
    }
    return true;
}

bool WriteNamingPath(const std::filesystem::path& folder, const char* name,
                     const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!fixtures::WriteArchiveFile(folder / name, bytes)) {
        error = "cannot write " + (folder / name).string();
        return false;
    }
    return true;
}

void Fill(fixtures::ArchivePicture& picture, int x0, int y0, int width, int height,
          std::uint8_t colour) {
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            // Tested before the casts below, where a negative coordinate would turn into a huge
            // offset. With x0 -2 and width 5, columns 0 to 2 are filled.
            if (x >= 0 && y >= 0 && x < static_cast<int>(picture.width) &&
                y < static_cast<int>(picture.height)) {
                picture.pixels[static_cast<std::size_t>(y) * picture.width +
                               static_cast<std::size_t>(x)] = colour;
            }
        }
    }
}

}  // namespace demo
