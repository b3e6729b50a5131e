#pragma once

#include <string>

#include "html/frames/frame_parse.h"

namespace html {

class TFrameSet;

// Whether a document holds a FRAMESET (read with the handlers of top's
// viewer); pictures and plain text never do. A source read once is not read
// again.
bool IsFrameSetSource(const TDocumentSource& source, const TFrameSet* top);

}  // namespace html
