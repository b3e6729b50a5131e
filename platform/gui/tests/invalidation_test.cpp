// An invalidation reaches what a control shows: on the screen, the control
// looks as it would painted anew. Scrolling controls draw on a viewport of
// their own, which is where it must arrive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gui/edit.h"
#include "platform/gui/list_box.h"
#include "platform/gui/owner_draw_list_box.h"
#include "platform/gui/panel.h"
#include "platform/gui/test_support/screen_pixels.h"
#include "window_fixture.h"

namespace {

using cl::Make;
namespace t = cl::testing;

using InvalidationTest = WindowTest;

TEST_F(InvalidationTest, WhatIsShownAfterAnInvalidationIsWhatAFreshPaintGives) {
  cl::TColor rowColour = 0x0000FF;
  const auto ownerDrawn = [&](cl::TForm& on) {
    auto* list = Make<cl::TOwnerDrawListBox>(on);
    list->SetParent(&on);
    list->SetItemHeight(18);
    for (const char* row : {"a", "b", "c"}) list->Items().Add(row);
    // Only the second row's colour changes.
    list->OnDrawItem = [list, &rowColour](cl::TWinControl*, int index, cl::TRect rect, cl::TOwnerDrawState) {
      list->ItemCanvas().FillRect(rect, index == 1 ? rowColour : 0xFFFFFF);
    };
    return list;
  };
  struct Case {
    const char* what;
    std::function<cl::TControl*(cl::TForm&)> make;
    // Changes what the control draws, without its knowledge, and invalidates.
    std::function<void(cl::TControl&)> change;
  } const cases[] = {
      {"a list's tab stops",
       [](cl::TForm& on) {
         auto* list = Make<cl::TListBox>(on);
         list->SetParent(&on);
         for (const char* row : {"A\t0", "B\t0", "C\t0"}) list->Items().Add(row);
         list->SetTabStops({20});
         return list;
       },
       [](cl::TControl& list) { static_cast<cl::TListBox&>(list).SetTabStops({100}); }},
      {"an owner-drawn list, Invalidate", ownerDrawn,
       [&](cl::TControl& list) {
         rowColour = 0x00FF00;
         list.Invalidate();
       }},
      {"an owner-drawn list, InvalidateRect", ownerDrawn,
       [&](cl::TControl& list) {
         rowColour = 0xFF0000;
         list.InvalidateRect(static_cast<cl::TOwnerDrawListBox&>(list).ItemRect(1));
       }},
      {"an owner-drawn list, Repaint", ownerDrawn,
       [&](cl::TControl& list) {
         rowColour = 0x00FFFF;
         list.Repaint();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rowColour = 0x0000FF;
    cl::TControl* control = c.make(*form);
    control->SetBounds(10, 10, 200, 100);
    t::ProcessEvents();
    const cl::TRect box = cl::Bounds(0, 0, control->Width(), control->Height());
    const t::ScreenArea before = t::ShownPixels(*control, box);
    c.change(*control);
    const t::ScreenArea shown = t::ShownPixels(*control, box);
    EXPECT_NE(shown.Pixels, before.Pixels) << "the change shows";
    EXPECT_EQ(shown.Pixels, t::ScreenPixels(*control, box).Pixels) << "as a fresh paint shows it";
    cl::FreeComponent(control);
    t::ProcessEvents();
  }
}

}  // namespace

namespace {

// Scrolling a control's whole client area moves its child windows with the
// pixels, and their places as the program reads them follow; a scroll of a
// rectangle leaves them.
TEST_F(InvalidationTest, AScrollMovesTheChildWindowsAndTheirPlaces) {
  auto* panel = Make<cl::TPanel>(*form);
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 300, 200);
  auto* edit = Make<cl::TEdit>(*panel);
  edit->SetParent(panel);
  edit->SetBounds(20, 100, 80, 24);
  t::ProcessEvents();
  panel->ScrollWindow(0, -16);
  EXPECT_EQ(edit->Left(), 20);
  EXPECT_EQ(edit->Top(), 84);
  panel->ScrollWindow(5, 30);
  EXPECT_EQ(edit->Left(), 25);
  EXPECT_EQ(edit->Top(), 114);
  const cl::TRect strip{0, 0, 300, 50};
  panel->ScrollWindow(0, 10, &strip);
  EXPECT_EQ(edit->Top(), 114);
}

}  // namespace
