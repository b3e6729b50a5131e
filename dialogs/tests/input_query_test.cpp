/*
 * Drives the modal input dialog the way a user would and checks what the caller gets back. Each
 * test hands ModalDriver an action for the form named "InputQueryForm", then calls INPUTQUERY or
 * INPUTBOX, which blocks while that action presses keys, clicks or reads controls. After the call
 * returns, the test compares the answer and the caller's ShortString with the expected values. The
 * cases cover Enter, Esc, OK, title-bar close, a byte-for-byte round trip, the control layout, the
 * window title, and a default and result that share one buffer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "suite/brantxt/brantxt.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/label.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/virtual_keys.h"
#include "brandlg/confirmations.h"
#include "brandlg/message_boxes.h"

namespace {

using cl::testing::Child;
using cl::testing::ModalDriver;

// Reads item number from the string table through STBITEM and returns it as std::string, so button
// captions can be compared with the table rather than with literal text.
std::string Text(std::uint16_t number) {
  ShortString text{};
  STBITEM(number, &text);
  return text.Str();
}

// Types "ab" over the selected text.
void TypeAb(cl::TForm& form) {
  // The dialog opens with its value selected (the layout test checks SelLength 3 for "abc"), so
  // these two key presses replace the original text with "ab" instead of adding to it.
  auto& edit = Child<cl::TEdit>(form, "Edit");
  cl::testing::PressKey(edit, 'A', 0, 'a');
  cl::testing::PressKey(edit, 'B', 0, 'b');
}

class InputQueryTest : public ::testing::Test {
 protected:
  // Every test makes sure the GUI test application exists before any form is created.
  void SetUp() override { cl::testing::EnsureGuiTestApplication(); }
};

TEST_F(InputQueryTest, OkAnswersTrueWithTheTextAndCancelKeepsTheValue) {
  // One scenario per row: action runs on the shown form, confirmed is what INPUTQUERY must return
  // (1 after OK by Enter or click, 0 after Esc or title-bar close), and value is what the caller's
  // string must hold afterwards.
  struct Case {
    const char* name;
    std::function<void(cl::TForm&)> action;
    std::uint8_t confirmed;
    std::string value;
  } const cases[] = {
      {"Enter", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_RETURN); }, 1, "P\xF9vodn\xED"},
      {"Esc", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_ESCAPE); }, 0, "P\xF9vodn\xED"},
      {"typed, Enter", [](cl::TForm& f) { TypeAb(f); cl::testing::TypeKey(f, cl::VK_RETURN); }, 1, "ab"},
      {"typed, Esc", [](cl::TForm& f) { TypeAb(f); cl::testing::TypeKey(f, cl::VK_ESCAPE); }, 0, "P\xF9vodn\xED"},
      {"typed, OK clicked", [](cl::TForm& f) { TypeAb(f); Child<cl::TBitBtn>(f, "OK").Click(); }, 1, "ab"},
      {"title bar", [](cl::TForm& f) { cl::testing::CloseByTitleBar(f); }, 0, "P\xF9vodn\xED"},
  };
  for (const Case& c : cases) {
    const ShortString caption = ShortString::From("Titulek"), prompt = ShortString::From("&Jm\xE9no:");
    ShortString value = ShortString::From("P\xF9vodn\xED");
    // Starts at 2, which is neither expected answer, so the check below fails unless the call's
    // own result matches.
    std::uint8_t confirmed = 2;
    {
      // The driver lives only in this inner block, so each case's driver covers just its own
      // dialog and is gone before the next case starts.
      const ModalDriver driver("InputQueryForm", c.action);
      // The value is passed by pointer and comes back changed only when the dialog is confirmed:
      // the Esc, "typed, Esc" and title-bar rows expect the original text even though "ab" was
      // typed in one of them.
      confirmed = INPUTQUERY(&caption, &prompt, &value);
    }
    EXPECT_EQ(confirmed, c.confirmed) << c.name;
    EXPECT_EQ(value.Str(), c.value) << c.name;
  }
}

// A caller's text comes back byte for byte after OK with nothing edited, the
// bytes code page 1250 gives no character of its own among them.
TEST_F(InputQueryTest, EveryByteOfTheValueComesBackAfterOk) {
  std::string bytes;
  // Builds 255 bytes, one of each value from 1 to 255; 255 is also the edit's MaxLength checked in
  // the layout test.
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  const ShortString caption = ShortString::From("Titulek"), prompt = ShortString::From("Text:");
  const auto ok = [](cl::TForm& form) { cl::testing::TypeKey(form, cl::VK_RETURN); };
  {
    ShortString value = ShortString::From(bytes);
    const ModalDriver driver("InputQueryForm", ok);
    // Enter on untouched text confirms, so the answer is 1 and every byte must survive the trip
    // into the edit and back.
    EXPECT_EQ(INPUTQUERY(&caption, &prompt, &value), 1);
    EXPECT_EQ(value.Str(), bytes) << "INPUTQUERY";
  }
  {
    const ShortString defaultValue = ShortString::From(bytes);
    ShortString result{};
    const ModalDriver driver("InputQueryForm", ok);
    // INPUTBOX writes the dialog's text into result; the expectation below needs the default's
    // bytes there unchanged.
    INPUTBOX(&caption, &prompt, &defaultValue, &result);
    EXPECT_EQ(result.Str(), bytes) << "INPUTBOX";
  }
}

// Pins the layout: 10-pixel margins, a 5-pixel gap under the prompt, a 10-pixel gap above the
// buttons, and buttons of 77 by 27. Cancel's right edge lines up with the edit's right edge, and
// OK sits 10 pixels to its left.
TEST_F(InputQueryTest, TheFormHoldsPromptEditAndButtonsInTheirPlaces) {
  const ShortString caption = ShortString::From("Titulek"), prompt = ShortString::From("&Jm\xE9no:");
  ShortString value = ShortString::From("abc");
  const ModalDriver driver("InputQueryForm", [&](cl::TForm& form) {
    const auto& label = Child<cl::TLabel>(form, "Prompt");
    auto& edit = Child<cl::TEdit>(form, "Edit");
    const auto& ok = Child<cl::TBitBtn>(form, "OK");
    const auto& cancel = Child<cl::TBitBtn>(form, "CANCEL");
    EXPECT_EQ(form.Caption(), "Titulek");
    EXPECT_EQ(label.Left(), 10);
    EXPECT_EQ(label.Top(), 10);
    // The prompt's FocusControl is the edit, so the accelerator in "&J..." moves focus to the
    // field.
    EXPECT_EQ(label.FocusControl(), &edit);
    EXPECT_EQ(edit.Left(), 10);
    EXPECT_EQ(edit.Top(), label.Top() + label.Height() + 5);
    EXPECT_EQ(edit.Width(), form.ClientWidth() - 20);
    EXPECT_EQ(edit.MaxLength(), 255);
    EXPECT_EQ(edit.SelLength(), 3) << "the value is selected";
    EXPECT_EQ(cancel.Left() + cancel.Width(), edit.Left() + edit.Width());
    EXPECT_EQ(cancel.Top(), edit.Top() + edit.Height() + 10);
    EXPECT_EQ(ok.Top(), cancel.Top());
    // For example, if Cancel's Left is 200, OK's Left must be 200 - 10 - 77 = 113.
    EXPECT_EQ(ok.Left(), cancel.Left() - 10 - 77);
    EXPECT_EQ(ok.Width(), 77);
    EXPECT_EQ(ok.Height(), 27);
    EXPECT_EQ(ok.Caption(), Text(4));
    EXPECT_EQ(cancel.Caption(), Text(5));
    // The client area ends 10 pixels below the button row, the same margin as at the top.
    EXPECT_EQ(form.ClientHeight(), ok.Top() + ok.Height() + 10);
    // Esc closes the form, so the INPUTQUERY call below can return once the checks have run.
    cl::testing::TypeKey(form, cl::VK_ESCAPE);
  });
  INPUTQUERY(&caption, &prompt, &value);
}

// An empty caption and a null caption pointer both give a title of a single space, and in every
// case the user cannot resize the window.
TEST_F(InputQueryTest, TheTitleIsTheCaptionAndTheBorderCannotBeDragged) {
  const ShortString empty = ShortString::From(""), given = ShortString::From("Titulek");
  struct Case {
    const char* name;
    const ShortString* caption;
    std::string title;
  } const cases[] = {
      {"empty", &empty, " "},
      {"null", nullptr, " "},
      {"given", &given, "Titulek"},
  };
  for (const Case& c : cases) {
    const ShortString prompt = ShortString::From("Text:");
    ShortString value = ShortString::From("x");
    std::string title;
    bool resizable = true;
    {
      const ModalDriver driver("InputQueryForm", [&](cl::TForm& form) {
        title = cl::testing::ShownWindowTitle(form);
        resizable = cl::testing::UserCanResize(form);
        cl::testing::TypeKey(form, cl::VK_ESCAPE);
      });
      // The caption pointer goes through unchanged, so the "null" row really passes nullptr to the
      // export.
      INPUTQUERY(c.caption, &prompt, &value);
    }
    EXPECT_EQ(title, c.title) << c.name;
    EXPECT_FALSE(resizable) << c.name;
  }
}

// INPUTBOX writes to result whatever the dialog ends with: the default on Esc or on an untouched
// Enter, the typed text otherwise. Result's previous content never survives.
TEST_F(InputQueryTest, InputBoxAnswersTheTextOrTheDefault) {
  struct Case {
    const char* name;
    std::function<void(cl::TForm&)> action;
    std::string result;
  } const cases[] = {
      {"Esc", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_ESCAPE); }, "v\xFD" "choz\xED"},
      {"Enter", [](cl::TForm& f) { cl::testing::TypeKey(f, cl::VK_RETURN); }, "v\xFD" "choz\xED"},
      {"typed", [](cl::TForm& f) { TypeAb(f); cl::testing::TypeKey(f, cl::VK_RETURN); }, "ab"},
  };
  for (const Case& c : cases) {
    const ShortString caption = ShortString::From("Titulek"), prompt = ShortString::From("Text:");
    const ShortString defaultValue = ShortString::From("v\xFD" "choz\xED");
    ShortString result = ShortString::From("star\xE1 hodnota");
    {
      const ModalDriver driver("InputQueryForm", c.action);
      INPUTBOX(&caption, &prompt, &defaultValue, &result);
    }
    EXPECT_EQ(result.Str(), c.result) << c.name;
    // The default and the result may be one buffer.
    ShortString shared = ShortString::From("v\xFD" "choz\xED");
    {
      const ModalDriver driver("InputQueryForm", c.action);
      // The same ShortString is both default and result, so the dialog must read the default
      // before it writes the answer over it.
      INPUTBOX(&caption, &prompt, &shared, &shared);
    }
    EXPECT_EQ(shared.Str(), c.result) << c.name << " (one buffer)";
  }
}

}  // namespace
