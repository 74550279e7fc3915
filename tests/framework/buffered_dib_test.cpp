// Buffered backgrounds: the window of a large BMP kept in memory, moved with
// the view by moving the rows that stay and reading only the new strips;
// and the files it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "framework/bitmap_info.h"
#include "framework/buffered_dib.h"
#include "framework/dib_rect.h"
#include "framework/mem_dib.h"
#include "tests/framework/vo_fixture.h"

namespace {

// A picture pixel that differs from its neighbours in every row and column.
std::uint16_t FilePixel(int x, int y) {
    // A step in x adds 7 and a step in y adds 131, both modulo 32768, so a window that is off by
    // one row or column cannot match. Pixel (5, 100) is 35 + 13100 = 13135; rows further down wrap
    // around at the mask.
    return static_cast<std::uint16_t>((x * 7 + y * 131) & 0x7FFF);
}

// A bottom-up 16-bit BMP of the picture, written by the DIB writer.
std::string PictureFile(int width, int height) {
    CMemDIB dib;
    // EXPECT rather than ASSERT, as the ASSERT macros only compile in functions that return void.
    EXPECT_TRUE(dib.Create(16, width, -height, nullptr, true));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            StoreU16(dib.GetPixelAddress(x, y), FilePixel(x, y));
        }
    }
    std::ostringstream out;
    EXPECT_TRUE(dib.Write(out));
    return out.str();
}

// A seekable stream over bytes that counts the bytes read and the reads;
// reads fail from the byte |failFrom| on.
class CountingBuffer : public std::streambuf {
public:
    // The get area points into the object's own string, so bytes_ must not be changed after this.
    explicit CountingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        char* base = bytes_.data();
        setg(base, base, base + bytes_.size());
    }
    std::size_t bytesRead = 0;
    int reads = 0;
    // An absolute position in the bytes, not a count from now; the maximum means no read fails.
    std::streamsize failFrom = std::numeric_limits<std::streamsize>::max();

protected:
    // istream::read arrives here, and a count below |n| makes it set failbit, which is how a
    // failure is played. The call is counted even when it delivers nothing.
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        // Held at 0 once the position has passed |failFrom|. With failFrom at 1000, a read of 240
        // bytes from 900 gets 100.
        const std::streamsize allowed = std::max<std::streamsize>(0, failFrom - (gptr() - eback()));
        const std::streamsize got = std::streambuf::xsgetn(s, std::min(n, allowed));
        bytesRead += static_cast<std::size_t>(got);
        ++reads;
        return got;
    }
    // The base class refuses every seek, so this and seekpos are needed for the stream to be
    // positioned at all.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        off_type base = dir == std::ios_base::beg   ? 0
                        : dir == std::ios_base::cur ? gptr() - eback()
                                                    : static_cast<off_type>(bytes_.size());
        return seekpos(base + off, std::ios_base::in);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        // The end itself is a valid position, so a reader can seek there to learn the size.
        if (pos < 0 || pos > static_cast<off_type>(bytes_.size())) {
            return pos_type(off_type(-1));
        }
        // Only the read pointer moves; positions are measured from eback(), which has to stay at
        // the first byte.
        setg(eback(), eback() + static_cast<off_type>(pos), egptr());
        return pos;
    }

private:
    std::string bytes_;
};

class BufferedDibTest : public ::testing::Test {
protected:
    // The background goes on reading from this stream when it scrolls, so the fixture keeps the
    // stream alive. A test may call this again to start over with a fresh file.
    void Open(int pictureWidth, int pictureHeight, int bufferWidth, int bufferHeight) {
        file_ = std::make_unique<CountingBuffer>(PictureFile(pictureWidth, pictureHeight));
        stream_ = std::make_unique<std::istream>(file_.get());
        ASSERT_TRUE(dib_.Init(bufferWidth, bufferHeight, 16));
        ASSERT_TRUE(dib_.Open(*stream_));
        // The header and the first window are left out, so the counters show just what a test's
        // scrolls read.
        file_->bytesRead = 0;
        file_->reads = 0;
    }

    // Every buffered pixel holds its picture pixel.
    void ExpectBufferHoldsItsRectangle() {
        // Coordinates are the picture's, not the buffer's. An empty rectangle would pass without a
        // single check.
        const DibRect r = dib_.GetBufferedRect();
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* p = dib_.GetPixelAddress(x, y);
                ASSERT_NE(p, nullptr);
                ASSERT_EQ(LoadU16(p), FilePixel(x, y)) << x << ", " << y;
            }
        }
    }

    CBufferedDIB dib_;
    // Declared before the stream that points to it, so it is destroyed after that stream.
    std::unique_ptr<CountingBuffer> file_;
    std::unique_ptr<std::istream> stream_;
};

TEST_F(BufferedDibTest, ScrollMovesKeptRowsAndReadsOnlyNewOnes) {
    Open(640, 2000, 640, 480);
    EXPECT_EQ(dib_.GetWidth(), 640);
    EXPECT_EQ(dib_.GetHeight(), 2000);
    ExpectBufferHoldsItsRectangle();
    // 1280 bytes, a multiple of 4, so the file's rows carry no padding and follow each other
    // directly.
    const std::size_t row = 640 * 2;

    // Rows 0 to 479 become 100 to 579: 100 to 479 are kept and 480 to 579 are read.
    ASSERT_TRUE(dib_.ScrollBy(0, 100));
    EXPECT_EQ(file_->bytesRead, 100 * row) << "380 rows moved inside the buffer, 100 read";
    EXPECT_EQ(file_->reads, 1) << "whole-width rows come in one read";
    EXPECT_EQ(dib_.GetBufferedRect(), (DibRect{0, 100, 640, 580}));
    ExpectBufferHoldsItsRectangle();

    file_->bytesRead = 0;
    // The window would span rows 1700 to 2180 of 2000. The move is refused whole, not cut short.
    EXPECT_FALSE(dib_.ScrollBy(0, 1600)) << "beyond the picture's bottom";
    EXPECT_FALSE(dib_.ScrollBy(0, 0));
    EXPECT_EQ(file_->bytesRead, 0u);
    EXPECT_EQ(dib_.GetBufferedRect(), (DibRect{0, 100, 640, 580}));

    // Rows 700 to 1179 share nothing with 100 to 579.
    ASSERT_TRUE(dib_.ScrollBy(0, 600));
    EXPECT_EQ(file_->bytesRead, 480 * row) << "no row stays: all are read";
    ExpectBufferHoldsItsRectangle();

    // The opposite direction: rows 700 to 1129 stay but move the other way in the buffer, where
    // copying in the wrong order would overwrite rows not yet moved.
    ASSERT_TRUE(dib_.ScrollBy(0, -50));
    EXPECT_EQ(dib_.GetBufferedRect(), (DibRect{0, 650, 640, 1130}));
    ExpectBufferHoldsItsRectangle();
}

TEST_F(BufferedDibTest, WiderPictureScrollsBothWaysWithItsOwnRowLength) {
    // 301 pixels: the file's rows are padded and longer than the buffer's.
    Open(301, 250, 120, 100);
    ExpectBufferHoldsItsRectangle();
    struct Move {
        int dx;
        int dy;
    };
    // The window's corner goes through (30, 20), (20, 25), (45, 10), (145, 10) and (140, 130),
    // within the limits of 181 and 150. The last move is taller than the buffer, so it keeps no
    // row.
    for (Move m : {Move{30, 20}, Move{-10, 5}, Move{25, -15}, Move{100, 0}, Move{-5, 120}}) {
        ASSERT_TRUE(dib_.ScrollBy(m.dx, m.dy)) << m.dx << ", " << m.dy;
        ExpectBufferHoldsItsRectangle();
    }
    EXPECT_FALSE(dib_.ScrollBy(200, 0));
    EXPECT_EQ(dib_.GetFileOffset(-1, 0), -1);
    EXPECT_EQ(dib_.GetFileOffset(301, 0), -1);
    // Offsets count from the start of the pixel data, where the bottom row comes first. Row 248 is
    // the second one stored: 602 bytes padded to 604, plus 2 for one pixel.
    EXPECT_EQ(dib_.GetFileOffset(0, 249), 0);
    EXPECT_EQ(dib_.GetFileOffset(1, 248), DibRowLength(301, 16) + 2);
    EXPECT_EQ(dib_.GetPixelAddress(0, 0), nullptr) << "not buffered any more";
}

// Byte offsets inside a written BMP file.
constexpr std::size_t kInfoAt = 14;

// memcpy, because the header fields are not aligned: the width is at 18. The bytes go in the
// machine's order, which is the file's on a little-endian one.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    std::memcpy(bytes.data() + at, &v, 4);
}
void PutU16(std::string& bytes, std::size_t at, std::uint16_t v) {
    std::memcpy(bytes.data() + at, &v, 2);
}

TEST_F(BufferedDibTest, RefusedFilesLeaveTheBackgroundAsItWas) {
    struct Case {
        const char* what;
        void (*damage)(std::string&);
    };
    // Each case spoils one thing in an otherwise good file, so a refusal can be put down to that
    // alone. Cutting off 10 bytes leaves the header intact and shortens only the row stored last.
    const Case cases[] = {
        {"header of 12 bytes", [](std::string& b) { PutU32(b, kInfoAt, 12); }},
        {"top-down rows",
         [](std::string& b) { PutU32(b, kInfoAt + 8, static_cast<std::uint32_t>(-200)); }},
        {"compressed", [](std::string& b) { PutU32(b, kInfoAt + 16, 3); }},
        {"width above 32767", [](std::string& b) { PutU32(b, kInfoAt + 4, 40000); }},
        {"24 bits in a 16-bit buffer", [](std::string& b) { PutU16(b, kInfoAt + 14, 24); }},
        {"narrower than the buffer", [](std::string& b) { PutU32(b, kInfoAt + 4, 100); }},
        {"rows beyond the file", [](std::string& b) { b.resize(b.size() - 10); }},
        {"not a BMP", [](std::string& b) { b[0] = 'X'; }},
    };
    for (const Case& c : cases) {
        Open(160, 200, 120, 100);
        // Away from the origin, so a refusal that reset the window to (0, 0) would show.
        ASSERT_TRUE(dib_.ScrollBy(10, 10));
        std::string bytes = PictureFile(160, 200);
        c.damage(bytes);
        std::istringstream bad(bytes);
        EXPECT_FALSE(dib_.Open(bad)) << c.what;
        EXPECT_EQ(dib_.GetWidth(), 160) << c.what;
        EXPECT_EQ(dib_.GetBufferedRect(), (DibRect{10, 10, 130, 110})) << c.what;
        ExpectBufferHoldsItsRectangle();
        // The move needs new strips, so it fails if the background had switched to the refused
        // stream.
        ASSERT_TRUE(dib_.ScrollBy(5, 5)) << c.what << ": still reading its own file";
        ExpectBufferHoldsItsRectangle();
    }
}

TEST_F(BufferedDibTest, UnreadablePictureLeavesTheBackgroundAsItWas) {
    Open(160, 200, 120, 100);
    ASSERT_TRUE(dib_.ScrollBy(10, 10));
    // Of another size than the open picture, so a width or height taken over too early shows. Rows
    // are 400 bytes and row 0 is stored last, so a limit 300 bytes before the end cuts that row
    // after 100 bytes, while rows 1 to 99 of the window can be read.
    const std::string bytes = PictureFile(200, 300);
    CountingBuffer failing(bytes);
    // Part of the first window's bottom row comes before the failure.
    failing.failFrom = static_cast<std::streamsize>(bytes.size()) - 300;
    std::istream bad(&failing);
    EXPECT_FALSE(dib_.Open(bad));
    EXPECT_EQ(dib_.GetWidth(), 160);
    EXPECT_EQ(dib_.GetHeight(), 200);
    EXPECT_EQ(dib_.GetBufferedRect(), (DibRect{10, 10, 130, 110}));
    ExpectBufferHoldsItsRectangle();
    ASSERT_TRUE(dib_.ScrollBy(5, 5)) << "still reading its own file";
    ExpectBufferHoldsItsRectangle();
}

TEST_F(BufferedDibTest, FailedScrollClaimsNoStaleRowsUntilAReadSucceeds) {
    Open(640, 2000, 640, 480);
    // From here each read delivers no bytes.
    file_->failFrom = 0;
    EXPECT_FALSE(dib_.ScrollBy(0, 100));
    // The rectangle may have shrunk or not; what must not happen is an address whose pixel belongs
    // to another place.
    const DibRect r = dib_.GetBufferedRect();
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::uint8_t* p = dib_.GetPixelAddress(x, y);
            ASSERT_TRUE(p == nullptr || LoadU16(p) == FilePixel(x, y)) << x << ", " << y;
        }
    }
    // Buffer coordinates here. The corner's picture pixel is 0 before the move and 13100 after it,
    // so neither can pass for the fill.
    EXPECT_EQ(LoadU16(dib_.GetMemDIB()->GetPixelAddress(0, 0)), 0x0421)
        << "the buffer shows the fill colour";

    // The short read left failbit set on the stream and the test does not clear it; the background
    // has to recover by itself.
    file_->failFrom = std::numeric_limits<std::streamsize>::max();
    file_->bytesRead = 0;
    ASSERT_TRUE(dib_.ScrollBy(0, 10));
    EXPECT_EQ(file_->bytesRead, 480u * 640 * 2) << "nothing was kept: every row is read";
    ExpectBufferHoldsItsRectangle();
}

using BufferedBackgroundTest = VoTest;

TEST_F(BufferedBackgroundTest, WindowViewMovesTheBufferAndDrawsItAtTheWindowOrigin) {
    std::istringstream file(PictureFile(640, 2000));
    auto* background = new CBufferedDIB;
    ASSERT_TRUE(background->Init(640, 480, 16));
    ASSERT_TRUE(background->Open(file));
    background->AddRef();
    CVOWindow& window = MakeWindow(0, 0, 640, 480);
    window.SetOwnBackground(background);
    document_.ListFor(window);

    window.BeginUpdate();
    window.SetViewOrigin(0, 100);
    window.EndUpdate();
    EXPECT_EQ(background->GetBufferedRect(), (DibRect{0, 100, 640, 580}));
    ASSERT_EQ(document_.notices.size(), 1u);
    EXPECT_EQ(document_.notices[0].rect, (DibRect{0, 100, 640, 580}));
    // Kept rows 100 to 479 land on screen rows 0 to 379, so 379 and 380 are the two sides of the
    // seam between moved and freshly read rows.
    for (int y : {0, 1, 379, 380, 479}) {
        EXPECT_EQ(ScreenAt(5, y), FilePixel(5, y + 100)) << y;
    }

    // A view partly beyond the picture takes the part inside it.
    window.BeginUpdate();
    // ScrollBy refuses a move past the edge, so the view's origin must be limited first: 2000 -
    // 480 = 1520.
    window.SetViewOrigin(0, 1700);
    window.EndUpdate();
    EXPECT_EQ(background->GetBufferedRect(), (DibRect{0, 1520, 640, 2000}));
}

}  // namespace
