#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "html/document/section_base.h"
#include "platform/gui/control.h"
#include "platform/gui/timer.h"

namespace html {

class TDocViewer;
class TPaintPanel;
class TSectionList;

// A viewer's selection, links and find: the mouse on its panel, the
// auto-scroll while selecting, the word of a double click, the link followed
// and the text found. The viewer owns it and answers through it.
class TViewerSelection {
 public:
  explicit TViewerSelection(TDocViewer& viewer);

  void MouseDown(cl::TMouseButton button, cl::TShiftState shift, int x, int y);
  void MouseMove(cl::TShiftState shift, int x, int y);
  void MouseUp(cl::TMouseButton button, cl::TShiftState shift, int x, int y);
  void FollowLink();
  bool HotSpotClickHandled();
  // The link or image form control at a panel point.
  std::optional<TLinkHit> GetLinkAt(int x, int y);
  void SelectWord(int x, int y);
  void SelectAll();
  void CopyToClipboard();
  int32_t SelLength();
  void SetSelLength(int32_t length);
  int32_t SelStart() const;
  [[nodiscard]] bool FindText(const std::string& s, bool matchCase);
  [[nodiscard]] bool PositionTo(std::string dest);
  bool NoSelect() const { return noSelect_; }
  void SetNoSelect(bool noSelect);

  // The viewer's auto-scroll message: the steps begin.
  void StartAutoScrollTimer() {
    if (autoScrolling_) autoScrollTimer_.SetEnabled(true);
  }
  void StopAutoScroll();
  // A new document: no caret, no anchor.
  void ResetCaret() {
    caretPos_ = 0;
    selAnchor_ = -1;
  }

  const std::string& URL() const { return url_; }
  const std::string& Target() const { return target_; }
  int32_t CaretPos() const { return caretPos_; }
  bool AutoScrolling() const { return autoScrolling_; }

 private:
  TSectionList& Document() const;
  TPaintPanel& Panel() const;
  void ExtendSelection(int x, int y);
  void AutoScrollStep();
  int32_t DocumentY(int y) const;
  bool IsWordChar(int32_t position, TSectionBase* owner);

  TDocViewer& viewer_;
  std::string url_;
  std::string target_;
  bool noSelect_ = false;
  int32_t caretPos_ = 0;
  bool autoScrolling_ = false;
  bool linkPressed_ = false;
  bool mouseSelecting_ = false;
  bool linkActivated_ = false;
  int32_t selAnchor_ = -1;
  cl::TPoint lastMouse_;  // viewer coordinates of the last move while selecting
  cl::TTimer autoScrollTimer_;
};

}  // namespace html
