#include "dialogs/text_file_lines.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "platform/core/ending_file.h"
#include "platform/core/exception.h"
#include "utility/owned_handle.h"
#include "utility/raw_handles.h"

namespace dlg {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

// The line ends of one block. The next CR and the next LF are each looked
// for (by memchr, many bytes a step) only once the last one found is passed,
// so each search passes a byte once, whether the lines end in CR, LF or both.
class LineEnds {
 public:
  explicit LineEnds(std::string_view block) : end_(block.data() + block.size()) {}
  // The first CR or LF from at on, else the block's end.
  const char* From(const char* at) {
    if (lf_ == nullptr || lf_ < at) lf_ = Find(at, '\n');
    if (cr_ == nullptr || cr_ < at) cr_ = Find(at, '\r');
    return lf_ < cr_ ? lf_ : cr_;
  }

 private:
  const char* Find(const char* at, char c) const {
    const void* found = std::memchr(at, c, static_cast<std::size_t>(end_ - at));
    return found ? static_cast<const char*>(found) : end_;
  }

  const char* end_;
  const char* lf_ = nullptr;
  const char* cr_ = nullptr;
};

// memcpy as the library call: inlined for a size known to be short, as a
// line's is, the compiler's string move costs more than the call.
[[gnu::noinline]] void CopyBytes(char* to, const char* from, std::size_t size) { std::memcpy(to, from, size); }

// The lines of a file as its reader keeps them, each cut to TextLineLimit:
// one after another in chunks that never move, so that keeping a line never
// copies those before it.
class KeptLines {
 public:
  explicit KeptLines(std::uint64_t bound) : bound_(bound) {}
  // False once there are more lines than the bound.
  [[nodiscard]] bool Add(std::string_view line) {
    if (lines_.size() >= bound_) return false;
    line = line.substr(0, TextLineLimit);
    if (chunkSize - used_ < line.size()) {
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunkSize));
      used_ = 0;
    }
    char* const at = chunks_.empty() ? nullptr : chunks_.back().get() + used_;
    if (!line.empty()) CopyBytes(at, line.data(), line.size());
    used_ += line.size();
    lines_.emplace_back(at, line.size());
    return true;
  }
  std::size_t Count() const { return lines_.size(); }
  template <typename OnLine>
  void ForEach(OnLine&& onLine) const {
    for (const std::string_view line : lines_) onLine(line);
  }

 private:
  static constexpr std::size_t chunkSize = std::size_t{1} << 20;
  std::uint64_t bound_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  // Room is taken from the last chunk; none is there before the first.
  std::size_t used_ = chunkSize;
  std::vector<std::string_view> lines_;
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
  ForEachTextLine(fileName, kind, nullptr, onLine);
}

void ForEachTextLine(std::string_view fileName, win::FileKind kind,
                     const std::function<void(std::size_t lines)>& onCount,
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
    LineEnds lineEnds(data);
    std::size_t at = afterCr && data.front() == '\n' ? 1 : 0;
    afterCr = false;
    while (at < data.size()) {
      const auto end = static_cast<std::size_t>(lineEnds.From(data.data() + at) - data.data());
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
  if (onCount) onCount(lines.Count());
  lines.ForEach(onLine);
  if (readFailed) Throw("Cannot read", fileName);
}

}  // namespace dlg
