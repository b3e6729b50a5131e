#include "html/frames/frame_set_detection.h"

#include "html/frames/frame_set.h"
#include "html/frames/frame_source.h"
#include "html/frames/frame_viewer.h"

namespace html {

namespace {

// A FRAMESET may come from an include, so the check reads them as the parse will.
TFrameParseHandlers CheckHandlers(const TFrameSet* top) {
  return top != nullptr && top->OwnerViewer != nullptr ? top->OwnerViewer->CheckHandlers() : TFrameParseHandlers{};
}

}  // namespace

bool IsFrameSetSource(const TDocumentSource& source, const TFrameSet* top) {
  if (source.Kind == SourceFile && (IsImageFileName(source.FileName) || IsTextFileName(source.FileName)))
    return false;
  return IsFrameDocument(source, CheckHandlers(top));
}

}  // namespace html
