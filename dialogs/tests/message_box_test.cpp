/*
 * Drives the message form through MESSAGEDLGPOS and the shortcut exports built on it;
 * MessageBoxTest::Show runs an action on the form named "MessageForm" while the call blocks. The
 * tests map button bits to buttons, captions, glyphs and result codes, and map the type to an icon
 * and a caption. They also pin the layout, positioning by caller coordinates or centring, scaling
 * from 96 pixels per inch, and fitting on the work area. Density guards change the screen's pixels
 * per inch and restore 96 when they go out of scope, and the X-server tests check real window
 * positions in screen pixels.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "suite/brantxt/brantxt.h"
#include "platform/gui/button.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/image.h"
#include "platform/gui/label.h"
#include "platform/gui/screen.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/x_server.h"
#include "platform/gui/virtual_keys.h"
#include "brandlg/confirmations.h"
#include "brandlg/message_boxes.h"

namespace {

using cl::testing::Child;
using cl::testing::ModalDriver;

// Button bits as the export takes them. EveryButton sets bits 0 through 10, eleven buttons in all,
// which is one more than the named constants here; the tests that use it expect 11 buttons.
constexpr std::uint16_t Yes = 1, No = 2, Ok = 4, Cancel = 8, Abort = 16, Retry = 32, Ignore = 64, All = 128,
                        Append = 512, Overwrite = 1024, EveryButton = 0x7FF;

// Same table lookup as in the input dialog tests: string item number through STBITEM.
std::string Text(std::uint16_t number) {
  ShortString text{};
  STBITEM(number, &text);
  return text.Str();
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { cl::testing::EnsureGuiTestApplication(); }

  // Shows the message box through the export while action runs on it.
  std::uint16_t Show(std::string_view msg, std::uint8_t type, std::uint16_t buttons,
                     std::function<void(cl::TForm&)> action, std::int32_t x = -1, std::int32_t y = -1) {
    // The driver is built before the export is called, so it is already waiting when the modal
    // form appears, and it is destroyed as Show returns.
    const ModalDriver driver("MessageForm", std::move(action));
    const ShortString text = ShortString::From(msg);
    return MESSAGEDLGPOS(&text, type, buttons, 0, x, y);
  }
};

// Collects the form's TBitBtn children in Controls order. The row test expects each button to lie
// 85 pixels right of the one before it, so this order is also left-to-right order.
std::vector<cl::TBitBtn*> ButtonsOf(cl::TForm& form) {
  std::vector<cl::TBitBtn*> buttons;
  for (int i = 0; i < form.ControlCount(); ++i)
    if (auto* button = dynamic_cast<cl::TBitBtn*>(form.Controls(i))) buttons.push_back(button);
  return buttons;
}

// Esc answers the cancelling button and Enter the default one. With Cancel present Esc gives 2;
// with Yes|No it gives No's 7; with Ok alone it gives 1. Enter gives Yes's 6 when Yes is present,
// otherwise OK's 1.
TEST_F(MessageBoxTest, EscAndEnterAnswerTheCancelAndDefaultButtons) {
  struct Case {
    std::uint16_t buttons;
    std::uint16_t key;
    std::uint16_t expected;
  } const cases[] = {
      {Yes | No | Cancel, cl::VK_ESCAPE, 2}, {Yes | No, cl::VK_ESCAPE, 7}, {Ok, cl::VK_ESCAPE, 1},
      {Ok | Cancel, cl::VK_ESCAPE, 2},       {Yes | No | Cancel, cl::VK_RETURN, 6}, {Yes | No, cl::VK_RETURN, 6},
      {Ok, cl::VK_RETURN, 1},                {Ok | Cancel, cl::VK_RETURN, 1},
  };
  for (const Case& c : cases) {
    const std::uint16_t result =
        Show("Hotovo?", 3, c.buttons, [&](cl::TForm& form) { cl::testing::TypeKey(form, c.key); });
    EXPECT_EQ(result, c.expected) << "buttons " << c.buttons << " key " << c.key;
  }
}

// Each bit produces one button with a fixed name, result and caption item, for example Append
// (512) gives "APPEND", result 9 and caption Text(11). Every button must carry a glyph.
TEST_F(MessageBoxTest, ClickedButtonsAnswerTheirTableResults) {
  struct Case {
    std::uint16_t bit;
    const char* name;
    std::uint16_t result;
    std::uint16_t captionText;
  } const cases[] = {
      {Yes, "YES", 6, 2},       {No, "NO", 7, 3},        {Ok, "OK", 1, 4},         {Cancel, "CANCEL", 2, 5},
      {Abort, "ABORT", 3, 6},   {Retry, "RETRY", 4, 7},  {Ignore, "IGNORE", 5, 8}, {All, "ALL", 8, 9},
      {Append, "APPEND", 9, 11}, {Overwrite, "OVERWRITE", 10, 12},
  };
  for (const Case& c : cases) {
    std::string caption;
    bool glyph = false;
    const std::uint16_t result = Show("Zpr\xE1va", 2, c.bit, [&](cl::TForm& form) {
      auto& button = Child<cl::TBitBtn>(form, c.name);
      caption = button.Caption();
      glyph = button.HasGlyph();
      button.Click();
    });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(caption, Text(c.captionText)) << c.name;
    EXPECT_TRUE(glyph) << c.name;
  }
}

// A zero mask shows no buttons, yet closing by the title bar still answers 2, and the form keeps a
// client width of at least 150.
TEST_F(MessageBoxTest, AnEmptySetHasNoButtonsAndTheTitleBarCloseAnswersCancel) {
  int width = 0;
  std::size_t buttons = 99;
  const std::uint16_t result = Show("Bez tla\xE8\xEDtek", 2, 0, [&](cl::TForm& form) {
    width = form.ClientWidth();
    buttons = ButtonsOf(form).size();
    cl::testing::CloseByTitleBar(form);
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(buttons, 0u);
  EXPECT_GE(width, 150);
}

TEST_F(MessageBoxTest, BitsAboveTheTableAreIgnored) {
  std::size_t buttons = 0;
  // The bits 0xF800 lie above the table, so only Ok's button may appear.
  Show("x", 2, 0xF800 | Ok, [&](cl::TForm& form) {
    buttons = ButtonsOf(form).size();
    form.SetModalResult(1);
  });
  EXPECT_EQ(buttons, 1u);
}

// Types 0 to 3 show an icon and take caption Text(41 + type); every other type, up to 255, has no
// icon and the caption "dialogs_tests". The label starts 52 pixels in beside the icon (10 + 32 +
// 10), or 10 pixels in without one.
TEST_F(MessageBoxTest, TypesGiveTheirIconAndCaptionAndUnknownTypesAreCustom) {
  struct Case {
    std::uint8_t type;
    bool icon;
    std::string caption;
  } const cases[] = {
      {0, true, Text(41)}, {1, true, Text(42)},          {2, true, Text(43)},
      {3, true, Text(44)}, {4, false, "dialogs_tests"}, {7, false, "dialogs_tests"},
      {255, false, "dialogs_tests"},
  };
  for (const Case& c : cases) {
    bool icon = false;
    std::string caption;
    int labelLeft = 0;
    const std::uint16_t result = Show("Typ zpr\xE1vy", c.type, Ok, [&](cl::TForm& form) {
      icon = cl::testing::FindNamedControl(form, "Image") != nullptr;
      caption = form.Caption();
      labelLeft = Child<cl::TLabel>(form, "Message").Left();
      cl::testing::TypeKey(form, cl::VK_RETURN);
    });
    EXPECT_EQ(result, 1) << int(c.type);
    EXPECT_EQ(icon, c.icon) << int(c.type);
    EXPECT_EQ(caption, c.caption) << int(c.type);
    EXPECT_EQ(labelLeft, c.icon ? 10 + 32 + 10 : 10) << int(c.type);
  }
}

// Checks three sets of one, three and seven buttons. All buttons are 77 by 27 and 8 pixels apart,
// in one row 10 pixels below the lower of label and icon. The row is centred to within a pixel
// because odd widths split unevenly, and it keeps at least 15 pixels to the left.
TEST_F(MessageBoxTest, ButtonsAreARowOfEqualButtonsCentredBelowTheContent) {
  for (const std::uint16_t set : {std::uint16_t(Ok), std::uint16_t(Yes | No | Cancel),
                                  std::uint16_t(Yes | No | Ok | Cancel | Abort | Retry | Ignore)}) {
    Show("\xD8\xE1" "dek tla\xE8\xEDtek", 1, set, [&](cl::TForm& form) {
      const std::vector<cl::TBitBtn*> buttons = ButtonsOf(form);
      ASSERT_FALSE(buttons.empty());
      const auto& label = Child<cl::TLabel>(form, "Message");
      const auto& image = Child<cl::TImage>(form, "Image");
      const int contentBottom = std::max(label.Top() + label.Height(), image.Top() + image.Height());
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->Width(), 77);
        EXPECT_EQ(buttons[i]->Height(), 27);
        EXPECT_EQ(buttons[i]->Top(), contentBottom + 10);
        if (i > 0) {
          EXPECT_EQ(buttons[i]->Left(), buttons[i - 1]->Left() + 77 + 8);
        }
      }
      const int rowLeft = buttons.front()->Left(), rowRight = buttons.back()->Left() + 77;
      EXPECT_LE(std::abs(rowLeft + rowRight - form.ClientWidth()), 1) << "the row is centred";
      EXPECT_GE(rowLeft, 15);
      // Client height is max(55, max(icon + 10, label + 10) + 45): a 32-pixel icon over a 16-pixel
      // label gives 42 + 45 = 87.
      EXPECT_EQ(form.ClientHeight(), std::max(55, std::max(image.Height() + 10, label.Height() + 10) + 45));
      form.SetModalResult(2);
    });
  }
}

TEST_F(MessageBoxTest, AShortLineCentresTheLabelOnTheIcon) {
  Show("Kr\xE1tce", 0, Ok, [&](cl::TForm& form) {
    const auto& label = Child<cl::TLabel>(form, "Message");
    const auto& image = Child<cl::TImage>(form, "Image");
    EXPECT_EQ(image.Top(), 10);
    // The label is centred vertically on the 32-pixel icon: a 16-pixel label gives Top 10 + 16 - 8
    // = 18.
    EXPECT_EQ(label.Top(), 10 + 32 / 2 - label.Height() / 2);
    form.SetModalResult(1);
  });
}

TEST_F(MessageBoxTest, ALongMessageWrapsAtHalfTheScreenWidth) {
  std::string msg;
  // The 120 words run past 255 bytes and are cut to 255, the same bound the many-lines message
  // below keeps.
  for (int i = 0; i < 120; ++i) msg += "slovo" + std::to_string(i) + " ";
  msg.resize(255);
  const int half = cl::Screen().Width() / 2;
  Show(msg, 4, Ok, [&](cl::TForm& form) {
    auto& label = Child<cl::TLabel>(form, "Message");
    const int lineHeight = label.Canvas().TextHeight("Ag");
    // The wrap width lies between three quarters of half the screen and half the screen itself.
    EXPECT_LE(label.Width(), half);
    EXPECT_GT(label.Width(), half * 3 / 4);
    EXPECT_GE(label.Height(), 3 * lineHeight);
    EXPECT_EQ(label.Top(), 10);
    EXPECT_EQ(label.Font().Style(), cl::fsBold) << "the label shows the form's font it was measured in";
    // Measuring the caption again at the label's width with word breaks must give the label's own
    // height, so the label was sized in the font it draws with.
    const cl::TRect lines = cl::DrawText(label.Canvas(), label.Caption(), cl::TRect{0, 0, label.Width(), 0},
                                         cl::DT_WORDBREAK | cl::DT_CALCRECT);
    EXPECT_EQ(lines.Height(), label.Height());
    // 10 pixels above the label plus 45 for the button band: a 48-pixel label gives a 103-pixel
    // client height.
    EXPECT_EQ(form.ClientHeight(), label.Height() + 10 + 45);
    EXPECT_EQ(form.ClientWidth(), label.Width() + 20);
    form.SetModalResult(1);
  });
}

// A non-negative x or y sets that edge of the window, and a negative one centres that axis on the
// screen. For example {40, -1} puts Left at 40 and centres Top.
TEST_F(MessageBoxTest, PositionsMoveTheEdgesAndNegativeOnesKeepTheCentre) {
  struct Case {
    std::int32_t x, y;
  } const cases[] = {{0, 0}, {-1, -1}, {40, -1}, {-1, 25}};
  for (const Case& c : cases) {
    cl::TRect bounds;
    Show("M\xEDsto", 2, Ok, [&](cl::TForm& form) {
      bounds = form.BoundsRect();
      form.SetModalResult(1);
    }, c.x, c.y);
    const int centredLeft = cl::Screen().Width() / 2 - bounds.Width() / 2;
    const int centredTop = cl::Screen().Height() / 2 - bounds.Height() / 2;
    EXPECT_EQ(bounds.Left, c.x >= 0 ? c.x : centredLeft) << c.x;
    EXPECT_EQ(bounds.Top, c.y >= 0 ? c.y : centredTop) << c.y;
  }
}

TEST_F(MessageBoxTest, OnADenserScreenTheFormIsScaledFrom96PixelsPerInch) {
  struct Density {
    // The guard's destructor restores 96 even if an expectation inside fails, so later tests see
    // the usual density.
    Density() { cl::Screen().SetPixelsPerInch(144); }
    ~Density() { cl::Screen().SetPixelsPerInch(96); }
  } const density;
  Show("Hustota", 2, Yes | No, [&](cl::TForm& form) {
    const std::vector<cl::TBitBtn*> buttons = ButtonsOf(form);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Width(), 116);  // 77 x 1.5, rounded half away from zero
    // 27 x 1.5 = 40.5, rounded half away from zero to 41.
    EXPECT_EQ(buttons[0]->Height(), 41);
    EXPECT_EQ(Child<cl::TLabel>(form, "Message").Left(), 78);  // (10 + 32 + 10) x 1.5
    // 10 x 1.5 = 15.
    EXPECT_EQ(Child<cl::TImage>(form, "Image").Left(), 15);
    form.SetModalResult(6);
  });
  // The caller's position is a screen position: it is not scaled with the
  // form, and a kept centre is that of the scaled form.
  struct Case {
    std::int32_t x, y;
  } const cases[] = {{100, 200}, {0, 0}, {-1, -1}, {100, -1}};
  for (const Case& c : cases) {
    cl::TRect bounds;
    Show("M\xEDsto", 2, Ok, [&](cl::TForm& form) {
      bounds = form.BoundsRect();
      form.SetModalResult(1);
    }, c.x, c.y);
    EXPECT_EQ(bounds.Left, c.x >= 0 ? c.x : cl::Screen().Width() / 2 - bounds.Width() / 2) << c.x;
    EXPECT_EQ(bounds.Top, c.y >= 0 ? c.y : cl::Screen().Height() / 2 - bounds.Height() / 2) << c.y;
    // At 1.5 times 96 dpi, the 150-pixel minimum width becomes at least 225.
    EXPECT_GE(bounds.Width(), 225) << "the size follows the density";
  }
}

// Whether every button lies wholly inside the form's client area, none over
// another: each can be reached.
::testing::AssertionResult EveryButtonReachable(cl::TForm& form) {
  // Each pair of buttons is tested once (j < i). The inequalities are strict, so buttons whose
  // edges only touch do not count as covering each other.
  const std::vector<cl::TBitBtn*> buttons = ButtonsOf(form);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const cl::TRect a = buttons[i]->BoundsRect();
    if (a.Left < 0 || a.Top < 0 || a.Right > form.ClientWidth() || a.Bottom > form.ClientHeight())
      return ::testing::AssertionFailure() << buttons[i]->Name() << " lies outside the form";
    for (std::size_t j = 0; j < i; ++j) {
      const cl::TRect b = buttons[j]->BoundsRect();
      if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
        return ::testing::AssertionFailure() << buttons[i]->Name() << " covers " << buttons[j]->Name();
    }
  }
  return ::testing::AssertionSuccess();
}

// The edges are inclusive: a rectangle equal to outer counts as within it.
bool Within(const cl::TRect& inner, const cl::TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// A box wider or taller than the screen's work area (the offscreen screen
// is 800 x 600) wraps its buttons into more rows and cuts its message, so
// that it lies wholly on the work area with every button in it; a caller's
// point near the far corner moves it back onto the work area.
TEST_F(MessageBoxTest, TheBoxLiesOnTheWorkAreaWithEveryButtonInIt) {
  std::string lines;
  while (lines.size() + 2 <= 255) lines += "a\n";
  struct Case {
    const char* what;
    std::string msg;
    std::uint16_t buttons;
    int pixelsPerInch;
    std::int32_t x, y;
    int buttonRows;
  } const cases[] = {
      {"all eleven buttons", "V\xFD" "b\xECr", EveryButton, 96, -1, -1, 2},
      {"all eleven buttons, scaled to 144 dpi", "V\xFD" "b\xECr", EveryButton, 144, -1, -1, 2},
      {"a row that fits", "V\xFD" "b\xECr", Yes | No | Cancel, 96, -1, -1, 1},
      {"a message of many lines", lines, Yes | No, 96, -1, -1, 1},
      {"the caller's point near the far corner", "Roh", Ok, 96, 790, 590, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets its own density, and the guard restores 96 at the end of every iteration.
    struct Density {
      explicit Density(int ppi) { cl::Screen().SetPixelsPerInch(ppi); }
      ~Density() { cl::Screen().SetPixelsPerInch(96); }
    } const density(c.pixelsPerInch);
    cl::TRect bounds;
    std::set<int> rows;
    std::size_t count = 0;
    Show(c.msg, 3, c.buttons, [&](cl::TForm& form) {
      bounds = form.BoundsRect();
      EXPECT_TRUE(EveryButtonReachable(form));
      // Buttons that share a Top value lie in one row, so the number of distinct Tops is the
      // number of rows.
      for (cl::TBitBtn* button : ButtonsOf(form)) rows.insert(button->Top());
      count = ButtonsOf(form).size();
      form.SetModalResult(2);
    }, c.x, c.y);
    const cl::TRect area = cl::Screen().WorkArea();
    EXPECT_TRUE(Within(bounds, area)) << bounds.Left << "," << bounds.Top << " " << bounds.Width() << "x"
                                      << bounds.Height() << " on " << area.Width() << "x" << area.Height();
    // No button may be dropped to make the box fit: the count must equal the number of bits set in
    // the mask.
    EXPECT_EQ(count, static_cast<std::size_t>(std::popcount(c.buttons)));
    EXPECT_EQ(static_cast<int>(rows.size()), c.buttonRows);
  }
}

// Where Qt scales the screen (144 dpi on X: 1.5 of the screen's pixels to
// one of Qt's), the caller's position is still in the screen's pixels, to
// within ratio / 2 (Qt places windows at whole coordinates of its own); an
// axis given as -1 keeps the centred position.
class MessageBoxOnAnXServer : public MessageBoxTest {};

TEST_F(MessageBoxOnAnXServer, TheBoxShowsAtTheCallersScreenPixels) {
  // Outside an X server, this test has nothing to measure and is skipped.
  if (!cl::testing::OnAnXServer()) GTEST_SKIP() << "Qt does not run on X";
  const double ratio = cl::testing::DevicePixelRatio();
  ASSERT_EQ(ratio, cl::testing::RequestedDevicePixelRatio()) << "the X run scales its screen as asked (QT_FONT_DPI)";
  const auto shownAt = [&](std::int32_t x, std::int32_t y) {
    std::optional<cl::TPoint> shown;
    Show("M\xEDsto", 2, Ok, [&](cl::TForm& form) {
      shown = cl::testing::XWindowPosition(form);
      form.SetModalResult(1);
    }, x, y);
    return shown;
  };
  // The centred position is measured first so that an axis given as -1 can be compared with it.
  const std::optional<cl::TPoint> centred = shownAt(-1, -1);
  ASSERT_TRUE(centred.has_value());
  struct Case {
    std::int32_t x, y;
  } const cases[] = {{100, 200}, {0, 0}, {603, 411}, {100, -1}, {-1, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const std::optional<cl::TPoint> shown = shownAt(c.x, c.y);
    ASSERT_TRUE(shown.has_value());
    // At a ratio of 1.5 the tolerance is ceil(0.75) = 1 pixel.
    EXPECT_LE(std::abs(shown->X - (c.x >= 0 ? c.x : centred->X)), std::ceil(ratio / 2)) << shown->X;
    EXPECT_LE(std::abs(shown->Y - (c.y >= 0 ? c.y : centred->Y)), std::ceil(ratio / 2)) << shown->Y;
  }
}

// The box with every button at the screen's density (957 pixels wide at
// 96 dpi, 1436 at 144 on the 1280-pixel screen): on the work area whether
// centred or put near the far corner by the caller, every button in it.
TEST_F(MessageBoxOnAnXServer, TheBoxWithEveryButtonLiesWhollyOnTheScreen) {
  if (!cl::testing::OnAnXServer()) GTEST_SKIP() << "Qt does not run on X";
  const double ratio = cl::testing::DevicePixelRatio();
  ASSERT_EQ(ratio, cl::testing::RequestedDevicePixelRatio()) << "the X run scales its screen as asked (QT_FONT_DPI)";
  const cl::TRect area = cl::Screen().WorkArea();
  // Work-area corners converted to the screen's pixels, the same unit XWindowPosition reports.
  const cl::TPoint areaStart = cl::Screen().ToScreenPixels({area.Left, area.Top});
  const cl::TPoint areaEnd = cl::Screen().ToScreenPixels({area.Right, area.Bottom});
  // Qt rounds a window's place and size to the screen's pixels apart.
  const int slack = ratio > 1 ? static_cast<int>(std::ceil(ratio / 2)) : 0;
  struct Case {
    std::int32_t x, y;
  } const cases[] = {{-1, -1}, {1200, 1000}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    std::optional<cl::TPoint> shown;
    cl::TPoint extent;
    Show("V\xFD" "b\xECr", 3, EveryButton, [&](cl::TForm& form) {
      shown = cl::testing::XWindowPosition(form);
      // The form's size converted to screen pixels: a 957-pixel width at ratio 1.5 gives
      // lround(1435.5) = 1436.
      extent = {static_cast<int>(std::lround(form.Width() * ratio)), static_cast<int>(std::lround(form.Height() * ratio))};
      EXPECT_TRUE(EveryButtonReachable(form));
      EXPECT_EQ(ButtonsOf(form).size(), 11u);
      form.SetModalResult(2);
    }, c.x, c.y);
    ASSERT_TRUE(shown.has_value());
    EXPECT_GE(shown->X, areaStart.X - slack);
    EXPECT_GE(shown->Y, areaStart.Y - slack);
    EXPECT_LE(shown->X + extent.X, areaEnd.X + slack) << "from " << shown->X << ", " << extent.X << " wide";
    EXPECT_LE(shown->Y + extent.Y, areaEnd.Y + slack) << "from " << shown->Y << ", " << extent.Y << " high";
  }
}

// The message form must stay above other windows.
TEST_F(MessageBoxTest, TheFormStaysOnTop) {
  bool onTop = false;
  Show("Navrchu", 2, Ok, [&](cl::TForm& form) {
    onTop = form.StaysOnTop();
    form.SetModalResult(1);
  });
  EXPECT_TRUE(onTop);
}

// At both densities the user cannot resize the form, and the form still gets a positive size.
TEST_F(MessageBoxTest, TheBorderCannotBeDraggedAtEitherDensity) {
  for (const int pixelsPerInch : {96, 144}) {
    struct Density {
      explicit Density(int ppi) { cl::Screen().SetPixelsPerInch(ppi); }
      ~Density() { cl::Screen().SetPixelsPerInch(96); }
    } const density(pixelsPerInch);
    bool resizable = true;
    int width = 0, height = 0;
    Show("Pevn\xE1 velikost", 2, Ok, [&](cl::TForm& form) {
      resizable = cl::testing::UserCanResize(form);
      width = form.Width();
      height = form.Height();
      form.SetModalResult(1);
    });
    EXPECT_FALSE(resizable) << pixelsPerInch;
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
  }
}

// Each shortcut shows the message form with a fixed type and button set. SHOWMESSAGE uses the
// "dialogs_tests" caption with OK; MESSAGEDLG and TOPMESSAGE pass their type and mask through;
// WARNING, CONFIRM, OK and ERROR show string item number under a type's caption. EVENTOK shows
// Text(20485) under Text(43).
TEST_F(MessageBoxTest, TheShortcutsShowTheirTypeButtonsAndText) {
  struct Case {
    const char* name;
    std::function<std::uint16_t()> call;
    std::string caption;
    std::string message;
    std::vector<std::string> buttons;
  } const cases[] = {
      {"SHOWMESSAGE", [] { const auto m = ShortString::From("Ahoj"); return SHOWMESSAGE(&m); }, "dialogs_tests",
       "Ahoj", {"OK"}},
      {"MESSAGEDLG", [] { const auto m = ShortString::From("Ano?"); return MESSAGEDLG(&m, 3, Yes | No, 0); },
       Text(44), "Ano?", {"YES", "NO"}},
      {"TOPMESSAGE", [] { const auto m = ShortString::From("Naho\xF8" "e"); return TOPMESSAGE(&m, 0, Ok, 0); }, Text(41),
       "Naho\xF8" "e", {"OK"}},
      {"WARNING", [] { return WARNING(20485); }, Text(41), Text(20485), {"OK"}},
      {"CONFIRM", [] { return CONFIRM(20485); }, Text(44), Text(20485), {"YES", "NO"}},
      {"OK", [] { return OK(20485); }, Text(43), Text(20485), {"OK"}},
      {"ERROR", [] { return ERROR(20485); }, Text(42), Text(20485), {"OK"}},
      {"EVENTOK", [] { return EVENTOK(); }, Text(43), Text(20485), {"OK"}},
  };
  for (const Case& c : cases) {
    std::string caption, message;
    std::vector<std::string> names;
    std::uint16_t result = 0;
    {
      const ModalDriver driver("MessageForm", [&](cl::TForm& form) {
        caption = form.Caption();
        message = Child<cl::TLabel>(form, "Message").Caption();
        for (cl::TBitBtn* button : ButtonsOf(form)) names.push_back(button->Name());
        cl::testing::TypeKey(form, cl::VK_ESCAPE);
      });
      result = c.call();
    }
    EXPECT_EQ(caption, c.caption) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(names, c.buttons) << c.name;
    // Esc answers as in the key test: 7 for a Yes|No pair and 1 for OK alone.
    EXPECT_EQ(result, c.buttons.size() == 2 ? 7 : 1) << c.name;
  }
}

}  // namespace
