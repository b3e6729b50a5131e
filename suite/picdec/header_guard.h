#pragma once

#include "platform/gui/picture_headers.h"
#include "suite/picdec/picture_decoder.h"

namespace picdec {

// Whether the picture's headers may be handed to Qt's reader: every length
// they declare fits the bytes that follow, and the size they claim stays
// within the picture budget and what the data could plausibly hold. Runs
// before any pixel is made, and reads the headers only (a GIF's sub-block
// lengths among them).
bool HeadersWithinBudget(Kind kind, cl::TPictureBytes& bytes);

}  // namespace picdec
