#include "dialogs/text_file_lines.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/ending_file.h"
#include "platform/core/exception.h"
#include "utility/owned_handle.h"
#include "utility/raw_handles.h"

namespace dlg {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

// Whether any byte of word is zero.
constexpr bool HasZeroByte(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  return ((word - ones) & ~word & highs) != 0;
}

// The first CR or LF from at on, else end, in one pass (a search for either
// of two characters passes once a character): eight bytes at a time while
// neither is among them, then byte by byte.
const char* LineEnd(const char* at, const char* const end) {
  constexpr std::uint64_t lfs = 0x0A0A0A0A0A0A0A0A, crs = 0x0D0D0D0D0D0D0D0D;
  for (; end - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (HasZeroByte(word ^ lfs) || HasZeroByte(word ^ crs)) break;
  }
  while (at != end && *at != '\n' && *at != '\r') ++at;
  return at;
}

// The lines of a file as its reader keeps them: each cut to TextLineLimit,
// one after another, with where each ends.
class KeptLines {
 public:
  explicit KeptLines(std::uint64_t bound) : bound_(bound) {}
  // False once there are more lines than the bound.
  [[nodiscard]] bool Add(std::string_view line) {
    if (ends_.size() >= bound_) return false;
    text_.append(line.substr(0, TextLineLimit));
    ends_.push_back(text_.size());
    return true;
  }
  template <typename OnLine>
  void ForEach(OnLine&& onLine) const {
    std::size_t start = 0;
    for (const std::size_t end : ends_) {
      onLine(std::string_view(text_).substr(start, end - start));
      start = end;
    }
  }

 private:
  std::uint64_t bound_;
  std::string text_;
  std::vector<std::size_t> ends_;
};

[[noreturn]] void Throw(std::string_view what, std::string_view fileName) {
  throw cl::Exception(std::string(what) + " \"" + std::string(fileName) + "\"");
}

}  // namespace

// Every line is kept before the first is handed on, so that a file past its
// bound hands on none: a load fails whole, never leaving part of a book
// behind. What is kept is at most TextLineLimit characters a line, so a
// file of no line ends costs no memory of its size.
void ForEachTextLine(std::string_view fileName, win::FileKind kind,
                     const std::function<void(std::string_view line)>& onLine) {
  utl::OwnedHandle file;
  if (utl::OpenEndingHandle(fileName, utl::modeReadDenyNone, file.Slot())) Throw("Cannot open", fileName);
  win::ReadingBound bound(kind);
  KeptLines lines(win::ReadBoundsOf(kind).entries);
  std::vector<char> block(blockSize);
  // The start of a line that runs on into the next block.
  std::string carried;
  bool inLine = false;
  // The last line ended in a CR at a block's end: an LF that follows is part
  // of that line end.
  bool afterCr = false;
  bool readFailed = false;
  const auto keep = [&](std::string_view piece) {
    if (carried.size() < TextLineLimit) carried.append(piece.substr(0, TextLineLimit - carried.size()));
  };
  const auto finish = [&](std::string_view line) {
    if (!lines.Add(line)) Throw("Too many lines in", fileName);
  };
  for (;;) {
    std::int32_t count = static_cast<std::int32_t>(block.size());
    utl::READHANDLECOND(file.Get(), block.data(), count);
    if (count < 0) readFailed = true;
    if (count <= 0) break;
    if (!bound.Take(static_cast<std::uint64_t>(count))) Throw("Too large:", fileName);
    const std::string_view data(block.data(), static_cast<std::size_t>(count));
    std::size_t at = afterCr && data.front() == '\n' ? 1 : 0;
    afterCr = false;
    while (at < data.size()) {
      const auto end = static_cast<std::size_t>(LineEnd(data.data() + at, data.data() + data.size()) - data.data());
      if (end == data.size()) {
        keep(data.substr(at));
        inLine = true;
        break;
      }
      const std::string_view piece = data.substr(at, end - at);
      if (inLine) {
        keep(piece);
        finish(carried);
        carried.clear();
        inLine = false;
      } else {
        finish(piece);
      }
      // CR, LF and CR LF each end a line.
      at = end + 1;
      if (data[end] == '\r') {
        if (at == data.size())
          afterCr = true;
        else if (data[at] == '\n')
          ++at;
      }
    }
  }
  if (inLine) finish(carried);
  lines.ForEach(onLine);
  if (readFailed) Throw("Cannot read", fileName);
}

}  // namespace dlg
