#pragma once
// A picture bank, a back buffer and a scratch data folder that the picture
// archive tests write their archives into; the installed data folder is put
// back when the test ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/world/files/scenario_file.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/bank_fixture.h"

class ArchiveTest : public BankTest {
protected:
    ArchiveTest() : previousFolder_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(folder_.path());
    }
    ~ArchiveTest() override { SetInstalledDataFolder(previousFolder_); }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / name, bytes));
    }

    // Registers the slots from |first| on with the palettes given, each
    // holding a 1 x 1 picture of index 9 so that a change shows.
    void RegisterSlots(int first, const std::vector<int>& palettes, bool locked = false) {
        for (std::size_t i = 0; i < palettes.size(); ++i) {
            CFrmBufElement* e = RegisterImage({first + static_cast<int>(i), palettes[i]}, locked);
            ASSERT_NE(e, nullptr);
            auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(palettes[i]));
            e->Buffer().Create(header, 1, 1, nullptr, true);
            *e->Buffer().bits = 9;
        }
    }

    // The pixels of a slot's picture, row by row without padding.
    static std::vector<std::uint8_t> SlotPixels(int slot) {
        std::vector<std::uint8_t> out;
        const PixelBuffer* p = GetImageBuffer(slot);
        if (p == nullptr || p->bits == nullptr) {
            return out;
        }
        const int rowBytes = p->Depth() == 8 ? p->width : p->width * p->Depth() / 8;
        for (int y = 0; y < p->height; ++y) {
            out.insert(out.end(), p->bits + y * p->stride, p->bits + y * p->stride + rowBytes);
        }
        return out;
    }

    static bool PaletteIs(int slot, const fixtures::ArchivePalette& palette) {
        const PaletteRecord* record = GetPaletteRecord(slot);
        return record != nullptr && record->info.bitCount == palette.bitCount &&
               std::memcmp(record->colors, palette.colors, sizeof palette.colors) == 0;
    }

    fixtures::ScratchFolder folder_;

private:
    std::filesystem::path previousFolder_;
};
