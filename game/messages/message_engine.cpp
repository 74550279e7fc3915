/*
 * Runs the byte code of the message archives and turns a message number plus arguments into text.
 * Open decodes entry 0, a table of message starts followed by the messages, into a window. A call
 * then files records, texts and numbers into slots, seeks the message and lets Run copy characters
 * and execute control bytes until the outermost return. Position, stack, slots and output buffer
 * are shared state of the engine, so one message runs at a time and its result must be copied
 * before the next. Limits on steps, depth, calls and jumps make damaged or circular messages end.
 */
#include "game/messages/message_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/messages/message_queries.h"
#include "game/world/records/data_file_texts.h"
#include "game/world/records/fixed_texts.h"
#include "platform/codepage950.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"

namespace {

// Texts thrown inside a formatting (code page 950); the formatting turns any
// of them into "ErrorCode[id]".
const char* const kEndlessLoop = FixedTextOf(FixedTextId::kEndlessLoop);
// Indexed by group number, so the order must follow the group constants.
constexpr const char* kBufferErrors[CMessageEngine::kRecordGroupCount] = {
    "Force Buffer Set Error",    "Person Buffer Set Error",        "Unit Buffer Set Error",
    "Building Buffer Set Error", "Item Buffer Set Error",          "Area Buffer Set Error",
    "Heihou Buffer Set Error",   "FixedBuilding Buffer Set Error", "Sakuryaku Buffer Set Error",
};

// Start-up texts.
const char* const kGameTextAllocFailed = FixedTextOf(FixedTextId::kGameTextAllocFailed);
const char* const kGameTextOpenFailed = FixedTextOf(FixedTextId::kGameTextOpenFailed);
const char* const kBiographyAllocFailed = FixedTextOf(FixedTextId::kBiographyAllocFailed);
const char* const kBiographyOpenFailed = FixedTextOf(FixedTextId::kBiographyOpenFailed);

// Lies at the bottom of the stack where a return expects a bank number; popping it ends the run.
// No bank may therefore have this number.
constexpr int32_t kEndMarker = 0xFFFF;

// Argument bytes of the record groups: first byte of each run of nine.
struct GroupRange {
    int first;
    int group;
};
// An argument byte selects a group and a slot: 1 is person slot 0, and 12 is 12 - 11 = area slot
// 1. The runs at 41 and 61 share the building slots, so 43 and 63 name the same record. Bytes
// between the runs, such as 10 or 20, match none.
constexpr GroupRange kGroupRanges[] = {
    {1, CMessageEngine::kGroupPerson},         {11, CMessageEngine::kGroupArea},
    {21, CMessageEngine::kGroupItem},          {31, CMessageEngine::kGroupForce},
    {41, CMessageEngine::kGroupBuilding},      {51, CMessageEngine::kGroupUnit},
    {61, CMessageEngine::kGroupBuilding},      {71, CMessageEngine::kGroupHeihou},
    {81, CMessageEngine::kGroupFixedBuilding}, {91, CMessageEngine::kGroupSakuryaku},
};
// Texts answer to bytes 101 to 109 and numbers to 121 to 129, in runs of nine like the records.
constexpr int kTextArgFirst = 101;
constexpr int kNumberArgFirst = 121;
constexpr int kColourArg = 140;
// The function number is the byte minus this, so byte 221 calls function 20.
constexpr int kFunctionArgFirst = 201;

// The group a record of this kind is filed into; -1 for other kinds.
int GroupOfKind(int kind) {
    // Cities share the building slots and registered persons the person slots, so a message can
    // name either kind with the same argument bytes.
    switch (kind) {
        case kKindForce:
            return CMessageEngine::kGroupForce;
        case kKindPerson:
        case kKindTourokuPerson:
            return CMessageEngine::kGroupPerson;
        case kKindUnit:
            return CMessageEngine::kGroupUnit;
        case kKindBuilding:
        case kKindCity:
            return CMessageEngine::kGroupBuilding;
        case kKindItem:
            return CMessageEngine::kGroupItem;
        case kKindArea:
            return CMessageEngine::kGroupArea;
        case kKindHeihou:
            return CMessageEngine::kGroupHeihou;
        case kKindFixedBuilding:
            return CMessageEngine::kGroupFixedBuilding;
        case kKindSakuryaku:
            return CMessageEngine::kGroupSakuryaku;
        default:
            return -1;
    }
}

class NullMessageEngines : public IMessageEngines {
public:
    std::string Format(const char* const*, const int*, uint32_t, int,
                       const CGameData* const*) override {
        return std::string();
    }
};

// Holds no state: it goes through the engines in use at the time of the call, so one static object
// serves for the whole program.
class EngineTextSource : public IMessageTextSource {
public:
    std::string MessageText(int32_t id) override {
        return FormatMessageText(static_cast<uint32_t>(id));
    }
};
EngineTextSource g_textSource;

// The byte code pairs only these lead bytes with the byte after them, so
// archives written for it read as they always did.
bool IsMessageLeadByte(uint8_t b) {
    return b >= 161 && b <= 250;
}

// What the start-up tells of the messages whose start strays outside the
// messages: how many and the first of them.
std::string StrayMessagesText(const std::vector<uint32_t>& strays) {
    // The list must not be empty, since its first element is read.
    if (strays.size() == 1) {
        return "message " + std::to_string(strays[0]) +
               " starts past the messages' end and reads as unknown";
    }
    return std::to_string(strays.size()) + " messages, the first " + std::to_string(strays[0]) +
           ", start past the messages' end and read as unknown";
}

// Builds the little-endian value byte by byte, because table entries start at offset 2 and need
// not be aligned for a direct 32-bit read.
uint32_t LoadU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

CMessageEngine::CMessageEngine(const char* archiveName)
    : archiveName_(archiveName ? archiveName : "") {}

CMessageEngine::~CMessageEngine() {
    Close();
}

// Returns 1 on success and 0 on failure; an engine that is already open refuses and keeps its
// archive. Entry 0 stays at the front of the window while other banks are loaded from baseSize_
// on, so baseSize has to cover entry 0.
int CMessageEngine::Open(int highestBank, uint32_t baseSize, uint32_t windowSize) {
    if (archiveName_.empty() || IsOpen()) {
        return 0;
    }
    if (!pack_.Open(archiveName_.c_str(), CDataFile::kOpenRead)) {
        return 0;
    }
    // The subtraction tests for overflow before the reserve is added; a wrapped sum would allocate
    // a tiny window.
    if (windowSize > UINT32_MAX - kWindowReserve ||
        !window_.Allocate(windowSize + kWindowReserve)) {
        pack_.Close();
        return 0;
    }
    windowBytes_ = window_.PointerAt(0);
    windowSize_ = window_.GetSize();
    registers_.assign(kRegisterCount, 0);
    stack_.clear();
    stack_.reserve(kStackSize);
    entryEnd_ = pack_.ReadEntry(0, windowBytes_, windowSize_);
    // Asked right after the read it concerns, since a later bank read goes through the same pack.
    entryCut_ = pack_.LastEntryCutShort();
    bankEnd_ = 0;
    highestBank_ = highestBank;
    currentBank_ = 0;
    // Rounds up to a multiple of kBaseRounding; an exact multiple stays as it is.
    baseSize_ = (baseSize + kBaseRounding - 1) / kBaseRounding * kBaseRounding;
    output_.assign(kOutputSize, 0);
    ClearArguments();
    return 1;
}

// Also ends the life of the text that FormatMessage last returned, since that points into the
// output buffer.
void CMessageEngine::Close() {
    registers_.clear();
    stack_.clear();
    output_.clear();
    pack_.Close();
    window_.Destroy();
    windowBytes_ = nullptr;
    windowSize_ = 0;
    entryEnd_ = 0;
    entryCut_ = false;
    bankEnd_ = 0;
}

// An empty result means the archive can be used. The checks go from cause to consequence: a file
// cut short would also fail the size test, but the first answer tells more.
std::string CMessageEngine::FindArchiveFault() const {
    if (!IsOpen()) {
        return "not open";
    }
    if (entryCut_) {
        return "the file ends inside the messages";
    }
    if (entryEnd_ < 2 || entryEnd_ != pack_.GetEntrySize(0)) {
        return "the messages cannot be decoded";
    }
    const uint32_t count = uint32_t{windowBytes_[0]} | uint32_t{windowBytes_[1]} << 8;
    // The table takes 2 bytes for the count and 4 per message, so 3 messages need 14 bytes.
    if (2 + 4 * uint64_t{count} > entryEnd_) {
        return "the table of " + std::to_string(count) + " messages is longer than the " +
               std::to_string(entryEnd_) + " bytes that hold it";
    }
    return {};
}

// Applies the same start test as SeekMessage, so the listed numbers are those whose lookup will
// fail because of their start. Entries that don't fit inside the decoded data are left to
// FindArchiveFault.
std::vector<uint32_t> CMessageEngine::FindStrayMessages() const {
    std::vector<uint32_t> strays;
    if (!IsOpen() || entryEnd_ < 2) {
        return strays;
    }
    const uint32_t count = uint32_t{windowBytes_[0]} | uint32_t{windowBytes_[1]} << 8;
    for (uint32_t id = 0; id < count && 2 + 4 * uint64_t{id} + 4 <= entryEnd_; ++id) {
        if (LoadU32(windowBytes_ + 2 + 4 * id) >= entryEnd_) {
            strays.push_back(id);
        }
    }
    return strays;
}

// A throwing constructor gets no destructor call, so the depth is taken back by hand before the
// throw.
CMessageEngine::DepthGuard::DepthGuard(CMessageEngine& engine) : engine_(engine) {
    if (++engine_.depth_ > kDepthLimit) {
        --engine_.depth_;
        throw Thrown{kEndlessLoop};
    }
}

// --- Arguments --------------------------------------------------------------

void CMessageEngine::ClearArguments() {
    // FormatMessage ends with this, so a record, text or number from one message can't show up in
    // the next.
    for (auto& group : slots_) {
        group.fill(nullptr);
    }
    for (auto& text : texts_) {
        text.clear();
    }
    numbers_.fill(0);
}

// A non-null array must have kSlotsPerGroup entries; null entries become empty texts. The texts
// are copied, so the caller's strings aren't needed afterwards.
void CMessageEngine::SetTextArguments(const char* const* texts) {
    if (texts == nullptr) {
        return;
    }
    for (int i = 0; i < kSlotsPerGroup; ++i) {
        texts_[static_cast<size_t>(i)] = texts[i] ? texts[i] : "";
    }
}

// Reads kSlotsPerGroup numbers, so a shorter array would be overrun; null leaves the slots as they
// are.
void CMessageEngine::SetNumberArguments(const int* numbers) {
    if (numbers == nullptr) {
        return;
    }
    std::copy(numbers, numbers + kSlotsPerGroup, numbers_.begin());
}

// Files records by kind in their order of appearance: person, force, person fills person slots 0
// and 1 and force slot 0. An invalid record takes no slot, so later ones of its kind move up. The
// slots keep pointers, so the records must live until the call returns.
const char* CMessageEngine::SetArguments(uint32_t id, int count, const CGameData* const* records) {
    int filled[kRecordGroupCount] = {};
    for (int i = 0; i < count && records != nullptr; ++i) {
        const CGameData* record = records[i];
        if (!IsValidData(record)) {
            continue;
        }
        int group = GroupOfKind(record->GetKind());
        // Kinds without a group and records beyond a group's slots are dropped silently.
        if (group < 0 || filled[group] >= kSlotsPerGroup) {
            continue;
        }
        slots_[group][static_cast<size_t>(filled[group]++)] = record;
    }
    return FormatMessage(id);
}

// --- Running ----------------------------------------------------------------

uint8_t CMessageEngine::ReadByte() {
    // The position moves on even outside the data, where the byte reads as 0. That keeps
    // UnreadByte an exact undo in every case.
    uint32_t pos = readPos_++;
    bool inEntry = pos < entryEnd_;
    bool inBank = pos >= baseSize_ && pos < bankEnd_;
    return (inEntry || inBank) ? windowBytes_[pos] : 0;
}

// Takes the larger end, because bank data lies behind entry 0 in the same window.
bool CMessageEngine::IsPastData() const {
    return readPos_ >= std::max(entryEnd_, bankEnd_);
}

void CMessageEngine::UnreadByte() {
    --readPos_;
}

// Message 5 has its start at offset 2 + 4 * 5 = 22. On failure the position stays and error_ is
// set, which stops Run before its next byte, so an unknown number gives an empty text.
bool CMessageEngine::SeekMessage(uint32_t id) {
    // The table and the message's start must lie inside the decoded entry.
    if (entryEnd_ >= 2) {
        uint32_t count = uint32_t{windowBytes_[0]} | uint32_t{windowBytes_[1]} << 8;
        uint64_t slot = 2 + 4 * uint64_t{id};
        if (id < count && slot + 4 <= entryEnd_) {
            uint32_t start = LoadU32(windowBytes_ + slot);
            if (start < entryEnd_) {
                readPos_ = start;
                return true;
            }
        }
    }
    error_ = true;
    return false;
}

// The count goes on past the limit although nothing is stored; error_ then ends the run.
void CMessageEngine::Output(uint8_t b) {
    if (outputCount_ < outputLimit_) {
        output_[static_cast<size_t>(outputCount_)] = b;
    } else {
        error_ = true;
    }
    ++outputCount_;
}

void CMessageEngine::OutputUnit(std::initializer_list<uint8_t> bytes) {
    int size = static_cast<int>(bytes.size());
    // With a limit of 100 and 99 bytes written, a two-byte character would store its first byte
    // alone. Its start, 99, is remembered so that Run can put a 0 there and drop the half.
    if (outputCount_ < outputLimit_ && outputCount_ + size > outputLimit_) {
        cutUnitStart_ = outputCount_;
    }
    for (uint8_t b : bytes) {
        Output(b);
    }
}

void CMessageEngine::OutputText(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<uint8_t>(text[i]);
        // Inserted texts are split by the code page's lead bytes, not by the byte code's range of
        // 161 to 250, since they come from outside the archive.
        if (!platform::IsLeadByte(b)) {
            Output(b);
            ++i;
        } else if (i + 1 < text.size()) {
            OutputUnit({b, static_cast<uint8_t>(text[i + 1])});
            i += 2;
        } else {
            // A final lead byte has no partner: dropped, as the byte code
            // drops one, so the text never ends in half a character.
            ++i;
        }
    }
}

// Run and both skipping methods draw on one budget, which Run resets. A circular jump or an
// unclosed block therefore ends with the text so far.
bool CMessageEngine::TakeStep() {
    if (steps_ >= kStepLimit) {
        return false;
    }
    ++steps_;
    return true;
}

// A full stack drops the value silently, so whoever pushes a pair must check for room first.
void CMessageEngine::Push(int32_t v) {
    if (static_cast<int>(stack_.size()) < kStackSize) {
        stack_.push_back(v);
    }
}

// An empty stack answers with the end marker, so a return too many ends the message.
int32_t CMessageEngine::Pop() {
    if (stack_.empty()) {
        return kEndMarker;
    }
    int32_t v = stack_.back();
    stack_.pop_back();
    return v;
}

// Uses the low 16 bits of the number. The returned pointer leads into the engine's own buffer and
// holds until the next run or Close; a closed engine gives an empty text. The arguments are
// cleared on success and on error alike.
const char* CMessageEngine::FormatMessage(uint32_t id) {
    if (!IsOpen()) {
        return "";
    }
    error_ = false;
    id &= 0xFFFF;
    try {
        depth_ = 0;
        SeekMessage(id);
        stack_.clear();
        callCount_ = 0;
        jumpCount_ = 0;
        Run();
    } catch (const Thrown&) {
        // Wipes the part already written, so the error text stands alone.
        std::fill(output_.begin(), output_.end(), 0);
        std::snprintf(reinterpret_cast<char*>(output_.data()), output_.size(), "ErrorCode[%d]",
                      static_cast<int>(id));
    }
    ClearArguments();
    return reinterpret_cast<const char*>(output_.data());
}

// Runs a message for its value instead of its text: register 0, which command 'R' writes. The
// registers are zeroed in Open and not between runs, so a message without 'R' gives the value left
// before. Unlike FormatMessage, this leaves the arguments filed.
int CMessageEngine::EvaluateMessage(uint32_t id) {
    if (!IsOpen()) {
        return 0;
    }
    error_ = false;
    try {
        depth_ = 0;
        SeekMessage(id & 0xFFFF);
        stack_.clear();
        callCount_ = 0;
        jumpCount_ = 0;
        Run();
    } catch (const Thrown&) {
        // The value so far stands; no error text.
    }
    return registers_[0];
}

void CMessageEngine::Run() {
    std::fill(output_.begin(), output_.end(), 0);
    outputCount_ = 0;
    outputLimit_ = kOutputLimit;
    cutUnitStart_ = -1;
    steps_ = 0;
    branchDepth_ = 0;
    // Must lie beneath the return addresses of all calls, so that the outermost return finds it
    // and ends the run.
    Push(kEndMarker);
    while (!error_ && TakeStep()) {
        uint8_t b = ReadByte();
        if (b >= 32) {
            if (!IsMessageLeadByte(b)) {
                Output(b);
                continue;
            }
            // A two-byte character: its second byte is text, never code. A
            // lead byte with no second byte (the data ends, or a 0 follows)
            // is dropped, so the text never ends in half a character.
            uint8_t trail = ReadByte();
            if (trail == 0) {
                UnreadByte();
                continue;
            }
            OutputUnit({b, trail});
        } else if (ExecuteControl(b) != 0) {
            break;
        }
    }
    // Ends the text before the character that didn't fit whole.
    if (cutUnitStart_ >= 0) {
        output_[static_cast<size_t>(cutUnitStart_)] = 0;
    }
    Output(0);
}

// A nonzero result ends the run. Errors return 0 and rely on error_, which Run tests before each
// step.
int CMessageEngine::ExecuteControl(uint8_t b) {
    switch (b) {
        case 1:
            return ExecuteCommand();
        case 2: {
            // ReadExpression expects to meet the introducing 2 itself, so the byte is put back.
            UnreadByte();
            std::string text;
            uint32_t value = ReadExpression(&text);
            // A text set by a value in the expression wins over the computed number. An empty text
            // counts as none, and the value is printed as unsigned digits.
            if (!text.empty()) {
                OutputText(text);
            } else {
                char digits[16];
                std::snprintf(digits, sizeof digits, "%u", value);
                OutputText(digits);
            }
            return 0;
        }
        case 5: {
            // Tokens start with two 5 bytes, and the first has already been read.
            UnreadByte();
            char token = ReadToken();
            switch (token) {
                case '$':
                    return Return();
                case 'e':
                case 'l':
                    // Running into an else means that the branch before it was taken, so the
                    // alternative is skipped. Outside a taken branch the token has no effect.
                    if (branchDepth_ > 0) {
                        SkipBlock();
                    }
                    return 0;
                case 'i':
                    If();
                    return 0;
                case '{':
                    return 0;
                case '}':
                    if (branchDepth_ > 0) {
                        --branchDepth_;
                    }
                    return 0;
                default:
                    error_ = true;
                    return 0;
            }
        }
        case 8:
        case 9:
        case 10:
            Output(b);
            return 0;
        case 26:
        case 27: {
            uint8_t c = ReadByte();
            // These escapes carry one value byte. The three bytes go out as a unit, so the output
            // limit can't leave half an escape; after another letter nothing is written.
            if (c == 'B' || c == 'C' || c == 'F') {
                uint8_t value = ReadByte();
                OutputUnit({b, c, value});
            }
            return 0;
        }
        default:
            return 0;
    }
}

int CMessageEngine::ExecuteCommand() {
    uint8_t command = ReadByte();
    switch (command) {
        case 'C':
        case 'J': {
            int& count = command == 'C' ? callCount_ : jumpCount_;
            // Past the limit the two bytes of the message number are stepped over, and the message
            // goes on behind them as if the call weren't there.
            if (count >= kCallLimit) {
                readPos_ += 2;
                return 0;
            }
            ++count;
            // The number is read before the position is pushed, so the return lands behind it. Low
            // byte first: 5 then 1 is message 261.
            uint32_t id = ReadByte();
            id |= uint32_t{ReadByte()} << 8;
            if (command == 'C') {
                // A return address without its bank would send the return
                // astray, so a call either pushes both or neither.
                if (static_cast<int>(stack_.size()) <= kStackSize - 2) {
                    Push(static_cast<int32_t>(readPos_));
                    Push(currentBank_);
                }
            }
            SeekMessage(id);
            return 0;
        }
        case 'R':
            // Evaluates first and returns second, because Return moves the read position.
            registers_[0] = static_cast<int32_t>(ReadExpression(nullptr));
            return Return();
        case 'S': {
            // The count comes from the message (even from a number slot):
            // past the end of the data there is nothing left to skip, so a
            // huge count must not spin there.
            uint32_t n = ReadExpression(nullptr);
            for (uint32_t i = 0; i < n && !error_ && !IsPastData() && steps_ < kStepLimit; ++i) {
                SkipStatement();
            }
            return 0;
        }
        case 'M':
            SetArgument();
            return 0;
        case 'F':
            OnHostCommand();
            return 0;
        default:
            return 0;
    }
}

// Pops in the reverse order of a call: bank, then position. The result 1 means that the outermost
// message has ended.
int CMessageEngine::Return() {
    int32_t bank = Pop();
    if (bank == kEndMarker) {
        return 1;
    }
    // Bank 0 is entry 0, which stays in the window, so it needs no loading.
    if (bank != 0 && bank != currentBank_ && !LoadBank(bank)) {
        error_ = true;
        return 0;
    }
    currentBank_ = bank;
    readPos_ = static_cast<uint32_t>(Pop());
    return 0;
}

// Replaces whatever bank lay behind baseSize_. The first test also keeps windowSize_ - baseSize_
// from wrapping to a huge size. The caller updates currentBank_ after a success.
bool CMessageEngine::LoadBank(int bank) {
    if (bank < 0 || bank > highestBank_ || baseSize_ >= windowSize_) {
        return false;
    }
    uint32_t size = pack_.ReadEntry(bank, windowBytes_ + baseSize_, windowSize_ - baseSize_);
    bankEnd_ = baseSize_ + size;
    return size > 0;
}

void CMessageEngine::OnHostCommand() {}

void CMessageEngine::SetArgument() {
    ReadByte();  // the 2 that introduces an argument byte
    int arg = ReadByte();
    // Read before the argument byte is matched, so the position ends behind the expression even
    // when no group takes the byte.
    uint32_t value = ReadExpression(nullptr);
    for (const GroupRange& range : kGroupRanges) {
        if (arg >= range.first && arg < range.first + 9) {
            int slot = arg - range.first;
            if (slot < kSlotsPerGroup) {
                // The value is taken as a typed id, the form in which a record argument without a
                // property reads. This lets a message copy a record from one slot to another.
                slots_[range.group][static_cast<size_t>(slot)] =
                    RecordByTypedId(static_cast<TypedId>(value));
            }
            return;
        }
    }
}

// --- Tokens and control flow ------------------------------------------------

char CMessageEngine::ReadRawToken() {
    // A token is 5, 5 and a third byte: 5 5 4 is 'i' and 5 5 7 is '}'. Anything else restores the
    // position and gives 0, so the caller can read the same bytes as ordinary data.
    uint32_t start = readPos_;
    if (ReadByte() != 5 || ReadByte() != 5) {
        readPos_ = start;
        return 0;
    }
    switch (ReadByte()) {
        case 4:
            return 'i';
        case 5:
            return '$';
        case 6:
            return '{';
        case 7:
            return '}';
        case 8:
            return 'e';
        case 9:
            return 'l';
        default:
            readPos_ = start;
            return 0;
    }
}

char CMessageEngine::ReadToken() {
    char token = ReadRawToken();
    if (token == '}' && !peekingAfterClose_) {
        // "} else" reads as one else token.
        uint32_t mark = readPos_;
        // While the flag is set, a second '}' is returned as it is, so a row of closing braces
        // causes one look ahead instead of a recursion per brace.
        peekingAfterClose_ = true;
        char next = ReadToken();
        peekingAfterClose_ = false;
        if (next == 'e') {
            return 'e';
        }
        readPos_ = mark;
        return '}';
    }
    if (token == 'e') {
        // "else if" reads as one else-if token; "else {" as one else token.
        uint32_t mark = readPos_;
        char next = ReadRawToken();
        if (next == 'i') {
            return 'l';
        }
        // The '{' of an else is swallowed with it, which is why SkipBlock begins inside a block.
        if (next != '{') {
            readPos_ = mark;
        }
        return 'e';
    }
    return token;
}

void CMessageEngine::If() {
    DepthGuard guard(*this);
    // A false condition skips everything up to the '$' that ends this statement, with nested ifs
    // skipped as whole statements.
    if (!ReadCondition()) {
        branchDepth_ = 0;
        SkipStatement();
        return;
    }
    // Consumes the opening '{' of the taken branch. An if that follows directly is run at once,
    // nested under the same depth guard.
    char token = ReadToken();
    if (token == 'i') {
        If();
    }
    ++branchDepth_;
}

// Leaves the position behind the '$' of the current level. An inner if has its own '$', so it is
// skipped by recursion; otherwise the outer skip would stop too early.
void CMessageEngine::SkipStatement() {
    DepthGuard guard(*this);
    while (TakeStep()) {
        char token = ReadToken();
        if (token == '$') {
            return;
        }
        if (token == 'i') {
            SkipStatement();
            continue;
        }
        if (token != 0) {
            continue;
        }
        if (ReadByte() == 1) {
            uint8_t command = ReadByte();
            // The two bytes of a message number can have any value, 5 included, so they are
            // stepped over before they could be read as a token.
            if (command == 'J' || command == 'C') {
                readPos_ += 2;
            }
        }
    }
}

// Starts at nesting 1, behind an opening '{' already consumed. A '{' after an if makes it 2, and
// the matching '}' brings it back to 1. An else token leaves the count alone, since it closes one
// block and opens the next.
void CMessageEngine::SkipBlock() {
    int nesting = 1;
    while (nesting > 0 && TakeStep()) {
        char token = ReadToken();
        if (token == 0) {
            ReadByte();
            continue;
        }
        if (token == 'i') {
            uint32_t mark = readPos_;
            if (ReadToken() == '{') {
                ++nesting;
            } else {
                readPos_ = mark;
                SkipStatement();
                SkipStatement();
            }
        } else if (token == '}') {
            --nesting;
        }
    }
}

// --- Expressions ------------------------------------------------------------

uint32_t CMessageEngine::ReadExpression(std::string* text) {
    // Operators follow a byte 3 and apply strictly from left to right: 2 + 3 * 4 gives 20. The
    // arithmetic is unsigned, so 3 - 5 wraps to 4294967294. An unknown operator still consumes its
    // operand.
    uint32_t value = ReadValue(text);
    for (int operators = 0;; ++operators) {
        if (ReadByte() != 3) {
            UnreadByte();
            return value;
        }
        // Reading values takes no steps from the run's budget, so a long chain of operators needs
        // this bound of its own.
        if (operators >= kStepLimit) {
            throw Thrown{kEndlessLoop};
        }
        uint8_t op = ReadByte();
        uint32_t operand = ReadValue(text);
        switch (op) {
            case '+':
                value += operand;
                break;
            case '-':
                value -= operand;
                break;
            case '*':
                value *= operand;
                break;
            case '/':
                // Division by zero leaves the value as it was, and the remainder below does the
                // same.
                if (operand != 0) {
                    value /= operand;
                }
                break;
            case '%':
                if (operand != 0) {
                    value %= operand;
                }
                break;
            default:
                break;
        }
    }
}

// Without a byte 4 the expression alone counts, true when it isn't 0. Comparisons are unsigned: a
// number argument of -1 compares as 4294967295 and is greater than 5.
bool CMessageEngine::ReadComparison() {
    uint32_t a = ReadExpression(nullptr);
    if (ReadByte() != 4) {
        UnreadByte();
        return a != 0;
    }
    uint8_t op = ReadByte();
    uint32_t b = ReadExpression(nullptr);
    switch (op) {
        case '!':
            return a != b;
        case '<':
            return a < b;
        case '=':
            return a == b;
        case '>':
            return a > b;
        // '{' stands for "at most" and '}' for "at least"; in this place they aren't block marks.
        case '{':
            return a <= b;
        case '}':
            return a >= b;
        default:
            return false;
    }
}

// Joins comparisons behind a byte 6 from left to right without precedence: true | false & false is
// (true | false) & false, which is false.
bool CMessageEngine::ReadCondition() {
    bool result = ReadComparison();
    for (;;) {
        if (ReadByte() != 6) {
            UnreadByte();
            return result;
        }
        uint8_t op = ReadByte();
        // Read before the operators below can short-circuit, so the position moves past it even
        // when the result is already settled.
        bool next = ReadComparison();
        if (op == '&') {
            result = result && next;
        } else if (op == '|') {
            result = result || next;
        }
    }
}

// A leading '%' carries no digit: "%42" gives 42 and a bare '%' gives 0. Reading stops after 11
// digits, and values beyond 32 bits wrap.
uint32_t CMessageEngine::ReadNumber(uint8_t first) {
    uint32_t value = 0;
    int digits = 0;
    if (first != '%') {
        value = first - '0';
        digits = 1;
    }
    while (digits < 11) {
        uint8_t b = ReadByte();
        if (b < '0' || b > '9') {
            UnreadByte();
            break;
        }
        value = value * 10 + (b - '0');
        ++digits;
    }
    return value;
}

uint32_t CMessageEngine::ReadValue(std::string* text) {
    // Function and colour arguments read values in turn, so nesting in the message becomes
    // recursion here and has to be bounded.
    DepthGuard guard(*this);
    uint8_t b = ReadByte();
    if (b == '%' || (b >= '0' && b <= '9')) {
        return ReadNumber(b);
    }
    if (b != 2) {
        return 0;
    }
    int arg = ReadByte();
    for (const GroupRange& range : kGroupRanges) {
        if (arg >= range.first && arg < range.first + 9) {
            return ReadRecordValue(range.group, arg - range.first, text);
        }
    }
    if (arg >= kTextArgFirst && arg < kTextArgFirst + 9) {
        int slot = arg - kTextArgFirst;
        if (text != nullptr) {
            *text = slot < kSlotsPerGroup ? texts_[static_cast<size_t>(slot)] : std::string();
        }
        return 0;
    }
    if (arg >= kNumberArgFirst && arg < kNumberArgFirst + 9) {
        int slot = arg - kNumberArgFirst;
        // The text keeps the sign and the value doesn't: -5 gives the text "-5" and the value
        // 4294967291.
        int number = slot < kSlotsPerGroup ? numbers_[static_cast<size_t>(slot)] : 0;
        if (text != nullptr) {
            *text = std::to_string(static_cast<long>(number));
        }
        return static_cast<uint32_t>(number);
    }
    if (arg == kColourArg) {
        // The colour follows as a value of its own: 7 gives the escape followed by "[7". Above 29
        // the number is left out.
        uint32_t v = ReadValue(nullptr);
        if (text != nullptr) {
            *text = "\x1b[";
            if (v <= 29) {
                *text += std::to_string(v);
            }
        }
        return 0;
    }
    if (arg >= kFunctionArgFirst) {
        return ReadFunction(arg - kFunctionArgFirst);
    }
    return 0;
}

uint32_t CMessageEngine::ReadRecordValue(int group, int slot, std::string* text) {
    const CGameData* record =
        slot < kSlotsPerGroup ? slots_[group][static_cast<size_t>(slot)] : nullptr;
    // An empty slot abandons the whole message, which then reads as an error code.
    if (!IsValidData(record)) {
        throw Thrown{kBufferErrors[group]};
    }
    uint8_t p = ReadByte();
    if (p < 32) {
        // The record itself, by its typed id: what 'M' stores and what
        // comparisons of records compare.
        UnreadByte();
        return static_cast<uint32_t>(record->GetTypedId());
    }
    uint32_t special = 0;
    // The queries get the property byte first. One they answer yields a value without a text, so
    // it prints as digits.
    if (group == kGroupForce && MessageForceQuery(record, p, special)) {
        return special;
    }
    if (group == kGroupPerson && MessagePersonQuery(record, p, special)) {
        return special;
    }
    // Property bytes count parameters from 50: byte 53 asks for parameter 3.
    uint32_t value = static_cast<uint32_t>(record->GetParam(p - 50));
    if (text != nullptr) {
        record->GetParamText(*text, p - 50);
    }
    return value;
}

const CGameData* CMessageEngine::ReadPersonOperand() {
    // Skips the introducing byte. The next one is the slot plus 1, and the byte just past the last
    // slot stands for no person and gives null. An unfilled slot gives null as well.
    ReadByte();
    int b = ReadByte();
    if (b >= 1 && b <= kSlotsPerGroup) {
        return slots_[kGroupPerson][static_cast<size_t>(b - 1)];
    }
    if (b == kSlotsPerGroup + 1) {
        return nullptr;
    }
    throw Thrown{kBufferErrors[kGroupPerson]};
}

const CGameData* CMessageEngine::ReadForceOperand() {
    // Works like ReadPersonOperand with the slots counted from byte 31.
    ReadByte();
    int b = ReadByte();
    if (b >= 31 && b < 31 + kSlotsPerGroup) {
        return slots_[kGroupForce][static_cast<size_t>(b - 31)];
    }
    if (b == 31 + kSlotsPerGroup) {
        return nullptr;
    }
    throw Thrown{kBufferErrors[kGroupForce]};
}

uint32_t CMessageEngine::ReadFunction(int n) {
    switch (n) {
        case 0:
            // This and the next function draw from the global random stream, so formatting a
            // message that uses them moves the stream on.
            return static_cast<uint32_t>(
                kakuritsu(static_cast<int>(ReadExpression(nullptr)), RANDOM_GLOBAL, 1));
        case 1:
            return static_cast<uint32_t>(
                rnd(static_cast<int>(ReadExpression(nullptr)), RANDOM_GLOBAL, 1));
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 16: {
            // The operands are read in separate statements because C++ leaves the order of call
            // arguments open, and each read moves the position.
            const CGameData* a = ReadPersonOperand();
            const CGameData* b = ReadPersonOperand();
            return MessagePersonPairQuery(n, a, b);
        }
        case 9:
        case 10: {
            const CGameData* a = ReadPersonOperand();
            uint32_t value = ReadExpression(nullptr);
            return MessagePersonItemQuery(n, a, value);
        }
        case 17: {
            const CGameData* a = ReadForceOperand();
            const CGameData* b = ReadForceOperand();
            return MessageForceRelation(a, b);
        }
        case 21:
        case 22:
            return MessagePersonUnitQuery(n, ReadPersonOperand());
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 19:
            return MessageWorldQuery(n, 0);
        case 20:
            return MessageWorldQuery(n, ReadExpression(nullptr));
        // An unknown function gives 0 and reads no operands.
        default:
            return 0;
    }
}

// --- The program's engines --------------------------------------------------

template <>
IMessageEngines& platform::Service<IMessageEngines>::Null() {
    static NullMessageEngines engines;
    return engines;
}

ScopedMessageEngines::ScopedMessageEngines(CMessageEngine* gameText, CMessageEngine* biography)
    : gameText_(gameText), biography_(biography), use_(*this) {
    // The engines are kept as plain pointers and must outlive this object. The text source is
    // installed only with a game text engine.
    if (gameText != nullptr) {
        textSource_.emplace(g_textSource);
    }
}

std::string ScopedMessageEngines::Format(const char* const* texts, const int* numbers, uint32_t id,
                                         int count, const CGameData* const* records) {
    CMessageEngine* engine = gameText_;
    // The top bit selects the biographies: 0x80000005 is biography message 5. It is cleared so
    // that the engine gets a plain number.
    if (id & 0x80000000u) {
        engine = biography_;
        id &= 0x7FFFFFFFu;
    }
    if (engine == nullptr) {
        return std::string();
    }
    // Texts and numbers go in before SetArguments, because that call also runs the message and
    // clears the slots. The returned string copies the engine's buffer, so it survives later
    // messages.
    engine->SetTextArguments(texts);
    engine->SetNumberArguments(numbers);
    return engine->SetArguments(id, count, records);
}

// Opens both archives in turn and stops at the first failure with a text in error. An engine
// opened before the failure stays in its slot, so the result has to be checked before the engines
// are used.
bool OpenMessageEngines(const std::filesystem::path& dataFolder, MessageEngines& engines,
                        std::string& error) {
    struct Spec {
        const char* file;
        uint32_t baseSize;
        const char* allocFailed;
        const char* openFailed;
        std::unique_ptr<CMessageEngine>* slot;
    };
    const Spec specs[] = {
        {"M_Msg.qv", 624543, kGameTextAllocFailed, kGameTextOpenFailed, &engines.gameText},
        {"M_Rtdn.qv", 77771, kBiographyAllocFailed, kBiographyOpenFailed, &engines.biography},
    };
    for (const Spec& spec : specs) {
        auto found = platform::FindDataFileIn(dataFolder, spec.file);
        // A file that isn't found still gets a path, so the report can name what was looked for.
        std::string path = found ? found->string() : (dataFolder / spec.file).string();
        std::unique_ptr<CMessageEngine> engine(new (std::nothrow) CMessageEngine(path.c_str()));
        if (!engine) {
            error = spec.allocFailed;
            return false;
        }
        // A damaged archive would show every text it holds empty or cut:
        // the start is refused as for one that cannot be read. A message
        // whose start strays outside the messages is that message's fault
        // alone: it reads as unknown, and the game starts.
        const bool opened = engine->Open(0, spec.baseSize, 0x100000) != 0;
        // The engine is inspected only if it opened; an empty fault lets the loop go on.
        const std::string fault = opened ? engine->FindArchiveFault() : "it cannot be opened";
        if (!fault.empty()) {
            platform::ReportError("messages", path + ": " + fault);
            error = std::string(spec.openFailed) + "\n" + DataFileFaultText(dataFolder, spec.file);
            return false;
        }
        const std::vector<uint32_t> strays = engine->FindStrayMessages();
        if (!strays.empty()) {
            platform::ReportWarning("messages", path + ": " + StrayMessagesText(strays));
        }
        *spec.slot = std::move(engine);
    }
    return true;
}

std::string FormatMessageTextExV(const char* const* texts, const int* numbers, uint32_t id,
                                 int count, const CGameData* const* records) {
    // Goes through the installed service, so without engines in use the text is empty.
    return platform::Service<IMessageEngines>::Get().Format(texts, numbers, id, count, records);
}

std::string FormatMessageTextV(uint32_t id, int count, const CGameData* const* records) {
    // Null arrays leave the text and number slots as the last formatting cleared them.
    return FormatMessageTextExV(nullptr, nullptr, id, count, records);
}

// The low 16 bits of the id are the record's index: with 3 messages per record, index 10 reads
// base + 30. For an id of another kind the text is emptied and the result is 0. The length counts
// bytes, so a two-byte character adds 2.
int TypedIdMessageText(std::string& text, TypedId id, uint32_t base, int kind, int stride) {
    text.clear();
    if (TypedIdKind(id) == kind) {
        uint32_t index = static_cast<uint32_t>(id) & 0xFFFFu;
        text = FormatMessageText(base + static_cast<uint32_t>(stride) * index);
    }
    return static_cast<int>(text.size());
}
