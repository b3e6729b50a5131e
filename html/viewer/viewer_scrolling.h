#pragma once

#include <cstdint>

#include "platform/gui/scroll_bar.h"

namespace cl {
class TCanvas;
}

namespace html {

class TDocViewer;
class TFormControlObj;

// A viewer's scrolling and the paint of its panel: the bars and the panel's
// place, the position in the document, line and page steps that move the
// panel's pixels and paint only the strip uncovered, and the document drawn
// into each paint. The viewer owns it and answers through it.
class TViewerScrolling {
 public:
  static constexpr int32_t VSmallChange = 16;
  static constexpr int32_t HSmallChange = 15;

  explicit TViewerScrolling(TDocViewer& viewer) : viewer_(viewer) {}

  // The panel's bounds and the bars' places, ranges and visibility for the
  // laid-out document.
  void UpdateScrollBars();
  void ScrollToY(int32_t y);
  void HScrollTo(int32_t position);
  int32_t VScrollBarPosition() const;
  void SetVScrollBarPosition(int32_t position);
  int32_t HScrollBarPosition() const;
  // Top section index shl 16 or the offset in it (at most 0xFFFF); the
  // index is read unsigned.
  int32_t Position();
  void SetPosition(int32_t position);
  void VScrollNotify(cl::TScrollCode code, int32_t trackPos);
  // The arrow, page, Home and End keys.
  void KeyDown(uint16_t key);
  // A form control got the focus: scrolled into view when outside it.
  void ScrollToControl(TFormControlObj& control);
  void DrawDocument(cl::TCanvas& canvas);

  int32_t PanelHeight() const;
  int32_t MaxVScroll() const;
  int32_t MaxHScroll() const;

 private:
  // A step of the view to y: the panel's pixels and form controls move, and
  // only the strip uncovered is painted, at once.
  void ScrollPanel(int32_t y);

  TDocViewer& viewer_;
};

}  // namespace html
