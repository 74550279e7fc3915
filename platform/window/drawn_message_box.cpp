/*
 * Draws a message box into a surface with FreeType lettering, shows it in its own SDL window and
 * turns clicks, keys and closing into the id of a button. Open does the drawing once, through
 * Draw, which also records where each button lies; Present only copies the finished picture to the
 * window. Run then waits for events and passes each to Answer, which tests it against the recorded
 * buttons, with 0 meaning no answer yet. Open has to succeed before Run, since without a window no
 * event can be an answer. When no font can be used the box still opens with blank buttons, and its
 * words go to the error report.
 */
#include "platform/window/drawn_message_box.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/diagnostics.h"
#include "platform/window/messages.h"

namespace platform::sys {
namespace {

constexpr std::string_view kCategory = "message box";
constexpr int kFontPixels = 16;
constexpr int kMargin = 16;
constexpr int kTextWidthLimit = 480;
// Least width of the content, without the margins: the narrowest box is 240 + 2 * 16 = 272 pixels
// wide.
constexpr int kLeastWidth = 240;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 8;
constexpr uint32_t kBackground = 0xFFF0F0F0;
constexpr uint32_t kButtonFace = 0xFFE1E1E1;
constexpr uint32_t kButtonEdge = 0xFF707070;
constexpr uint32_t kInk = 0xFF000000;

struct ButtonSpec {
    int id;
    const char* label;
};

// The buttons of each type, the default first, with the labels of a
// traditional Chinese desktop.
std::vector<ButtonSpec> ButtonsOf(uint32_t type) {
    // The order counts twice: buttons are laid out left to right in it, and Answer gives the first
    // one for the Enter key. The labels are string literals, so the bare pointers stay valid.
    const ButtonSpec ok{IDOK, "確定"};
    const ButtonSpec cancel{IDCANCEL, "取消"};
    const ButtonSpec yes{IDYES, "是"};
    const ButtonSpec no{IDNO, "否"};
    // Only the type bits choose the buttons; icon and default-button flags in the same value are
    // masked off and change nothing here. A type not listed gets a single OK, so the list is never
    // empty.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {ok, cancel};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "中止"}, {IDRETRY, "重試"}, {IDIGNORE, "略過"}};
        case MB_YESNOCANCEL:
            return {yes, no, cancel};
        case MB_YESNO:
            return {yes, no};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "重試"}, cancel};
        default:
            return {ok};
    }
}

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length of the sequence: 110 means 2 bytes, 1110
        // means 3 and 11110 means 4. A continuation byte (10...) in first place matches none of
        // them and gets 0.
        const int length = b < 0x80         ? 1
                           : (b >> 5) == 6  ? 2
                           : (b >> 4) == 14 ? 3
                           : (b >> 3) == 30 ? 4
                                            : 0;
        // A sequence cut off by the end of the text is caught here, before the inner loop could
        // read past it. Only one byte is skipped, so each leftover byte gives a U+FFFD of its own.
        if (length == 0 || i + length > text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload of the first byte, and each further byte adds six bits. For
        // E7 A2 BA: E7 & 0F is 7, then 7 << 6 | 22 is 1E2, then 1E2 << 6 | 3A is 78BA, all in
        // hexadecimal.
        char32_t point = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// The font files of the system that hold the traditional Chinese
// characters, the first found wins.
constexpr std::string_view kFontFiles[] = {"uming.ttc", "ukai.ttc"};

// The first of the font files under the folders (searched whole), or empty.
// The files are looked up by name rather than through fontconfig, whose
// process-wide caches would stay allocated for a single box.
std::filesystem::path FindFont(const std::vector<std::filesystem::path>& folders) {
    namespace fs = std::filesystem;
    // The name is the outer loop, so the first font wins in whichever folder it lies, and the
    // second is looked for only after all folders lack the first.
    for (std::string_view name : kFontFiles) {
        for (const fs::path& folder : folders) {
            std::error_code error;
            fs::recursive_directory_iterator walk(
                folder, fs::directory_options::skip_permission_denied, error);
            // A folder that is missing or cannot be opened sets the error, which skips this loop
            // and moves on to the next folder.
            for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
                if (walk->path().filename() == name && walk->is_regular_file(error)) {
                    return walk->path();
                }
            }
        }
    }
    return {};
}

struct FontDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Owns the FreeType library and one face of the font file. The measuring and drawing methods use
// the face without a check, so they may be called only after Load has returned true.
class Font {
public:
    bool Load(const std::vector<std::filesystem::path>& folders, std::string& why) {
        const std::filesystem::path file = FindFont(folders);
        if (file.empty()) {
            why = "no font for traditional Chinese text";
            return false;
        }
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            why = "FreeType cannot start";
            return false;
        }
        library_.reset(library);
        // A collection holds the same characters in the forms of several
        // regions; the Taiwanese face is taken when it has one.
        long faces = 1;
        // The number of faces is known only once one is open, so the loop starts with a limit of 1
        // and takes the real count from the face. The first face is kept as a fallback until one
        // whose family name ends in " TW" replaces it; a face that cannot be opened ends the
        // search with what is held so far.
        for (long index = 0; index < faces; ++index) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
                break;
            }
            faces = face->num_faces;
            const bool taiwanese =
                std::string_view(face->family_name ? face->family_name : "").ends_with(" TW");
            if (face_ == nullptr || taiwanese) {
                face_.reset(face);
            } else {
                FT_Done_Face(face);
            }
            if (taiwanese) {
                break;
            }
        }
        if (face_ == nullptr) {
            why = "cannot read the font " + file.string();
            return false;
        }
        // A width of 0 means the same as the height. The line height, ascent and advances come
        // from this size, so it has to be set before anything is measured.
        FT_Set_Pixel_Sizes(face_.get(), 0, kFontPixels);
        return true;
    }
    // FreeType gives these metrics in 64ths of a pixel, so the shift by 6 yields whole pixels:
    // 1024 becomes 16.
    int LineHeight() const { return static_cast<int>(face_->size->metrics.height >> 6); }
    int Ascent() const { return static_cast<int>(face_->size->metrics.ascender >> 6); }
    // The glyph drawn from its outline (embedded bitmaps are one level deep).
    FT_GlyphSlot Glyph(char32_t point) const {
        // The result is the face's one glyph slot, which the next load overwrites, so a caller has
        // to finish with it before asking for another glyph. This includes calls to Advance and
        // Width, which load glyphs too.
        if (FT_Load_Char(face_.get(), point, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) {
            return nullptr;
        }
        return face_->glyph;
    }
    int Advance(char32_t point) const {
        const FT_GlyphSlot glyph = Glyph(point);
        return glyph != nullptr ? static_cast<int>(glyph->advance.x >> 6) : 0;
    }
    int Width(const std::vector<char32_t>& line) const {
        int width = 0;
        for (char32_t point : line) {
            width += Advance(point);
        }
        return width;
    }

private:
    std::unique_ptr<FT_LibraryRec_, FontDeleter> library_;
    // Declared after the library so that it is destroyed before it: FT_Done_FreeType also frees
    // the faces still open, and releasing the face afterwards would free it twice.
    std::unique_ptr<FT_FaceRec_, FontDeleter> face_;
};

// The text in lines no wider than the limit: broken at line feeds, and a
// line too wide at its last space, or between characters when it has none.
std::vector<std::vector<char32_t>> Lines(const Font& font, const std::vector<char32_t>& text) {
    // Starts with one empty line, so even an empty text takes up the height of a line.
    std::vector<std::vector<char32_t>> lines(1);
    int width = 0;
    for (char32_t point : text) {
        if (point == U'\r') {
            continue;
        }
        if (point == U'\n') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        const int advance = font.Advance(point);
        std::vector<char32_t>& line = lines.back();
        // The test for an empty line lets a character wider than the whole limit stand alone
        // instead of pushing out empty lines before it.
        if (width + advance > kTextWidthLimit && !line.empty()) {
            const auto space = std::find(line.rbegin(), line.rend(), U' ');
            std::vector<char32_t> carried;
            // The word begun after the last space moves down and the space itself is dropped:
            // "hello wor" followed by a "l" that does not fit leaves "hello" and carries "wor".
            // When the space is the last character, or there is none, nothing is carried and the
            // new line starts with the new character.
            if (space != line.rend() && space != line.rbegin()) {
                carried.assign(space.base(), line.end());
                line.erase(space.base() - 1, line.end());
            }
            // May move the lines in memory, which ends the use of the reference to the old line;
            // from here on the current line is reached through back().
            lines.push_back(carried);
            width = font.Width(carried);
        }
        lines.back().push_back(point);
        width += advance;
    }
    return lines;
}

void Fill(SDL_Surface* surface, const SDL_Rect& rect, uint32_t colour) {
    SDL_FillRect(surface, &rect, colour);
}

// Draws the line with its baseline at y, from x.
void DrawLine(SDL_Surface* surface, const Font& font, const std::vector<char32_t>& line, int x,
              int y) {
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    // The pitch is in bytes and can be larger than the width of a row, so rows are stepped by
    // pitch / 4 pixels of 32 bits.
    const int stride = surface->pitch / 4;
    for (char32_t point : line) {
        const FT_GlyphSlot glyph = font.Glyph(point);
        if (glyph == nullptr) {
            continue;
        }
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int py = y - glyph->bitmap_top + static_cast<int>(row);
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int px = x + glyph->bitmap_left + static_cast<int>(column);
                // Glyphs may reach beyond the picture, for example with a negative left bearing;
                // the pixels outside are skipped, as writing them would touch foreign memory.
                if (px < 0 || py < 0 || px >= surface->w || py >= surface->h) {
                    continue;
                }
                const uint32_t level = bitmap.buffer[row * bitmap.pitch + column];
                uint32_t& to = pixels[py * stride + px];
                uint32_t mixed = 0xFF000000;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t under = to >> shift & 0xFF;
                    const uint32_t ink = kInk >> shift & 0xFF;
                    // The level is the glyph's coverage from 0 to 255 and weighs ink against
                    // background for each colour byte. Black at level 128 over F0 gives 240 * 127
                    // / 255 = 119. Alpha is set to opaque beforehand and is not mixed.
                    mixed |= (under * (255 - level) + ink * level) / 255 << shift;
                }
                to = mixed;
            }
        }
        x += static_cast<int>(glyph->advance.x >> 6);
    }
}

bool Inside(const SDL_Rect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.w && y < rect.y + rect.h;
}

}  // namespace

std::vector<std::filesystem::path> DrawnMessageBox::SystemFontFolders() {
    return {"/usr/local/share/fonts", "/usr/share/fonts"};
}

// Only stores its arguments; drawing and everything that needs SDL wait for Open.
DrawnMessageBox::DrawnMessageBox(std::string caption, std::string text, uint32_t type,
                                 std::vector<std::filesystem::path> fontFolders)
    : caption_(std::move(caption)),
      text_(std::move(text)),
      type_(type),
      fontFolders_(std::move(fontFolders)) {}

// The renderer belongs to the window, so it goes first. Each pointer is tested because Open can
// stop after any of its steps.
DrawnMessageBox::~DrawnMessageBox() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (picture_ != nullptr) {
        SDL_FreeSurface(picture_);
    }
}

bool DrawnMessageBox::Draw() {
    const std::vector<ButtonSpec> specs = ButtonsOf(type_);
    // Lives only for this call: once the picture is drawn the box needs no font, and the library
    // and face are released on return.
    Font font;
    std::string why;
    const bool lettered = font.Load(fontFolders_, why);
    std::vector<std::vector<char32_t>> lines;
    int textWidth = 0;
    int textHeight = 0;
    if (lettered) {
        lines = Lines(font, CodePoints(text_));
        for (const auto& line : lines) {
            textWidth = std::max(textWidth, font.Width(line));
        }
        textHeight = static_cast<int>(lines.size()) * font.LineHeight();
    } else {
        // The buttons still answer; what they and the text say goes to
        // standard error.
        std::string labels;
        for (const ButtonSpec& spec : specs) {
            labels += labels.empty() ? "" : ", ";
            labels += spec.label;
        }
        platform::ReportError(kCategory, "cannot letter the box (" + why +
                                             "); its buttons, left to right: " + labels +
                                             "; its text: " + caption_ + ": " + text_);
    }
    const int count = static_cast<int>(specs.size());
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    // The widest of the three sets the width. Three buttons take 3 * 88 + 2 * 8 = 280, so with
    // narrower text the box is 312 wide.
    const int width = std::max({kLeastWidth, textWidth, buttonsWidth}) + 2 * kMargin;
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

    picture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Returns before any button is recorded, so a later Open can try again from a clean start.
    if (picture_ == nullptr) {
        platform::ReportError(kCategory, std::string("no picture: ") + SDL_GetError());
        return false;
    }
    Fill(picture_, {0, 0, width, height}, kBackground);
    if (lettered) {
        // DrawLine places glyphs by their baseline, so the first line lies one ascent below the
        // margin, not at it.
        int baseline = kMargin + font.Ascent();
        for (const auto& line : lines) {
            DrawLine(picture_, font, line, kMargin, baseline);
            baseline += font.LineHeight();
        }
    }
    // The row of buttons is set against the right margin.
    int x = width - kMargin - buttonsWidth;
    const int y = height - kMargin - kButtonHeight;
    for (const ButtonSpec& spec : specs) {
        const SDL_Rect rect{x, y, kButtonWidth, kButtonHeight};
        // The edge is a full rectangle, and the face, one pixel smaller on each side, covers all
        // but its rim.
        Fill(picture_, rect, kButtonEdge);
        Fill(picture_, {x + 1, y + 1, kButtonWidth - 2, kButtonHeight - 2}, kButtonFace);
        if (lettered) {
            const std::vector<char32_t> label = CodePoints(spec.label);
            const int labelX = x + (kButtonWidth - font.Width(label)) / 2;
            const int labelBaseline = y + (kButtonHeight - font.LineHeight()) / 2 + font.Ascent();
            DrawLine(picture_, font, label, labelX, labelBaseline);
        }
        // Recorded in picture coordinates, which Answer compares directly with the mouse position,
        // since the window is created in the size of the picture.
        buttons_.push_back({spec.id, spec.label, rect});
        x += kButtonWidth + kButtonGap;
    }
    return true;
}

bool DrawnMessageBox::Open() {
    // An existing picture means that Open has drawn before. Drawing again would leak the surface
    // and add the buttons a second time, so a box opens only once.
    if (picture_ != nullptr || !Draw()) {
        return false;
    }
    window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               picture_->w, picture_->h, SDL_WINDOW_SHOWN);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    // Covers both failures, as without a window no renderer is created. What was made so far is
    // released by the destructor.
    if (renderer_ == nullptr) {
        platform::ReportError(kCategory, std::string("no window for the box: ") + SDL_GetError());
        return false;
    }
    SDL_RaiseWindow(window_);
    Present();
    return true;
}

uint32_t DrawnMessageBox::WindowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

void DrawnMessageBox::Present() {
    // The texture is made anew each time from the surface, which keeps the picture for as long as
    // the box lives.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture_);
    if (texture == nullptr) {
        return;
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_DestroyTexture(texture);
}

int DrawnMessageBox::CloseAnswer() const {
    for (const Button& button : buttons_) {
        if (button.id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    // With no Cancel, only a lone OK can be closed. Yes/No and Abort/Retry/Ignore give 0, so
    // Escape and the close button do nothing and the user has to choose.
    return buttons_.size() == 1 && buttons_[0].id == IDOK ? IDOK : 0;
}

int DrawnMessageBox::Answer(const SDL_Event& event) const {
    const uint32_t id = WindowId();
    // Before Open the id is 0 and nothing counts as an answer. The test for buttons also guards
    // the use of the first one below.
    if (id == 0 || buttons_.empty()) {
        return 0;
    }
    switch (event.type) {
        // The release of the left button decides, wherever it was pressed; a release between the
        // buttons answers nothing.
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID != id || event.button.button != SDL_BUTTON_LEFT) {
                return 0;
            }
            for (const Button& button : buttons_) {
                if (Inside(button.rect, event.button.x, event.button.y)) {
                    return button.id;
                }
            }
            return 0;
        case SDL_KEYDOWN:
            if (event.key.windowID != id) {
                return 0;
            }
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                return buttons_[0].id;
            }
            return event.key.keysym.sym == SDLK_ESCAPE ? CloseAnswer() : 0;
        case SDL_WINDOWEVENT:
            return event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_CLOSE
                       ? CloseAnswer()
                       : 0;
        default:
            return 0;
    }
}

int DrawnMessageBox::Run() {
    SDL_Event event;
    // Takes events from the queue of the whole program: those of other windows are removed too and
    // have no effect here.
    while (SDL_WaitEvent(&event) != 0) {
        if (const int answer = Answer(event); answer != 0) {
            return answer;
        }
        // The window's content can be lost when it is covered or restored, so an exposed window
        // gets the stored picture again.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == WindowId() &&
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Present();
        }
    }
    // Reached only when waiting for events fails. The 0 returned then is no button's id, so a
    // caller can tell it from an answer.
    platform::ReportError(kCategory, std::string("no more events: ") + SDL_GetError());
    return 0;
}

}  // namespace platform::sys
