#pragma once
// The media libraries' report writer: diagnostic lines to a file the host
// opens and attaches, nothing while none is attached. Each library compiles
// this source into itself and builds one writer with its own line prefix.
//
// A line is the prefix (or, once, a context text set just before) and the
// text, with every bare line feed of the text turned into CR LF. Texts are
// the libraries' code page 932 bytes, copied as they are. The file handle is
// a descriptor (-1 none); error codes are errno values, or FFmpeg's negative
// codes, whose text is av_strerror's.
//
// Every operation holds the writer's lock, so a line from another thread
// never mixes with this one and the host may detach at any time.

#include <cstddef>
#include <mutex>

class CReport {
public:
    static constexpr size_t kLineSize = 2048;
    static constexpr size_t kTextSize = 512;
    static constexpr size_t kContextSize = 128;

    explicit CReport(const char* prefix);
    virtual ~CReport();
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    // Keeps the descriptor and returns it.
    virtual int Attach(int file);
    // Forgets the descriptor; the host closes its file.
    virtual void Detach();
    // Formats at most 511 bytes and writes them as one line; 0 (nothing
    // written) with no file attached or when the text does not fit.
    virtual int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes one line. A line longer than the line buffer is dropped.
    virtual void WriteLine(const char* text);

    // The text that replaces the prefix of the next line (at most 127
    // bytes); null or empty clears it.
    void SetContext(const char* text);
    // "ErrorCode:<text>(0x<code>)" with the system's (or FFmpeg's) text of
    // the code; "ErrorCode:(0x<code>)" when there is none.
    void ReportError(int code);
    // ReportError with errno.
    void ReportLastError();
    void ReportErrorIn(const char* context, int code);
    void ReportLastErrorIn(const char* context);

private:
    void WriteLineLocked(const char* text);

    std::recursive_mutex lock_;
    int file_ = -1;
    char line_[kLineSize] = {};
    char context_[kContextSize] = {};
    const char* prefix_;
};
