/*
 * Writes small files into a scratch folder, opens them as platform::MappedFile and compares the
 * mapped bytes with what was written. Open gives a value for a regular file, even an empty one,
 * and otherwise nothing, with a message in the error string if the caller passed one. One mapping
 * is followed through the removal of its file and a move to another object. Another has its
 * resident pages released, after which reading must bring the same bytes back.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/fixtures/resident_pages.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using fixtures::ResidentKiB;
using fixtures::ScratchFolder;
using fixtures::WriteText;

std::string Bytes(const platform::MappedFile& file) {
    return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST(MappedFile, ShowsTheWholeFileAndOutlivesItsName) {
    ScratchFolder scratch;
    const auto path = scratch / "F_Font.qv";
    // The length is given because the text holds a zero byte: 6 + 1 + 9 = 16, where a plain
    // literal would end after "glyphs".
    WriteText(path, std::string("glyphs\0and codes", 16));
    std::string error;
    std::optional<platform::MappedFile> file = platform::MappedFile::Open(path, &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(Bytes(*file), std::string("glyphs\0and codes", 16));

    // The bytes stay while the mapping does, whatever happens to the name.
    std::filesystem::remove(path);
    platform::MappedFile moved = std::move(*file);
    EXPECT_EQ(file->data(), nullptr);
    EXPECT_EQ(Bytes(moved), std::string("glyphs\0and codes", 16));

    WriteText(path, "another");
    std::optional<platform::MappedFile> other = platform::MappedFile::Open(path);
    ASSERT_TRUE(other);
    moved = std::move(*other);
    EXPECT_EQ(Bytes(moved), "another");
}

TEST(MappedFile, ReleasedPagesLeaveTheProcessAndComeBackUnchanged) {
    ScratchFolder scratch;
    const auto path = scratch / "G_Pages.qv";
    std::string text(64 * 4096, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pattern repeats after 251 bytes, which does not divide 4096, so the 64 pages differ
        // from one another and a page that came back in the wrong place would show.
        text[i] = static_cast<char>(i * 131 % 251);
    }
    WriteText(path, text);
    std::optional<platform::MappedFile> file = platform::MappedFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(Bytes(*file), text);
    EXPECT_GE(ResidentKiB(path), 64 * 4);
    file->ReleaseResidentPages();
    EXPECT_EQ(ResidentKiB(path), 0);
    EXPECT_EQ(Bytes(*file), text);
}

TEST(MappedFile, EmptyAndMissingFiles) {
    ScratchFolder scratch;
    WriteText(scratch / "empty", "");
    std::optional<platform::MappedFile> empty = platform::MappedFile::Open(scratch / "empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
    empty->ReleaseResidentPages();

    std::string error;
    EXPECT_FALSE(platform::MappedFile::Open(scratch / "none", &error));
    EXPECT_NE(error.find("none: cannot be opened"), std::string::npos) << error;
    EXPECT_FALSE(platform::MappedFile::Open(scratch.path(), &error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

}  // namespace
