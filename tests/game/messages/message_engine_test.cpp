/*
 * Runs small byte-code programs through CMessageEngine and compares the text, the result value or
 * the error they leave. A test assembles messages with MessageCode, packs them into an archive in
 * a scratch folder, opens it, fills the text, number or record slots and formats. Formatting uses
 * the slots up, so they must be filled again before the next call. MessageWorldTest adds records
 * in the global world tables for the functions that read them. The later tests go through the
 * layer above: two engines installed as a service and chosen by the id's top bit, and the opening
 * of a data folder with its refusals.
 */
#include "game/messages/message_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world/records/data_file_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::MessageCode;

// A record whose parameter code c reads as 10 * index + c and whose text is
// "<letter><index>.<code>".
class FakeRecord : public CGameData {
public:
    // Kind and index go through the base class's setters because IsValid and the parameter methods
    // read them back from there. Index -1 makes a record that is not valid.
    FakeRecord(int kind, int index, char letter = 'R') : letter_(letter) {
        SetKind(kind);
        SetIndex(index);
    }
    bool IsValid() const override { return GetKind() != 0 && GetIndex() >= 0; }
    int GetParam(int code) const override { return 10 * GetIndex() + code; }
    int GetParamText(std::string& text, int code) const override {
        text = letter_ + std::to_string(GetIndex()) + "." + std::to_string(code);
        return static_cast<int>(text.size());
    }

private:
    char letter_;
};

// Three hundred short messages: an archive long enough to cut inside its
// messages.
std::vector<uint8_t> ManyMessagesArchive() {
    std::vector<MessageCode> texts(300);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The multiplier scatters the numbers, so neighbouring messages differ in several digits:
        // message 1 reads "message 919" and message 2 "message 838".
        texts[i].Text("message " + std::to_string(i * 7919 % 1000)).End();
    }
    return fixtures::BuildMessageArchive(texts);
}

// Entry 0 does not decode: literal 5, then a back reference of distance 0,
// which names no byte.
std::vector<uint8_t> BrokenCodeArchive() {
    fixtures::BitWriter broken;
    broken.PutValue(5);
    broken.PutValue(256);
    broken.PutValue(0);
    return fixtures::BuildPackFile(fixtures::IdentitySymbols(), {{4, broken.Bytes()}});
}

// A table of 16 messages in an entry of 10 bytes.
std::vector<uint8_t> LongTableArchive() {
    // The count 16 is stored low byte first. Sixteen start offsets of four bytes behind the
    // two-byte count would take 66 bytes, but the entry has 10. The first offset, 6, still points
    // at the 'Z', so message 0 on its own remains readable.
    return fixtures::BuildPackFileFromData({{0x10, 0x00, 0x06, 0, 0, 0, 'Z', 5, 5, 5}});
}

// Messages "A", "B" and "C", but the second starts at 0x7FFF, outside the
// entry.
std::vector<uint8_t> StrayStartArchive() {
    std::vector<uint8_t> table = fixtures::AssembleMessageTable(
        std::vector<std::vector<uint8_t>>{{'A', 5, 5, 5}, {'B', 5, 5, 5}, {'C', 5, 5, 5}});
    // Start offsets follow the two-byte count, so that of message 1 lies at 2 + 4 = 6. They are
    // read low byte first, while this helper writes the high byte first: the bytes FF 7F 00 00
    // read back as 0x7FFF.
    fixtures::PutU32BE(table, 6, 0xFF7F0000);
    return fixtures::BuildPackFileFromData({table});
}

// Owns the folder and the engines of one test. An engine handed out by reference stays usable
// until TearDown, however many more the test opens.
class MessageEngineTest : public ::testing::Test {
protected:
    // Runs when the locals of the test body are already gone, so a ScopedMessageEngines in a test
    // has let go of these engines before they are destroyed.
    void TearDown() override { engines_.clear(); }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(fixtures::WriteBytes(path, bytes));
        return path;
    }

    // The number of engines opened so far gives each archive its own file name, a0.qv, a1.qv and
    // so on, so no earlier engine loses its file. The engines are held by pointer, which keeps
    // returned references valid while the vector grows. Open must return 1 even for the damaged
    // archives of these tests: their damage shows only in FindArchiveFault or when a message is
    // formatted. |window| has to hold the decoded entry.
    CMessageEngine& OpenEngine(const std::vector<uint8_t>& archive, uint32_t window = 0x10000) {
        std::string path = WriteFile(
            std::string("a").append(std::to_string(engines_.size())).append(".qv"), archive);
        engines_.push_back(std::make_unique<CMessageEngine>(path.c_str()));
        EXPECT_EQ(engines_.back()->Open(0, 100, window), 1);
        return *engines_.back();
    }

    CMessageEngine& Engine(const std::vector<MessageCode>& messages) {
        return OpenEngine(fixtures::BuildMessageArchive(messages));
    }

    // Formats message 0 of a one-message archive.
    std::string Format(const MessageCode& code) { return Engine({code}).FormatMessage(0); }

    // The start refuses the folder's archives, the box saying |file| is
    // damaged, naming file and folder.
    void ExpectRefusedAsDamaged(const char* file) {
        MessageEngines engines;
        std::string error;
        EXPECT_FALSE(OpenMessageEngines(dir_, engines, error));
        const size_t line = error.find('\n');
        // Without a line break |line| would be npos, line + 1 would wrap to 0 and the whole error
        // would be compared. The assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(line, std::string::npos);
        EXPECT_EQ(error.substr(line + 1), DataFileDamagedText(dir_, file));
    }

    fixtures::ScratchFolder scratch_;
    // Refers into scratch_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir_ = scratch_.path();
    std::vector<std::unique_ptr<CMessageEngine>> engines_;
};

// Bytes 8, 9 and 10 and the 'C' escape reach the output, because the renderer needs them. The 'Z'
// escape and the control bytes 11 and 31 leave nothing behind.
TEST_F(MessageEngineTest, TextAndControlBytes) {
    struct Case {
        const char* name;
        MessageCode code;
        std::string expected;
    };
    // Some literals are split after a \x escape because a following hex digit would join it:
    // "\x1bC" would be one escape of three digits. Arg(0) starts an expression at 0, which runs
    // from left to right: (0 + 7) * 6 = 42. The arithmetic is unsigned, so 0 + 5 - 7 prints
    // 4294967294. After the lead byte 0xA4 even a 5 is the second half of a character and no
    // control byte, while a lead byte with no partner, or with 0 as partner, is dropped.
    const std::vector<Case> cases = {
        {"plain", MessageCode().Text("AB").End(), "AB"},
        {"ends without a terminator", MessageCode().Text("AB"), "AB"},
        {"big5 trail byte is text", MessageCode().Raw({0xA4, 0x40, 0xA4, 0x05}).Text("X").End(),
         "\xA4\x40\xA4\x05X"},
        {"tab and line breaks kept", MessageCode().Raw({8, 9, 10}).End(), "\x08\x09\x0A"},
        {"renderer escapes kept", MessageCode().Escape('C', 3).Escape('Z', 4).Text("a").End(),
         "\x1b"
         "C\x03"
         "a"},
        {"unknown control bytes vanish", MessageCode().Raw({11, 'a', 31}).End(), "a"},
        {"value of an expression", MessageCode().Arg(0).Op('+').Number(7).Op('*').Number(6).End(),
         "42"},
        {"percent number", MessageCode().Arg(0).Op('+').Text("%12").End(), "12"},
        {"unsigned wrap", MessageCode().Arg(0).Op('+').Number(5).Op('-').Number(7).End(),
         "4294967294"},
        {"colour", MessageCode().Colour(3).Text("x").End(), "\x1b[3x"},
        {"colour above 29", MessageCode().Colour(30).End(), "\x1b["},
        {"unknown token stops the text", MessageCode().Text("A").Raw({5, 5, 1}).Text("B").End(),
         "A"},
        {"0x81 is no lead byte of the byte code", MessageCode().Raw({0x81}).End(), "\x81"},
        {"0xFB is no lead byte of the byte code", MessageCode().Raw({0xFB}).Arg(121).End(),
         "\xFB"
         "0"},
        {"lead byte as the last data byte", MessageCode().Text("A").Raw({0xA4}), "A"},
        {"lead byte before a 0", MessageCode().Text("A").Raw({0xA4, 0}).Text("B").End(), "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.code), c.expected);
    }
}

TEST_F(MessageEngineTest, TextsAndNumbersOfTheSlots) {
    // Arguments 101 and 102 are the first two text slots, 121 and 122 the first two number slots.
    // An operand from a slot brings its text along and a literal brings none, so -5 + 1 still
    // prints "-5". In the last part both operands have a text and the later one, "12", is printed.
    CMessageEngine& engine = Engine({MessageCode()
                                         .Arg(121)
                                         .Text("/")
                                         .Arg(101)
                                         .Text("/")
                                         .Arg(102)
                                         .Text("/")
                                         .Arg(121)
                                         .Op('+')
                                         .Number(1)
                                         .Text("/")
                                         .Arg(102)
                                         .Op('+')
                                         .Arg(122)
                                         .End()});
    const char* texts[5] = {"", "name", nullptr, nullptr, nullptr};
    const int numbers[5] = {-5, 12, 0, 0, 0};
    engine.SetTextArguments(texts);
    engine.SetNumberArguments(numbers);
    // An empty text prints the value (0); the text of the last operand wins.
    EXPECT_STREQ(engine.FormatMessage(0), "-5/0/name/-5/12");
    // Formatting clears the slots.
    EXPECT_STREQ(engine.FormatMessage(0), "0/0/0/0/0");
    // A text that ends on a lead byte loses it, as the byte code's own text
    // does: the output never ends in half a character.
    CMessageEngine& cut = Engine({MessageCode().Arg(101).Text("|").Arg(102).End()});
    // The first text keeps its "A" and loses the half character. The second holds one whole
    // character before the lone lead byte, so only its last byte goes.
    const char* halves[5] = {"A\xA4", "\xA4\x40\xA4", nullptr, nullptr, nullptr};
    cut.SetTextArguments(halves);
    EXPECT_EQ(std::string(cut.FormatMessage(0)), "A|\xA4\x40");
}

TEST_F(MessageEngineTest, ExpressionsAndConditions) {
    struct Case {
        const char* name;
        MessageCode code;
        int expected;
    };
    auto R = [] { return MessageCode().Result(); };
    // Operators have no precedence: 2 + 3 * 4 gives (2 + 3) * 4 = 20, and 20 / 3 % 4 gives 6 % 4 =
    // 2. Of the twelve digits only eleven are read. Their value 12345678901 wraps to 3755744309 in
    // 32 bits, which is -539222987 as an int; the expected value is computed unsigned so that it
    // wraps in the same way.
    const std::vector<Case> cases = {
        {"sum", R().Number(2).Op('+').Number(3).Op('*').Number(4), 20},
        {"left to right", R().Number(20).Op('/').Number(3).Op('%').Number(4), 2},
        {"leading percent", R().Text("%").Number(77), 77},
        {"eleven digits at most", R().Text("123456789012"),
         static_cast<int>(1234567890u * 10u + 1u)},
        {"unknown operator keeps the value", R().Number(9).Op('^').Number(2), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine({c.code}).EvaluateMessage(0), c.expected);
    }

    struct Cond {
        const char* name;
        MessageCode condition;
        bool expected;
    };
    auto C = [] { return MessageCode(); };
    // Compare takes '{' for less or equal, '}' for greater or equal and '!' for not equal. Values
    // compare as unsigned, so 5 - 7 is 4294967294 and greater than 1. An unknown comparison is
    // false even between equal values, whereas an unknown logic sign leaves the left side as it
    // was.
    const std::vector<Cond> conditions = {
        {"wrapped difference is large", C().Number(5).Op('-').Number(7).Compare('>').Number(1),
         true},
        {"not equal", C().Number(3).Compare('!').Number(3), false},
        {"less", C().Number(3).Compare('<').Number(4), true},
        {"equal", C().Number(4).Compare('=').Number(4), true},
        {"less or equal", C().Number(4).Compare('{').Number(4), true},
        {"greater or equal", C().Number(3).Compare('}').Number(4), false},
        {"unknown comparison", C().Number(3).Compare('?').Number(3), false},
        {"bare value", C().Number(0), false},
        {"and", C().Number(1).Logic('&').Number(0), false},
        {"or", C().Number(0).Logic('|').Number(2).Compare('=').Number(2), true},
        {"unknown logic keeps", C().Number(1).Logic('^').Number(0), true},
    };
    for (const Cond& c : conditions) {
        SCOPED_TRACE(c.name);
        // The condition was assembled on its own, so its bytes are spliced in between the If and
        // the opening brace and then fed to one builder, which adds the branches.
        MessageCode code;
        code.If();
        code.Raw({});
        std::vector<uint8_t> bytes = code.Bytes();
        bytes.insert(bytes.end(), c.condition.Bytes().begin(), c.condition.Bytes().end());
        MessageCode full;
        for (uint8_t b : bytes) {
            full.Raw({b});
        }
        // A true condition writes "T" and meets the End inside the braces, so "F" is not reached.
        // A false one skips the statement up to that same End and carries on with "F".
        full.Open().Text("T").End().Close().Text("F").End();
        EXPECT_EQ(Format(full), c.expected ? "T" : "F");
    }
}

TEST_F(MessageEngineTest, BranchesCallsJumpsAndReturns) {
    struct Case {
        const char* name;
        std::vector<MessageCode> messages;
        std::string expected;
    };
    auto M = [] { return MessageCode(); };
    // In the nested case the skip has to pass over the inner condition together with its
    // statement. If it stopped at the inner End, the "A" behind it would be printed. The switch
    // with 2 skips two statements, each up to its End, and starts at "c". A call to message 9,
    // which the archive does not hold, ends the whole text instead of being passed over.
    const std::vector<Case> cases = {
        {"if true takes the branch and skips the else",
         {M().If()
              .Number(1)
              .Open()
              .Text("A")
              .Close()
              .Else()
              .Open()
              .Text("B")
              .Close()
              .Text("C")
              .End()},
         "AC"},
        {"if false skips the statement up to its end",
         {M().If().Number(0).Open().Text("A").End().Close().Text("C").End()},
         "C"},
        {"nested if inside a skipped statement",
         {M().If()
              .Number(0)
              .Open()
              .If()
              .Number(1)
              .Open()
              .Text("x")
              .End()
              .Close()
              .Text("A")
              .End()
              .Close()
              .Text("C")
              .End()},
         "C"},
        {"else block without its closing brace ends at the step limit",
         {M().If().Number(1).Open().Text("a").Close().Else().Open()},
         "a"},
        {"call returns after the call",
         {M().Text("A").Call(1).Text("C").End(), M().Text("B").End()},
         "ABC"},
        {"nested calls",
         {M().Text("A").Call(1).Text("E").End(), M().Text("B").Call(2).Text("D").End(),
          M().Text("C").End()},
         "ABCDE"},
        {"jump does not come back",
         {M().Text("A").Jump(1).Text("X").End(), M().Text("B").End()},
         "AB"},
        {"switch skips statements",
         {M().Switch().Number(2).Text("a").End().Text("b").End().Text("c").End()},
         "c"},
        {"result ends the message", {M().Text("A").Result().Number(3).Text("B").End()}, "A"},
        {"call to an unknown id stops the text", {M().Text("A").Call(9).Text("B").End()}, "A"},
        {"host command does nothing", {M().Text("A").Host().Text("B").End()}, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(Engine(c.messages).FormatMessage(0)), c.expected);
    }
    // A result from a called message lands in register 0 and returns there.
    CMessageEngine& engine = Engine({M().Call(1).Text("after").End(), M().Result().Number(17)});
    EXPECT_EQ(engine.EvaluateMessage(0), 17);
    // The text shows that the result ended only the called message: the caller went on behind its
    // call.
    EXPECT_STREQ(engine.FormatMessage(0), "after");
}

TEST_F(MessageEngineTest, RunawayMessagesStop) {
    // A message that calls itself: it and the 1,000 calls allowed each write
    // an "A"; once the stack is full a call pushes neither its position nor its
    // bank, so every return that follows finds both and the text ends cleanly.
    CMessageEngine& self = Engine({MessageCode().Text("A").Call(0).End()});
    // These 1,001 bytes stay below the 1,198 that the output can hold, so it is the call limit
    // that ends the text here and not the cut for length.
    EXPECT_EQ(std::string(self.FormatMessage(0)), std::string(1001, 'A'));
    EXPECT_FALSE(self.HasError());
    // A jump loop runs into the step limit.
    CMessageEngine& loop = Engine({MessageCode().Jump(0)});
    // A jump expects no return, so the limit on calls cannot end this loop; only the count of
    // steps does.
    EXPECT_STREQ(loop.FormatMessage(0), "");
}

TEST_F(MessageEngineTest, SkippedStatementsCountAsSteps) {
    // Each pass skips 300,000 statements, then jumps back to the start: the
    // skipping alone uses up the run's steps before the "B" is reached.
    MessageCode code;
    code.Text("A").Switch().Number(300000);
    for (int i = 0; i < 300000; ++i) {
        code.End();
    }
    code.Text("B").Jump(0);
    // Even at one byte each, 300,000 terminators would not fit the default window of 65,536 bytes,
    // and the message would read as unknown instead of running.
    CMessageEngine& engine = OpenEngine(fixtures::BuildMessageArchive({code}), 0x100000);
    EXPECT_STREQ(engine.FormatMessage(0), "A");
}

TEST_F(MessageEngineTest, DeepNestingEndsInTheErrorText) {
    // Conditions nested directly inside conditions.
    MessageCode ifs;
    // The nesting is far deeper than the engine follows. It gives up and replaces the text by the
    // error text, whose bracket holds the number of the message.
    for (int i = 0; i < 2000; ++i) {
        ifs.If().Number(1);
    }
    ifs.Text("x").End();
    EXPECT_EQ(Format(ifs), "ErrorCode[0]");
    // A skipped statement holding conditions nested as deep.
    MessageCode skipped;
    skipped.If().Number(0);
    for (int i = 0; i < 2000; ++i) {
        skipped.If().Number(1);
    }
    // The condition 0 makes the engine skip everything up to the "x", so nothing inside is
    // evaluated, yet finding the end of the statement has to follow the nesting as well. If the
    // skip got through, "y" would be the result.
    skipped.Text("x").End().Text("y").End();
    EXPECT_EQ(Format(skipped), "ErrorCode[0]");
}

TEST_F(MessageEngineTest, SwitchWithAHugeCountEndsAtTheEndOfTheData) {
    // A count of 2^32 - 1 from a number slot skips what is there and stops.
    CMessageEngine& engine =
        Engine({MessageCode().Text("A").Switch().Arg(121).Text("b").End().Text("c").End(),
                MessageCode().Text("next").End()});
    // The slot holds a signed -1, which the switch takes as the unsigned count 4294967295.
    const int numbers[5] = {-1, 0, 0, 0, 0};
    engine.SetNumberArguments(numbers);
    EXPECT_STREQ(engine.FormatMessage(0), "A");
    // The skip that ran to the end of the data must not spoil the next run: message 1 still
    // formats from its own start.
    EXPECT_STREQ(engine.FormatMessage(1), "next");
}

TEST_F(MessageEngineTest, OutputKeepsItsFirst1198Bytes) {
    CMessageEngine& engine = Engine({MessageCode().Text(std::string(1300, 'x')).End()});
    std::string text = engine.FormatMessage(0);
    // The text that fits is returned, not the error text, so HasError is the only sign that
    // something was cut.
    EXPECT_EQ(text, std::string(1198, 'x'));
    EXPECT_TRUE(engine.HasError());
}

TEST_F(MessageEngineTest, TheCutAtTheLimitKeepsWholeCharacters) {
    // Leaves room for exactly one byte below the limit of 1,198, so a character of two bytes
    // cannot fit.
    const std::string fill(1197, 'x');
    std::string pairs;
    for (int i = 0; i < 600; ++i) {
        // Both halves have the value of a lead byte. Which one leads can be told only by pairing
        // from the start of the text, so a count that is off by one would cut in the wrong place.
        pairs += "\xA4\xA4";
    }
    const char* texts[5] = {"\xA4\x40\xA4\x41", nullptr, nullptr, nullptr, nullptr};
    struct Case {
        const char* name;
        MessageCode code;
        std::string expected;
    };
    // With 1,196 bytes written a pair fits exactly and the 'y' behind it is lost, while an escape
    // of three bytes is dropped whole. In the escape case ESC, 'B' and its value take 3 bytes and
    // leave 1,195. That holds 597 pairs, or 1,194 bytes, and the last free byte stays unused.
    // Taking the value 0xA4 for a lead byte would shift the pairing and fill that byte with half a
    // character.
    const std::vector<Case> cases = {
        {"character of the message", MessageCode().Text(fill).Raw({0xA4, 0x40}).End(), fill},
        {"character of a text slot", MessageCode().Text(fill).Arg(101).End(), fill},
        {"character that fits", MessageCode().Text(fill.substr(1)).Raw({0xA4, 0x40, 'y'}).End(),
         fill.substr(1) + "\xA4\x40"},
        // The escape's value byte is no lead byte: the characters after it
        // pair from the byte that follows it.
        {"characters after an escape", MessageCode().Escape('B', 0xA4).Text(pairs).End(),
         "\x1b"
         "B\xA4" +
             pairs.substr(0, 1194)},
        {"escape sequence", MessageCode().Text(fill.substr(1)).Escape('C', 3).End(),
         fill.substr(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageEngine& engine = Engine({c.code});
        engine.SetTextArguments(texts);
        EXPECT_EQ(std::string(engine.FormatMessage(0)), c.expected);
        EXPECT_TRUE(engine.HasError());
    }
}

TEST_F(MessageEngineTest, UnknownIdsAndBrokenTables) {
    CMessageEngine& engine = Engine({MessageCode().Text("A").End(), MessageCode().Text("B").End()});
    EXPECT_STREQ(engine.FormatMessage(1), "B");
    EXPECT_STREQ(engine.FormatMessage(0x10001), "B");  // modulo 65,536
    EXPECT_STREQ(engine.FormatMessage(2), "");
    EXPECT_TRUE(engine.HasError());
    EXPECT_STREQ(engine.FormatMessage(0xFFFF), "");

    // A start offset beyond the decoded table.
    std::vector<uint8_t> table = fixtures::AssembleMessageTable(
        std::vector<std::vector<uint8_t>>{{'A', 5, 5, 5}, {'B', 5, 5, 5}});
    // Bytes 6 and 7 are the low half of message 1's start offset, which now reads 0x7FFF. Message
    // 0 keeps its own offset, so it must still format without an error.
    table[6] = 0xFF;
    table[7] = 0x7F;
    CMessageEngine& broken = OpenEngine(fixtures::BuildPackFileFromData({table}));
    EXPECT_STREQ(broken.FormatMessage(0), "A");
    EXPECT_FALSE(broken.HasError());
    EXPECT_STREQ(broken.FormatMessage(1), "");
    EXPECT_TRUE(broken.HasError());
    // A count larger than the table that holds it.
    std::vector<uint8_t> shortTable = {0x10, 0x00, 0x06, 0, 0, 0, 'Z', 5, 5, 5};
    CMessageEngine& counted = OpenEngine(fixtures::BuildPackFileFromData({shortTable}));
    EXPECT_STREQ(counted.FormatMessage(0), "Z");
    EXPECT_STREQ(counted.FormatMessage(5), "");
    // An entry 0 larger than the window: every id is unknown.
    std::vector<uint8_t> big = fixtures::AssembleMessageTable(
        std::vector<std::vector<uint8_t>>{std::vector<uint8_t>(0x12000, 'q')});
    CMessageEngine& tooBig = OpenEngine(fixtures::BuildPackFileFromData({big}));
    EXPECT_STREQ(tooBig.FormatMessage(0), "");
}

// Each way entry 0 can fail its reader is told by its own cause: a file
// cut inside it, a code that does not decode to its size (broken, or too
// large for the window), a table longer than the entry. A start outside the
// entry is no fault of the archive: that message alone reads as unknown.
TEST_F(MessageEngineTest, ArchiveFaultsAreToldByTheirCause) {
    std::vector<uint8_t> cut = ManyMessagesArchive();
    cut.resize(cut.size() / 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> archive;
        std::string fault;
        std::vector<uint32_t> strays;  // of a readable archive
    };
    // Archives that are readable as a whole have an empty fault text, and only for those are the
    // stray messages compared. The archive with a stray start must come last, because the checks
    // after the loop use the engine opened last.
    const Case cases[] = {
        {"whole", fixtures::BuildMessageArchive({MessageCode().Text("A").End()}), "", {}},
        {"cut inside entry 0", cut, "the file ends inside the messages", {}},
        {"a code that does not decode", BrokenCodeArchive(), "the messages cannot be decoded", {}},
        {"an entry larger than the window",
         fixtures::BuildPackFileFromData({fixtures::AssembleMessageTable(
             std::vector<std::vector<uint8_t>>{std::vector<uint8_t>(0x12000, 'q')})}),
         "the messages cannot be decoded",
         {}},
        {"a table longer than its entry",
         LongTableArchive(),
         "the table of 16 messages is longer than the 10 bytes that hold it",
         {}},
        {"a start outside the entry", StrayStartArchive(), "", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageEngine& engine = OpenEngine(c.archive);
        EXPECT_EQ(engine.FindArchiveFault(), c.fault);
        if (c.fault.empty()) {
            EXPECT_EQ(engine.FindStrayMessages(), c.strays);
        }
    }
    // The archive with the stray start, from the last case. Its neighbours "A" and "C" show that
    // one bad offset does not shift or disable the others.
    CMessageEngine& strayed = *engines_.back();
    EXPECT_STREQ(strayed.FormatMessage(0), "A");
    EXPECT_STREQ(strayed.FormatMessage(1), "");
    EXPECT_TRUE(strayed.HasError());
    EXPECT_STREQ(strayed.FormatMessage(2), "C");
}

TEST_F(MessageEngineTest, OpenFailures) {
    // Built directly and not by OpenEngine, which expects the opening to succeed. An engine that
    // was not opened still answers, with an empty text or 0.
    CMessageEngine noName("");
    EXPECT_EQ(noName.Open(0, 100, 0x1000), 0);
    CMessageEngine missing((dir_ / "none.qv").string().c_str());
    EXPECT_EQ(missing.Open(0, 100, 0x1000), 0);
    EXPECT_STREQ(missing.FormatMessage(0), "");
    EXPECT_EQ(missing.EvaluateMessage(0), 0);
}

TEST_F(MessageEngineTest, RecordArguments) {
    // Argument bytes from 1 name person slots, from 31 force slots and from 41 or 61 place slots;
    // the second number of Param is the code passed to the record. Param(2, 3) therefore asks the
    // second person for text 3, which reads "P5.3".
    CMessageEngine& engine = Engine({
        MessageCode().Param(1, 0).Text("|").Param(2, 3).Text("|").Param(31, 1).End(),
        MessageCode().Param(41, 0).Text("|").Param(61, 0).Text("|").Param(42, 0).End(),
        MessageCode().Param(5, 0).End(),
        MessageCode()
            .If()
            .Arg(1)
            .Compare('=')
            .Arg(2)
            .Open()
            .Text("same")
            .End()
            .Close()
            .Text("other")
            .End(),
    });
    FakeRecord person0(kKindPerson, 4, 'P');
    FakeRecord person1(kKindPerson, 5, 'P');
    FakeRecord force(kKindForce, 2, 'F');
    FakeRecord square(kKindSquare, 7, 'S');
    FakeRecord empty(kKindPerson, -1, 'P');
    // Records are sorted into slots by their kind, in the order given. The square, the invalid
    // person and the null pointer take no person slot, so persons 4 and 5 land in slots 1 and 2.
    const CGameData* records[] = {&square, &empty, nullptr, &person0, &force, &person1};
    EXPECT_STREQ(engine.SetArguments(0, 6, records), "P4.0|P5.3|F2.1");

    // Buildings and cities share one group; 41.. and 61.. address it alike.
    FakeRecord building(kKindBuilding, 1, 'B');
    FakeRecord city(kKindCity, 3, 'C');
    const CGameData* places[] = {&building, &city};
    EXPECT_STREQ(engine.SetArguments(1, 2, places), "B1.0|B1.0|C3.0");

    // A sixth record of one group is ignored.
    std::vector<FakeRecord> persons;
    for (int i = 0; i < 6; ++i) {
        persons.emplace_back(kKindPerson, i, 'P');
    }
    // The addresses are taken only once |persons| is complete, because a growing vector moves its
    // elements.
    std::vector<const CGameData*> six;
    for (auto& p : persons) {
        six.push_back(&p);
    }
    // The message reads person slot 5. Had the sixth record replaced the fifth, the text would be
    // "P5.0".
    EXPECT_STREQ(engine.SetArguments(2, 6, six.data()), "P4.0");
    // Formatting cleared the slots.
    EXPECT_STREQ(engine.FormatMessage(2), "ErrorCode[2]");

    // Records compare by identity.
    const CGameData* same[] = {&person0, &person0};
    EXPECT_STREQ(engine.SetArguments(3, 2, same), "same");
    const CGameData* other[] = {&person0, &person1};
    EXPECT_STREQ(engine.SetArguments(3, 2, other), "other");
}

TEST_F(MessageEngineTest, MissingArgumentRecordGivesTheErrorCode) {
    // The first argument number of each group of ten, then 6 and 36, which come right after five
    // slots counted from 1 and from 31. None of them has a record here.
    const uint8_t argBytes[] = {1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 6, 36};
    for (uint8_t arg : argBytes) {
        SCOPED_TRACE(static_cast<int>(arg));
        // The message sits at number 7, so the bracket of the error text is seen to hold the
        // message number and not a constant 0.
        std::vector<MessageCode> messages(8);
        messages[7] = MessageCode().Text("A").Param(arg, 0).End();
        EXPECT_STREQ(Engine(messages).FormatMessage(7), "ErrorCode[7]");
    }
    // A value expected as a person operand that names no person slot.
    MessageCode badOperand = MessageCode().Function(3).Raw({2, 40}).PersonOperand(0).End();
    EXPECT_EQ(Format(badOperand), "ErrorCode[0]");
}

TEST_F(MessageEngineTest, FunctionsOfTheGameState) {
    CGameState& state = GetGameState();
    // The game state is global to the process, so it is copied here and put back at the end;
    // otherwise the day, mode and flag would leak into other tests.
    const CGameState saved = state;
    state.currentDay = CGameState::DayOf(192, 4, 17);
    state.scenarioMode = 1;
    state.SetGameFlagBit(5);
    GetScenarioInfo().scenarioNumber = 3;
    MessageCode code;
    for (int f : {11, 12, 13, 14, 15, 19}) {
        code.Function(f).Text(" ");
    }
    // Function 20 reads the flag bit whose number follows it: bit 5 was set above and gives 1, bit
    // 6 gives 0. Function 0 is asked at 100, where it gives 1, and at 0, where it gives 0.
    code.Function(20).Number(5).Text(" ").Function(20).Number(6).Text(" ");
    code.Function(2).Text(" ").Function(0).Number(100).Text(" ").Function(0).Number(0).End();
    // An EXPECT and not an ASSERT, so that the lines restoring the global state run even when the
    // text differs.
    EXPECT_EQ(Format(code), "3 192 1 4 17 1 1 0 0 1 0");
    state = saved;
    GetScenarioInfo().Clear();
}

// Two forces with a unit each; person 5 leads unit 3 of force 2, person 6
// leads unit 4 of force 7.
class MessageWorldTest : public MessageEngineTest {
protected:
    // The world tables are global, so they are reset before the two forces are built and again in
    // TearDown.
    void SetUp() override {
        MessageEngineTest::SetUp();
        ResetWorld();
        a = MakeForce(2, 5, 3);
        b = MakeForce(7, 6, 4);
        pa = GetPersonData(5);
        pb = GetPersonData(6);
    }
    void TearDown() override {
        ResetWorld();
        MessageEngineTest::TearDown();
    }
    // Links the records both ways that the message functions follow: the person leads the force
    // and is an officer in the unit, and the unit belongs to the force. The person and the unit
    // are cleared before their index is set.
    static CForceData* MakeForce(int index, int leader, int unitIndex) {
        CPersonData* person = GetPersonData(leader);
        person->Clear();
        person->SetIndex(leader);
        person->SetStatus(CPersonData::kStatusOfficer);
        CForceData* force = GetForceData(index);
        force->SetIndex(index);
        force->SetLeader(person);
        CUnitData* unit = GetUnitData(unitIndex);
        unit->Clear();
        unit->SetIndex(unitIndex);
        unit->SetState(kUnitNormal);
        unit->SetForce(force);
        unit->AddOfficer(person);
        return force;
    }
    // Takes the records by value, so the pointers handed to the engine last for the whole call.
    // The order of the list decides the slots within each kind, and an empty list is allowed.
    std::string Run(const MessageCode& code, std::vector<const CGameData*> records) {
        CMessageEngine& engine = Engine({code});
        return engine.SetArguments(0, static_cast<int>(records.size()), records.data());
    }
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CPersonData* pa = nullptr;
    CPersonData* pb = nullptr;
};

TEST_F(MessageWorldTest, PersonAndForceTests) {
    pa->SetFlagMask(CPersonData::kFlagActed, true);
    pa->SetFemale(true);
    pa->SetShakuiIndex(0);
    pb->SetShakuiIndex(3);
    pb->SetCourtesyNameText("AB");
    a->SetKanshakuIndex(1);
    a->SetKokugouIndex(4);
    b->SetKokugouIndex(-1);
    MessageCode code;
    // Each group of three bytes prints one digit: 2, the argument and a code from 241 to 248. The
    // first block of eight digits belongs to |pa| and the second to |pb|, so the 1s of the second
    // block are codes 246 and 248. The two final digits ask forces |a| and |b| for code 241.
    for (uint8_t person : {1, 2}) {
        for (int p = 241; p <= 248; ++p) {
            code.Raw({2, person, static_cast<uint8_t>(p)});
        }
        code.Text("/");
    }
    code.Raw({2, 31, 241, 2, 32, 241}).End();
    EXPECT_EQ(Run(code, {pa, pb, a, b}), "10101010/00000101/10");
}

TEST_F(MessageWorldTest, FunctionsOverRecords) {
    a->SetRelationByte(7, 80);
    GetUnitData(3)->SetOrderType(38, true);
    GetUnitData(4)->SetRawFlags(CUnitData::kFlagGarrison);
    CItemData* item = GetItemData(9);
    item->SetIndex(9);
    item->Clear();
    item->SetState(CItemData::kStateHeld);
    pb->AddItemToList(item);
    MessageCode code;
    // A person compared with itself gives 1 and with another 0. An empty slot gives 0 as well:
    // this function takes a missing record as an answer and not as an error.
    code.Function(16).PersonOperand(0).PersonOperand(1).Text(" ");
    code.Function(16).PersonOperand(0).PersonOperand(0).Text(" ");
    code.Function(16).PersonOperand(0).PersonOperand(5).Text(" ");  // slot "6": no record
    // Gives 80, the relation byte that |a| holds for index 7, which is the index of |b|.
    code.Function(17).ForceOperand(0).ForceOperand(1).Text(" ");
    // The two functions separate the units: 21 holds for |pa|, whose unit has the order, and 22
    // for |pb|, whose unit has the garrison flag.
    code.Function(21).PersonOperand(0).Function(21).PersonOperand(1).Text(" ");
    code.Function(22).PersonOperand(0).Function(22).PersonOperand(1).Text(" ");
    // Asks |pb| first, so the final "10" means that |pb| holds item 9 and |pa| does not.
    code.Function(9).PersonOperand(1).Number(9).Function(9).PersonOperand(0).Number(9).End();
    EXPECT_EQ(Run(code, {pa, pb, a, b}), "0 1 0 80 10 01 10");
}

TEST_F(MessageWorldTest, KinshipAndAffinity) {
    // Person 6 is person 5's child; 7 is 6's younger sibling.
    CPersonData* sibling = GetPersonData(7);
    sibling->Clear();
    sibling->SetIndex(7);
    sibling->SetStatus(CPersonData::kStatusOfficer);
    pa->SetBirthYear(150);
    pb->SetBirthYear(175);
    sibling->SetBirthYear(180);
    pb->SetParentNumber(5);
    sibling->SetParentNumber(5);
    pb->SetBondGroup(3);
    sibling->SetBondGroup(3);
    pa->SetAffinity(10);
    pb->SetAffinity(140);
    sibling->SetAffinity(75);
    MessageCode code;
    // Each function is asked of parent and child, then of the two siblings. Function 3 holds for
    // the first pair only, 4 and 5 for the second only, 6 for both and 7 for neither. Function 8
    // gives a distance: affinities 10 and 140 lie 130 apart but read as 20, as on a circle of 150,
    // while 140 and 75 lie 65 apart and read as 50.
    for (int f = 3; f <= 8; ++f) {
        code.Function(f).PersonOperand(0).PersonOperand(1).Text(",");
        code.Function(f).PersonOperand(1).PersonOperand(2).Text(" ");
    }
    // Two answers with no separator: the closing "500" is 50 for affinities 10 and 75, then 0 for
    // an empty person slot.
    code.Function(8)
        .PersonOperand(0)
        .PersonOperand(2)
        .Function(8)
        .PersonOperand(0)
        .PersonOperand(5)
        .End();
    EXPECT_EQ(Run(code, {pa, pb, sibling}), "1,0 0,1 0,1 1,1 0,0 20,50 500");
}

TEST_F(MessageWorldTest, CommandMPutsARecordIntoASlot) {
    MessageCode code;
    // No records are passed in, so whatever the later bytes read from slots 2 and 32 was put there
    // by the message itself.
    code.SetSlot(2).Number(static_cast<uint32_t>(MakeTypedId(kKindPerson, 6)));
    code.SetSlot(32).Number(static_cast<uint32_t>(MakeTypedId(kKindForce, 7)));
    code.Raw({2, 2, 246, 2, 32, 241}).Text("|").Arg(2).End();
    // The person slot reads as the record it was given: its typed id.
    EXPECT_EQ(Run(code, {}),
              "10|" + std::to_string(static_cast<uint32_t>(MakeTypedId(kKindPerson, 6))));
    // A typed id of no record leaves the slot empty: the argument is missing.
    MessageCode none;
    none.SetSlot(2)
        .Number(static_cast<uint32_t>(MakeTypedId(kKindSquare, 60000)))
        .Param(2, 0)
        .End();
    EXPECT_EQ(Run(none, {}), "ErrorCode[0]");
}

TEST_F(MessageEngineTest, CraftedMessagesFailCleanly) {
    MessageCode deep;
    // Repeats one pair of bytes 5,000 times before the number comes, so the engine has to give up
    // on the nested operands and return the error text.
    for (int i = 0; i < 5000; ++i) {
        deep.Raw({2, 140});
    }
    deep.Number(1).End();
    EXPECT_EQ(Format(deep), "ErrorCode[0]");

    MessageCode endless;
    endless.Result().Number(1);
    // This expression is long and not nested: 10,000 additions in a row run into a limit too, and
    // the result is the error text and not the sum.
    for (int i = 0; i < 10000; ++i) {
        endless.Op('+').Number(1);
    }
    CMessageEngine& engine = Engine({endless, MessageCode().Arg(0).Op('+').Number(1).End()});
    EXPECT_STREQ(engine.FormatMessage(0), "ErrorCode[0]");
    // The expression starts from 0 and gives 0 + 1, so the abandoned sum of message 0 leaves
    // nothing behind.
    EXPECT_STREQ(engine.FormatMessage(1), "1");
}

TEST_F(MessageEngineTest, TopBitSelectsTheBiographyArchive) {
    std::vector<MessageCode> game(6);
    std::vector<MessageCode> bio(6);
    for (int i = 0; i < 6; ++i) {
        game[i].Text("game" + std::to_string(i)).End();
        bio[i].Text("bio" + std::to_string(i)).End();
    }
    EXPECT_EQ(FormatMessageText(5), "");  // no engines yet
    CMessageEngine& gameEngine = Engine(game);
    CMessageEngine& bioEngine = Engine(bio);
    // Held in an optional so that the installation can end in the middle of the test, by reset,
    // and not only at the closing brace.
    std::optional<ScopedMessageEngines> engines(std::in_place, &gameEngine, &bioEngine);
    EXPECT_EQ(FormatMessageText(5), "game5");
    EXPECT_EQ(FormatMessageText(0x80000005u), "bio5");
    // Records reach their labels through the game texts.
    EXPECT_EQ(MessageText(3), "game3");

    std::string text = "stale";
    // Index 1 with the numbers 2 and 3 leads to message 5. The id's kind has to match the one
    // asked for; the force id below empties the text and returns 0.
    EXPECT_EQ(TypedIdMessageText(text, MakeTypedId(kKindPerson, 1), 2, kKindPerson, 3), 5);
    EXPECT_EQ(text, "game5");
    EXPECT_EQ(TypedIdMessageText(text, MakeTypedId(kKindForce, 1), 2, kKindPerson, 3), 0);
    EXPECT_EQ(text, "");

    const char* texts[5] = {"T", nullptr, nullptr, nullptr, nullptr};
    const int numbers[5] = {9, 0, 0, 0, 0};
    std::vector<MessageCode> withSlots = {MessageCode().Arg(101).Arg(121).End()};
    CMessageEngine& slotEngine = Engine(withSlots);
    // The first pair is taken out before the next is installed, so what the inner scope restores
    // is a state without engines. Had the first pair stayed, the last checks would read "game5"
    // and "game3".
    engines.reset();
    {
        // Without a biography engine an id with the top bit gives an empty text and does not fall
        // back to the game texts.
        ScopedMessageEngines slotsOnly(&slotEngine, nullptr);
        EXPECT_EQ(FormatMessageTextEx(texts, numbers, 0, 0), "T9");
        EXPECT_EQ(FormatMessageText(0x80000000u), "");
    }
    // The scopes put back what was there before: no engines at all.
    EXPECT_EQ(FormatMessageText(5), "");
    EXPECT_EQ(MessageText(3), "");
}

// The id of no text is biography number 65535, past the last message even
// of a table whose 16-bit count is full: it formats as the empty text
// though the table holds a start offset for that slot too.
TEST_F(MessageEngineTest, TheIdOfNoTextIsNoMessageOfEitherArchive) {
    constexpr uint32_t kSlotCount = 0x10000;
    constexpr uint32_t kTextStart = 2 + 4 * kSlotCount;
    std::vector<uint8_t> fullest = {0xFF, 0xFF};
    // The count bytes declare 65,535 messages, numbers 0 to 65534, but the loop writes 65,536
    // offsets, low byte first, all to the one 'Z' at 2 + 4 * 65536 = 262146. The extra offset
    // makes sure that 65535 is turned down for its number and not for want of a start.
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
        for (int shift = 0; shift < 32; shift += 8) {
            fullest.push_back(static_cast<uint8_t>(kTextStart >> shift));
        }
    }
    fullest.insert(fullest.end(), {'Z', 5, 5, 5});
    // The entry has 262,150 bytes, more than the default window of 65,536; without the larger one
    // each id would read as unknown.
    CMessageEngine& biography = OpenEngine(fixtures::BuildPackFileFromData({fullest}), 0x100000);
    CMessageEngine& game = Engine({MessageCode().Text("g").End()});
    ScopedMessageEngines engines(&game, &biography);
    EXPECT_EQ(FormatMessageText(0x8000FFFEu), "Z");
    EXPECT_EQ(FormatMessageText(kNoMessageText), "");
}

TEST_F(MessageEngineTest, MessagesAreFormattedByTheInstalledEnginesService) {
    // Stands in for the engines and writes out what it was given, so the test sees the arguments
    // exactly as the free function passes them on.
    struct Echo : IMessageEngines {
        std::string Format(const char* const* texts, const int* numbers, uint32_t id, int count,
                           const CGameData* const*) override {
            return std::to_string(id) + " " + std::to_string(count) + " " + texts[0] + " " +
                   std::to_string(numbers[0]);
        }
    } echo;
    platform::ScopedService<IMessageEngines> use(echo);
    const char* texts[5] = {"T", nullptr, nullptr, nullptr, nullptr};
    const int numbers[5] = {9, 0, 0, 0, 0};
    // The id 0x80000007 arrives as 2147483655, top bit included: choosing the archive is the work
    // of the installed service and not of the free function.
    EXPECT_EQ(FormatMessageTextEx(texts, numbers, 0x80000007u, 0), "2147483655 0 T 9");
}

TEST_F(MessageEngineTest, EnginesOfADataFolder) {
    MessageEngines engines;
    std::string error;
    // The folder is still empty, and the error names the game texts: they are opened before the
    // biographies.
    EXPECT_FALSE(OpenMessageEngines(dir_, engines, error));
    // What failed, then which file of which folder.
    EXPECT_EQ(error,
              "\xb0\x54\xae\xa7\xba\xde\xb2\x7a\xaa\xba\xaa\xec\xa9\x6c\xa4\xc6\xb0\xca\xa7"
              "\x40\xa5\xa2\xb1\xd1\xa1\x43\n" +
                  DataFileUnreadableText(dir_, "M_Msg.qv"));
    // Written with other upper and lower case than the name asked for, as is the biography file
    // below, so the lookup must ignore case. With this file present the refusal moves on to the
    // other archive and begins with a different text.
    WriteFile("m_msg.QV", fixtures::BuildMessageArchive({MessageCode().Text("g").End()}));
    EXPECT_FALSE(OpenMessageEngines(dir_, engines, error));
    EXPECT_EQ(error.substr(0, 4), "\xaa\x5a\xb1\x4e");
    WriteFile("M_RTDN.qv", fixtures::BuildMessageArchive({MessageCode().Text("b").End()}));
    // An assertion, because the lines below use the engine pointers, which are there only after a
    // success.
    ASSERT_TRUE(OpenMessageEngines(dir_, engines, error));
    EXPECT_STREQ(engines.gameText->FormatMessage(0), "g");
    EXPECT_STREQ(engines.biography->FormatMessage(0), "b");
}

// An archive cut short (at half, or inside its tables) is refused at the
// start with the box saying it is damaged, naming file and folder, and the
// reason told on the diagnostics channel; the other archive, whole, is
// opened as before.
TEST_F(MessageEngineTest, AnArchiveCutShortIsRefusedAsDamaged) {
    struct Case {
        const char* cut;
        const char* whole;
        bool half;  // else cut to 200 bytes, inside the tables
    };
    const Case cases[] = {
        {"M_Msg.qv", "M_Rtdn.qv", true},
        {"M_Rtdn.qv", "M_Msg.qv", true},
        {"M_Msg.qv", "M_Rtdn.qv", false},
    };
    const std::vector<uint8_t> archive = ManyMessagesArchive();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cut) + (c.half ? " at half" : " in its tables"));
        // Both files are written anew in each round, so the state the previous case left in the
        // folder does not matter.
        WriteFile(c.whole, archive);
        const std::string path = WriteFile(c.cut, archive);
        fs::resize_file(path, c.half ? archive.size() / 2 : 200);
        // Must exist before the archives are opened, so that it catches what the refusal reports.
        // A new one each round keeps the cases apart.
        fixtures::DiagnosticRecorder diagnostics;
        ExpectRefusedAsDamaged(c.cut);
        ASSERT_FALSE(diagnostics.Errors().empty());
        EXPECT_NE(diagnostics.Errors().back().find(c.cut), std::string::npos);
        // Whole again, it opens.
        WriteFile(c.cut, archive);
        MessageEngines engines;
        std::string error;
        EXPECT_TRUE(OpenMessageEngines(dir_, engines, error));
    }
}

// The start refuses an archive it cannot read (entry 0 not decoded, a
// table that does not fit), as one cut short. One message whose start
// strays outside the messages stops nothing: the game starts, that message
// alone is unknown, and the diagnostics channel tells it once.
TEST_F(MessageEngineTest, TheStartRefusesAnUnreadableArchiveAndTakesAStrayStart) {
    struct Case {
        const char* name;
        std::vector<uint8_t> archive;
    };
    const Case refused[] = {
        {"a code that does not decode", BrokenCodeArchive()},
        {"a table longer than its entry", LongTableArchive()},
    };
    // The biographies are whole throughout, so each refusal below is due to the game texts.
    WriteFile("M_Rtdn.qv", fixtures::BuildMessageArchive({MessageCode().Text("b").End()}));
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("M_Msg.qv", c.archive);
        fixtures::DiagnosticRecorder diagnostics;
        ExpectRefusedAsDamaged("M_Msg.qv");
        ASSERT_EQ(diagnostics.Errors().size(), 1u);
        // Position 0 means that the report begins with the full path of the archive.
        EXPECT_EQ(diagnostics.Errors()[0].find(path), 0u);
    }

    const std::string path = WriteFile("M_Msg.qv", StrayStartArchive());
    fixtures::DiagnosticRecorder diagnostics;
    MessageEngines engines;
    std::string error;
    ASSERT_TRUE(OpenMessageEngines(dir_, engines, error)) << error;
    // Declared after |engines|, so it uninstalls them before they are destroyed.
    ScopedMessageEngines installed(engines.gameText.get(), engines.biography.get());
    EXPECT_EQ(FormatMessageText(0), "A");
    EXPECT_EQ(FormatMessageText(1), "");
    // Asked a second time on purpose: the count below would be 2 if each attempt were reported.
    EXPECT_EQ(FormatMessageText(1), "");
    EXPECT_EQ(FormatMessageText(2), "C");
    EXPECT_EQ(FormatMessageText(0x80000000u), "b");
    // Counts reports of every severity since the start, so this also shows that opening the
    // archive raised no error beside the one warning.
    ASSERT_EQ(diagnostics.seen.size(), 1u);
    EXPECT_EQ(diagnostics.seen[0].severity, platform::Severity::kWarning);
    EXPECT_EQ(diagnostics.seen[0].text,
              path + ": message 1 starts past the messages' end and reads as unknown");
}

}  // namespace
