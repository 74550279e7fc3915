#pragma once
// The message engine: game texts are small programs in a byte code, kept in
// packed archives ("M_Msg.qv" the game texts, "M_Rtdn.qv" the biographies).
// A program writes Big5 text, inserts values and texts of the records passed
// as arguments, computes expressions, branches, calls other messages and may
// test the game state. The engine interprets one message into a text of at
// most 1,198 bytes.
//
// Archive entry 0, decoded into the start of the engine's window, begins with
// a table: u16 message count N, then N u32 start offsets (from the window's
// start), all little-endian; the byte codes follow.

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/storage/heap_block.h"
#include "game/storage/pack_file.h"
#include "game/world/records/game_data.h"

class CMessageEngine {
public:
    static constexpr int kOutputSize = 1200;
    static constexpr int kOutputLimit = 1198;
    static constexpr int kRegisterCount = 20;
    static constexpr int kStackSize = 128;
    static constexpr int kStepLimit = 9999;
    static constexpr int kCallLimit = 1000;
    static constexpr int kSlotsPerGroup = 5;
    static constexpr uint32_t kWindowReserve = 4096;
    static constexpr uint32_t kBaseRounding = 2048;

    // The groups of record slots, in slot order.
    enum Group {
        kGroupForce,
        kGroupPerson,
        kGroupUnit,
        kGroupBuilding,
        kGroupItem,
        kGroupArea,
        kGroupHeihou,
        kGroupFixedBuilding,
        kGroupSakuryaku,
        kRecordGroupCount,
    };

    explicit CMessageEngine(const char* archiveName);
    virtual ~CMessageEngine();
    CMessageEngine(const CMessageEngine&) = delete;
    CMessageEngine& operator=(const CMessageEngine&) = delete;

    // 0 when no name is set, the archive cannot be opened or the window
    // (windowSize + 4,096 bytes) cannot be had. Entry 0 is decoded into the
    // window's start; an entry 0 that cannot be decoded leaves an empty table,
    // so every message id is unknown.
    [[nodiscard]] int Open(int highestBank, uint32_t baseSize, uint32_t windowSize);
    void Close();
    bool IsOpen() const { return window_.IsAllocated(); }
    // Why the open archive cannot be read: entry 0 not decoded to its size
    // (the file cut short, or its code broken), or a message table that does
    // not fit in it. Empty when it can. Open takes such an archive, whose
    // messages would all show empty or cut.
    std::string FindArchiveFault() const;
    // The ids, rising, of the messages whose start lies outside entry 0:
    // each of them reads as unknown, and the other messages as they stand.
    std::vector<uint32_t> FindStrayMessages() const;

    // Formats message id (taken modulo 65,536) with the arguments set before,
    // then clears the arguments. The text stays in the engine's buffer until
    // its next formatting. A missing argument record gives "ErrorCode[id]"; an
    // unknown id gives an empty text.
    const char* FormatMessage(uint32_t id);
    // Runs message id and returns register 0 (no argument clearing, no error
    // text).
    virtual int EvaluateMessage(uint32_t id);
    // Files the records into their groups (nulls, invalid records, other kinds
    // and a sixth record of one group are skipped), then FormatMessage.
    const char* SetArguments(uint32_t id, int count, const CGameData* const* records);
    // Null leaves the slots as they are.
    void SetTextArguments(const char* const* texts);
    void SetNumberArguments(const int* numbers);
    virtual void ClearArguments();

    // Set by an overlong text, an unknown token or message id.
    bool HasError() const { return error_; }

protected:
    // Command 'F': nothing in this engine.
    virtual void OnHostCommand();
    // Command 'M': a 2, an argument byte and an expression whose value (a typed
    // id) names the record put into that slot.
    virtual void SetArgument();
    // One operand of an expression; text, when given, receives the operand's
    // text.
    virtual uint32_t ReadValue(std::string* text);

private:
    struct Thrown {
        const char* text;
    };
    // Bounds the recursion of nested values, conditions and skips: a crafted
    // message ends in an error text instead of exhausting the stack.
    class DepthGuard {
    public:
        explicit DepthGuard(CMessageEngine& engine);
        ~DepthGuard() { --engine_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        CMessageEngine& engine_;
    };
    static constexpr int kDepthLimit = 256;

    // Window reading. Bytes outside the loaded data read as 0.
    uint8_t ReadByte();
    void UnreadByte();
    // The read position lies beyond every loaded byte.
    bool IsPastData() const;
    bool SeekMessage(uint32_t id);
    void Output(uint8_t b);
    // Bytes that belong together (a two-byte character, an escape sequence):
    // when the output limit falls inside them, none of them is kept.
    void OutputUnit(std::initializer_list<uint8_t> bytes);
    void OutputText(const std::string& text);
    // Every step of a run counts, skipped statements included; false once
    // the run has used up its steps.
    bool TakeStep();
    void Run();
    int ExecuteControl(uint8_t b);
    int ExecuteCommand();
    int Return();
    bool LoadBank(int bank);
    void Push(int32_t v);
    int32_t Pop();

    // Tokens are 5 5 selector; 0 when the bytes are not a token.
    char ReadRawToken();
    char ReadToken();
    void If();
    void SkipStatement();
    void SkipBlock();

    uint32_t ReadExpression(std::string* text);
    bool ReadComparison();
    bool ReadCondition();
    uint32_t ReadNumber(uint8_t first);
    uint32_t ReadRecordValue(int group, int slot, std::string* text);
    uint32_t ReadFunction(int n);
    const CGameData* ReadPersonOperand();
    const CGameData* ReadForceOperand();

    std::string archiveName_;
    CPackFile pack_;
    CHeapBlock window_;
    uint8_t* windowBytes_ = nullptr;
    uint32_t windowSize_ = 0;
    uint32_t entryEnd_ = 0;  // end of entry 0's decoded bytes
    bool entryCut_ = false;  // the file ended inside entry 0
    uint32_t bankEnd_ = 0;   // end of the loaded bank above the base region
    uint32_t baseSize_ = 0;
    int highestBank_ = 0;
    int currentBank_ = 0;
    uint32_t readPos_ = 0;

    std::vector<uint8_t> output_;
    int outputCount_ = 0;
    int outputLimit_ = kOutputLimit;
    int cutUnitStart_ = -1;  // start of the unit the limit fell inside
    int steps_ = 0;
    std::vector<int32_t> registers_;
    std::vector<int32_t> stack_;
    int callCount_ = 0;
    int jumpCount_ = 0;
    uint16_t branchDepth_ = 0;
    bool error_ = false;
    bool peekingAfterClose_ = false;
    int depth_ = 0;

    std::array<std::array<const CGameData*, kSlotsPerGroup>, kRecordGroupCount> slots_{};
    std::array<std::string, kSlotsPerGroup> texts_;
    std::array<int, kSlotsPerGroup> numbers_{};
};

// The engines of the program, the game texts and the biographies, as one
// service: a message formatted through whichever engine its id selects. The
// null service formats every message as the empty text.
class IMessageEngines {
public:
    virtual ~IMessageEngines() = default;
    // Message id with its arguments (see FormatMessageTextExV).
    virtual std::string Format(const char* const* texts, const int* numbers, uint32_t id, int count,
                               const CGameData* const* records) = 0;
};
template <>
IMessageEngines& platform::Service<IMessageEngines>::Null();

// Installs two engines as the program's (the application for as long as it
// runs, tests for a scope); either may be null, and its messages are then the
// empty text. A game-text engine also lets the records format their labels
// through it. The engines installed before come back when the scope ends.
class ScopedMessageEngines : private IMessageEngines {
public:
    ScopedMessageEngines(CMessageEngine* gameText, CMessageEngine* biography);
    ~ScopedMessageEngines() override = default;
    ScopedMessageEngines(const ScopedMessageEngines&) = delete;
    ScopedMessageEngines& operator=(const ScopedMessageEngines&) = delete;

private:
    std::string Format(const char* const* texts, const int* numbers, uint32_t id, int count,
                       const CGameData* const* records) override;

    CMessageEngine* gameText_;
    CMessageEngine* biography_;
    platform::ScopedService<IMessageEngines> use_;
    std::optional<platform::ScopedService<IMessageTextSource>> textSource_;
};

// The two engines over the archives of a data folder (names matched ignoring
// case), each opened with its base region and a 0x100000-byte window. On
// failure error receives the start-up text to show (code page 950): what
// failed and, for an archive that cannot be read, its name and the folder.
struct MessageEngines {
    std::unique_ptr<CMessageEngine> gameText;
    std::unique_ptr<CMessageEngine> biography;
};
[[nodiscard]] bool OpenMessageEngines(const std::filesystem::path& dataFolder,
                                      MessageEngines& engines, std::string& error);

// Message id with its records: bit 31 of id selects the biography engine (and
// is cleared); the empty text when that engine does not exist.
std::string FormatMessageTextV(uint32_t id, int count, const CGameData* const* records);
// The same, first setting the five text and number slots when given.
std::string FormatMessageTextExV(const char* const* texts, const int* numbers, uint32_t id,
                                 int count, const CGameData* const* records);

template <class... Records>
std::string FormatMessageText(uint32_t id, int count, Records... records) {
    const CGameData* list[sizeof...(Records) + 1] = {records..., nullptr};
    return FormatMessageTextV(
        id, count < static_cast<int>(sizeof...(Records)) ? count : sizeof...(Records), list);
}
inline std::string FormatMessageText(uint32_t id) {
    return FormatMessageTextV(id, 0, nullptr);
}

template <class... Records>
std::string FormatMessageTextEx(const char* const* texts, const int* numbers, uint32_t id,
                                int count, Records... records) {
    const CGameData* list[sizeof...(Records) + 1] = {records..., nullptr};
    return FormatMessageTextExV(
        texts, numbers, id,
        count < static_cast<int>(sizeof...(Records)) ? count : sizeof...(Records), list);
}

// The text of a typed id's message: message base + stride * index when the
// id's kind is kind, else the empty text. Returns the text's length.
int TypedIdMessageText(std::string& text, TypedId id, uint32_t base, int kind, int stride);
