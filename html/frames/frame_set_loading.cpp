#include <optional>
#include <string>

#include "html/viewer/doc_viewer.h"
#include "html/frames/frame.h"
#include "html/frames/frame_set.h"
#include "html/frames/frame_set_detection.h"
#include "html/frames/frame_source.h"
#include "html/frames/frame_viewer.h"
#include "html/frames/refresh_timer.h"
#include "platform/core/in_out_error.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/timer.h"
#include "utility/path_names.h"

namespace html {

void TFrameSet::RefreshTimerTick() {
  RefreshTimer()->SetEnabled(false);
  if (OwnerViewer == nullptr || &OwnerViewer->CurrentSet() != this) return;
  if (RearmWhileBusy(*RefreshTimer(), *OwnerViewer, nullptr)) return;
  OwnerViewer->LoadFromFileInternal(RefreshFile);
}


void TFrameSet::LoadFromFile(const std::string& fileName, const std::string& anchor) {
  Clear();
  cl::FreeReleased();
  LoadDepth = 0;
  std::optional<TDocumentSource> requested;
  if (OwnerViewer != nullptr && OwnerViewer->HasRequestEvents() && !IsImageFileName(fileName) &&
      !IsTextFileName(fileName)) {
    requested = OwnerViewer->RequestDocument(fileName, *this);
  }
  SetFile = requested ? fileName : utl::FEXPAND(fileName);
  TDocumentSource source;
  bool frameSet = false;
  try {
    source = requested ? *requested : TDocumentSource::ReadOnce(TDocumentSource::File(SetFile));
    frameSet = IsFrameSetSource(source, this);
    if (!requested) SetContent = source.Content;
  } catch (const cl::EInOutError& error) {
    throw cl::EInOutError("Can't load: " + SetFile, error.ErrorCode);
  }
  if (frameSet) {
    ParseAndLoad(source, SetFile);
  } else {
    AddFrame(TAttributeList(), SetFile, TFrameDocumentInfo{});
    auto& frame = dynamic_cast<TFrame&>(*Children().back());
    // The frame asks for a supplied document again by the same name.
    frame.SourceFile = HasRequestEvents && !IsImageFileName(fileName) && !IsTextFileName(fileName) ? fileName : SetFile;
    frame.Anchor = anchor;
    EndFrameSet(TFrameDocumentInfo{});
    // A supplied document is asked for again; a file's bytes are not read again.
    if (requested)
      frame.LoadFiles();
    else
      frame.LoadFilesFrom(source);
    if (TDocViewer* viewer = frame.Viewer()) {
      SetTitle = viewer->DocumentTitle();
      SetBaseTarget = viewer->BaseTarget();
    }
  }
  UpdateFrameList();
  CheckResize();
  // As a user's first click would: the first frame is entered, so that the
  // keyboard and the document's actions reach a frame before any click.
  if (FocusedViewer == nullptr && !AllViewers.empty()) FocusedViewer = AllViewers.front();
}

}  // namespace html
