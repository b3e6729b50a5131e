/*
 * Checks the common dialogs and message boxes against a ScriptedDialogs object. Each Execute or
 * MessageBox call runs the matching script function on the dialog, records the call or the
 * message, and passes back what the script returns and what it wrote into the dialog. Each test
 * makes sure the test application exists, makes its own script object, sets a dialog's fields and
 * checks what Execute leaves in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/scripted_dialogs.h"

namespace {

namespace t = cl::testing;

TEST(CommonDialogs, OpenAndSaveRunTheirScriptsAndSaveAddsTheDefaultExtension) {
  t::EnsureGuiTestApplication();
  t::ScriptedDialogs script;
  cl::TOpenDialog open;
  // The filter is in the Windows form: names and patterns alternate, separated by bars, and
  // several patterns are joined by semicolons. The last check of this test shows the form Qt gets.
  open.Filter = "HTML soubory|*.htm;*.html|v\x9a" "echny|*.*";
  open.InitialDir = "c:\\docs";
  // The script sees the dialog as it was set up before Execute, so it can check InitialDir.
  // Whatever it writes to FileName is what Execute leaves behind.
  script.Open = [](cl::TOpenDialog& d) {
    EXPECT_EQ(d.InitialDir, "c:\\docs");
    d.FileName = "c:\\docs\\a.htm";
    return true;
  };
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "c:\\docs\\a.htm");

  cl::TSaveDialog save;
  save.DefaultExt = "htm";
  script.Save = [](cl::TSaveDialog& d) {
    d.FileName = "c:\\out\\copy";
    return true;
  };
  // The scripted name has no extension, so DefaultExt is added after a dot: "copy" becomes
  // "copy.htm".
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "c:\\out\\copy.htm");
  // A name that already ends in an extension keeps it, and DefaultExt is not added.
  script.Save = [](cl::TSaveDialog& d) {
    d.FileName = "c:\\out.d\\copy.txt";
    return true;
  };
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "c:\\out.d\\copy.txt");
  // A script that returns false is a cancel, and Execute answers false.
  script.Save = [](cl::TSaveDialog&) { return false; };
  EXPECT_FALSE(save.Execute());
  // Every Execute adds one entry, in call order, whatever the script answered.
  EXPECT_EQ(script.Calls, (std::vector<std::string>{"open", "save", "save", "save"}));
  // Each name and pattern pair becomes "name (patterns)", pairs are joined by ";;", semicolons
  // between patterns become spaces, and "*.*" becomes "*".
  EXPECT_EQ(cl::QtFilterOf(open.Filter), "HTML soubory (*.htm *.html);;v\x9a" "echny (*)");
}

TEST(CommonDialogs, AFilterNameShowingItsPatternsShowsThemOnce) {
  struct Case {
    const char* filter;
    const char* qt;
  } const cases[] = {
      {"Seznamy (*.phn)|*.phn", "Seznamy (*.phn)"},
      {"Seznamy|*.phn", "Seznamy (*.phn)"},
      {"Str\xE1nky (*.htm;*.html)|*.htm;*.html", "Str\xE1nky (*.htm *.html)"},
      // Parentheses that are not the patterns are part of the name.
      {"Text (txt)|*.txt", "Text (txt) (*.txt)"},
      {"Seznamy (*.phn)|*.PHN", "Seznamy (*.phn) (*.PHN)"},
      {"A (*.a)|*.a|B|*.b", "A (*.a);;B (*.b)"},
      // Windows' "*.*" is every name, one without a dot too.
      {"V\x9a" "e (*.*)|*.*", "V\x9a" "e (*)"},
      {"Texty|*.txt;*.*", "Texty (*.txt *)"},
  };
  // QtFilterOf is a plain conversion, so this test needs no application. A name that already ends
  // in exactly its patterns in parentheses keeps them once. Other parenthesised text, or patterns
  // that differ even in case, get the patterns appended.
  for (const Case& c : cases) EXPECT_EQ(cl::QtFilterOf(c.filter), c.qt) << c.filter;
}

TEST(CommonDialogs, PrintDialogGivesTheRangeTheUserChose) {
  t::EnsureGuiTestApplication();
  t::ScriptedDialogs script;
  cl::TPrintDialog print;
  print.FromPage = 1;
  print.ToPage = 1;
  print.MinPage = 1;
  print.MaxPage = 9999;
  print.Options = cl::poPageNums;
  // The script sees MaxPage as set before Execute, and the range and pages it chooses are what the
  // dialog keeps afterwards.
  script.Print = [](cl::TPrintDialog& d) {
    EXPECT_EQ(d.MaxPage, 9999);
    d.PrintRange = cl::prPageNums;
    d.FromPage = 2;
    d.ToPage = 5;
    return true;
  };
  ASSERT_TRUE(print.Execute());
  EXPECT_EQ(print.PrintRange, cl::prPageNums);
  EXPECT_EQ(print.FromPage, 2);
  EXPECT_EQ(print.ToPage, 5);
}

TEST(CommonDialogs, FindDialogFiresOnFindWithTheTextAndOptions) {
  t::EnsureGuiTestApplication();
  t::ScriptedDialogs script;
  cl::TFindDialog find;
  find.Options = cl::frDown | cl::frHideWholeWord | cl::frHideUpDown;
  std::vector<std::string> searched;
  find.OnFind = [&](cl::TObject* sender) {
    auto* d = static_cast<cl::TFindDialog*>(sender);
    searched.push_back(d->FindText + ((d->Options & cl::frMatchCase) ? " case" : ""));
  };
  // Each Find call from the script fires OnFind with the dialog's current text and options, so the
  // second search carries frMatchCase.
  script.Find = [](cl::TFindDialog& d) {
    d.FindText = "Brannik";
    d.Find();
    d.Options |= cl::frMatchCase;
    d.Find();
  };
  // Unlike the file dialogs, the find dialog is still showing after Execute returns. Only
  // CloseDialog hides it, and that call is recorded as "close find".
  EXPECT_TRUE(find.Execute());
  EXPECT_TRUE(find.Showing());
  EXPECT_EQ(searched, (std::vector<std::string>{"Brannik", "Brannik case"}));
  // After a Find, the options include frFindNext.
  EXPECT_TRUE(find.Options & cl::frFindNext);
  find.CloseDialog();
  EXPECT_FALSE(find.Showing());
  EXPECT_EQ(script.Calls, (std::vector<std::string>{"find", "close find"}));
}

TEST(CommonDialogs, MessageBoxesAreRecordedAndAnsweredByTheScript) {
  t::EnsureGuiTestApplication();
  t::ScriptedDialogs script;
  // With no Message script set, an MB_OK box is answered IDOK.
  EXPECT_EQ(cl::MessageBox("Chyba p\xf8i z\xe1pisu", "Brannik", cl::MB_OK | cl::MB_ICONERROR), cl::IDOK);
  script.Message = [](const std::string&, const std::string&, uint32_t) { return cl::IDNO; };
  EXPECT_EQ(cl::MessageBox("Ulo\x9eit?", "", cl::MB_YESNO), cl::IDNO);
  // Both boxes are recorded, the first with its text and flags as given.
  ASSERT_EQ(script.Messages.size(), 2u);
  EXPECT_EQ(script.Messages[0].text, "Chyba p\xf8i z\xe1pisu");
  EXPECT_EQ(script.Messages[0].flags, cl::MB_OK | cl::MB_ICONERROR);
}

}  // namespace
