/*
 * Loads documents into a frame. DocumentSource picks where the bytes come from, and a frame-set
 * document becomes a nested TSubFrameSet while any other goes into a TDocViewer. A first load that
 * fails shows the error document. LoadFrameFile navigates: it builds new content beside the old
 * one, restores the old content and SourceFile on failure, and records history visits. TLoadDepth
 * counts every running load in the top set's LoadDepth, and LoadShown stops once it reaches
 * MaxLoadDepth.
 */
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "html/viewer/doc_viewer.h"
#include "html/frames/frame.h"
#include "html/frames/frame_error_document.h"
#include "html/frames/frame_set.h"
#include "html/frames/frame_set_detection.h"
#include "html/frames/frame_source.h"
#include "html/frames/frame_viewer.h"
#include "platform/core/ending_file.h"
#include "platform/core/in_out_error.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/timer.h"

namespace html {

namespace {

// Counts a running load for the depth limit, also when it fails.
class TLoadDepth {
 public:
  // The destructor runs during exception unwinding too, so LoadDepth stays balanced when a load
  // throws.
  explicit TLoadDepth(TFrameSet& set) : set_(set) { ++set_.LoadDepth; }
  ~TLoadDepth() { --set_.LoadDepth; }
  // A copy would decrement LoadDepth a second time.
  TLoadDepth(const TLoadDepth&) = delete;
  TLoadDepth& operator=(const TLoadDepth&) = delete;

 private:
  TFrameSet& set_;
};

}  // namespace

// The viewer is owned as a component and is hidden while it is parented and aligned, then shown
// behind the frame's other children.
void TFrame::CreateViewer() {
  auto made = std::make_unique<TDocViewer>(this);
  viewer_ = made.get();
  InsertComponent(std::move(made));
  viewer_->Hide();
  viewer_->SetParent(this);
  viewer_->SetAlign(cl::alClient);
  viewer_->SendToBack();
  viewer_->Show();
  if (ownerSet_.FrameBorder == 0) viewer_->SetBorderStyle(htNone);
  if (NoScrollBars) viewer_->SetScrollBars(cl::ssNone);
  viewer_->SetMarginWidth(MarginX);
  viewer_->SetMarginHeight(MarginY);
  // ReleaseViewer clears this link again before the viewer is freed.
  viewer_->FrameOwner = this;
  viewer_->SetTabStop(true);
  if (topSet_ != nullptr) {
    // Unset, the viewer keeps its own parse step.
    if (topSet_->DocumentParser) viewer_->Parser = topSet_->DocumentParser;
    viewer_->SetServerRoot(topSet_->ServerRoot);
    TFrameSet* const top = topSet_;
    TDocViewer* const viewer = viewer_;
    // The handler captures the top set and viewer instead of this, and marks the viewer focused in
    // the top set.
    viewer_->OnEnter = [top, viewer](cl::TObject*) { top->FocusedViewer = viewer; };
    // LoadFrameFile counts AllViewers to tell whether this viewer is the only one.
    topSet_->AllViewers.push_back(viewer_);
    if (top->OwnerViewer != nullptr) top->OwnerViewer->SetupViewer(*viewer_, *this);
  }
}

TDocumentSource TFrame::DocumentSource(const std::string& name) const {
  TFrameSetViewer* const owner = topSet_ == nullptr ? nullptr : topSet_->OwnerViewer;
  if (owner == nullptr || !owner->HasRequestEvents()) {
    // A FIFO gave the document's bytes once, when it was first read: it is
    // shown again from them.
    if (topSet_ != nullptr && topSet_->SetContent && SameFileName(name, topSet_->SetFile) &&
        !win::IsRegularFile(name)) {
      TDocumentSource held = TDocumentSource::File(name);
      held.Content = topSet_->SetContent;
      return held;
    }
    return TDocumentSource::ReadOnce(TDocumentSource::File(name));
  }
  // Images and text files skip the request event and are read from the expanded name.
  if (!IsImageFileName(name) && !IsTextFileName(name)) {
    // An empty answer falls through to reading the file.
    if (auto requested = owner->RequestDocument(name, *topSet_)) return *requested;
  }
  // With request events the name was kept as the document gave it.
  return TDocumentSource::ReadOnce(TDocumentSource::File(owner->ExpandLinkFileName(name)));
}

TSubFrameSet* TFrame::BuildNestedSet(const TDocumentSource& source, const std::string& fileName) {
  auto* nested = cl::Make<TSubFrameSet>(*this, topSet_);
  nested->Hide();
  // The set is stored in nestedSet_ before parsing, so a parse that throws leaves it there for the
  // caller to release.
  SetNestedSet(nested);
  nested->SendToBack();
  nested->Show();
  nested->ParseAndLoad(source, fileName);
  // Sizes are taken from the client area only after the load, then the children are placed.
  nested->CalcSizes(0, 0, nested->ClientWidth(), nested->ClientHeight());
  nested->PlaceChildren();
  return nested;
}

void TFrame::LoadIntoViewer(const TDocumentSource& source, const std::string& anchor) {
  viewer_->SetBase(ownerSet_.SetBase);
  const std::string& fileName = source.FileName;
  // Memory sources load and then move to the anchor. File sources get the anchor appended to the
  // name, as in "a.htm" plus "#top", and return early; image files drop the anchor.
  switch (source.Kind) {
    case TSourceKind::SourceBuffer: viewer_->LoadFromBuffer(source.Buffer, source.BufferSize); break;
    case TSourceKind::SourceStrings: viewer_->LoadStrings(*source.Strings); break;
    case TSourceKind::SourceStream: viewer_->LoadFromStream(*source.Stream); break;
    default:
      if (IsImageFileName(fileName)) viewer_->LoadImageFile(fileName);
      else if (IsTextFileName(fileName)) viewer_->LoadTextFile(fileName + anchor);
      else if (source.Content) viewer_->LoadFromFileContent(fileName + anchor, *source.Content);
      else viewer_->LoadFromFile(fileName + anchor);
      return;
  }
  // An anchor the document lacks leaves it at its start, as a browser does.
  static_cast<void>(viewer_->PositionTo(anchor));
}

void TFrame::ReleaseViewer(TDocViewer* viewer) {
  // It is taken out of the top set's lists before release, so they hold no pointer to it.
  if (topSet_ != nullptr) topSet_->RemoveViewer(*viewer);
  viewer->FrameOwner = nullptr;
  cl::Release(viewer);
}

void TFrame::ReleaseNestedSet(TSubFrameSet* nested) {
  // The set unloads and leaves the tree before release, so the top set drops its frames first.
  nested->UnloadFiles();
  nested->LeaveTree();
  cl::Release(nested);
}

void TFrame::DropNestedSet() {
  if (nestedSet_ == nullptr) return;
  TSubFrameSet* const nested = nestedSet_;
  // The field is cleared before the release, so nestedSet_ never points at a released set.
  nestedSet_ = nullptr;
  ReleaseNestedSet(nested);
}

void TFrame::ShowErrorDocument(const std::string& name) {
  if (viewer_ == nullptr) CreateViewer();
  const std::string document = FrameErrorDocument(ShownFileName(name, WrittenFile));
  try {
    viewer_->LoadFromBuffer(document.data(), static_cast<std::int32_t>(document.size()));
  } catch (const std::exception&) {
    // Nothing more to show: the frame stays an empty viewer.
  }
}

void TFrame::LoadFiles() { LoadShown(std::nullopt); }

void TFrame::LoadFilesFrom(const TDocumentSource& source) { LoadShown(source); }

void TFrame::LoadShown(const std::optional<TDocumentSource>& given) {
  // Cleared even when there is no top set and nothing loads.
  IsUnloaded = false;
  if (topSet_ == nullptr) return;
  // An empty SRC, or sets that keep nesting until LoadDepth reaches MaxLoadDepth, leave the panel
  // empty.
  if (SourceFile.empty() || topSet_->LoadDepth >= TFrameSet::MaxLoadDepth) {
    // An empty panel answers the mouse as the frame viewer would.
    if (const TFrameSetViewer* owner = topSet_->OwnerViewer) {
      OnMouseDown = owner->OnMouseDown;
      OnMouseMove = owner->OnMouseMove;
      OnMouseUp = owner->OnMouseUp;
    }
    return;
  }
  TFrameSet& top = *topSet_;
  const std::string name = SourceFile;
  // Nested loads started inside BuildNestedSet run under this count too.
  const TLoadDepth depth(top);
  try {
    const TDocumentSource source = given ? *given : DocumentSource(name);
    TFrameSetViewer* const owner = top.OwnerViewer;
    if (IsFrameSetSource(source, topSet_)) {
      BuildNestedSet(source, name);
      // A nested set's first visit is recorded at position 0, a viewer's at its position after the
      // anchor.
      if (owner != nullptr) owner->FirstVisit(*this, name, 0);
    } else {
      if (viewer_ == nullptr) CreateViewer();
      LoadIntoViewer(source, Anchor);
      if (owner != nullptr) owner->FirstVisit(*this, SourceFile, viewer_->Position());
    }
  } catch (const std::exception&) {
    // Any half-built nested set goes, and the error shows in its place; unlike LoadFrameFile,
    // nothing is rethrown.
    DropNestedSet();
    ShowErrorDocument(name);
  }
}

void TFrame::LoadFrameFile(const std::string& newFile, const std::string& anchor, bool history) {
  if (topSet_ == nullptr) return;
  TFrameSet& top = *topSet_;
  const std::string oldFile = SourceFile;
  // An empty newFile keeps the current file, so a call with only an anchor just repositions when
  // content exists.
  const std::string file = newFile.empty() ? oldFile : newFile;
  SourceFile = file;
  try {
    if (SameFileName(file, oldFile) && (viewer_ != nullptr || nestedSet_ != nullptr)) {
      if (viewer_ != nullptr) {
        const std::int32_t oldPos = viewer_->Position();
        // An anchor the document lacks leaves the position, and no visit.
        static_cast<void>(viewer_->PositionTo(anchor));
        // A visit is recorded only when the position actually moved.
        if (history && viewer_->Position() != oldPos) RecordVisit(file, viewer_->Position(), oldPos);
      }
      return;
    }
    bool frameSet = false;
    TDocumentSource source;
    try {
      source = DocumentSource(file);
      frameSet = IsFrameSetSource(source, topSet_);
    } catch (const cl::EInOutError& error) {
      // Reading errors come out as EInOutError naming the file, keeping the code of an EInOutError
      // and using 0 for any other error.
      throw cl::EInOutError("Can't load: " + file, error.ErrorCode);
    } catch (const std::exception&) {
      throw cl::EInOutError("Can't load: " + file, 0);
    }
    const TLoadDepth depth(top);
    if (viewer_ != nullptr && !frameSet) {
      const std::string shown = viewer_->CurrentFile();
      const std::int32_t oldPos = viewer_->Position();
      // Saved before the load, since a recorded history step overwrites SetFile and SetTitle.
      const std::string oldSetFile = top.SetFile;
      const std::string oldTitle = top.SetTitle;
      try {
        LoadIntoViewer(source, anchor);
      } catch (const std::exception&) {
        // A parse that failed half-way has replaced the old document.
        if (viewer_->CurrentFile() != shown) ShowErrorDocument(file);
        throw;
      }
      // With several viewers the frame keeps the history; a lone viewer stands for the whole set,
      // whose file, title and base follow it.
      if (history && top.AllViewers.size() > 1) RecordVisit(file, viewer_->Position(), oldPos);
      if (history && top.AllViewers.size() == 1) {
        top.SetFile = file;
        top.SetTitle = viewer_->DocumentTitle();
        top.SetBase = viewer_->Base();
        top.SetBaseTarget = viewer_->BaseTarget();
        if (top.OwnerViewer != nullptr) top.OwnerViewer->BumpHistory1(oldSetFile, oldTitle, oldPos);
      }
      return;
    }
    // The new content is built beside the old, which stays until it stands.
    TDocViewer* const oldViewer = viewer_;
    TSubFrameSet* const oldNested = nestedSet_;
    const std::int32_t oldPos = oldViewer != nullptr ? oldViewer->Position() : 0;
    // Both fields are cleared, so CreateViewer and BuildNestedSet fill them with the new content.
    viewer_ = nullptr;
    nestedSet_ = nullptr;
    try {
      if (frameSet) {
        BuildNestedSet(source, file);
      } else {
        CreateViewer();
        LoadIntoViewer(source, anchor);
        if (ownerSet_.FrameBorder != 0) SetBevelOuter(cl::bvLowered);
      }
    } catch (...) {
      // On failure the new content goes, the old comes back, and the bevel is lowered only for a
      // bordered frame without a nested set.
      if (viewer_ != nullptr) ReleaseViewer(viewer_);
      if (nestedSet_ != nullptr) ReleaseNestedSet(nestedSet_);
      viewer_ = oldViewer;
      nestedSet_ = oldNested;
      SetBevelOuter(nestedSet_ == nullptr && ownerSet_.FrameBorder != 0 ? cl::bvLowered : cl::bvNone);
      throw;
    }
    if (history) RecordVisit(file, viewer_ != nullptr ? viewer_->Position() : 0, oldPos);
    // The old content goes only after the new content stands; an old nested set is retired, kept
    // while a history entry holds it.
    if (oldViewer != nullptr) ReleaseViewer(oldViewer);
    if (oldNested != nullptr) RetireNestedSet(oldNested);
    // The frame list is rebuilt, since nested sets may have come or gone.
    top.UpdateFrameList();
    Repaint();
  } catch (...) {
    // Any failure leaves SourceFile as it was before the call.
    SourceFile = oldFile;
    throw;
  }
}

void TFrame::UnloadFiles() {
  // The refresh timer is stopped so that no refresh fires while the frame is unloaded.
  if (refreshTimer_ != nullptr) refreshTimer_->SetEnabled(false);
  if (nestedSet_ != nullptr) {
    nestedSet_->UnloadFiles();
  } else if (viewer_ != nullptr) {
    // Saved for a ReloadFiles call whose position is negative.
    PositionAtUnload = viewer_->Position();
    viewer_->Clear();
    viewer_->OnSoundRequest = nullptr;
  }
  IsUnloaded = true;
}

void TFrame::ReloadFiles(int position) {
  if (!SourceFile.empty() && nestedSet_ != nullptr) {
    nestedSet_->ReloadFiles(position);
    bool first = false;
    bool last = false;
    nestedSet_->CheckNoResize(first, last);
  } else if (!SourceFile.empty() && viewer_ != nullptr) {
    if (topSet_ != nullptr && topSet_->OwnerViewer != nullptr) {
      viewer_->OnSoundRequest = topSet_->OwnerViewer->OnSoundRequest;
    }
    try {
      LoadIntoViewer(DocumentSource(SourceFile), std::string());
    } catch (const std::exception&) {
      // A failed image or text file leaves the viewer as it is, without the error document.
      if (!IsImageFileName(SourceFile) && !IsTextFileName(SourceFile)) ShowErrorDocument(SourceFile);
    }
    // A negative position, such as -1, restores the one saved at unload.
    viewer_->SetPosition(position < 0 ? PositionAtUnload : position);
  }
  IsUnloaded = false;
}

}  // namespace html
