// Writes the seed corpus of every fuzz target with the project's own
// test-file writers: fuzz_seeds OUT makes OUT/<target>/<seed> files.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/mem_dib.h"
#include "fuzz/fuzz_land.h"
#include "fuzz/fuzz_world.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/registered_files.h"
#include "game/world/files/save_file.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/land/land_overlay.h"
#include "tests/fixtures/avi/avi_writer.h"
#include "tests/fixtures/glyphs/font_writer.h"
#include "tests/fixtures/glyphs/glyph_writer.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/mpeg/mpeg_writer.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/previous_product_save_writer.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/registered_file_writers.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/tone/tone_writer.h"
#include "tests/fixtures/wave_writer.h"
#include "tests/framework/map_file.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using fixtures::MessageCode;

namespace {

// Seed makers set this and carry on instead of exiting, so one run reports the failures of several
// targets; main turns it into exit code 1.
bool g_failed = false;

// Shared last step of the seed makers that hold their bytes in memory. An existing seed of the
// same name is replaced, but files with other names stay, so a renamed seed leaves its old file
// behind in the folder.
void Write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    // Binary mode matters on platforms that translate line ends, where a 0x0A byte inside a seed
    // would otherwise grow into two bytes.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here as well, because the stream stays in its failed state through
    // the write.
    if (!out) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (folder / name).c_str());
        g_failed = true;
    }
}

// Puts the control or selector bytes a fuzz target reads first in front of the payload. The list
// holds uint8_t, so a constant above 255 in a call fails to compile instead of wrapping.
Bytes Prefixed(std::initializer_list<uint8_t> head, const Bytes& rest) {
    Bytes bytes(head);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

void BmpSeeds(const fs::path& folder) {
    struct Shape {
        int depth;
        int width;
        int height;
    };
    // One shape for each of five depths. The widths leave rows that end inside a byte at low
    // depths: 9 pixels of 1 bit need 2 bytes, 5 pixels of 4 bits need 3. A negative height is the
    // DIB convention for rows stored top-down.
    const Shape shapes[] = {{1, 9, 3}, {4, 5, -2}, {8, 4, 3}, {16, 3, 2}, {24, 2, -2}};
    int n = 0;
    for (const Shape& s : shapes) {
        CMemDIB dib;
        // The buffer needs the row count, not the signed height: a height of -2 means two rows,
        // and casting -2 itself to size_t would ask for an enormous buffer.
        std::vector<uint8_t> bits(static_cast<size_t>(DibRowLength(s.width, s.depth)) *
                                      static_cast<size_t>(s.height < 0 ? -s.height : s.height),
                                  0x5A);
        std::ostringstream out;
        if (!dib.Create(s.depth, s.width, s.height, bits.data(), true) || !dib.Write(out)) {
            std::fprintf(stderr, "fuzz_seeds: cannot make a %d-bit picture\n", s.depth);
            g_failed = true;
            // The number n advances only when a seed is written, so a failed shape leaves no gap
            // and the later seeds move down by one.
            continue;
        }
        const std::string text = out.str();
        Write(folder, "dib" + std::to_string(n++), Bytes(text.begin(), text.end()));
    }
}

// Buffered backgrounds: the fuzzer's four control bytes, then a picture at
// least as large as the buffer they choose.
void BufferedBackgroundSeeds(const fs::path& folder) {
    struct Shape {
        // Copied unchanged to the front of the seed, so the order here is the order in which the
        // target reads them.
        std::uint8_t control[4];
        int depth;
        int width;
        int height;
    };
    const Shape shapes[] = {
        {{15, 11, 1, 7}, 16, 40, 30}, {{3, 3, 0, 200}, 8, 9, 70}, {{20, 4, 2, 33}, 24, 21, 5}};
    int n = 0;
    for (const Shape& s : shapes) {
        CMemDIB dib;
        std::ostringstream out;
        // The table holds plain row counts and the minus sign is added here, so each background is
        // created with a negative height. No source pixels are passed, unlike in BmpSeeds.
        if (!dib.Create(s.depth, s.width, -s.height, nullptr, true) || !dib.Write(out)) {
            std::fprintf(stderr, "fuzz_seeds: cannot make a %d-bit background\n", s.depth);
            g_failed = true;
            continue;
        }
        const std::string text = out.str();
        Bytes bytes(s.control, s.control + 4);
        bytes.insert(bytes.end(), text.begin(), text.end());
        Write(folder, "background" + std::to_string(n++), bytes);
    }
}

// Tiled maps: the fuzzer's eight control bytes, a table of tile numbers
// when they ask for one, then a map file of stored 16-bit tiles.
void MapSeeds(const fs::path& folder) {
    struct Shape {
        std::uint8_t control[8];
        // The buffer size in pixels, the size of one tile, and the number of tiles stored in the
        // file. The last may be smaller than the number of map positions: the second shape has 18
        // / 9 by 14 / 7, so 4 positions, but stores 3 tiles.
        int width, height, tileWidth, tileHeight, stored;
    };
    // 4 x 3 tiles of 16 x 8 in a 32 x 16 buffer; 2 x 2 masked tiles of
    // 9 x 7 with a cache and a table; one tile of 5 x 5.
    const Shape shapes[] = {{{3, 2, 15, 7, 0, 31, 15, 9}, 64, 24, 16, 8, 12},
                            {{1, 1, 8, 6, 11, 17, 13, 77}, 18, 14, 9, 7, 3},
                            {{0, 0, 4, 4, 2, 4, 4, 1}, 5, 5, 5, 5, 1}};
    int n = 0;
    for (const Shape& s : shapes) {
        Bytes bytes(s.control, s.control + 8);
        // Bit 3 of the fifth control byte announces the table. The second shape has 11 = 8 + 2 + 1
        // there and gets one; the others have 0 and 2 and go straight on to the map file. Table
        // and bit must agree, or the target would take map bytes for tile numbers.
        if ((s.control[4] & 8) != 0) {
            // One number for each position of the 2 x 2 map, each below the 3 stored tiles, with
            // tile 2 used twice. Another shape that sets the bit would need a table of its own
            // size.
            const std::int32_t numbers[] = {2, 0, 1, 2};
            // The numbers go in as raw memory, 16 bytes in the byte order of the machine that runs
            // this tool.
            const auto* p = reinterpret_cast<const std::uint8_t*>(numbers);
            bytes.insert(bytes.end(), p, p + sizeof numbers);
        }
        const std::string file =
            maptest::MapFile(s.width, s.height, s.tileWidth, s.tileHeight, s.stored);
        // An empty string is how the map writer's failure shows here.
        if (file.empty()) {
            std::fprintf(stderr, "fuzz_seeds: cannot make a map\n");
            g_failed = true;
            continue;
        }
        bytes.insert(bytes.end(), file.begin(), file.end());
        Write(folder, "map" + std::to_string(n++), bytes);
    }
}

// Movies: the fuzzer's control byte (speed, repeat, backwards), then a tiny
// AVI from the writer, with and without sound.
void MovieSeeds(const fs::path& folder) {
    const fixtures::AviSpec specs[] = {{16, 8, 10, {0xF80000, 0x00F800}, false},
                                       {8, 8, 5, {0x0000F8, 0xF8F8F8, 0x080808}, true}};
    // Paired with specs by index. The loop bound of 2 is written out by hand, so a new movie needs
    // an entry in both arrays and a higher bound.
    const std::uint8_t controls[] = {0x01, 0x12};
    // Write would create the folder too, but the temporary movie goes into it before Write is
    // reached.
    fs::create_directories(folder);
    for (int n = 0; n < 2; ++n) {
        // The AVI writer works on a path and not on memory, so the movie takes a detour through a
        // temporary file that is read back and removed before the real seed is written.
        const fs::path avi = folder / ("movie" + std::to_string(n) + ".tmp");
        if (!fixtures::WriteAvi(avi, specs[n])) {
            std::fprintf(stderr, "fuzz_seeds: cannot write a movie\n");
            g_failed = true;
            continue;
        }
        std::ifstream in(avi, std::ios::binary);
        // The braces make a vector of one byte with this value; parentheses would make a vector of
        // that many zero bytes.
        Bytes bytes{controls[n]};
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
        // Closed before the removal, since some platforms refuse to delete a file that is still
        // open.
        in.close();
        fs::remove(avi);
        Write(folder, "movie" + std::to_string(n), bytes);
    }
}

// Tiny MPEG movies from the writer: frames alone, frames with a tone, and
// textured frames with a jump in their times.
void MpegSeeds(const fs::path& folder) {
    // The three movies share a size and three colours, and the lines after the loop set what tells
    // them apart. The second leaves withSound at its default, which gives it its tone.
    std::vector<fixtures::MpegSpec> specs(3);
    for (fixtures::MpegSpec& spec : specs) {
        // 16 x 16 is one MPEG macroblock, the smallest picture that fills whole blocks.
        spec.width = 16;
        spec.height = 16;
        spec.colors = {0xC02020, 0x20C020, 0x2020C0};
    }
    specs[0].withSound = false;
    specs[1].soundRate = 16000;
    specs[1].toneHz = 500;
    specs[2].withSound = false;
    specs[2].patterned = true;
    specs[2].jumpAfter = 1;
    specs[2].jumpSeconds = 30;
    // The loop runs over specs and reads this array by the same index, so it needs at least as
    // many entries as specs.
    const std::uint8_t controls[] = {0x07, 0x20, 0x45};
    fs::create_directories(folder);
    for (std::size_t n = 0; n < specs.size(); ++n) {
        const fs::path mpg = folder / ("mpeg" + std::to_string(n) + ".tmp");
        if (!fixtures::WriteMpeg(mpg, specs[n])) {
            std::fprintf(stderr, "fuzz_seeds: cannot write an MPEG movie\n");
            g_failed = true;
            continue;
        }
        std::ifstream in(mpg, std::ios::binary);
        Bytes bytes{controls[n]};
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
        in.close();
        fs::remove(mpg);
        Write(folder, "mpeg" + std::to_string(n), bytes);
    }
}

// Tones in the music format from the writer, mono and stereo, and a damaged
// file whose sound changes its format in mid-stream.
void MusicSeeds(const fs::path& folder) {
    const fixtures::ToneSpec specs[] = {{200, 441.0, 0.5, 22050, 2, 64000},
                                        {120, 1000.0, 0.8, 44100, 1, 32000}};
    // Wrapping the calls gives two writers with different parameters one signature, so a single
    // loop can handle the temporary file, the control byte and the errors. The lambdas refer to
    // specs, which must outlive them.
    const std::function<bool(const fs::path&)> writers[] = {
        [&](const fs::path& file) { return fixtures::WriteTone(file, specs[0]); },
        [&](const fs::path& file) { return fixtures::WriteTone(file, specs[1]); },
        [&](const fs::path& file) {
            // The two parts differ in rate and channel count alone, 22050 stereo and then 44100
            // mono, so the change of format is what this seed tests.
            return fixtures::WriteToneChangingFormat(file, {100, 441.0, 0.5, 22050, 2},
                                                     {100, 441.0, 0.5, 44100, 1});
        },
    };
    fs::create_directories(folder);
    for (int n = 0; n < static_cast<int>(std::size(writers)); ++n) {
        const fs::path file = folder / ("music" + std::to_string(n) + ".tmp");
        if (!writers[n](file)) {
            std::fprintf(stderr, "fuzz_seeds: cannot write a tone\n");
            g_failed = true;
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        // Spreads the control byte over the seeds: 0, 40 and 80 for the three files. The cast is
        // needed because braces reject a narrowing int.
        Bytes bytes{static_cast<std::uint8_t>(n * 40)};
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
        in.close();
        fs::remove(file);
        Write(folder, "music" + std::to_string(n), bytes);
    }
}

// The same tones for the music library's stream control, after a lead-in
// and a tail byte, and one whose header declares a length of 2^60 (100 ns).
void WmaControlSeeds(const fs::path& folder) {
    // One tone is written, read back once and kept in memory; the seeds below are all built from
    // that copy.
    const fs::path wma = folder / "tone.tmp";
    fs::create_directories(folder);
    if (!fixtures::WriteTone(wma, {300, 441.0, 0.5, 22050, 2, 32000})) {
        std::fprintf(stderr, "fuzz_seeds: cannot write a tone\n");
        g_failed = true;
        // Returns instead of going on, because each seed of this target needs the tone.
        return;
    }
    std::ifstream in(wma, std::ios::binary);
    const Bytes tone{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    fs::remove(wma);
    Write(folder, "whole", Prefixed({0, 0}, tone));
    Write(folder, "lead-in-and-tail", Prefixed({2, 1}, tone));
    // The file properties object: its GUID, then the play duration 64 bytes on.
    const Bytes properties{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                           0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
    // The object is searched for because its place in the header is not fixed.
    const auto at = std::search(tone.begin(), tone.end(), properties.begin(), properties.end());
    // 72 is the 64 bytes before the duration plus its own 8, so this check keeps the loop below
    // from writing past the end of the copy.
    if (at == tone.end() || tone.end() - at < 72) {
        std::fprintf(stderr, "fuzz_seeds: the tone has no file properties\n");
        g_failed = true;
        return;
    }
    Bytes huge = tone;
    // The 64 bytes in ASF are the GUID (16), object size (8), file ID (16), file size (8),
    // creation date (8) and packet count (8).
    const std::size_t field = static_cast<std::size_t>(at - tone.begin()) + 64;
    for (int i = 0; i < 8; ++i) {
        // Stored low byte first. For 2^60 the first seven bytes become 0 and the last, shifted by
        // 56, becomes 0x10. In units of 100 ns that is more than 3,600 years.
        huge[field + i] = static_cast<std::uint8_t>((std::uint64_t{1} << 60) >> (8 * i));
    }
    Write(folder, "huge-length", Prefixed({0, 0}, huge));
}

// Used by both MessageSeeds and PackSeeds, so a change here alters the corpus of the message
// engine target and of the pack file target.
std::vector<MessageCode> SampleMessages() {
    // Starts a fresh message for each chain, so nothing carries over from one message to the next.
    auto M = [] { return MessageCode(); };
    // Between them the messages hold plain text, a condition with both branches, a switch, a call
    // and jump, and slot and parameter access. The fifth chain is the one without a closing End,
    // and the sixth holds a number too large for 16 bits.
    return {
        M().Text("A\xa4\x40").Arg(121).Op('+').Number(7).End(),
        M().If()
            .Number(1)
            .Compare('=')
            .Number(1)
            .Open()
            .Text("yes")
            .Close()
            .Else()
            .Open()
            .Text("no")
            .Close()
            .End(),
        M().Text("x").Call(0).Jump(3).End(),
        M().Switch().Number(1).Text("a").End().Text("b").End(),
        M().Escape('B', 3).Arg(101).Colour(2).Result().Number(5),
        M().SetSlot(2).Number(0x00010005).Param(2, 3).Function(1).Number(10).End(),
    };
}

void MessageSeeds(const fs::path& folder) {
    const std::vector<MessageCode> messages = SampleMessages();
    // The first byte tells the target what follows: 1 for the bare message table, 0 for the same
    // messages inside an archive.
    Write(folder, "table", Prefixed({1}, fixtures::AssembleMessageTable(messages)));
    Write(folder, "archive", Prefixed({0}, fixtures::BuildMessageArchive(messages)));
}

void PackSeeds(const fs::path& folder) {
    // Pack seeds have no control byte; the file is the whole input. The entries are a repeating
    // text, a run of 300 equal bytes, which is more than one byte can count, an empty entry, and a
    // short one after it.
    Write(folder, "entries",
          fixtures::BuildPackFileFromData(
              {Bytes{'a', 'b', 'a', 'b', 'a', 'b', 'c'}, Bytes(300, 7), Bytes{}, Bytes{1, 2, 3}}));
    Write(folder, "messages", fixtures::BuildMessageArchive(SampleMessages()));
}

// Gives the bytes a record writes into a save. The size has to be the record's own save size,
// because the cursor is bounded by this buffer; bytes that SaveState leaves alone stay zero.
template <class Record>
Bytes SaveForm(const Record& record, size_t size) {
    Bytes bytes(size);
    CByteCursor cursor(bytes.data(), bytes.size());
    record.SaveState(cursor);
    return bytes;
}

void RecordSeeds(const fs::path& folder) {
    // The records live in global tables, so the reset here drops what an earlier seed maker left,
    // and the one at the end keeps these values out of later seeds.
    ResetWorld();
    SetMapSize(100, 100);
    CForceData& force = *GetForceData(2);
    // The stored index is set to the slot's number, which is also the second byte of the seed, so
    // the record, its slot and the prefix agree.
    force.SetIndex(2);
    force.SetFunds(5000);
    force.SetFood(8000);
    CPersonData& person = *GetPersonData(7);
    person.SetIndex(7);
    person.SetStatus(CPersonData::kStatusOfficer);
    // Links between records, such as this leader and the unit's force below, are set before the
    // first record is written out.
    force.SetLeader(&person);
    CBuildingData& building = *GetBuildingData(12);
    building.SetIndex(12);
    building.SetGarrisonSoldiers(3000, 0);
    CCityData& city = *GetCityData(4);
    city.SetIndex(4);
    city.SetCivilPopulation(60000);
    city.SetCommerce(400);
    city.SetFarming(300);
    CUnitData& unit = *GetUnitData(30);
    unit.SetIndex(30);
    unit.SetState(kUnitNormal);
    unit.SetForce(&force);
    unit.SetSoldiers(4000, kMaxUnitSoldiers);

    // Each prefix is a selector and a slot number. Selectors 0 to 4 are the save forms of force,
    // person, building, city and unit, and 5 to 9 the scenario forms in the same order. The head
    // takes 10 and ReferenceSeeds goes on from 11, so a new form needs a number unused in both
    // functions.
    Write(folder, "force-save", Prefixed({0, 2}, SaveForm(force, CForceData::kSaveRecordSize)));
    Write(folder, "person-save", Prefixed({1, 7}, SaveForm(person, CPersonData::kSaveRecordSize)));
    Write(folder, "building-save",
          Prefixed({2, 12}, SaveForm(building, CBuildingData::kSaveRecordSize)));
    Write(folder, "city-save", Prefixed({3, 4}, SaveForm(city, CCityData::kSaveRecordSize)));
    Write(folder, "unit-save", Prefixed({4, 30}, SaveForm(unit, CUnitData::kSaveRecordSize)));
    Write(folder, "force-scenario", Prefixed({5, 2}, fixtures::ForceScenarioRecord(force)));
    Write(folder, "person-scenario", Prefixed({6, 7}, fixtures::PersonScenarioRecord(person)));
    Write(folder, "building-scenario",
          Prefixed({7, 12}, fixtures::BuildingScenarioRecord(building)));
    Write(folder, "city-scenario", Prefixed({8, 4}, fixtures::CityScenarioRecord(city)));
    Write(folder, "unit-scenario", Prefixed({9, 30}, fixtures::UnitScenarioRecord(unit)));

    // The scenario head: word, four flag words, number, kind, start day,
    // coalition counter, a 40 x 30 map, then the 50 city colours.
    Bytes head(82, 0);
    // The 82 bytes are five 32-bit words (20), six 16-bit words (12) and 50 colour bytes. The
    // writes below cover the first 32, and the colours keep the zeros of the buffer.
    CByteCursor cursor(head.data(), head.size());
    WriteU32(cursor, 1);
    for (int i = 0; i < 4; ++i) {
        WriteU32(cursor, 0);
    }
    WriteU16(cursor, 3);
    WriteU16(cursor, 0x0100);
    WriteU16(cursor, 10);
    WriteU16(cursor, 0);
    WriteU16(cursor, 40);
    WriteU16(cursor, 30);
    Write(folder, "scenario-head", Prefixed({10, 0}, head));
    ResetWorld();
}

// A reference record at INDEX, as its writer gives it, behind the selector.
template <class Record, class Writer>
void ReferenceSeed(const fs::path& folder, const std::string& name, uint8_t form, Record* record,
                   int index, Writer writer) {
    // Set before the writer runs, so that the record carries the same number as the second prefix
    // byte.
    record->SetIndex(index);
    // The index has to fit in one byte. The largest passed today is 77; 256 would wrap to 0 and
    // point the target at another slot.
    Write(folder, name, Prefixed({form, static_cast<uint8_t>(index)}, writer(*record)));
}

void ReferenceSeeds(const fs::path& folder) {
    // These seeds go into the same folder as those of RecordSeeds, so the names of the two
    // functions must not clash or one seed would overwrite the other.
    ResetWorld();
    SetMapSize(100, 100);
    ReferenceSeed(folder, "area", 11, GetAreaData(3), 3, fixtures::AreaScenarioRecord);
    ReferenceSeed(folder, "chikei", 12, GetChikeiData(5), 5, fixtures::ChikeiScenarioRecord);
    ReferenceSeed(folder, "fixed-building", 13, GetFixedBuildingData(2), 2,
                  fixtures::FixedBuildingScenarioRecord);
    ReferenceSeed(folder, "square", 14, GetSquareData(77), 77, fixtures::SquareScenarioRecord);
    ReferenceSeed(folder, "heihou", 15, GetHeihouData(9), 9, fixtures::HeihouScenarioRecord);
    ReferenceSeed(folder, "jinkei", 16, GetJinkeiData(4), 4, fixtures::JinkeiScenarioRecord);
    ReferenceSeed(folder, "kanshaku", 17, GetKanshakuData(1), 1, fixtures::KanshakuScenarioRecord);
    ReferenceSeed(folder, "kokugou", 18, GetKokugouData(6), 6, fixtures::KokugouScenarioRecord);
    ReferenceSeed(folder, "sakuryaku", 19, GetSakuryakuData(2), 2,
                  fixtures::SakuryakuScenarioRecord);
    ReferenceSeed(folder, "shakui", 20, GetShakuiData(40), 40, fixtures::ShakuiScenarioRecord);

    // Items do not go through ReferenceSeed because they need values, a state and either a holder
    // or a name, and because each of the two is written in two forms: item 8 with selectors 21 and
    // 22, item 105 with 23 and 24.
    CItemData& item = *GetItemData(8);
    item.SetIndex(8);
    item.SetValues(3, 12, 5, 2);
    item.SetState(CItemData::kStateHeld);
    item.SetHolder(GetPersonData(7));
    CItemData& registered = *GetItemData(105);
    registered.SetIndex(105);
    registered.SetValues(2, 30, 4, 1);
    registered.SetState(CItemData::kStateAtPlace);
    registered.SetNameTexts("Lantern", "\xa4\x40");
    Write(folder, "item", Prefixed({21, 8}, fixtures::ItemScenarioRecord(item)));
    Write(folder, "item-save", Prefixed({22, 8}, SaveForm(item, CItemData::kSaveRecordSize)));
    Write(folder, "item-registered",
          Prefixed({23, 105}, fixtures::RegisteredItemRecord(registered)));
    // SaveForm does not fit here, since it calls SaveState and this block comes from a method of
    // its own.
    Bytes block(CItemData::kRegisteredBlockSize);
    CByteCursor cursor(block.data(), block.size());
    registered.SaveRegisteredItemBlock(cursor);
    Write(folder, "item-block", Prefixed({24, 105}, block));
    ResetWorld();
}

// Selector 0 the registered-officer file, 1 the registered-item file, 2 the
// face points, 3 an export file.
void RegisteredFileSeeds(const fs::path& folder) {
    ResetWorld();
    // The registered officers are cleared by a separate call, beside the reset of the world
    // tables.
    ResetTourokuPersons();
    CTourokuPersonData& officer = *GetTourokuPersonData(4);
    // Runs before the setters, so its starting values cannot overwrite what they store.
    officer.InitAsRegistered(4);
    officer.SetStatus(CPersonData::kStatusWaiting);
    officer.SetParentNumber(704);
    officer.SetFamilyNameText("\xa5\xd2");
    officer.ReadBiography("life");
    // Four bytes for the tag, then the body with one record for each slot. The loop below saves
    // unused slots too, so officer 4 sits at its own position in the file.
    Bytes officers(4 + kTourokuBodySize);
    CByteCursor cursor(officers.data(), officers.size());
    WriteU32(cursor, kTourokuFileTag);
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        GetTourokuPersonData(i)->SaveRecord(cursor);
    }
    Write(folder, "officers", Prefixed({0}, officers));
    // An export file starts with the same tag but holds a single officer. The buffer has the full
    // file size, so whatever the record does not fill stays zero.
    Bytes exported(CTourokuPersonData::kExportFileSize);
    CByteCursor exportCursor(exported.data(), exported.size());
    WriteU32(exportCursor, kTourokuFileTag);
    officer.SaveRecord(exportCursor);
    Write(folder, "export", Prefixed({3}, exported));
    std::vector<const CItemData*> items;
    for (int i = kFirstRegisteredItem; i < kItemCount; ++i) {
        CItemData& item = *GetItemData(i);
        item.SetIndex(i);
        // The remainder runs the first value through 0 to 12 and starts again, so neighbouring
        // items differ: 103 gives 12, 104 gives 0, 105 gives 1.
        item.SetValues(i % 13, 2, 3, -1);
        item.SetState(CItemData::kStateAtPlace);
        // These are pointers into the world's item table and not copies, so the file has to be
        // built before the ResetWorld below.
        items.push_back(&item);
    }
    Write(folder, "items", Prefixed({1}, fixtures::RegisteredItemFile(items)));
    // The last point pairs 255, the largest byte value, with 0.
    Write(folder, "faces", Prefixed({2}, fixtures::FacePointFile({{10, 20}, {30, 40}, {255, 0}})));
    ResetWorld();
}

void PreviousProductSeeds(const fs::path& folder) {
    fixtures::PreviousProductRecord officer;
    officer.family = "\xb1\x69";
    // The literal is split because a hex escape takes in every hex digit that follows. Written in
    // one piece, the letters a, b and c would become part of the second escape.
    officer.given =
        "\xad\xb8"
        "abc";
    officer.fourth = "0123456789A";
    officer.birthYear = 90;
    officer.war = 80;
    officer.hiddenValues = 0xC7;
    officer.personality = 0xD4;
    // The same officer is stored twice, so the save also covers duplicate entries.
    const Bytes save = fixtures::PreviousProductSave({officer, officer});
    Write(folder, "save", Prefixed({0}, save));
    // The same bytes as the seed before, behind another selector.
    Write(folder, "save_file", Prefixed({2}, save));
    // The byte 0x5c is the code of a backslash, but here it is the second half of a two-byte
    // character. The real separator follows directly, so a path split byte by byte would cut at
    // the wrong place.
    const std::string value = "C:\\Old\\\xa5\x5c\\Uninst.exe -f*\\x";
    Write(folder, "value", Prefixed({1}, Bytes(value.begin(), value.end())));
}

void ProfileSeeds(const fs::path& folder) {
    // The texts differ in form more than in content: plain line feeds, then CRLF with a comment,
    // blank lines, a section name in capitals and spaces around the key, and last a doubled
    // carriage return before each line feed.
    const char* texts[] = {
        "[Configs]\nVolume=5\nName=\xa4\x40\n",
        "; note\r\n[Window]\r\nPlayBGM=1\r\n\r\n[CONFIGS]\r\n  volume = 9 \r\n",
        "[Configs]\r\r\nVolume=5\r\r\n",
    };
    int n = 0;
    for (const char* text : texts) {
        const std::string s(text);
        Write(folder, "ini" + std::to_string(n++), Bytes(s.begin(), s.end()));
    }
}

void OsReleaseSeeds(const fs::path& folder) {
    // The first text has both names in quotes, the second has no PRETTY_NAME and no quotes, and
    // the third mixes single quotes, a CRLF and a double quote that is never closed.
    const char* texts[] = {
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
        "NAME=Arch\nID=arch\n",
        "PRETTY_NAME='x'\r\nNAME=\"\n",
    };
    int n = 0;
    for (const char* text : texts) {
        const std::string s(text);
        Write(folder, "os" + std::to_string(n++), Bytes(s.begin(), s.end()));
    }
}

void CodePageSeeds(const fs::path& folder) {
    // Code page 950 pairs a lead byte from 0x81 to 0xFE with a second byte. The texts cover plain
    // ASCII, whole pairs, a lead byte cut off at the end of the text, the outer corners 0x8140 and
    // 0xFEFE, and a pair followed by a lone lead byte.
    const char* texts[] = {"abc", "\xa4\x40\xa4\x41", "x\xa4", "\x81\x40\xfe\xfe", "\xa4\xa4\xa4"};
    int n = 0;
    for (const char* text : texts) {
        const std::string s(text);
        Write(folder, "text" + std::to_string(n++), Bytes(s.begin(), s.end()));
    }
}

// Help texts: the line count to pad to, then the text with its escapes.
void HelpTextSeeds(const fs::path& folder) {
    // The first byte is joined on as a separate string because "\x0c" directly before the letter a
    // would be read as one longer hex escape. The target takes this byte modulo 32, so the texts
    // ask for 12, 12 and 3 lines; the third already holds four line feeds, more than it asks for.
    const std::string texts[] = {std::string("\x0c") + "a\x1b[4mb\x1b[m\nc\n",
                                 std::string("\x0c") + "\x1b[1b\xa4\xa4\x1b[12s\x1b[7u",
                                 std::string("\x03") + "\x1b[b\n\n\n\n"};
    int n = 0;
    for (const std::string& text : texts) {
        Write(folder, "text" + std::to_string(n++), Bytes(text.begin(), text.end()));
    }
}

void LogTextSeeds(const fs::path& folder) {
    // No control byte here. The escapes come with a number and without one. The third text is 116
    // letters and a 4-byte escape, so 120 bytes with the escape at the very end, and the fourth is
    // 130 lead bytes that pair up into 65 characters.
    const std::string texts[] = {"a\x1b[1mb\x1b[0mc", "\x1b[4b\xa4\x40\x1b[b\x1b[123u",
                                 std::string(116, 'a') + "\x1b[1m", std::string(130, '\xa4')};
    int n = 0;
    for (const std::string& text : texts) {
        Write(folder, "text" + std::to_string(n++), Bytes(text.begin(), text.end()));
    }
}

}  // namespace

// Font seeds: the palette file's length in two bytes, the palette file,
// then the start of a glyph file (its count, code table and some glyphs).
void FontSeeds(const fs::path& folder) {
    const std::vector<uint16_t> codes = {0xA4A4, 0xA4E5, 0xA672};
    std::string error;
    // An empty result means the glyphs could not be drawn, with the reason in error. No font seed
    // can be made without them, so the function returns instead of trying the next one.
    const std::optional<fixtures::GlyphSet> set = fixtures::RenderGlyphs(24, codes, &error);
    if (!set) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        g_failed = true;
        return;
    }
    fixtures::FontPalettes palettes{};
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        // The cast keeps the low byte, so the values wrap: an index of 36 gives 252, and 37 gives
        // 259, stored as 3.
        palettes[i] = static_cast<uint8_t>(i * 7);
    }
    const Bytes paletteFile = fixtures::MakeFontPaletteFile(palettes);
    struct Seed {
        // The glyph count to put into the file, or nullopt to name none. It is independent of the
        // three codes really supplied, so it can claim more than the file holds.
        std::optional<uint32_t> count;
        std::size_t glyphBytes;
        // How much of the palette file goes into the seed. It must not exceed that file's size,
        // since the insert below adds it to the begin iterator unchecked.
        std::size_t paletteBytes;
    };
    // The second and third seeds claim 23046 and 60000 glyphs but are cut to 300 and 100 bytes,
    // and the third has no palettes at all. The last breaks off after 3 bytes of glyph file and
    // has part of a palette file.
    const Seed seeds[] = {
        {std::nullopt, 46200, 2048}, {23046, 300, 2048}, {60000, 100, 0}, {std::nullopt, 3, 1000}};
    int n = 0;
    for (const Seed& seed : seeds) {
        Bytes glyphs = fixtures::MakeFontFile({codes, seed.count, {&*set, nullptr, nullptr}});
        // Cuts the glyph file short, or fills it up with zeros when it is smaller than the size
        // asked for.
        glyphs.resize(seed.glyphBytes);
        // The length goes in low byte first: 2048 becomes 0x00, 0x08, and 1000 becomes 0xE8, 0x03.
        Bytes input = {static_cast<uint8_t>(seed.paletteBytes),
                       static_cast<uint8_t>(seed.paletteBytes >> 8)};
        input.insert(input.end(), paletteFile.begin(),
                     paletteFile.begin() + static_cast<std::ptrdiff_t>(seed.paletteBytes));
        input.insert(input.end(), glyphs.begin(), glyphs.end());
        Write(folder, "font" + std::to_string(n++), input);
    }
}

// Picture archives: a pack archive of four palettes and pictures of both
// depths, a palette archive, an indexed archive and a bare section.
void PictureArchiveSeeds(const fs::path& packs, const fs::path& indexed) {
    // The one 16-bit palette. It stands second in its list, as the 16-bit picture does in the list
    // of pictures, and the two lists must stay in step.
    fixtures::ArchivePalette high = fixtures::GradePalette(3);
    high.bitCount = 16;
    const std::vector<fixtures::ArchivePalette> palettes = {
        fixtures::GradePalette(1), high, fixtures::GradePalette(2), fixtures::GradePalette(4)};
    fixtures::ArchivePicture wide;
    wide.width = 3;
    wide.height = 2;
    // Two rows of 8 bytes: three 16-bit pixels take 6 bytes, rounded up to a multiple of four.
    wide.pixels = Bytes(16, 0x21);
    const std::vector<fixtures::ArchivePicture> pictures = {fixtures::PatternPicture(5, 3, 0), wide,
                                                            fixtures::FlatPicture(2, 2, 7),
                                                            fixtures::PatternPicture(1, 4, 9)};
    // Two targets are served here, so there are two folders: archives with palettes go to packs,
    // those without to indexed.
    Write(packs, "pack", fixtures::MakePackArchive(palettes, pictures));
    Write(packs, "palettes", fixtures::MakePaletteSection(palettes));
    const std::vector<fixtures::ArchivePicture> flat = {fixtures::PatternPicture(5, 3, 0),
                                                        fixtures::FlatPicture(2, 2, 7),
                                                        fixtures::PatternPicture(3, 3, 1)};
    Write(indexed, "indexed", fixtures::MakeIndexedArchive(flat));
    Write(indexed, "bare", fixtures::MakePictureSection(flat));
    Write(indexed, "faces",
          fixtures::MakePictureSection(
              {fixtures::FlatPicture(64, 80, 3), fixtures::PatternPicture(64, 80, 5)}));
}

// Radar files: a good one of radius 25 and one of the wrong depth.
void RadarSeeds(const fs::path& folder) {
    // The side is 2 * 25 + 1 = 51. With x and y at most 50, x << 8 stays within bits 8 to 15 and y
    // << 1 within bits 1 to 6, clear of the constant's bits 0 and 23. Each pixel therefore gets a
    // different colour that is never zero.
    Write(folder, "radar", fixtures::MakeRadarBitmap(51, [](int x, int y) {
              return static_cast<uint32_t>(0x800001 | x << 8 | y << 1);
          }));
    // The size matches the good file, so the 8-bit depth is what sets this one apart.
    Write(folder, "grey", fixtures::MakeFlatBitmap(51, 51, 8, 3));
}

void WaveSeeds(const fs::path& folder) {
    fixtures::WaveSpec mono;
    mono.data = fixtures::ToneSamples16(22050, 1, 64, 441, 8000);
    fixtures::WaveSpec stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 11025;
    // An odd length on purpose: at two bytes for each stereo frame, 33 bytes are 16 frames and one
    // byte left over.
    stereo8.data = Bytes(33, 0x90);
    // This chunk has an odd length too, and RIFF pads such a chunk to an even offset, so a reader
    // that forgets the pad byte misses the next chunk.
    stereo8.before = {{"LIST", Bytes(5, 1)}};
    fixtures::WaveSpec extra;
    // Format tag 1 is plain PCM, so this file names another format. Its tail starts with the
    // number of extra bytes, 2, low byte first, and then holds those two.
    extra.formatTag = 2;
    extra.fmtTail = {2, 0, 0x20, 0x00};
    extra.data = Bytes(16, 3);
    // Copied after the samples of mono are in place. The header then declares 4096 bytes of data
    // while the samples stay as they are in mono.
    fixtures::WaveSpec lying = mono;
    lying.dataSize = 4096;
    int n = 0;
    for (const fixtures::WaveSpec* spec : {&mono, &stereo8, &extra, &lying}) {
        Write(folder, "wave" + std::to_string(n++), fixtures::WaveImage(*spec));
    }
}

// A scenario file of the fuzz world, one with a longer chunk, and a save of
// that world.
void WorldFileSeeds(const fs::path& scenarios, const fs::path& saves) {
    fuzz::MakeFuzzWorld();
    std::vector<fixtures::FileChunk> chunks = fixtures::ScenarioChunksFromWorld();
    // The RIFF writer is given paths directly and Write is not involved, so the folders have to
    // exist first.
    fs::create_directories(scenarios);
    fs::create_directories(saves);
    bool ok = fixtures::WriteRiffFile((scenarios / "world").string(), "QVSC", chunks);
    // Comes after the good scenario is written, because it alters the chunk list in place. The
    // second chunk gains three zero bytes.
    chunks[1].data.resize(chunks[1].data.size() + 3);
    ok = ok && fixtures::WriteRiffFile((scenarios / "longer").string(), "QVSC", chunks);
    // The world is built anew, so the save starts from the same state as the scenario did.
    fuzz::MakeFuzzWorld();
    Bytes stream;
    SaveTablesToBuffer(stream, "seed");
    std::vector<fixtures::FileChunk> saveChunks;
    // The buffer holds the chunks back to back in the order of kSaveChunks, without headers. Each
    // slice starts where the last one ended: the first at 0, the second at the size of the first.
    // An order or size that differs from the table would shift all the later chunks.
    size_t offset = 0;
    for (const SaveChunk& chunk : kSaveChunks) {
        saveChunks.push_back(
            {chunk.id, Bytes(stream.begin() + static_cast<std::ptrdiff_t>(offset),
                             stream.begin() + static_cast<std::ptrdiff_t>(offset + chunk.size))});
        offset += chunk.size;
    }
    // Each write depends on ok, so after one failure the rest are skipped and a single message
    // covers all three files.
    ok = ok && fixtures::WriteRiffFile((saves / "save").string(), "QVSV", saveChunks);
    if (!ok) {
        std::fprintf(stderr, "fuzz_seeds: cannot write the world files\n");
        g_failed = true;
    }
}

// A valid cache of the land fuzz map, the same records in another order,
// and one whose flag asks for a rebuild.
void LandCacheSeeds(const fs::path& folder) {
    fuzz::MakeLandFuzzWorld();
    std::vector<LandOverlay> records = CollectLandOverlays();
    SortLandOverlays(records);
    // Collected a second time because the sort above changed records in place; this call gives the
    // order before sorting.
    Write(folder, "unsorted", LandCacheBytes(CollectLandOverlays()));
    Bytes bytes = LandCacheBytes(records);
    Write(folder, "valid", bytes);
    // Byte 4 holds the flag. The valid cache is already on disk, so the buffer can be changed and
    // written again under another name.
    bytes[4] = 1;
    Write(folder, "flagged", bytes);
    Write(folder, "empty", Bytes(8, 0));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT_FOLDER\n");
        // Exit code 2 marks a wrong call, apart from the 1 for seeds that could not be written.
        return 2;
    }
    const fs::path out = argv[1];
    BmpSeeds(out / "bmp_fuzzer");
    BufferedBackgroundSeeds(out / "buffered_dib_fuzzer");
    MapSeeds(out / "map_dib_fuzzer");
    MovieSeeds(out / "movie_device_fuzzer");
    MpegSeeds(out / "mpeg_graph_fuzzer");
    MusicSeeds(out / "music_decoder_fuzzer");
    PackSeeds(out / "pack_file_fuzzer");
    MessageSeeds(out / "message_engine_fuzzer");
    RecordSeeds(out / "world_records_fuzzer");
    // Leaves its world in the global tables. ReferenceSeeds and RegisteredFileSeeds each begin
    // with a reset, so the order of these calls does not affect their seeds.
    WorldFileSeeds(out / "scenario_file_fuzzer", out / "save_file_fuzzer");
    ReferenceSeeds(out / "world_records_fuzzer");
    ProfileSeeds(out / "profile_store_fuzzer");
    CodePageSeeds(out / "codepage950_fuzzer");
    HelpTextSeeds(out / "help_text_fuzzer");
    OsReleaseSeeds(out / "os_release_fuzzer");
    FontSeeds(out / "font_files_fuzzer");
    PictureArchiveSeeds(out / "pack_archive_fuzzer", out / "indexed_archive_fuzzer");
    RadarSeeds(out / "radar_picture_fuzzer");
    WaveSeeds(out / "wave_fuzzer");
    WmaControlSeeds(out / "wma_control_fuzzer");
    RegisteredFileSeeds(out / "registered_files_fuzzer");
    PreviousProductSeeds(out / "previous_product_save_fuzzer");
    LandCacheSeeds(out / "land_cache_fuzzer");
    LogTextSeeds(out / "log_text_fuzzer");
    return g_failed ? 1 : 0;
}
