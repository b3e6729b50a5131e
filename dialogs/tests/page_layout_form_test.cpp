/*
 * Drives the page-layout dialog through its modal form and checks what it shows and what it writes
 * to the configuration. Each test writes a brancfg.ini into a scratch directory that
 * BRANNIK_WINDIR points at, opens the dialog with Edit, and acts on the form inside the callback
 * the ModalDriver runs while the dialog is up. Afterwards it reads back the controls, the stored
 * layouts through CFGGETPAGELAYOUT, or the file's bytes. The tabs map to layouts as PrintText to
 * 51, CreateFax to 53 and PrintFax to 52. Margins and SetMargins use the order top, left, right,
 * bottom, while Stored follows the configuration's left, right, top, bottom, width, height.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/brancfg/brancfg.h"
#include "suite/brantxt/brantxt.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/notebook.h"
#include "platform/gui/paint_box.h"
#include "platform/gui/spin_edit.h"
#include "platform/gui/tab_set.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/screen_pixels.h"
#include "platform/gui/virtual_keys.h"
#include "brandlg/editors.h"
#include "file_bytes.h"
#include "platform/core/test_support/scoped_environment.h"

namespace {

using cl::testing::Child;
using cl::testing::ModalDriver;

// Fetches a string-table text by its number, so expected captions are compared against the text
// library rather than against literal strings.
std::string Text(std::uint16_t number) {
  ShortString text{};
  STBITEM(number, &text);
  return text.Str();
}

// Layouts as the configuration keeps them: left, right, top, bottom, width,
// height.
constexpr const char* kThreeLayouts =
    "[Config]\r\n"
    "PageLayout51=10,11,12,13,210,297\r\n"
    "PageLayout53=21,22,23,24,200,300\r\n"
    "PageLayout52=31,32,33,34,100,150\r\n";

// Controls are found by name, built as "SpnEdt" plus the page and the side, e.g.
// "SpnEdtPrintTextTop".
cl::TSpinEdit& Spin(cl::TForm& form, const std::string& page, const char* side) {
  return Child<cl::TSpinEdit>(form, "SpnEdt" + page + side);
}

void SetMargins(cl::TForm& form, const std::string& page, int top, int left, int right, int bottom) {
  Spin(form, page, "Top").SetValue(top);
  Spin(form, page, "Left").SetValue(left);
  Spin(form, page, "Right").SetValue(right);
  Spin(form, page, "Bottom").SetValue(bottom);
}

// Returns top, left, right, bottom, the order SetMargins takes; for layout 51 of kThreeLayouts
// (left 10, right 11, top 12, bottom 13) this gives {12, 10, 11, 13}.
std::vector<int> Margins(cl::TForm& form, const std::string& page) {
  return {Spin(form, page, "Top").Value(), Spin(form, page, "Left").Value(), Spin(form, page, "Right").Value(),
          Spin(form, page, "Bottom").Value()};
}

// Reads the layout back through the configuration library rather than the dialog, in the stored
// order left, right, top, bottom, width, height.
std::vector<int> Stored(std::uint8_t id) {
  tPageLayout layout{};
  CFGGETPAGELAYOUT(id, &layout);
  return {layout.left, layout.right, layout.top, layout.bottom, layout.width, layout.height};
}

// The whole file as one string, so a test can compare the configuration byte for byte.
std::string Contents(const std::string& file) {
  const std::vector<char> bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

// A configuration of its own in a scratch Windows directory.
class PageLayoutFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cl::testing::EnsureGuiTestApplication();
    // The variable holds the scratch directory with a trailing separator, so Config() names the
    // file the dialog reads and writes.
    windir_.emplace("BRANNIK_WINDIR", dir_ / "");
  }
  // Drops the environment variable before the fixture and its directory go away.
  void TearDown() override { windir_.reset(); }

  std::string Config() const { return dir_ / "brancfg.ini"; }
  void WriteConfig(const std::string& text) const { std::ofstream(Config(), std::ios::binary) << text; }
  // The driver is built before EDITPAGELAYOUTS so it can run the action once the form named
  // PageLayoutForm is shown; each action here ends by closing the form, which lets the modal call
  // return.
  void Edit(std::int32_t startTab, std::function<void(cl::TForm&)> action) const {
    const ModalDriver driver("PageLayoutForm", std::move(action));
    EDITPAGELAYOUTS(startTab);
  }

 private:
  cl::testing::TempDirectory dir_;
  std::optional<cl::testing::ScopedEnvironmentVariable> windir_;
};

TEST_F(PageLayoutFormTest, EachTabTakesItsLayoutsMargins) {
  WriteConfig(kThreeLayouts);
  Edit(0, [](cl::TForm& form) {
    EXPECT_EQ(Margins(form, "PrintText"), (std::vector<int>{12, 10, 11, 13}));
    EXPECT_EQ(Margins(form, "CreateFax"), (std::vector<int>{23, 21, 22, 24}));
    EXPECT_EQ(Margins(form, "PrintFax"), (std::vector<int>{33, 31, 32, 34}));
    // The undo button is already enabled on opening, before anything has been edited.
    EXPECT_TRUE(Child<cl::TBitBtn>(form, "BitBtnUndo").Enabled());
    cl::testing::TypeKey(form, cl::VK_ESCAPE);
  });
}

// Each case edits two tabs and then closes without OK; the modal result must be cancel and the
// file must keep its exact bytes.
TEST_F(PageLayoutFormTest, CancelStoresNothing) {
  struct Case {
    const char* name;
    std::function<void(cl::TForm&)> close;
  } const cases[] = {
      {"Esc", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_ESCAPE); }},
      {"Shift+Esc", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_ESCAPE, cl::ssShift); }},
      {"Ctrl+Esc", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_ESCAPE, cl::ssCtrl); }},
      {"Cancel", [](cl::TForm& f) { Child<cl::TBitBtn>(f, "BitBtnCancel").Click(); }},
      {"title bar", [](cl::TForm& f) { cl::testing::CloseByTitleBar(f); }},
  };
  for (const Case& c : cases) {
    // Rewritten on every pass so each case starts from the same file.
    WriteConfig(kThreeLayouts);
    int result = -1;
    Edit(0, [&](cl::TForm& form) {
      SetMargins(form, "PrintText", 1, 2, 3, 4);
      SetMargins(form, "PrintFax", 5, 6, 7, 8);
      c.close(form);
      result = form.ModalResult();
    });
    EXPECT_EQ(result, cl::mrCancel) << c.name;
    EXPECT_EQ(Contents(Config()), kThreeLayouts) << c.name;
  }
}

TEST_F(PageLayoutFormTest, OkStoresAllThreeLayoutsIn51_53_52Order) {
  // Nothing configured yet: each layout reads as its default and is written
  // anew, so the file shows the order of the stores.
  WriteConfig("[Config]\r\n");
  Edit(0, [](cl::TForm& form) {
    SetMargins(form, "PrintText", 1, 2, 3, 4);
    SetMargins(form, "CreateFax", 5, 6, 7, 8);
    SetMargins(form, "PrintFax", 9, 10, 11, 12);
    Child<cl::TBitBtn>(form, "BitBtnOK").Click();
  });
  // With no layouts configured, width and height come out as 210 and 297, and margins are stored
  // left, right, top, bottom, so SetMargins(1, 2, 3, 4) reads back as {2, 3, 1, 4}.
  EXPECT_EQ(Stored(51), (std::vector<int>{2, 3, 1, 4, 210, 297}));
  EXPECT_EQ(Stored(53), (std::vector<int>{6, 7, 5, 8, 210, 297}));
  EXPECT_EQ(Stored(52), (std::vector<int>{10, 11, 9, 12, 210, 297}));
  const std::string file = Contents(Config());
  const auto at51 = file.find("PageLayout51"), at53 = file.find("PageLayout53"), at52 = file.find("PageLayout52");
  ASSERT_NE(at52, std::string::npos);
  EXPECT_LT(at51, at53);
  EXPECT_LT(at53, at52);
}

TEST_F(PageLayoutFormTest, OkKeepsThePageSizesAndTheUnshownTabsMargins) {
  WriteConfig(kThreeLayouts);
  Edit(0, [](cl::TForm& form) {
    Spin(form, "PrintText", "Top").SetValue(40);
    // Enter closes the dialog as OK; only the top of layout 51 changes, while the page sizes and
    // the other tabs' margins stay as read.
    cl::testing::TypeKey(form, cl::VK_RETURN);
  });
  EXPECT_EQ(Stored(51), (std::vector<int>{10, 11, 40, 13, 210, 297}));
  EXPECT_EQ(Stored(53), (std::vector<int>{21, 22, 23, 24, 200, 300}));
  EXPECT_EQ(Stored(52), (std::vector<int>{31, 32, 33, 34, 100, 150}));
}

// Selects the field's text and types digits over it, key by key.
void TypeInto(cl::TSpinEdit& spin, const std::string& digits) {
  spin.SetFocus();
  // Processing events lets focus arrive before Ctrl+A, so the select-all reaches the field.
  cl::testing::ProcessEvents();
  cl::testing::PressKey(spin, 'A', cl::ssCtrl);
  for (const char digit : digits) cl::testing::PressKey(spin, static_cast<std::uint16_t>(digit), 0, digit);
}

// Each case types into the PrintText top field, whose maximum is 100, so 150 and 1000 are clamped.
// The text keeps the typed digits while the field has focus, yet Value already reports the clamped
// number; leaving by Tab rewrites the text, e.g. "150" becomes "100".
TEST_F(PageLayoutFormTest, ATypedMarginIsTakenAndBroughtIntoTheRangeWhenTheFieldIsLeft) {
  struct Case {
    const char* name;
    const char* typed;
    bool leaveByTab;  // else Enter closes with OK from the field
    // Empty for the Enter cases, where the text after leaving is not checked.
    std::string shownAfterLeaving;
    int stored;
  } const cases[] = {
      {"150, Tab", "150", true, "100", 100},
      {"150, Enter", "150", false, "", 100},
      {"1000, Tab", "1000", true, "100", 100},
      {"42, Tab", "42", true, "42", 42},
      {"0, Enter", "0", false, "", 0},
  };
  for (const Case& c : cases) {
    WriteConfig(kThreeLayouts);
    std::string typedShows, leftShows;
    int valueWhileTyped = -1;
    Edit(0, [&](cl::TForm& form) {
      cl::TSpinEdit& top = Spin(form, "PrintText", "Top");
      TypeInto(top, c.typed);
      typedShows = top.Text();
      valueWhileTyped = top.Value();
      if (c.leaveByTab) {
        cl::testing::TypeKey(form, cl::VK_TAB);
        cl::testing::ProcessEvents();
        // Confirms that Tab moved focus away, so the text read next is the one shown after
        // leaving.
        EXPECT_NE(form.ActiveControl(), &top) << c.name;
        leftShows = top.Text();
        Child<cl::TBitBtn>(form, "BitBtnOK").Click();
      } else {
        cl::testing::TypeKey(form, cl::VK_RETURN);
      }
    });
    EXPECT_EQ(typedShows, c.typed) << c.name << ": every key is taken";
    EXPECT_EQ(valueWhileTyped, c.stored) << c.name;
    if (c.leaveByTab) {
      EXPECT_EQ(leftShows, c.shownAfterLeaving) << c.name;
    }
    // Only the top margin, third in the stored order, takes the clamped value.
    EXPECT_EQ(Stored(51), (std::vector<int>{10, 11, c.stored, 13, 210, 297})) << c.name;
  }
}

// Default sets all four margins of the shown tab to 20 and keeps the page size; Undo returns the
// margins read at opening, whether after an edit or after a Default.
TEST_F(PageLayoutFormTest, DefaultAndUndoPutALayoutIntoTheShownTab) {
  struct Case {
    const char* name;
    std::function<void(cl::TForm&)> buttons;
    std::vector<int> shownMargins;
    bool ok;
    std::vector<int> stored51;
  } const cases[] = {
      {"Default, then Cancel", [](cl::TForm& f) { Child<cl::TBitBtn>(f, "BitBtnDefault").Click(); },
       {20, 20, 20, 20}, false, {10, 11, 12, 13, 210, 297}},
      {"Default, then OK", [](cl::TForm& f) { Child<cl::TBitBtn>(f, "BitBtnDefault").Click(); },
       {20, 20, 20, 20}, true, {20, 20, 20, 20, 210, 297}},
      {"an edit undone",
       [](cl::TForm& f) {
         SetMargins(f, "PrintText", 1, 2, 3, 4);
         Child<cl::TBitBtn>(f, "BitBtnUndo").Click();
       },
       {12, 10, 11, 13}, true, {10, 11, 12, 13, 210, 297}},
      {"Default undone",
       [](cl::TForm& f) {
         Child<cl::TBitBtn>(f, "BitBtnDefault").Click();
         Child<cl::TBitBtn>(f, "BitBtnUndo").Click();
       },
       {12, 10, 11, 13}, true, {10, 11, 12, 13, 210, 297}},
  };
  for (const Case& c : cases) {
    WriteConfig(kThreeLayouts);
    std::vector<int> shown, otherTab;
    Edit(0, [&](cl::TForm& form) {
      c.buttons(form);
      shown = Margins(form, "PrintText");
      otherTab = Margins(form, "CreateFax");
      if (c.ok) {
        Child<cl::TBitBtn>(form, "BitBtnOK").Click();
      } else {
        cl::testing::TypeKey(form, cl::VK_ESCAPE);
      }
    });
    EXPECT_EQ(shown, c.shownMargins) << c.name;
    // CreateFax keeps its layout-53 margins in every case, since both buttons act on the shown tab
    // alone.
    EXPECT_EQ(otherTab, (std::vector<int>{23, 21, 22, 24})) << c.name << ": only the shown tab";
    EXPECT_EQ(Stored(51), c.stored51) << c.name;
    if (!c.ok) {
      // After Escape the file keeps its bytes even though Default had changed the form.
      EXPECT_EQ(Contents(Config()), kThreeLayouts) << c.name;
    }
  }
}

// The preview is a black one-pixel frame at the box's edges, a white page inside, and grey where
// margins lie between page and frame.
TEST_F(PageLayoutFormTest, ThePreviewShowsThePageInsideItsMargins) {
  struct Case {
    const char* name;
    const char* layout51;
    // The white page's first and last column and row in the box; the last
    // ones counted back from the box's width and height.
    int firstWhiteX, lastWhiteX;
    int firstWhiteY, lastWhiteY;
  } const cases[] = {
      // 20 of 210 on a box 132 wide is 12.57 pixels, 13 after rounding.
      {"margins", "10,20,20,40,210,297", 1 + 6, -1 - 13 - 1, 1 + 9, -1 - 19 - 1},
      {"a page width of 0", "10,20,20,40,0,297", 1, -2, 1 + 9, -1 - 19 - 1},
      {"no margins", "0,0,0,0,210,297", 1, -2, 1, -2},
  };
  for (const Case& c : cases) {
    WriteConfig(std::string("[Config]\r\nPageLayout51=") + c.layout51 + "\r\n");
    Edit(0, [&](cl::TForm& form) {
      auto& box = Child<cl::TPaintBox>(form, "PaintBox");
      const int width = box.Width(), height = box.Height();
      ASSERT_EQ(width, 132) << c.name;
      ASSERT_EQ(height, 140) << c.name;
      const int midY = height / 2, midX = width / 2;
      // Last white column and row counted from the box's size: for the margins case 132 - 15 =
      // 117.
      const int lastX = width + c.lastWhiteX, lastY = height + c.lastWhiteY;
      auto pixel = [&](int x, int y) { return cl::testing::ScreenPixel(box, x, y); };
      EXPECT_EQ(pixel(0, midY), 0x000000u) << c.name << ": the frame";
      EXPECT_EQ(pixel(width - 1, midY), 0x000000u) << c.name;
      EXPECT_EQ(pixel(midX, 0), 0x000000u) << c.name;
      EXPECT_EQ(pixel(midX, height - 1), 0x000000u) << c.name;
      // For the margins case the left margin, 10 of 210 on 132 pixels, is 6.29 and rounds to 6, so
      // white starts at column 1 + 6 = 7.
      EXPECT_EQ(pixel(c.firstWhiteX, midY), 0xFFFFFFu) << c.name;
      EXPECT_EQ(pixel(lastX, midY), 0xFFFFFFu) << c.name;
      EXPECT_EQ(pixel(midX, c.firstWhiteY), 0xFFFFFFu) << c.name;
      EXPECT_EQ(pixel(midX, lastY), 0xFFFFFFu) << c.name;
      // Grey is checked only where a margin leaves room beside the frame; with no margin, or a
      // page width of 0, white touches the frame directly.
      if (c.firstWhiteX > 1) {
        EXPECT_EQ(pixel(c.firstWhiteX - 1, midY), 0x808080u) << c.name << ": grey around";
      }
      if (lastX < width - 2) {
        EXPECT_EQ(pixel(lastX + 1, midY), 0x808080u) << c.name;
      }
      if (c.firstWhiteY > 1) {
        EXPECT_EQ(pixel(midX, c.firstWhiteY - 1), 0x808080u) << c.name;
      }
      if (lastY < height - 2) {
        EXPECT_EQ(pixel(midX, lastY + 1), 0x808080u) << c.name;
      }
      // A margin edited shows at once.
      Spin(form, "PrintText", "Left").SetValue(0);
      // With the left margin now 0, column 1 just inside the frame is white without the dialog
      // being reopened.
      EXPECT_EQ(pixel(1, midY), 0xFFFFFFu) << c.name;
      cl::testing::TypeKey(form, cl::VK_ESCAPE);
    });
  }
}

TEST_F(PageLayoutFormTest, AStartTabTheTabSetDoesNotHoldShowsTabZero) {
  WriteConfig(kThreeLayouts);
  // Besides -1 and 7, tabs 1 and 2 also lie outside a tab set that holds one tab, so every start
  // opens on tab zero.
  for (const std::int32_t startTab : {0, 1, 2, -1, 7}) {
    const cl::testing::ExceptionRecorder recorder;
    bool ran = false;
    Edit(startTab, [&](cl::TForm& form) {
      ran = true;
      const auto& tabSet = Child<cl::TTabSet>(form, "TabSet");
      const auto& notebook = Child<cl::TNotebook>(form, "Notebook");
      EXPECT_EQ(tabSet.TabIndex(), 0) << startTab;
      EXPECT_EQ(notebook.PageIndex(), 0) << startTab;
      // Text 20614 is the caption expected for the PrintText page.
      EXPECT_EQ(form.Caption(), Text(20614)) << startTab;
      EXPECT_TRUE(Spin(form, "PrintText", "Top").Showing()) << startTab;
      EXPECT_FALSE(Spin(form, "PrintFax", "Top").Showing()) << startTab;
      cl::testing::TypeKey(form, cl::VK_ESCAPE);
    });
    // ran proves the dialog opened at all, so the expectations inside it did execute.
    EXPECT_TRUE(ran) << startTab;
    EXPECT_TRUE(recorder.Messages().empty()) << startTab;
  }
}

TEST_F(PageLayoutFormTest, TheTabSetOffersThePrintedTextOnlyAndTheTextsComeFromTheTextLibrary) {
  WriteConfig(kThreeLayouts);
  Edit(0, [](cl::TForm& form) {
    auto& tabSet = Child<cl::TTabSet>(form, "TabSet");
    // The tab set lists only the first page's caption, while the notebook keeps all three pages.
    ASSERT_EQ(tabSet.Tabs().Count(), 1);
    EXPECT_EQ(tabSet.Tabs().Get(0), Text(20617));
    const auto& notebook = Child<cl::TNotebook>(form, "Notebook");
    EXPECT_EQ(notebook.PageCaptions(), (std::vector<std::string>{Text(20617), Text(20622), Text(20627)}));
    const char* pages[] = {"PrintText", "CreateFax", "PrintFax"};
    const char* sides[] = {"Top", "Left", "Right", "Bottom"};
    for (int p = 0; p < 3; ++p) {
      for (int s = 0; s < 4; ++s) {
        const auto& label = Child<cl::TLabel>(form, std::string("Label") + pages[p] + sides[s]);
        // Each page owns five consecutive text numbers, its caption and then top, left, right,
        // bottom: PrintText 20617 to 20621, CreateFax from 20622, so CreateFax's left label is
        // 20618 + 5 + 1 = 20624.
        EXPECT_EQ(label.Caption(), Text(static_cast<std::uint16_t>(20618 + 5 * p + s))) << label.Name();
        // Each label is tied to the spin edit of the same page and side.
        EXPECT_EQ(label.FocusControl(), &Spin(form, pages[p], sides[s])) << label.Name();
        EXPECT_EQ(Spin(form, pages[p], sides[s]).MaxValue(), 100);
      }
    }
    EXPECT_EQ(Child<cl::TBitBtn>(form, "BitBtnDefault").Caption(), Text(20633));
    EXPECT_EQ(Child<cl::TBitBtn>(form, "BitBtnUndo").Caption(), Text(20634));
    EXPECT_EQ(Child<cl::TBitBtn>(form, "BitBtnOK").Caption(), Text(4));
    EXPECT_EQ(Child<cl::TBitBtn>(form, "BitBtnCancel").Caption(), Text(5));
    EXPECT_EQ(Child<cl::TControl>(form, "GroupBox").Caption(), Text(20632));
    cl::testing::TypeKey(form, cl::VK_ESCAPE);
  });
}

}  // namespace
