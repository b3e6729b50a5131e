/*
 * Tells a picture's format from its first bytes, either from a buffer or from the start of a file,
 * so a loader can pick a decoder; unknown, absent or empty data gives itOther.
 */
#include "html/images/image_sniff.h"

#include <cstring>

#include "platform/core/file_stream.h"

namespace html {

namespace {

bool StartsWith(const std::uint8_t* data, std::size_t count, const char* prefix, std::size_t length) {
  return count >= length && std::memcmp(data, prefix, length) == 0;
}

}  // namespace

TImageType SniffImageType(const std::uint8_t* data, std::size_t count) {
  if (data == nullptr) return itOther;
  // "GIF8" with nothing after it is still a GIF: there is no "9".
  if (StartsWith(data, count, "GIF8", 4)) return count >= 5 && data[4] == '9' ? itGif89 : itGif87;
  if (StartsWith(data, count, "BM", 2)) return itBmp;
  if (StartsWith(data, count, "\x89PNG", 4)) return itPng;
  if (StartsWith(data, count, "\xFF\xD8", 2)) return itJpeg;
  return itOther;
}

TImageType SniffImageFileType(const std::string& fileName) {
  cl::TFileStream file(fileName, cl::fmOpenRead | cl::fmShareDenyWrite);
  // Eleven zeroed bytes cover every signature tested below (at most five bytes); only the count
  // actually read is passed on.
  std::uint8_t head[11] = {};
  const std::int32_t got = file.Read(head, sizeof head);
  // A failed or empty read gives a count of 0, so every prefix test fails and the answer is
  // itOther.
  return SniffImageType(head, got > 0 ? static_cast<std::size_t>(got) : 0);
}

}  // namespace html
