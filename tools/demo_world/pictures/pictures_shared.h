#pragma once
// What several picture writers share: writing one archive file and filling
// a rectangle of a picture.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// Writes the archive's bytes into the folder under its name; on failure the
// error names the file.
[[nodiscard]] bool Write(const std::filesystem::path& folder, const char* name,
                         const std::vector<std::uint8_t>& bytes, std::string& error);
// The same, the error naming the whole path.
[[nodiscard]] bool WriteNamingPath(const std::filesystem::path& folder, const char* name,
                                   const std::vector<std::uint8_t>& bytes, std::string& error);

// Fills the rectangle with the colour, clipped to the picture.
void Fill(fixtures::ArchivePicture& picture, int x0, int y0, int width, int height,
          std::uint8_t colour);

}  // namespace demo
