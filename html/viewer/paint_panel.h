#pragma once

#include <functional>

#include "platform/gui/gdi_objects.h"
#include "platform/gui/panel.h"

namespace html {

class TDocViewer;

// The viewer's drawing surface. Each paint draws the clip rectangle into an
// off-screen bitmap (background, then the document) and copies it in one blit.
// The bitmap is the panel's size and is kept while that size holds: a paint
// neither makes nor clears one.
class TPaintPanel : public cl::TCustomPanel {
 public:
  TPaintPanel(cl::TComponent* owner, TDocViewer* viewer);

  // Fills the canvas's clip box with the background colour or tiles the
  // document's background picture at the scroll position.
  void DrawBackground(cl::TCanvas& canvas, bool firstTime);
  void Paint() override;
  void MouseDown(cl::TMouseButton button, cl::TShiftState shift, int x, int y) override;

  bool SizeChanged = false;
  // The document's drawing into the off-screen canvas.
  std::function<void(cl::TCanvas& canvas)> OnPaintDocument;

 private:
  // The kept bitmap, made anew when the panel's size has changed.
  win::HBITMAP OffScreen(int32_t width, int32_t height);

  TDocViewer* viewer_;
  win::UniqueBitmap offScreen_;
};

}  // namespace html
