// The system report: its sections in order, the processor's identification
// and clock, the current display mode's mark, the library lines, and the
// file in the support folder.

#include "app/shell/system_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

// A machine the test describes.
class FakeSources : public ISystemReportSources {
public:
    std::string OperatingSystem() override { return os; }
    std::uint64_t TotalMemoryBytes() override { return memory; }
    int ProcessorType() override { return type; }
    // False stands for a processor that cannot identify itself. Otherwise the call succeeds for
    // any leaf, and a leaf the test has not filled reads as default registers, so a test sets just
    // the leaves it cares about.
    bool CpuId(std::uint32_t leaf, CpuIdRegisters* out) override {
        if (!identifies) {
            return false;
        }
        const auto it = leaves.find(leaf);
        *out = it == leaves.end() ? CpuIdRegisters{} : it->second;
        return true;
    }
    // Returns the count before moving it on, so two reads in a row differ by exactly perRead. With
    // the report's one-second wait between them, perRead is the clock in Hz.
    std::uint64_t ReadTimeStampCounter() override {
        const std::uint64_t value = counter;
        counter += perRead;
        return value;
    }
    void SleepMs(std::uint32_t ms) override { slept += ms; }
    std::optional<std::uint64_t> CounterKHzSoFar() override { return soFar; }
    std::vector<platform::sys::DisplayMode> DisplayModes() override { return modes; }
    std::optional<platform::sys::DisplayMode> CurrentDisplayMode() override { return current; }
    // A name the test has not listed gives a default LibraryVersion, which the report prints as
    // "FileVersionInfoSize is Empty."
    LibraryVersion FindLibraryVersion(std::string_view name) override {
        const auto it = libraries.find(std::string(name));
        return it == libraries.end() ? LibraryVersion{} : it->second;
    }

    // Vendor in leaf 0's EBX, EDX, ECX; signature and features in leaf 1.
    void SetProcessor(const char (&vendor)[13], std::uint32_t signature, std::uint32_t features) {
        // The twelve letters are cut into four-byte pieces, so "GenuineIntel" becomes "Genu" in
        // EBX, "ineI" in EDX and "ntel" in ECX. The array's closing zero is not copied.
        CpuIdRegisters leaf0;
        std::memcpy(&leaf0.ebx, vendor, 4);
        std::memcpy(&leaf0.edx, vendor + 4, 4);
        std::memcpy(&leaf0.ecx, vendor + 8, 4);
        leaves[0] = leaf0;
        leaves[1] = {signature, 0, 0, features};
    }

    std::string os = "Test OS 1.0";
    std::uint64_t memory = 512ull << 20;
    int type = 586;
    bool identifies = true;
    std::map<std::uint32_t, CpuIdRegisters> leaves;
    std::uint64_t counter = 1000;
    std::uint64_t perRead = 0;
    std::uint32_t slept = 0;
    // Left empty, it makes the report measure the clock itself with counter reads and a sleep; a
    // value here, in kHz, is used instead.
    std::optional<std::uint64_t> soFar;
    std::vector<platform::sys::DisplayMode> modes;
    std::optional<platform::sys::DisplayMode> current;
    std::map<std::string, LibraryVersion> libraries;
};

// Feature bits as SetProcessor puts them in EDX of leaf 1. The time stamp counter bit also decides
// whether the clock is measured.
constexpr std::uint32_t kTimeStampCounter = 1u << 4;
constexpr std::uint32_t kMmx = 1u << 23;
constexpr std::uint32_t kSse = 1u << 25;
constexpr std::uint32_t kSse2 = 1u << 26;

LibraryVersion Version(int a, int b, int c, int d) {
    LibraryVersion v;
    v.status = LibraryVersion::kFound;
    v.parts[0] = a;
    v.parts[1] = b;
    v.parts[2] = c;
    v.parts[3] = d;
    return v;
}

TEST(SystemReport, TheSectionsComeInOrderWithTheirLineEnds) {
    FakeSources sources;
    sources.identifies = false;
    sources.os = "Debian Linux 6.1";
    // The odd 12345 bytes must be dropped: the report prints whole megabytes, 1536M.
    sources.memory = (1536ull << 20) + 12345;
    sources.type = 486;
    sources.modes = {{640, 480, 8}, {1024, 768, 16}};
    sources.current = platform::sys::DisplayMode{1024, 768, 16};
    sources.libraries["libSDL2-2.0.so"] = Version(0, 2600, 5, 0);

    std::string expected =
        "Keld System Check\r\n\r\n"
        "Debian Linux 6.1\r\n"
        "Memory : 1536M\r\n"
        "CPU : Intel486\r\n"
        "DisplaySettings\r\n"
        "     640\x81\x7E 480 256 Color\r\n"
        "=>  1024\x81\x7E 768 High Color\r\n"
        "\r\n"
        " libSDL2-2.0.so : Version 0.2600.5.0\r\n";
    const auto& libraries = ReportedLibraries();
    // Starts at 1 because the first reported library, libSDL2-2.0.so, has a version and its line
    // is already in the text.
    for (std::size_t i = 1; i < libraries.size(); ++i) {
        expected.append(" ").append(libraries[i]).append(" : FileVersionInfoSize is Empty.\r\n");
    }
    expected += "\r\n";
    EXPECT_EQ(FormatSystemReport(sources), expected);
}

TEST(SystemReport, ProcessorTypesAndDepthsHaveTheirTexts) {
    const struct {
        int type;
        const char* text;
    } types[] = {{386, "Intel386"}, {486, "Intel486"}, {586, "Pentium"},
                 {4000, "R4000"},   {21064, "ALPHA"},  {8664, "???"}};
    for (const auto& c : types) {
        FakeSources sources;
        sources.identifies = false;
        sources.type = c.type;
        EXPECT_NE(FormatSystemReport(sources).find(std::string("CPU : ") + c.text + "\r\n"),
                  std::string::npos)
            << c.type;
    }
    // A depth of 15 bits has no text of its own, so the line ends right after the height. With no
    // current mode set, the line opens with blanks, not "=>".
    const struct {
        int bits;
        const char* line;
    } depths[] = {{4, "  16 Color\r\n"},          {8, " 256 Color\r\n"},
                  {16, " High Color\r\n"},        {24, " True Color(24bit)\r\n"},
                  {32, " True Color(32bit)\r\n"}, {15, "\r\n"}};
    for (const auto& c : depths) {
        FakeSources sources;
        sources.identifies = false;
        sources.modes = {{800, 600, c.bits}};
        EXPECT_NE(FormatSystemReport(sources).find(std::string("     800\x81\x7E 600") + c.line),
                  std::string::npos)
            << c.bits;
    }
}

TEST(SystemReport, TheCurrentModeIsMarkedOnEveryLineThatListsIt) {
    FakeSources sources;
    sources.identifies = false;
    // The same mode at two refresh rates, and one that differs only in depth.
    sources.modes = {{1024, 768, 32}, {1024, 768, 32}, {1024, 768, 16}};
    // The mark depends on width, height and depth together: both 32-bit lines get it, the 16-bit
    // line of the same size does not.
    sources.current = platform::sys::DisplayMode{1024, 768, 32};
    const std::string report = FormatSystemReport(sources);
    const std::string marked = "=>  1024\x81\x7E 768 True Color(32bit)\r\n";
    const std::size_t first = report.find(marked);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(report.find(marked, first + 1), std::string::npos);
    EXPECT_NE(report.find("    1024\x81\x7E 768 High Color\r\n"), std::string::npos);
}

TEST(SystemReport, TheProcessorSectionNamesVendorExtensionsSignatureAndClock) {
    FakeSources sources;
    // Family 6, model 8, stepping 3.
    sources.SetProcessor("GenuineIntel", 0x683, kTimeStampCounter | kMmx | kSse | kSse2);
    // Leaf 0x80000000 answers with the highest extended leaf in EAX, here 0x80000001, and bit 31
    // of that leaf's EDX is the 3DNow flag.
    sources.leaves[0x80000000u] = {0x80000001u, 0, 0, 0};
    sources.leaves[0x80000001u] = {0, 0, 0, 0x80000000u};
    sources.perRead = 733'000'000;
    const std::string report = FormatSystemReport(sources);
    // One unbroken string is searched for, so the order of these lines and the absence of others
    // between them are checked too.
    EXPECT_NE(report.find("CPU : Pentium\r\n"
                          "GenuineIntel\r\n"
                          "INTEL Pentium-III\r\n"
                          "MMX available\r\n"
                          "SSE available\r\n"
                          "SSE2 available\r\n"
                          "3DNOW available\r\n"
                          "family 06 model 8 stepping 3 \r\n"
                          "733.000 MHz \r\n"
                          "\r\n"
                          "DisplaySettings\r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(sources.slept, 1000u);
}

TEST(SystemReport, TheClockCountsTheWholeDifferenceOfTheCounter) {
    // The first two differences do not fit in 32 bits: cut to that size, 5,000,000,000 would
    // become 705,032,704 and print as 705.032. The last case shows that digits after the third
    // decimal are cut off, not rounded, as 1,234,567 prints 1.234.
    const struct {
        std::uint64_t start;
        std::uint64_t perSecond;
        const char* line;
    } cases[] = {
        {1000, 5'000'000'000ull, "5000.000 MHz \r\n"},
        // Across a 32-bit boundary of the counter.
        {0xFFFF'FF00ull, 4'300'000'123ull, "4300.000 MHz \r\n"},
        {0, 1'234'567, "1.234 MHz \r\n"},
    };
    for (const auto& c : cases) {
        FakeSources sources;
        sources.SetProcessor("GenuineIntel", 0x683, kTimeStampCounter);
        sources.counter = c.start;
        sources.perRead = c.perSecond;
        EXPECT_NE(FormatSystemReport(sources).find(c.line), std::string::npos) << c.line;
    }
}

TEST(SystemReport, AClockTakenOverTheTimeSoFarIsReportedWithoutWaiting) {
    FakeSources sources;
    sources.SetProcessor("GenuineIntel", 0x683, kTimeStampCounter);
    // The value is in kHz, so 2,995,123 prints as 2995.123 MHz. perRead is left at 0, so a clock
    // measured with the counter would have come out as zero.
    sources.soFar = 2'995'123;
    EXPECT_NE(FormatSystemReport(sources).find("2995.123 MHz \r\n"), std::string::npos);
    EXPECT_EQ(sources.slept, 0u);
}

TEST(SystemReport, WithoutATimeStampCounterTheClockIsZeroAndNothingSleeps) {
    FakeSources sources;
    sources.SetProcessor("AuthenticAMD", 0x560, kMmx);
    // A large step per read makes a stray measurement visible: with the counter bit missing, the
    // clock has to stay 0.000 even though two reads would differ.
    sources.perRead = 5'000'000'000ull;
    const std::string report = FormatSystemReport(sources);
    EXPECT_NE(report.find("AMD K6\r\nMMX available\r\nfamily 05 model 6 stepping 0 \r\n"
                          "0.000 MHz \r\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(sources.slept, 0u);
}

TEST(SystemReport, FamilyFifteenAddsTheExtendedFamily) {
    const struct {
        std::uint32_t signature;
        const char* line;
    } cases[] = {
        {0x00100F21, "family 1f model 2 stepping 1 \r\n"},
        {0x00000F12, "family 0f model 1 stepping 2 \r\n"},
        // The extended family counts only for family 15.
        {0x00100612, "family 06 model 1 stepping 2 \r\n"},
    };
    for (const auto& c : cases) {
        FakeSources sources;
        sources.SetProcessor("AuthenticAMD", c.signature, 0);
        EXPECT_NE(FormatSystemReport(sources).find(c.line), std::string::npos) << c.line;
    }
}

// Many rows sit where the name changes with the model: for AMD family 5, model 3 is a K5, 4 is
// unknown, 8 is a K6-2 and 15 a K6-3; Intel family 15 is known at model 2 but not at 3. An
// unfamiliar vendor gives "Unknown" rather than null.
TEST(SystemReport, ProcessorNamesFollowVendorFamilyAndModel) {
    const struct {
        const char* vendor;
        int family;
        int model;
        const char* name;
    } cases[] = {
        {"AuthenticAMD", 4, 9, "AMD Am486"},         {"AuthenticAMD", 5, 3, "AMD K5"},
        {"AuthenticAMD", 5, 4, "Unknown"},           {"AuthenticAMD", 5, 8, "AMD K6-2"},
        {"AuthenticAMD", 5, 15, "AMD K6-3"},         {"AuthenticAMD", 6, 12, "AMD ATHLON"},
        {"AuthenticAMD", 15, 0, "Unknown"},          {"GenuineIntel", 4, 1, "INTEL 486DX"},
        {"GenuineIntel", 4, 6, "Unknown"},           {"GenuineIntel", 4, 8, "INTEL 486DX4"},
        {"GenuineIntel", 5, 4, "INTEL Pentium-MMX"}, {"GenuineIntel", 6, 4, "Unknown"},
        {"GenuineIntel", 6, 5, "INTEL Pentium-II"},  {"GenuineIntel", 6, 10, "INTEL Pentium-III"},
        {"GenuineIntel", 6, 9, "Unknown"},           {"GenuineIntel", 15, 2, "INTEL Pentium-4"},
        {"GenuineIntel", 15, 3, "Unknown"},          {"CyrixInstead", 9, 9, "Cyrix"},
        {"CentaurHauls", 6, 0, "Centaur"},           {"HygonGenuine", 6, 1, "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(ProcessorName(c.vendor, c.family, c.model), c.name)
            << c.vendor << " " << c.family << " " << c.model;
    }
}

TEST(SystemReport, ALibraryVersionIsTheNumbersAfterItsName) {
    const struct {
        const char* name;
        const char* real;
        bool found;
        int parts[4];
    } cases[] = {
        {"libavcodec.so", "libavcodec.so.59.37.100", true, {59, 37, 100, 0}},
        {"libSDL2-2.0.so", "libSDL2-2.0.so.0.2600.5", true, {0, 2600, 5, 0}},
        {"libz.so", "libz.so.1.2.13.4.9", true, {1, 2, 13, 4}},
        {"libKelCalc.so", "libKelCalc.so", false, {}},
        {"libavcodec.so", "libavcodecx.so.59", false, {}},
        {"libavcodec.so", "libavcodec.so.59.abc", false, {}},
        {"libavcodec.so", "libavcodec.so.", false, {}},
    };
    for (const auto& c : cases) {
        const LibraryVersion version = VersionFromFileName(c.name, c.real);
        EXPECT_EQ(version.status == LibraryVersion::kFound, c.found) << c.real;
        if (c.found) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(version.parts[i], c.parts[i]) << c.real << " part " << i;
            }
        }
    }
}

TEST(SystemReport, LibraryLinesSayWhyAVersionIsMissing) {
    FakeSources sources;
    sources.identifies = false;
    // The two failures have different texts: kUnreadable gives "GetFileVersionInfo Failed.", while
    // a library absent from the fake's map gives "FileVersionInfoSize is Empty."
    LibraryVersion unreadable;
    unreadable.status = LibraryVersion::kUnreadable;
    sources.libraries["libavformat.so"] = unreadable;
    sources.libraries["libVeskMPEG.so"] = Version(1, 2, 3, 4);
    const std::string report = FormatSystemReport(sources);
    EXPECT_NE(report.find(" libavformat.so : GetFileVersionInfo Failed.\r\n"), std::string::npos);
    EXPECT_NE(report.find(" libKelCalc.so : FileVersionInfoSize is Empty.\r\n"), std::string::npos);
    // The leading line end pins the library to the start of a line, and matching the tail pins it
    // as the last one, followed by the blank line that closes the report.
    const std::string last = "\r\n libVeskMPEG.so : Version 1.2.3.4\r\n\r\n";
    EXPECT_EQ(report.substr(report.size() - last.size()), last);
}

TEST(SystemReport, TheFileIsMadeAnewAndAFileThatCannotBeMadeIsRefused) {
    fixtures::ScratchFolder scratch;
    const std::filesystem::path path = scratch / "kelduser.txt";
    // Whatever remained of these 5000 characters would break the comparison below, so the write
    // has to replace the old file, not write over its start.
    fixtures::WriteText(path, std::string(5000, 'x'));
    FakeSources sources;
    sources.identifies = false;
    ASSERT_TRUE(WriteSystemReport(sources, path.string()));
    EXPECT_EQ(fixtures::ReadText(path), FormatSystemReport(sources));

    const std::filesystem::path later = scratch / "Support" / "kelduser.txt";
    EXPECT_TRUE(WriteSystemReport(sources, later.string())) << "its folder is made";
    EXPECT_EQ(fixtures::ReadText(later), FormatSystemReport(sources));
    // An ordinary file has the folder's name, so the folder cannot be made and the write must
    // answer false.
    fixtures::WriteText(scratch / "blocked", "a file where the folder should be");
    EXPECT_FALSE(WriteSystemReport(sources, (scratch / "blocked" / "kelduser.txt").string()));
    EXPECT_FALSE(WriteSystemReport(sources, ""));
}

// A full disk: the write is answered as failed and the last report stays
// whole, with no half-written file beside it.
TEST(SystemReport, AFullDiskKeepsTheLastReportAndAnswersFalse) {
    fixtures::ScratchFolder scratch;
    const std::filesystem::path path = scratch / "kelduser.txt";
    fixtures::WriteText(path, "the last report");
    FakeSources sources;
    sources.identifies = false;
    // Guards the test itself: a report of 64 bytes or fewer would fit under the limit and the
    // write would not fail.
    ASSERT_GT(FormatSystemReport(sources).size(), 64u);
    const bool refused = fixtures::RunWithFileSizeLimit(
        64, [&] { return !WriteSystemReport(sources, path.string()); });
    EXPECT_TRUE(refused) << "the failed write was answered as written";
    EXPECT_EQ(fixtures::ReadText(path), "the last report");
    // The old report has to be the folder's one entry; a temporary file left by the failed write
    // would show up here.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        EXPECT_EQ(entry.path(), path);
    }
}

TEST(SystemReport, TheProgramsReportGoesIntoTheSupportFolder) {
    fixtures::ScratchFolder scratch;
    fixtures::ScopedEnv documents("XDG_DOCUMENTS_DIR", scratch.path().string());
    // SDL's dummy driver lets display modes be asked for without a screen.
    fixtures::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    // The clock's second of measuring passes at once.
    platform::FakeClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    // The call without arguments picks its own sources and path, so from here the text depends on
    // the machine; the checks keep to the heading and to labels that do not vary.
    ASSERT_TRUE(WriteSystemReport());
    const std::string report =
        fixtures::ReadText(scratch / "Vesk" / "Keld Rm" / "Support" / "kelduser.txt");
    EXPECT_EQ(report.rfind("Keld System Check\r\n\r\n", 0), 0u);
    EXPECT_NE(report.find("Memory : "), std::string::npos);
    EXPECT_NE(report.find(" libKelCalc.so : "), std::string::npos);
}

}  // namespace
