#pragma once
// The system report: at every start the game writes a plain description of
// the machine it runs on into "kelduser.txt" of the user's support folder,
// for support. Nothing reads it back. The file is made anew each time, in
// CR LF lines; two characters of its formats are double-byte (the
// multiplication sign 0x81 0x7E, the wide colon 0x81 0x46).
//
// The report: the header, the operating system, the memory, the processor
// type and, where the processor identifies itself, its vendor, name,
// extensions, signature and clock; the display modes (the current one
// marked "=>"); the versions of the libraries the program loads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/display_modes.h"

struct CpuIdRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

// What the report asks of a library file.
struct LibraryVersion {
    enum Status {
        kFound,
        // Not loaded, or a file name without version numbers.
        kNoVersion,
        // Loaded, but its file cannot be followed to its real name.
        kUnreadable,
    };
    Status status = kNoVersion;
    // The four numbers, most significant first.
    int parts[4] = {};
};

// The version that a library's real file name carries after its name
// ("libavcodec.so" in "libavcodec.so.59.37.100": 59.37.100.0); kNoVersion
// when the real name is not the name followed by numbers.
LibraryVersion VersionFromFileName(std::string_view name, std::string_view realName);

// Where the report's facts come from; tests give their own.
class ISystemReportSources {
public:
    virtual ~ISystemReportSources() = default;
    // The operating system in one line; empty when nothing is known.
    virtual std::string OperatingSystem() = 0;
    virtual std::uint64_t TotalMemoryBytes() = 0;
    // 386, 486, 586, 4000, 21064, or another number for any other kind.
    virtual int ProcessorType() = 0;
    // One leaf of the processor identification; false where the processor
    // has no identification instruction.
    virtual bool CpuId(std::uint32_t leaf, CpuIdRegisters* out) = 0;
    virtual std::uint64_t ReadTimeStampCounter() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
    // The counter's rate in kHz where it could be taken without waiting for
    // it (over time that passed anyway); none, and the report counts one
    // second of it instead.
    virtual std::optional<std::uint64_t> CounterKHzSoFar() { return std::nullopt; }
    virtual std::vector<platform::sys::DisplayMode> DisplayModes() = 0;
    virtual std::optional<platform::sys::DisplayMode> CurrentDisplayMode() = 0;
    virtual LibraryVersion FindLibraryVersion(std::string_view name) = 0;
};

// The machine this program runs on: uname and os-release, sysinfo, the
// processor's identification on x86, the video driver's modes, and the
// libraries loaded into this process.
class CHostSystemSources : public ISystemReportSources {
public:
    std::string OperatingSystem() override;
    std::uint64_t TotalMemoryBytes() override;
    int ProcessorType() override;
    bool CpuId(std::uint32_t leaf, CpuIdRegisters* out) override;
    std::uint64_t ReadTimeStampCounter() override;
    void SleepMs(std::uint32_t ms) override;
    // Over the time since the program started.
    std::optional<std::uint64_t> CounterKHzSoFar() override;
    std::vector<platform::sys::DisplayMode> DisplayModes() override;
    std::optional<platform::sys::DisplayMode> CurrentDisplayMode() override;
    LibraryVersion FindLibraryVersion(std::string_view name) override;
};

// The processor as the identification describes it.
struct ProcessorRecord {
    char vendor[13] = {};
    std::string name;
    int family = 0;
    int model = 0;
    int stepping = 0;
    // kFeature* bits.
    int features = 0;
    std::uint64_t clockKHz = 0;
};
inline constexpr int kFeatureMmx = 1;
inline constexpr int kFeatureSse = 2;
inline constexpr int kFeatureSse2 = 4;
inline constexpr int kFeature3DNow = 8;

// The name by vendor text, family and model; "Unknown" for what the table
// of known processors does not name.
const char* ProcessorName(std::string_view vendor, int family, int model);
// None when the processor cannot identify itself. With a time-stamp
// counter the clock is measured over one second.
std::optional<ProcessorRecord> IdentifyProcessor(ISystemReportSources& sources);

// The libraries whose versions the report lists, in order.
const std::vector<std::string_view>& ReportedLibraries();

// The whole report's bytes.
std::string FormatSystemReport(ISystemReportSources& sources);
// Writes the report to |path| in one step (its folder made when missing);
// false, with the reason on the diagnostics channel and the previous report
// left whole, when it cannot be written.
bool WriteSystemReport(ISystemReportSources& sources, const std::string& path);
// The report of this machine into the support folder's "kelduser.txt".
// Start-up goes on whatever the answer.
bool WriteSystemReport();
