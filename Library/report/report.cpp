/*
 * Builds each diagnostic line in one shared buffer and appends it to the attached descriptor.
 * Formatted text passes through Printf and plain text through WriteLine, and both end in
 * WriteLineLocked, which expects its caller to hold the lock. The lock has to be recursive,
 * because ReportErrorIn holds it while SetContext, ReportError and Printf take it again. That
 * outer hold also keeps another thread's line from using up the context meant for this one.
 */
#include "Library/report/report.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

extern "C" {
#include <libavutil/error.h>
}

CReport::CReport(const char* prefix) : prefix_(prefix) {}

CReport::~CReport() {
    Detach();
}

int CReport::Attach(int file) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    file_ = file;
    return file;
}

void CReport::Detach() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    file_ = -1;
}

int CReport::Printf(const char* format, ...) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (file_ < 0) {
        return 0;
    }
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, so 511 bytes still fit with the terminator and 512
    // or more mean the text was cut.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof text) {
        return 0;
    }
    WriteLineLocked(text);
    return length;
}

void CReport::WriteLine(const char* text) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    WriteLineLocked(text);
}

void CReport::WriteLineLocked(const char* text) {
    // Seeking to the end makes every line an append, wherever the host left the offset. A
    // descriptor that cannot seek, such as a pipe, gets nothing.
    if (text == nullptr || file_ < 0 || lseek(file_, 0, SEEK_END) < 0) {
        return;
    }
    size_t length = 0;
    bool fits = true;
    auto append = [&](char c) {
        // One byte stays free for the terminator, so a line holds at most 2047 bytes.
        if (length + 1 < sizeof line_) {
            line_[length++] = c;
        } else {
            fits = false;
        }
    };
    for (const char* p = context_[0] != '\0' ? context_ : prefix_; *p != '\0'; ++p) {
        append(*p);
    }
    for (size_t i = 0; text[i] != '\0'; ++i) {
        if (text[i] == '\n' && i > 0 && text[i - 1] != '\r') {
            append('\r');
        }
        append(text[i]);
    }
    line_[length] = '\0';
    // The context is spent before the size check, so a dropped line uses it up too.
    context_[0] = '\0';
    // A line that does not fit the buffer is dropped whole rather than cut.
    if (!fits) {
        return;
    }
    if (write(file_, line_, length) == static_cast<ssize_t>(length)) {
        fsync(file_);
    }
}

void CReport::SetContext(const char* text) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (text == nullptr || text[0] == '\0') {
        context_[0] = '\0';
        return;
    }
    std::snprintf(context_, sizeof context_, "%s", text);
}

void CReport::ReportError(int code) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // FFmpeg's codes are negative; errno values are positive.
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        if (av_strerror(code, text, sizeof text) == 0) {
            // The cast shows a negative code in two's complement: -2 prints as 0xfffffffe.
            Printf("ErrorCode:%s(0x%08x)\n", text, static_cast<unsigned>(code));
        } else {
            Printf("ErrorCode:(0x%08x)\n", static_cast<unsigned>(code));
        }
        return;
    }
    if (const char* text = strerrordesc_np(code)) {
        Printf("ErrorCode:%s(0x%08x)\n", text, static_cast<unsigned>(code));
    } else {
        Printf("ErrorCode:(0x%08x)\n", static_cast<unsigned>(code));
    }
}

void CReport::ReportLastError() {
    ReportError(errno);
}

void CReport::ReportErrorIn(const char* context, int code) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    SetContext(context);
    ReportError(code);
}

void CReport::ReportLastErrorIn(const char* context) {
    // Read errno first: taking the lock or setting the context could change it.
    const int code = errno;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    SetContext(context);
    ReportError(code);
}
