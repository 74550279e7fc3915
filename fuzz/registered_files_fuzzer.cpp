// The files of the user data folder that enter every new game. Selector byte
// 0 picks the file the rest becomes: 0 the registered-officer file, 1 the
// registered-item file, 2 the face-point file, 3 an officer export file.
// Whatever a file holds, every loaded officer keeps its numbers in range and
// writes back to the very record it was read from.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"

namespace {

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CheckOfficer(const CTourokuPersonData& officer) {
    if (officer.GetStatus() < -1 || officer.GetStatus() > 9 || officer.GetParentNumber() >= 800 ||
        officer.GetRelatedPerson() >= 800 || officer.GetIndex() < 0 || officer.GetIndex() >= 100) {
        __builtin_trap();
    }
    std::vector<uint8_t> first(CTourokuPersonData::kRecordSize);
    CByteCursor out(first.data(), first.size());
    officer.SaveRecord(out);
    CTourokuPersonData copy;
    copy.InitAsRegistered(officer.GetIndex());
    CByteCursor in(static_cast<const uint8_t*>(first.data()), first.size());
    if (!out.Ok() || !copy.LoadRecord(in, officer.GetIndex())) {
        __builtin_trap();
    }
    std::vector<uint8_t> second(CTourokuPersonData::kRecordSize);
    CByteCursor again(second.data(), second.size());
    copy.SaveRecord(again);
    if (second != first) {
        __builtin_trap();  // a loaded officer writes back what it read
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        setenv("XDG_DOCUMENTS_DIR", fuzz::Scratch().path().c_str(), 1);
        ResetWorld();
        return true;
    }();
    (void)ready;
    if (size == 0) {
        return 0;
    }
    const uint8_t selector = data[0];
    ++data;
    --size;
    switch (selector % 4) {
        case 0:
            WriteFile(GetTPrsnFilePath("D_TPrsn.QV"), data, size);
            (void)LoadTourokuPersonFile();
            for (int i = 0; i < kTourokuPersonCount; ++i) {
                CheckOfficer(*GetTourokuPersonData(i));
            }
            break;
        case 1:
            WriteFile(GetTItemFilePath("D_TItem.qv"), data, size);
            (void)LoadRegisteredItemFile();
            break;
        case 2:
            WriteFile(GetFaceFilePath("D_FacPnt.qv"), data, size);
            if (LoadFacePoints() && (GetFacePoint(static_cast<int>(size / 2)).x != 0 ||
                                     GetFacePoint(-1).y != 0 || GetFacePoint(0).x > 255)) {
                __builtin_trap();
            }
            FreeFacePoints();
            break;
        default: {
            const std::filesystem::path file = fuzz::WriteScratchFile("in.QVP", data, size);
            CTourokuPersonData* officer = GetTourokuPersonData(selector % 100);
            officer->InitAsRegistered(selector % 100);
            if (officer->ImportFromFile(file, true, -1)) {
                CheckOfficer(*officer);
            }
            break;
        }
    }
    return 0;
}
