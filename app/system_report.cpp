/*
 * Collects facts about the machine and writes them as a text report: system, memory, processor,
 * display modes and the versions of loaded libraries. FormatSystemReport asks an
 * ISystemReportSources for every fact, so the formatting does not depend on where the facts come
 * from, and CHostSystemSources answers from the running Linux system. A fact that cannot be had
 * becomes a zero, an empty optional or a status, and the report goes on without it. The processor
 * clock is measured against a mark taken while the program's static objects are initialised.
 */
#include "app/system_report.h"

#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "game/world/user_data_paths.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/os_release.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define KELD_X86 1
#endif

namespace {

// The two double-byte characters of the formats.
constexpr const char* kTimes = "\x81\x7E";
constexpr const char* kCrLf = "\r\n";

// The arguments go straight to snprintf, so their types must match the format exactly and a
// std::string cannot be passed.
template <typename... Args>
std::string FormatLine(const char* format, Args... args) {
    char line[256];
    const int n = std::snprintf(line, sizeof line, format, args...);
    if (n < 0) {
        return {};
    }
    // snprintf returns the length the full text would have had, which may exceed the buffer. A
    // text of 300 characters is cut to the 255 that were really written.
    return std::string(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
}

// The numbers are those CHostSystemSources::ProcessorType returns; its 0 for an unknown machine
// ends in the question marks.
const char* ProcessorTypeText(int type) {
    switch (type) {
        case 386:
            return "Intel386";
        case 486:
            return "Intel486";
        case 586:
            return "Pentium";
        case 4000:
            return "R4000";
        case 21064:
            return "ALPHA";
        default:
            return "???";
    }
}

const char* DepthText(int bits) {
    switch (bits) {
        case 4:
            return "  16 Color";
        case 8:
            return " 256 Color";
        case 16:
            return " High Color";
        case 24:
            return " True Color(24bit)";
        case 32:
            return " True Color(32bit)";
        default:
            return "";
    }
}

// One row covers a vendor, a family and a closed range of models. With firstModel at -1 the last
// model is not looked at.
struct NameRange {
    const char* vendor;
    int family;
    // -1: any.
    int firstModel;
    int lastModel;
    const char* name;
};

// Searched from the top, and the first matching row wins, so a narrower range has to stand above a
// wider one that contains it.
constexpr NameRange kProcessorNames[] = {
    {"AuthenticAMD", 4, -1, -1, "AMD Am486"},
    {"AuthenticAMD", 5, 0, 3, "AMD K5"},
    {"AuthenticAMD", 5, 6, 7, "AMD K6"},
    {"AuthenticAMD", 5, 8, 8, "AMD K6-2"},
    {"AuthenticAMD", 5, 9, 15, "AMD K6-3"},
    {"AuthenticAMD", 6, -1, -1, "AMD ATHLON"},
    {"GenuineIntel", 4, 0, 1, "INTEL 486DX"},
    {"GenuineIntel", 4, 2, 2, "INTEL 486SX"},
    {"GenuineIntel", 4, 3, 3, "INTEL 486DX2"},
    {"GenuineIntel", 4, 4, 4, "INTEL 486SL"},
    {"GenuineIntel", 4, 5, 5, "INTEL 486SX2"},
    {"GenuineIntel", 4, 7, 7, "INTEL 486DX2E"},
    {"GenuineIntel", 4, 8, 8, "INTEL 486DX4"},
    {"GenuineIntel", 5, 1, 3, "INTEL Pentium"},
    {"GenuineIntel", 5, 4, 4, "INTEL Pentium-MMX"},
    {"GenuineIntel", 6, 1, 1, "INTEL Pentium-Pro"},
    {"GenuineIntel", 6, 3, 3, "INTEL Pentium-II"},
    {"GenuineIntel", 6, 5, 5, "INTEL Pentium-II"},
    {"GenuineIntel", 6, 6, 6, "INTEL Celeron"},
    {"GenuineIntel", 6, 7, 8, "INTEL Pentium-III"},
    {"GenuineIntel", 6, 10, 10, "INTEL Pentium-III"},
    {"GenuineIntel", 15, 0, 2, "INTEL Pentium-4"},
};

constexpr std::uint32_t kExtendedLeaves = 0x80000000u;

void AppendProcessor(std::string& out, const ProcessorRecord& cpu) {
    // Appended as a C string, so the twelve vendor characters need a zero after them.
    out += cpu.vendor;
    out += kCrLf;
    out += cpu.name;
    out += kCrLf;
    const struct {
        int flag;
        const char* text;
    } extensions[] = {{kFeatureMmx, "MMX available\r\n"},
                      {kFeatureSse, "SSE available\r\n"},
                      {kFeatureSse2, "SSE2 available\r\n"},
                      {kFeature3DNow, "3DNOW available\r\n"}};
    for (const auto& extension : extensions) {
        if ((cpu.features & extension.flag) != 0) {
            out += extension.text;
        }
    }
    // Family, model and stepping are printed in hexadecimal: model 10 appears as a.
    out += FormatLine("family %02x model %x stepping %x \r\n", cpu.family, cpu.model, cpu.stepping);
    // The remainder is padded to three digits, since 2700005 kHz must read 2700.005 and not
    // 2700.5.
    out +=
        FormatLine("%" PRIu64 ".%03" PRIu64 " MHz \r\n", cpu.clockKHz / 1000, cpu.clockKHz % 1000);
    out += kCrLf;
}

void AppendDisplayModes(std::string& out, ISystemReportSources& sources) {
    out += "DisplaySettings\r\n";
    const auto current = sources.CurrentDisplayMode();
    for (const platform::sys::DisplayMode& mode : sources.DisplayModes()) {
        // If the current mode is unknown, no line gets the arrow, but the list is still written.
        const bool isCurrent = current.has_value() && mode == *current;
        out += isCurrent ? "=>  " : "    ";
        out += FormatLine("%4d", mode.width);
        out += kTimes;
        out += FormatLine("%4d", mode.height);
        out += DepthText(mode.bitsPerPixel);
        out += kCrLf;
    }
    out += kCrLf;
}

void AppendFileVersion(std::string& out, std::string_view name, const LibraryVersion& version) {
    out += " ";
    out += name;
    out += " : ";
    switch (version.status) {
        case LibraryVersion::kFound:
            out += FormatLine("Version %d.%d.%d.%d", version.parts[0], version.parts[1],
                              version.parts[2], version.parts[3]);
            break;
        case LibraryVersion::kNoVersion:
            out += "FileVersionInfoSize is Empty.";
            break;
        case LibraryVersion::kUnreadable:
            out += "GetFileVersionInfo Failed.";
            break;
    }
}

std::string_view BaseName(std::string_view path) {
    // A path without a slash is its own base name. The result is a view into the argument and
    // lasts only as long as that does.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The loaded object whose file is |name| or a versioned name of it.
struct LoadedSearch {
    std::string_view name;
    std::string path;
    bool found = false;
};

// Called by dl_iterate_phdr for each loaded object; returning 1 ends the walk, so the first match
// is the one kept.
int VisitLoaded(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<LoadedSearch*>(data);
    if (info->dlpi_name == nullptr) {
        return 0;
    }
    const std::string_view base = BaseName(info->dlpi_name);
    // The character after the name must be a dot. "libavutil.so.58" therefore counts as
    // "libavutil.so", while "libavutil.sox" does not. The size test comes first because it makes
    // reading that character valid.
    if (base == search->name ||
        (base.size() > search->name.size() && base.substr(0, search->name.size()) == search->name &&
         base[search->name.size()] == '.')) {
        // Copied into a string, because the loader's record is only lent to the callback.
        search->path = info->dlpi_name;
        search->found = true;
        return 1;
    }
    return 0;
}

}  // namespace

// Two vendors are named by the vendor text alone; the others need a row in the table.
// "GenuineIntel" with family 6 and model 8 gives "INTEL Pentium-III", and a model no row covers
// gives "Unknown".
const char* ProcessorName(std::string_view vendor, int family, int model) {
    if (vendor == "CyrixInstead") {
        return "Cyrix";
    }
    if (vendor == "CentaurHauls") {
        return "Centaur";
    }
    for (const NameRange& row : kProcessorNames) {
        if (vendor == row.vendor && family == row.family &&
            (row.firstModel < 0 || (model >= row.firstModel && model <= row.lastModel))) {
            return row.name;
        }
    }
    return "Unknown";
}

std::optional<ProcessorRecord> IdentifyProcessor(ISystemReportSources& sources) {
    CpuIdRegisters leaf0;
    // Without processor identification there is no record at all, and the report leaves out the
    // whole processor section.
    if (!sources.CpuId(0, &leaf0)) {
        return std::nullopt;
    }
    ProcessorRecord cpu;
    // The vendor text is spread over the registers in the order ebx, edx, ecx: "Genu", "ineI",
    // "ntel". Copying them in alphabetical order would scramble it.
    std::memcpy(cpu.vendor, &leaf0.ebx, 4);
    std::memcpy(cpu.vendor + 4, &leaf0.edx, 4);
    std::memcpy(cpu.vendor + 8, &leaf0.ecx, 4);
    CpuIdRegisters leaf1;
    sources.CpuId(1, &leaf1);
    std::uint32_t extended = 0;
    CpuIdRegisters top;
    // A processor without extended leaves may answer with unrelated numbers. The top bit of eax
    // shows that the range exists before the next leaf is read.
    if (sources.CpuId(kExtendedLeaves, &top) && (top.eax & 0x80000000u) != 0) {
        CpuIdRegisters leaf;
        if (sources.CpuId(kExtendedLeaves + 1, &leaf)) {
            extended = leaf.edx;
        }
    }
    const std::uint32_t features = leaf1.edx;
    // Bits 23, 25 and 26 of the basic edx stand for MMX, SSE and SSE2, and bit 31 of the extended
    // edx for 3DNow.
    cpu.features = ((features >> 23 & 1) != 0 ? kFeatureMmx : 0) |
                   ((extended >> 31 & 1) != 0 ? kFeature3DNow : 0) |
                   ((features >> 25 & 1) != 0 ? kFeatureSse : 0) |
                   ((features >> 26 & 1) != 0 ? kFeatureSse2 : 0);
    // Bit 4 says that the processor has a time stamp counter. Without it the clock is not
    // measured.
    if ((features >> 4 & 1) != 0) {
        // The mark from program start is preferred because it costs little or no waiting; the
        // fallback below blocks for a full second.
        if (const std::optional<std::uint64_t> soFar = sources.CounterKHzSoFar()) {
            cpu.clockKHz = *soFar;
        } else {
            // One second of the counter; the whole difference counts, so
            // that clocks above 4.29 GHz read right.
            const std::uint64_t start = sources.ReadTimeStampCounter();
            sources.SleepMs(1000);
            // Ticks in one second divided by 1000 are kilohertz: 3000000000 ticks give 3000000.
            cpu.clockKHz = (sources.ReadTimeStampCounter() - start) / 1000;
        }
    }
    // The low bytes hold family, model and stepping, four bits each: 0xF29 gives family 15, model
    // 2 and stepping 9.
    const std::uint32_t signature = leaf1.eax;
    cpu.family = static_cast<int>(signature >> 8 & 0xF);
    if (cpu.family == 15) {
        cpu.family = static_cast<int>(signature >> 20 & 0xFF) * 16 + 15;
    }
    cpu.model = static_cast<int>(signature >> 4 & 0xF);
    cpu.stepping = static_cast<int>(signature & 0xF);
    cpu.name = ProcessorName(cpu.vendor, cpu.family, cpu.model);
    return cpu;
}

// The order here is the order in the report. The names carry no version suffix, because
// VisitLoaded and VersionFromFileName both take them as prefixes.
const std::vector<std::string_view>& ReportedLibraries() {
    static const std::vector<std::string_view> libraries = {
        "libSDL2-2.0.so",   "libavformat.so", "libavcodec.so",  "libavutil.so",
        "libswresample.so", "libswscale.so",  "libfreetype.so", "libKelCalc.so",
        "libVeskGrpX.so",   "libveskds.so",   "libveskwma.so",  "libVeskMPEG.so"};
    return libraries;
}

// Reads up to four numbers behind the library's name. "libavutil.so" with "libavutil.so.58.29.100"
// gives 58, 29 and 100, and the fourth part keeps its default. A name with nothing behind it gives
// a default record.
LibraryVersion VersionFromFileName(std::string_view name, std::string_view realName) {
    LibraryVersion version;
    if (realName.size() <= name.size() || realName.substr(0, name.size()) != name) {
        return version;
    }
    std::string_view rest = realName.substr(name.size());
    int count = 0;
    while (!rest.empty() && rest[0] == '.' && count < 4) {
        rest.remove_prefix(1);
        int value = 0;
        std::size_t digits = 0;
        // Nine digits at most keep the value within an int, as 999999999 still fits.
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 9) {
            value = value * 10 + (rest[digits] - '0');
            ++digits;
        }
        // A dot without a number after it discards the parts already read, so
        // "libavutil.so.58.bak" gives a default record and not version 58.
        if (digits == 0) {
            return {};
        }
        version.parts[count++] = value;
        rest.remove_prefix(digits);
    }
    if (count == 0) {
        return {};
    }
    version.status = LibraryVersion::kFound;
    return version;
}

std::string CHostSystemSources::OperatingSystem() {
    std::string text = platform::SystemOsReleaseName();
    utsname names;
    // If uname fails, the release name found above is still returned alone.
    if (uname(&names) == 0) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::string(names.sysname) + " " + names.release + " (" + names.version + ") " +
                names.machine;
    }
    return text;
}

std::uint64_t CHostSystemSources::TotalMemoryBytes() {
    struct sysinfo info;
    if (sysinfo(&info) != 0) {
        return 0;
    }
    // Widened before the multiplication, because totalram counts units of mem_unit bytes and the
    // product may not fit the narrower type.
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

int CHostSystemSources::ProcessorType() {
    utsname names;
    if (uname(&names) != 0) {
        return 0;
    }
    // Newer 32-bit names are folded into the last known class, so i686 counts as 586. A machine
    // not listed here, x86_64 among them, gives 0.
    const std::string_view machine = names.machine;
    if (machine == "i386") {
        return 386;
    }
    if (machine == "i486") {
        return 486;
    }
    if (machine == "i586" || machine == "i686") {
        return 586;
    }
    if (machine == "alpha") {
        return 21064;
    }
    if (machine.substr(0, 4) == "mips") {
        return 4000;
    }
    return 0;
}

bool CHostSystemSources::CpuId(std::uint32_t leaf, CpuIdRegisters* out) {
#ifdef KELD_X86
    __cpuid(leaf, out->eax, out->ebx, out->ecx, out->edx);
    return true;
#else
    (void)leaf;
    (void)out;
    return false;
#endif
}

std::uint64_t CHostSystemSources::ReadTimeStampCounter() {
#ifdef KELD_X86
    return __rdtsc();
#else
    return 0;
#endif
}

void CHostSystemSources::SleepMs(std::uint32_t ms) {
    platform::Sleep(ms);
}

namespace {

// The counter and the monotonic clock together, read as the program starts.
struct CounterMark {
    std::uint64_t counter = 0;
    std::chrono::steady_clock::time_point time;
};

// The counter is read just before the clock both at the start and at the later reading, so the
// small gap between the two reads largely cancels out.
CounterMark ReadCounterMark() {
    CounterMark mark;
#ifdef KELD_X86
    mark.counter = __rdtsc();
#endif
    mark.time = std::chrono::steady_clock::now();
    return mark;
}

const CounterMark g_programStart = ReadCounterMark();

}  // namespace

// Divides the ticks since program start by the time since then. The longer the program has run,
// the less a single reading error matters.
std::optional<std::uint64_t> CHostSystemSources::CounterKHzSoFar() {
#ifdef KELD_X86
    // Shorter spans than this would read the clock's own jitter.
    constexpr auto kShortest = std::chrono::milliseconds(20);
    if (std::chrono::steady_clock::now() - g_programStart.time < kShortest) {
        // Waits only for what is missing from the 20 milliseconds: a call 5 ms after the start
        // sleeps for about 15.
        std::this_thread::sleep_until(g_programStart.time + kShortest);
    }
    const CounterMark now = ReadCounterMark();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time - g_programStart.time)
            .count();
    // Keeps the division below from dividing by zero.
    if (micros <= 0) {
        return std::nullopt;
    }
    // Ticks per microsecond are megahertz, so the factor 1000 gives kilohertz: 60000000 ticks in
    // 20000 microseconds make 3000000.
    return (now.counter - g_programStart.counter) * 1000 / static_cast<std::uint64_t>(micros);
#else
    return std::nullopt;
#endif
}

std::vector<platform::sys::DisplayMode> CHostSystemSources::DisplayModes() {
    return platform::sys::ListDisplayModes();
}

std::optional<platform::sys::DisplayMode> CHostSystemSources::CurrentDisplayMode() {
    return platform::sys::CurrentDisplayMode();
}

LibraryVersion CHostSystemSources::FindLibraryVersion(std::string_view name) {
    LoadedSearch search{name, {}, false};
    // Only libraries loaded into this process are found. One that is merely installed gives a
    // default record.
    dl_iterate_phdr(VisitLoaded, &search);
    if (!search.found) {
        return {};
    }
    char real[PATH_MAX];
    // The loaded path is often a short link such as "libavutil.so.58". Resolving it leads to the
    // real file, whose name carries the full version.
    if (realpath(search.path.c_str(), real) == nullptr) {
        LibraryVersion unreadable;
        unreadable.status = LibraryVersion::kUnreadable;
        return unreadable;
    }
    return VersionFromFileName(name, BaseName(real));
}

std::string FormatSystemReport(ISystemReportSources& sources) {
    std::string out = "Keld System Check\r\n\r\n";
    out += sources.OperatingSystem();
    out += kCrLf;
    // The shift by 20 turns bytes into whole mebibytes, rounding down: 8589934592 bytes are
    // printed as 8192M.
    out += FormatLine("Memory : %" PRIu64 "M\r\n", sources.TotalMemoryBytes() >> 20);
    out += "CPU : ";
    out += ProcessorTypeText(sources.ProcessorType());
    out += kCrLf;
    if (const auto cpu = IdentifyProcessor(sources)) {
        AppendProcessor(out, *cpu);
    }
    AppendDisplayModes(out, sources);
    const auto& libraries = ReportedLibraries();
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        AppendFileVersion(out, libraries[i], sources.FindLibraryVersion(libraries[i]));
        // The last library is followed by an empty line, the others by a plain line end.
        out += i + 1 < libraries.size() ? "\r\n" : "\r\n\r\n";
    }
    return out;
}

// Reports the reason through the diagnostics and answers false when the path is empty or the
// writing fails.
bool WriteSystemReport(ISystemReportSources& sources, const std::string& path) {
    if (path.empty()) {
        platform::ReportError("report", "no path for the system report");
        return false;
    }
    // Written like every other file of the program: a full disk keeps the
    // last report whole and answers false.
    std::string error;
    if (!platform::WriteFileAtomically(path, FormatSystemReport(sources), &error)) {
        platform::ReportError("report", "cannot write the system report: " + error);
        return false;
    }
    return true;
}

// The form for normal use: it reads the real system and writes to the fixed report file among the
// support files.
bool WriteSystemReport() {
    CHostSystemSources host;
    return WriteSystemReport(host, GetSupportFilePath("kelduser.txt"));
}
