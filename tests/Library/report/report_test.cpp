/*
 * Drives CReport against a real file and compares every byte that reaches it. The host opens and
 * closes the descriptor, while the report borrows it between Attach and Detach and drops text
 * outside that span. A line carries a prefix unless a context was set, which then stands in front
 * of one line in its place. The last tests run several threads on one report and hold one of them
 * inside a line to show that the others wait.
 */
#include "Library/report/report.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/scratch_folder.h"

namespace {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from an empty file. If the open fails, the fatal assertion skips the
        // test body, though TearDown still runs.
        file_ = open((scratch_ / "report.txt").c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
        ASSERT_GE(file_, 0);
    }
    void TearDown() override { close(file_); }
    // Reads by path rather than through file_, so the offset of the descriptor the report writes
    // to is not moved.
    std::string Written() const { return fixtures::ReadText(scratch_ / "report.txt"); }

    fixtures::ScratchFolder scratch_;
    int file_ = -1;
    CReport report_{"VESKDS:"};
};

TEST_F(ReportTest, LinesStartWithThePrefixAndBareLineFeedsGetCarriageReturns) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"one\ntwo", "VESKDS:one\r\ntwo"}, {"one\r\ntwo\r\n", "VESKDS:one\r\ntwo\r\n"},
        {"\nfirst", "VESKDS:\nfirst"},     {"\n\n", "VESKDS:\n\r\n"},
        {"plain", "VESKDS:plain"},         {"", "VESKDS:"},
    };
    ASSERT_EQ(report_.Attach(file_), file_);
    std::string expected;
    for (const auto& c : cases) {
        report_.WriteLine(c.text);
        expected += c.written;
    }
    EXPECT_EQ(Written(), expected);
}

TEST_F(ReportTest, NothingIsWrittenWithoutAFile) {
    EXPECT_EQ(report_.Printf("%d\n", 5), 0);
    report_.WriteLine("text\n");
    report_.Attach(file_);
    report_.Detach();
    EXPECT_EQ(report_.Printf("%d\n", 5), 0);
    // A null text is passed only while no file is attached.
    report_.WriteLine(nullptr);
    EXPECT_EQ(Written(), "");
    // Detaching leaves the host's file open.
    EXPECT_EQ(write(file_, "x", 1), 1);
}

TEST_F(ReportTest, PrintfWritesUpTo511BytesAndDropsLongerTexts) {
    report_.Attach(file_);
    // The result counts the text without its 7-byte prefix. One byte more gives 0 and leaves no
    // part of the text, nor a lone prefix, in the file.
    const std::string fits(511, 'a');
    const std::string over(512, 'b');
    EXPECT_EQ(report_.Printf("%s", fits.c_str()), 511);
    EXPECT_EQ(report_.Printf("%s", over.c_str()), 0);
    EXPECT_EQ(report_.Printf("%s", ""), 0);
    EXPECT_EQ(Written(), "VESKDS:" + fits);
}

TEST_F(ReportTest, ALineBeyondTheBufferIsDroppedWhole) {
    report_.Attach(file_);
    // 1,100 line feeds become 2,199 bytes with their carriage returns.
    report_.WriteLine(std::string(1100, '\n').c_str());
    // With the prefix this is 7 + 2040 = 2047 bytes, which still goes out. It also shows that the
    // dropped line left nothing behind to be written later.
    report_.WriteLine(std::string(2040, 'c').c_str());
    report_.WriteLine("next");
    EXPECT_EQ(Written(), "VESKDS:" + std::string(2040, 'c') + "VESKDS:next");
}

TEST_F(ReportTest, ErrorsFollowTheirContextAndThePrefixComesBack) {
    report_.Attach(file_);
    report_.ReportErrorIn("open failed\n", ENOENT);
    report_.ReportErrorIn("odd failure\n", 0x7654321);
    // Set directly before the call that reads it, since a library call in between could change
    // errno.
    errno = EACCES;
    report_.ReportLastErrorIn("again\n");
    report_.WriteLine("plain\n");
    EXPECT_EQ(Written(),
              // The context is copied as it stands.
              "open failed\nErrorCode:No such file or directory(0x00000002)\r\n"
              "odd failure\nErrorCode:(0x07654321)\r\n"
              "again\nErrorCode:Permission denied(0x0000000d)\r\n"
              "VESKDS:plain\r\n");
}

TEST_F(ReportTest, FFmpegCodesGetFFmpegsText) {
    report_.Attach(file_);
    // AVERROR(ENOENT) and AVERROR_EOF ('E','O','F',' ' negated).
    report_.ReportErrorIn("render failed\n", -ENOENT);
    // The tag holds 'E' (0x45) in its lowest byte and the space (0x20) in its highest. Negated in
    // 32 bits, 0x20464F45 is 0xDFB9B0BB, the number the report prints.
    report_.ReportErrorIn("read failed\n", -0x20464F45);
    EXPECT_EQ(Written(),
              "render failed\nErrorCode:No such file or directory(0xfffffffe)\r\n"
              "read failed\nErrorCode:End of file(0xdfb9b0bb)\r\n");
}

TEST_F(ReportTest, AnEmptyContextClearsIt) {
    report_.Attach(file_);
    report_.SetContext("ctx:");
    report_.SetContext("");
    report_.WriteLine("a");
    // A context is cut to its first 127 bytes instead of being refused, and the line after it is
    // still written.
    report_.SetContext(std::string(300, 'k').c_str());
    report_.WriteLine("b");
    EXPECT_EQ(Written(), "VESKDS:a" + std::string(127, 'k') + "b");
}

TEST_F(ReportTest, LinesFromTwoThreadsStayWhole) {
    report_.Attach(file_);
    // Setting the context and printing are two separate calls, so the other thread may step in
    // between. Only each single call has to be whole.
    auto writer = [this](char c) {
        for (int i = 0; i < 200; ++i) {
            report_.SetContext(std::string(1, c).c_str());
            report_.Printf("%s\n", std::string(30, c).c_str());
        }
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    // Lines printed while the file is detached are lost, so the test checks the form of the lines
    // that arrive and not their number.
    std::thread detacher([this] {
        for (int i = 0; i < 50; ++i) {
            report_.Detach();
            report_.Attach(file_);
        }
    });
    a.join();
    b.join();
    detacher.join();
    const std::string text = Written();
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        // A context letter or the prefix, then one writer's 30 letters.
        ASSERT_GE(line.size(), 30u) << line;
        const std::string tail = line.substr(line.size() - 30);
        EXPECT_EQ(tail, std::string(30, tail[0])) << line;
        // If a and b both set their context before a prints, a's line takes the letter b and b's
        // line gets the prefix. Both forms are therefore right, and so is a context letter that
        // differs from the tail.
        EXPECT_TRUE(line.size() == 31 || line == "VESKDS:" + tail) << line;
        start = end + 2;
    }
}

// A writer whose Printf, called by ReportErrorIn under the lock, stops at a
// hook until the test lets it go on.
class HookedReport : public CReport {
public:
    HookedReport() : CReport("VESKDS:") {}
    int Printf(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
        // The exchange lets only the first call after hold is set stop here. Later calls pass
        // straight through.
        if (hold.exchange(false)) {
            inside.release();
            go.acquire();
        }
        char text[kTextSize];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // Variable arguments cannot be handed on to another variadic function, so the text is
        // formatted here first. Passing it through "%s" keeps percent signs in it from being read
        // as formats.
        return CReport::Printf("%s", text);
    }
    std::atomic<bool> hold{false};
    std::binary_semaphore inside{0};
    std::binary_semaphore go{0};
};

// Whether the thread sleeps (state S in its stat line): on the way to the
// writer's lock it has nothing else to sleep on.
bool Sleeps(pid_t thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The thread's name stands in parentheses and may itself contain spaces or a parenthesis, so
    // the search runs from the back. In "12 (a) b) S" the state is two characters after the last
    // one. An empty read gives false.
    const size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S';
}

// While one thread is half-way through a line (its context set, its text not
// yet written) another thread's operation waits for the line to be done:
// the second thread is let go only once it has finished or sleeps on the
// lock, so a missing lock shows on every run.
TEST_F(ReportTest, AnotherThreadWaitsForTheLineInHand) {
    struct Case {
        const char* what;
        std::function<void(CReport&)> operation;
        // What the second operation adds once the first line is complete. A context alone writes
        // nothing, and neither does a detach.
        const char* after;
    };
    const Case cases[] = {
        {"write a line", [](CReport& r) { r.WriteLine("b\n"); }, "VESKDS:b\r\n"},
        {"print", [](CReport& r) { r.CReport::Printf("b\n"); }, "VESKDS:b\r\n"},
        {"set a context", [](CReport& r) { r.SetContext("x"); }, ""},
        {"detach", [](CReport& r) { r.Detach(); }, ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ftruncate(file_, 0), 0);
        HookedReport report;
        report.Attach(file_);
        report.hold = true;
        std::thread first([&] { report.ReportErrorIn("ctx:", EIO); });
        // From here on the first thread is inside Printf with its context set, and it stays there
        // until go is released.
        report.inside.acquire();
        std::atomic<pid_t> secondId{0};
        std::atomic<bool> secondDone{false};
        std::thread second([&] {
            secondId = gettid();
            c.operation(report);
            secondDone = true;
        });
        // A zero id means that the second thread has not started its work yet, so its state cannot
        // be looked up.
        while (secondId == 0 || (!secondDone && !Sleeps(secondId))) {
            std::this_thread::yield();
        }
        report.go.release();
        first.join();
        second.join();
        // Without the wait, "b" would come before the first line or use up its context, "x" would
        // replace "ctx:", and a detach would lose the text.
        EXPECT_EQ(Written(), std::string("ctx:ErrorCode:") + strerrordesc_np(EIO) +
                                 "(0x00000005)\r\n" + c.after)
            << c.what;
    }
}

}  // namespace
