#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gui/gdi_objects.h"
#include "platform/gui/picture_headers.h"
#include "suite/picdec/picdec.h"

namespace picdec {

enum class Kind { Bmp, Gif, Jpeg, Png };

// The caller's side of a call.
struct Request {
  int depth = 24;
  win::HPALETTE palette = nullptr;  // the caller's, only read
  TDecodeProgress progress = nullptr;
  int frame = 0;
};

struct Decoded {
  win::UniqueBitmap bitmap;
  win::UniquePalette palette;
};

constexpr int16_t Success = 1;
constexpr int16_t NotDecodable = 0;
constexpr int16_t NoSuchFile = -1;
constexpr int16_t Stopped = -2;
// The headers declare more than the data holds or the budget allows.
constexpr int16_t Refused = -3;

// Decodes one picture of the kind; fills out only on success. The headers
// are judged first; then the reader takes from the bytes what the picture
// needs, so a file is never read whole for its sake.
int16_t Decode(Kind kind, cl::TPictureBytes& bytes, const Request& request, Decoded& out);

// The picture in the file named in the system's form, opened through the
// door for ending files: NoSuchFile when it cannot be opened.
int16_t DecodeFile(Kind kind, const char* fileName, const Request& request, Decoded& out);

// The frame number of a GIF option text ("frame=N"), 0 otherwise.
int FrameOfOptionText(const char* optionText);

}  // namespace picdec
