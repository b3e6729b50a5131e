#pragma once

#include "html/document/image_obj.h"

namespace html {

// Where a line's floating pictures stand: one that comes before any text,
// control or inline picture of its line stands on the line's top, a later one
// goes below the line. Layout places floats by it and drawing draws them by
// it, each walking the line's pieces in text order.
class TLineStart {
 public:
  // A picture's mark; picture is null when the mark has none.
  void PassPicture(const TImageObj* picture) {
    if (picture && !picture->Floating()) open_ = false;
  }
  void PassTextOrControl() { open_ = false; }
  // Whether a float met now stands on the line's top.
  [[nodiscard]] bool FloatOnTop() const { return open_; }

 private:
  bool open_ = true;
};

}  // namespace html
