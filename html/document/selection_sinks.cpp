/*
 * Collects selected text through sinks that share one interface. SelTextCount only counts the
 * characters that are not placeholders. SelTextBuf copies them into a fixed caller buffer and
 * drops what does not fit. ClipBuffer grows its own buffer before each run, so the text is kept
 * whole up to INT32_MAX, then hands it to a callback. A caller feeds runs through AddText, or
 * AddTextCR for line ends, and calls Finish once at the end, which writes the terminator and
 * reports the stored size.
 */
#include "html/document/selection_sinks.h"

#include <algorithm>
#include <cstring>

namespace html {

namespace {

bool IsPlaceholder(char ch) { return ch == 2 || ch == 4; }

// Whether a run holds a placeholder: the common run without one is then
// copied whole. One pass with no branch, which the compiler vectorises.
bool HasPlaceholder(const char* text, std::int32_t count) {
  unsigned found = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    found |= static_cast<unsigned>(ch == 2) | static_cast<unsigned>(ch == 4);
  }
  return found != 0;
}

// ClipBuffer's least capacity; it doubles from there.
constexpr std::int32_t initialClipSize = 32500;

}  // namespace

void SelTextCount::AddText(const char* text, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i)
    if (!IsPlaceholder(text[i])) ++CharCount;
}

std::int32_t SelTextCount::Finish() { return CharCount; }

SelTextBuf::SelTextBuf(char* buffer, std::int32_t bufferSize) {
  TextBuffer = buffer;
  // Negative sizes count as none, so BufferSize - 1 never wraps.
  BufferSize = buffer && bufferSize > 0 ? bufferSize : 0;
}

void SelTextBuf::AddText(const char* text, std::int32_t count) {
  // room leaves one slot for the terminator that Finish writes. A run with no placeholder is
  // copied in one memcpy, cut to room: BufferSize 5 and CharCount 2 give room 2, so only two
  // characters of a five-character run are kept.
  const std::int32_t room = BufferSize - 1 - CharCount;
  if (count <= 0 || room <= 0) return;
  if (!HasPlaceholder(text, count)) {
    const std::int32_t n = std::min(count, room);
    std::memcpy(TextBuffer + CharCount, text, static_cast<std::size_t>(n));
    CharCount += n;
    return;
  }
  // A run with placeholders is copied one character at a time, skipping them, until only the
  // terminator's slot is left.
  for (std::int32_t i = 0; i < count && CharCount < BufferSize - 1; ++i)
    if (!IsPlaceholder(text[i])) TextBuffer[CharCount++] = text[i];
}

// Example: five slots fed "ab", a placeholder and "cd" store abcd, write the terminator at index 4
// and return 5.
std::int32_t SelTextBuf::Finish() {
  if (BufferSize <= 0) return 0;
  TextBuffer[CharCount] = '\0';
  return CharCount + 1;
}

ClipBuffer::ClipBuffer(std::function<void(std::string_view)> putOnClipboard, std::int64_t expectedSize)
    : SelTextBuf(nullptr, 0), putOnClipboard_(std::move(putOnClipboard)) {
  // Left uninitialised: only what AddText writes is ever read.
  const std::int64_t size = std::clamp<std::int64_t>(expectedSize + 1, initialClipSize, INT32_MAX);
  storage_.reset(new char[static_cast<std::size_t>(size)]);
  TextBuffer = storage_.get();
  BufferSize = static_cast<std::int32_t>(size);
}

void ClipBuffer::AddText(const char* text, std::int32_t count) {
  if (count <= 0) return;
  // needed counts the run's placeholders too, so it may overshoot. The first capacity is at least
  // 32500; with CharCount 32000 and a 1000-character run, needed is 33001 and the buffer doubles
  // to 65000. A size past INT32_MAX is capped there, and the base AddText then truncates.
  const std::int64_t needed = std::int64_t{CharCount} + count + 1;
  if (needed > BufferSize) {
    std::int64_t size = BufferSize;
    while (size < needed) size *= 2;
    if (size > INT32_MAX) size = INT32_MAX;
    std::unique_ptr<char[]> grown(new char[static_cast<std::size_t>(size)]);
    std::memcpy(grown.get(), storage_.get(), static_cast<std::size_t>(CharCount));
    storage_ = std::move(grown);
    TextBuffer = storage_.get();
    BufferSize = static_cast<std::int32_t>(size);
  }
  SelTextBuf::AddText(text, count);
}

std::int32_t ClipBuffer::Finish() {
  const std::int32_t result = SelTextBuf::Finish();
  // The callback gets the text without its terminator.
  if (putOnClipboard_) putOnClipboard_(std::string_view(TextBuffer, static_cast<std::size_t>(CharCount)));
  return result;
}

void AddTextCR(SelTextCount& sink, const char* text, std::int32_t count) {
  sink.AddText(text, count);
  sink.AddText("\r\n", 2);
}

}  // namespace html
