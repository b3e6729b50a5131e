#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/object.h"

namespace html {

// Sinks that collect selected text. Section text holds placeholder characters
// (4 for an image, 2 for a form control) that every sink skips.

// Counts the characters.
class SelTextCount : public cl::TObject {
 public:
  virtual void AddText(const char* text, std::int32_t count);
  // The number of characters (for the buffer sinks: stored, terminator included).
  virtual std::int32_t Finish();

 protected:
  char* TextBuffer = nullptr;
  std::int32_t BufferSize = 0;  // capacity of TextBuffer, terminator included
  std::int32_t CharCount = 0;
};

// Copies into the caller's buffer of bufferSize characters, terminator
// included; text beyond it is dropped. A size of 0 or less stores nothing.
class SelTextBuf : public SelTextCount {
 public:
  SelTextBuf(char* buffer, std::int32_t bufferSize);
  void AddText(const char* text, std::int32_t count) override;
  // Writes the terminator; CharCount + 1, or 0 when there is no room at all.
  std::int32_t Finish() override;
};

// Collects the whole selection in a buffer of its own that grows as needed,
// and hands it to putOnClipboard (the clipboard's SetTextBuf) on Finish.
// expectedSize, the caller's guess at the text's length, sizes the buffer
// first, so a long selection is not copied over at every doubling.
class ClipBuffer : public SelTextBuf {
 public:
  explicit ClipBuffer(std::function<void(std::string_view)> putOnClipboard, std::int64_t expectedSize = 0);
  void AddText(const char* text, std::int32_t count) override;
  std::int32_t Finish() override;

 private:
  std::unique_ptr<char[]> storage_;
  std::function<void(std::string_view)> putOnClipboard_;
};

// sink.AddText(text, count), then a CR LF.
void AddTextCR(SelTextCount& sink, const char* text, std::int32_t count);

}  // namespace html
