/*
 * Implements the top of a frame-set tree. It keeps the tree-wide tables of named frames, frames
 * and viewers, and the document's title, file and bytes. It sizes the whole tree again whenever
 * its inner area changes.
 */
#include "html/frames/frame_set.h"

#include <algorithm>

#include "html/frames/frame.h"
#include "html/frames/frame_viewer.h"
#include "platform/core/ansi_case.h"

namespace html {

TFrameSet::TFrameSet(cl::TComponent* owner) : TSubFrameSet(owner, nullptr) {
  topSet_ = this;
  FrameBorder = 2;
}

TFrameSet::~TFrameSet() {
  // The children reach into the tables below while they go.
  DestroyChildren();
  topSet_ = nullptr;
}

void TFrameSet::UpdateFrameList() {
  AllFrames.clear();
  TSubFrameSet::UpdateFrameList();
}

void TFrameSet::FrameMouseMove(cl::TObject* sender, cl::TShiftState shift, int x, int y) {
  TSubFrameSet::FrameMouseMove(sender, shift, x, y);
  if (DraggingSet != nullptr) return;
  // The cursor is reset only outside a drag, and only when DragBorder is 0 or equals
  // SizeCodes.size().
  if (DragBorder == 0 || static_cast<std::size_t>(DragBorder) == SizeCodes.size()) {
    SetCursor(cl::crDefault);
    if (auto* panel = dynamic_cast<cl::TControl*>(sender)) panel->SetCursor(cl::crDefault);
  }
}

void TFrameSet::EndFrameSet(const TFrameDocumentInfo& info) {
  SetTitle = info.Title;
  TSubFrameSet::EndFrameSet(info);
  // The inner area is the client area less the bevel on each side, clamped at 0. Example: a client
  // 300 wide with BevelInset 2 gives 296.
  CalcSizes(0, 0, std::max(0, ClientWidth() - 2 * BevelInset), std::max(0, ClientHeight() - 2 * BevelInset));
}

void TFrameSet::Clear() {
  TSubFrameSet::Clear();
  NamedFrames.clear();
  AllFrames.clear();
  AllViewers.clear();
  FocusedViewer = nullptr;
  DraggingSet = nullptr;
  SetTitle.clear();
  SetFile.clear();
  SetContent.reset();
  LastClientWidth = 0;
  LastClientHeight = 0;
}

TFrame* TFrameSet::FindFrame(const std::string& name) const {
  // Lookups are upper-cased like AddFrameName, so "main" finds a frame added as "Main".
  const auto found = NamedFrames.find(cl::AnsiUpperCase(name));
  return found == NamedFrames.end() ? nullptr : found->second;
}

void TFrameSet::AddFrameName(const std::string& name, TFrame& frame) { NamedFrames[cl::AnsiUpperCase(name)] = &frame; }

void TFrameSet::RemoveFrameName(const std::string& name, const TFrame& frame) {
  const auto found = NamedFrames.find(cl::AnsiUpperCase(name));
  // When a later frame reused the name, the entry stays with that later frame.
  if (found != NamedFrames.end() && found->second == &frame) NamedFrames.erase(found);
}

void TFrameSet::RemoveFrame(const TFrame& frame) { std::erase(AllFrames, &frame); }

void TFrameSet::CheckResize() {
  const std::int32_t innerWidth = std::max(0, ClientWidth() - 2 * BevelInset);
  const std::int32_t innerHeight = std::max(0, ClientHeight() - 2 * BevelInset);
  // Clear sets the last sizes to 0, so the first check after a load sizes the tree again unless
  // the inner area is 0 by 0.
  if (innerWidth == LastClientWidth && innerHeight == LastClientHeight) return;
  CalcSizes(0, 0, innerWidth, innerHeight);
  PlaceChildren();
  LastClientWidth = innerWidth;
  LastClientHeight = innerHeight;
}

void TFrameSet::Resize() {
  TFrameBase::Resize();
  CheckResize();
}

TDocViewer* TFrameSet::ActiveViewer() const {
  return AllViewers.size() == 1 ? AllViewers.front() : FocusedViewer;
}

void TFrameSet::RemoveViewer(const TDocViewer& viewer) {
  std::erase(AllViewers, &viewer);
  if (FocusedViewer == &viewer) FocusedViewer = nullptr;
  // The owner viewer also drops the viewer from its busy list.
  if (OwnerViewer != nullptr) OwnerViewer->ViewerGone(viewer);
}

}  // namespace html
