/*
 * Drives the browser's main window end to end through the test fixture. Each test starts the form
 * on a list of command-line arguments, then presses keys, clicks buttons and scripts dialogs. It
 * then reads back the caption, the enabled buttons and menu items, the files on disk and the
 * settings file. Start and StartAsTheProgram create the form, Stop closes it, and Doc names a file
 * in the documents folder docs_. parses_ grows as documents are parsed, so an unchanged count
 * means nothing was reloaded. ScriptedDialogs, ModalDriver and MessageBoxDriver objects must exist
 * before the click that opens the dialog they answer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "browser/font_form.h"
#include "browser/tests/browser_form_fixture.h"
#include "browser/tests/programs_started.h"
#include "browser/texts.h"
#include "platform/core/cp1250.h"
#include "platform/core/places.h"
#include "platform/core/scheduler.h"
#include "platform/gui/menu.h"
#include "platform/gui/test_support/message_box_driver.h"
#include "platform/gui/virtual_keys.h"
#include "platform/core/test_support/scoped_scheduler.h"

namespace t = cl::testing;
using brw::testing::ProgramsStartedMeanwhile;

namespace {

// Expected enabled state, in button order, of every tool button and of the matching menu item
// while a document is loaded and no busy bracket is open; one table serves EnabledButtons and
// EnabledItems alike.
const std::vector<bool> withDocument = {true, true, true, true, true, false, true,
                                        true, false, false, true, true, true};
// Expected state when no document could be loaded: only the first entry and the last three stay
// on.
const std::vector<bool> withoutDocument = {true, false, false, false, false, false, false,
                                           false, false, false, true, true, true};

// Turns a UTF-8 literal into the program's single-byte Czech code page, so expected texts compare
// byte for byte with what the program shows.
std::string cp(const char* utf8) { return win::Utf8ToCp1250(utf8).value(); }

// Reads a whole file as bytes; a file that cannot be opened yields an empty string, because
// inserting the buffer of a failed stream adds nothing.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// With two arguments the first one is shown and becomes the start document; the window opens
// maximised and the settings file is win.ini in the fixture's Windows folder.
TEST_F(BrowserFormTest, StartShowsTheDocumentNamedOnTheCommandLine) {
  brw::TBrowserForm& form = Start({Doc("other.htm"), Doc("index.htm")});
  EXPECT_EQ(form.Caption(), "Other page");
  EXPECT_EQ(form.StartDocument(), Doc("other.htm"));
  EXPECT_EQ(form.GetCurrentFile(), Doc("other.htm"));
  EXPECT_EQ(form.WindowState(), cl::wsMaximized);
  EXPECT_EQ(EnabledButtons(), withDocument);
  EXPECT_EQ(EnabledItems(), withDocument);
  EXPECT_TRUE(form.Timer200ms().Enabled());  // no busy bracket left open
  EXPECT_EQ(form.IniFileName(), windir_.Path().string() + "\\win.ini");
}

// With no arguments the form falls back to index.htm beside the program, which here is the
// documents folder.
TEST_F(BrowserFormTest, StartWithoutArgumentsOpensIndexBesideTheProgram) {
  brw::TBrowserForm& form = Start({});
  EXPECT_EQ(form.StartDocument(), Doc("index.htm"));
  EXPECT_EQ(form.Caption(), "Start page");
  EXPECT_EQ(EnabledButtons(), withDocument);
}

// The start document keeps the name given even though the file does not exist, so Home can retry
// it later.
TEST_F(BrowserFormTest, MissingStartDocumentLeavesAnEmptyWindowWithOnlyOpenAndFonts) {
  brw::TBrowserForm& form = Start({Doc("missing.htm")});
  EXPECT_EQ(form.Caption(), "");
  EXPECT_EQ(form.StartDocument(), Doc("missing.htm"));
  EXPECT_EQ(EnabledButtons(), withoutDocument);
  EXPECT_EQ(EnabledItems(), withoutDocument);
  // A disabled action's shortcut does nothing: Ctrl+S asks for no file name.
  t::ScriptedDialogs script;
  // IsShortCut returns false for the disabled Save action, and no dialog call is recorded.
  EXPECT_FALSE(form.Menu().IsShortCut('S', cl::ssCtrl));
  EXPECT_TRUE(script.Calls.empty());
}

// Busy brackets nest: two BeginBusy calls need two EndBusy calls, and only the outer end turns the
// actions and the 200 ms timer back on.
TEST_F(BrowserFormTest, ButtonsAndMenuItemsAreOffWhileBusyAndBackAfterTheOuterEnd) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  form.BeginBusy();
  form.BeginBusy();
  EXPECT_EQ(EnabledButtons(), std::vector<bool>(brw::toolButtonCount, false));
  EXPECT_EQ(EnabledItems(), std::vector<bool>(brw::toolButtonCount, false));
  EXPECT_FALSE(form.Timer200ms().Enabled());
  // While busy, even the shortcut of an action that is otherwise on is refused.
  EXPECT_FALSE(form.Menu().IsShortCut('R', cl::ssCtrl));
  form.EndBusy();
  // After the inner end the bracket is still open, so Reload stays off.
  EXPECT_FALSE(form.Button(brw::tbReload).Enabled());
  form.EndBusy();
  EXPECT_EQ(EnabledButtons(), withDocument);
  EXPECT_EQ(EnabledItems(), withDocument);
  EXPECT_TRUE(form.Timer200ms().Enabled());
}

TEST_F(BrowserFormTest, EscClosesButShiftEscDoesNot) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  // ProcessEvents runs whatever the key press queued before Visible is read.
  t::PressKey(form.Viewer(), cl::VK_ESCAPE, cl::ssShift);
  t::ProcessEvents();
  EXPECT_TRUE(form.Visible());
  t::PressKey(form.Viewer(), cl::VK_ESCAPE);
  t::ProcessEvents();
  EXPECT_FALSE(form.Visible());
}

// Alt+F10 pops the menu at a third of the viewer's width and a quarter of its height, by integer
// division; a 600 by 400 viewer gives client point (200, 100), converted to screen coordinates.
TEST_F(BrowserFormTest, AltF10PopsTheMenuUpAtAThirdAndAQuarterOfTheViewer) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  std::optional<cl::TPoint> shownAt;
  // The handler records the position instead of showing a real menu; it is cleared afterwards so
  // later popups behave normally.
  cl::TPopupMenu::SetPopupHandler([&](cl::TPopupMenu&, cl::TPoint at) { shownAt = at; });
  t::PressKey(form.Viewer(), cl::VK_F10, cl::ssAlt);
  cl::TPopupMenu::SetPopupHandler({});
  ASSERT_TRUE(shownAt.has_value());
  const brw::tDocFileViewer& viewer = form.Viewer();
  EXPECT_EQ(*shownAt, viewer.ClientToScreen(cl::TPoint{viewer.Width() / 3, viewer.Height() / 4}));
}

TEST_F(BrowserFormTest, HomeOnTheStartDocumentOnlyScrollsAndElsewhereLoadsIt) {
  // Two names of one document, as on a file system that ignores case.
  docs_.Write("long.htm", "#title Long\n#spacer 3000\nEnd\n");
  // A hard link makes LONG.HTM the same file as long.htm, so only identity, not spelling, can tell
  // the two names apart.
  std::filesystem::create_hard_link(Doc("long.htm"), Doc("LONG.HTM"));
  brw::TBrowserForm& form = Start({Doc("long.htm")});
  Active().SetVScrollBarPosition(1000);
  ASSERT_NE(Active().VScrollBarPosition(), 0);
  // OpenDocument makes LONG.HTM the start document, as the last check shows; the viewer then
  // reloads the other spelling, so the current file and the start document differ only in case.
  form.OpenDocument(Doc("LONG.HTM"));
  form.Viewer().LoadFromFile(Doc("long.htm"));
  // Parse count after both loads; a Home that only scrolls must leave it unchanged.
  const size_t afterOpen = parses_.size();
  Active().SetVScrollBarPosition(1000);
  ASSERT_NE(Active().VScrollBarPosition(), 0);
  form.Button(brw::tbHome).Click();
  EXPECT_EQ(parses_.size(), afterOpen);
  EXPECT_EQ(Active().VScrollBarPosition(), 0);

  // Away from the start document, Home loads it again under the name it was opened with.
  form.Viewer().LoadFromFile(Doc("other.htm"));
  form.Button(brw::tbHome).Click();
  EXPECT_EQ(form.GetCurrentFile(), Doc("LONG.HTM"));
  EXPECT_EQ(form.Caption(), "Long");  // Home leaves the caption alone
}

// A start document named relative to the current directory must still be recognised as the loaded
// file, so Home scrolls back to the top without parsing it again.
TEST_F(BrowserFormTest, HomeOnARelativeStartDocumentOnlyScrolls) {
  docs_.Write("long.htm", "#title Long\n#spacer 3000\nEnd\n");
  struct Case {
    const char* argument;
  } const cases[] = {{"long.htm"}, {"./long.htm"}, {"pages/../long.htm"}};
  std::filesystem::create_directory(docs_.Path() / "pages");
  // The command line names the document against the current directory.
  struct InFolder {
    const std::filesystem::path before = std::filesystem::current_path();
    // The destructor restores the previous directory even when an ASSERT ends the test early.
    explicit InFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(before); }
  } const inDocs(docs_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    brw::TBrowserForm& form = Start({c.argument});
    ASSERT_EQ(form.Caption(), "Long");
    const size_t loaded = parses_.size();
    Active().SetVScrollBarPosition(1000);
    ASSERT_NE(Active().VScrollBarPosition(), 0);
    form.Button(brw::tbHome).Click();
    EXPECT_EQ(parses_.size(), loaded);
    EXPECT_EQ(Active().VScrollBarPosition(), 0);
    // Each case starts a fresh form, so the previous one is closed first.
    Stop();
  }
}

// A file chosen in the Open dialog becomes the start document even if it fails to load; once the
// file exists, Home loads it.
TEST_F(BrowserFormTest, FailedOpenBecomesTheHomeDocument) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  t::ScriptedDialogs script;
  std::string initialDir, initialName;
  script.Open = [&](cl::TOpenDialog& dialog) {
    initialDir = dialog.InitialDir;
    initialName = dialog.FileName;
    dialog.FileName = Doc("gone.htm");
    return true;
  };
  form.Button(brw::tbFileOpen).Click();
  // The dialog starts in the current document's folder, with a trailing separator, and offers the
  // document's bare name.
  EXPECT_EQ(initialDir, docs_.Path().string() + "/");
  EXPECT_EQ(initialName, "index.htm");
  EXPECT_EQ(form.StartDocument(), Doc("gone.htm"));
  EXPECT_EQ(form.Caption(), "");
  EXPECT_EQ(EnabledButtons(), withoutDocument);

  docs_.Write("gone.htm", "#title Back again\nText\n");
  form.Button(brw::tbHome).Click();
  EXPECT_EQ(form.GetCurrentFile(), Doc("gone.htm"));
}

// The scoped scheduler replaces the clock, so only Advance moves time. The first 250 ms let a
// timer tick pass with nothing selected; after SelectAll, the next 200 ms tick turns Copy on.
TEST_F(BrowserFormTest, CopyIsEnabledWithin200msOfASelection) {
  cl::testing::ScopedScheduler clock(1000);
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  clock.Advance(250);
  t::ProcessEvents();
  EXPECT_FALSE(form.Button(brw::tbCopy).Enabled());
  form.Viewer().SelectAll();
  clock.Advance(200);
  t::ProcessEvents();
  EXPECT_TRUE(form.Button(brw::tbCopy).Enabled());
  EXPECT_TRUE(form.MenuItem(brw::tbCopy).Enabled());
}

// The first search succeeds silently. The second fails and brings exactly one information box
// naming the text that was searched for.
TEST_F(BrowserFormTest, FindThatFailsSaysSoWithTheText) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  t::ScriptedDialogs script;
  script.Find = [](cl::TFindDialog& dialog) {
    dialog.FindText = "Second";
    dialog.Find();
    dialog.FindText = "nowhere";
    dialog.Find();
  };
  // Every message box is answered with OK, and its text and flags are recorded.
  script.Message = [](const std::string&, const std::string&, uint32_t) { return cl::IDOK; };
  form.Button(brw::tbFind).Click();
  ASSERT_EQ(script.Messages.size(), 1u);
  EXPECT_EQ(script.Messages[0].text, cp("Další výskyt řetězce \"nowhere\" nebyl nalezen."));
  EXPECT_EQ(script.Messages[0].flags, cl::MB_OK | cl::MB_ICONINFORMATION);
}

TEST_F(BrowserFormTest, CzechTextTypedIntoTheFindWindowFindsEachOccurrenceThenSaysSo) {
  // A real page through the program's own parser, as the user had it.
  docs_.Write("cisla.htm", cp("<title>Čísla</title><h1>Hledání</h1><p>První čísla jsou zde."
                              "<table border=1><tr><td>Druhá Čísla také<td>x</table><p>Konec"));
  // StartAsTheProgram parses with the program's own HTML parser, and RealFind shows the real find
  // window instead of a script.
  brw::TBrowserForm& form = StartAsTheProgram({Doc("cisla.htm")});
  ASSERT_EQ(form.Caption(), cp("Čísla"));
  t::ScriptedDialogs script;
  script.RealFind = true;
  // Three times over, as the user tried: the window shows with what was
  // typed before selected, so typing replaces it.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    form.Button(brw::tbFind).Click();
    ASSERT_TRUE(t::FindWindowShowing());
    // The window's texts must include the Czech caption, label, Find Next button and Cancel
    // button.
    const std::vector<std::string> texts = t::FindWindowTexts();
    for (const char* czech : {"Najít", "&Najít:", "Najít &další", "Storno"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), cp(czech)), texts.end()) << czech;
    // Typing replaces the previous round's text, which the window shows selected.
    t::TypeIntoFindWindow(cp("čísla"));
    EXPECT_EQ(t::FindWindowText(), cp("čísla"));
    const size_t messages = script.Messages.size();
    // The search ignores case and runs in page order: the paragraph's lowercase word comes first,
    // then the capitalised one in the table cell. The title's word is never matched.
    for (const char* found : {"čísla", "Čísla"}) {
      t::PressKeyInFindWindow(cl::VK_RETURN);
      t::ProcessEvents();
      std::string selected;
      Active().SectionList().CopySelectionToClipboard([&](std::string_view text) { selected = text; });
      EXPECT_EQ(selected, cp(found));
      // Five characters, each one byte in the code page.
      EXPECT_EQ(Active().SelLength(), 5);
    }
    // No box appears while occurrences remain; the third Enter runs past the last one and brings
    // one.
    EXPECT_EQ(script.Messages.size(), messages);
    t::PressKeyInFindWindow(cl::VK_RETURN);
    t::ProcessEvents();
    ASSERT_EQ(script.Messages.size(), messages + 1);
    EXPECT_EQ(script.Messages.back().text, cp("Další výskyt řetězce \"čísla\" nebyl nalezen."));
    t::PressKeyInFindWindow(cl::VK_ESCAPE);
    t::ProcessEvents();
    // Escape closes the find window, but the main window stays shown.
    EXPECT_FALSE(t::FindWindowShowing());
    EXPECT_FALSE(form.FindDialog().Showing());
    EXPECT_TRUE(form.Visible());
    // A fresh load searches from the top again.
    form.OpenDocument(Doc("cisla.htm"));
  }
}

// The Save dialog starts in the current document's folder and offers its name. The copy just saved
// does not become current, so the second Save offers other.htm.
TEST_F(BrowserFormTest, SaveStartsInTheDocumentsFolderWithItsName) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  t::ScriptedDialogs script;
  std::vector<std::pair<std::string, std::string>> offered;
  script.Save = [&](cl::TSaveDialog& dialog) {
    offered.emplace_back(dialog.InitialDir, dialog.FileName);
    dialog.FileName = Doc("copy.htm");
    return true;
  };
  form.Button(brw::tbSave).Click();
  // After a copy and another document, the dialog starts at that document.
  form.OpenDocument(Doc("other.htm"));
  form.Button(brw::tbSave).Click();
  const std::string folder = docs_.Path().string() + "/";
  EXPECT_EQ(offered, (std::vector<std::pair<std::string, std::string>>{{folder, "index.htm"},
                                                                       {folder, "other.htm"}}));
}

// Save copies the source bytes unchanged. It refuses with an error box rather than overwrite the
// source with itself, or overwrite a target when the source is gone.
TEST_F(BrowserFormTest, SaveCopiesTheSourceAndRefusesWhatWouldDestroyAFile) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  const std::string source = ReadFile(Doc("index.htm"));
  t::ScriptedDialogs script;
  std::string target;
  script.Save = [&](cl::TSaveDialog& dialog) {
    dialog.FileName = target;
    return true;
  };
  // Every box is answered with OK, so each refusal adds exactly one recorded message.
  script.Message = [](const std::string&, const std::string&, uint32_t) { return cl::IDOK; };

  target = Doc("copy.htm");
  form.Button(brw::tbSave).Click();
  EXPECT_TRUE(script.Messages.empty());
  EXPECT_EQ(ReadFile(Doc("copy.htm")), source);

  // Onto its own source: refused, the source kept whole.
  target = Doc("index.htm");
  form.Button(brw::tbSave).Click();
  ASSERT_EQ(script.Messages.size(), 1u);
  // A refusal shows the program's own save-failed text with error flags.
  EXPECT_EQ(script.Messages[0].text, brw::TextByNumber(brw::txtSaveFailed));
  EXPECT_EQ(script.Messages[0].flags, cl::MB_OK | cl::MB_ICONERROR);
  EXPECT_EQ(ReadFile(Doc("index.htm")), source);

  // The source gone: refused, the old target kept.
  docs_.Write("old.htm", "old target");
  std::filesystem::remove(Doc("index.htm"));
  target = Doc("old.htm");
  form.Button(brw::tbSave).Click();
  EXPECT_EQ(script.Messages.size(), 2u);
  EXPECT_EQ(ReadFile(Doc("old.htm")), "old target");
}

// Settings are written to win.ini when the form closes. The maximised state is stored as
// BRWSFormWS=2, and no position is stored then.
TEST_F(BrowserFormTest, SettingsAreWrittenAtCloseAndReadAtTheNextStart) {
  {
    brw::TBrowserForm& form = Start({Doc("index.htm")});
    form.Viewer().SetDefFontSize(14);
    form.Viewer().SetDefFontName("Times New Roman");
    form.Viewer().SetDefBackground(cl::clYellow);
    Stop();
  }
  const std::string ini = ReadFile(windir_ / "win.ini");
  EXPECT_NE(ini.find("[Brannik]"), std::string::npos);
  EXPECT_NE(ini.find("BRWSFormWS=2"), std::string::npos);
  EXPECT_EQ(ini.find("BRWSFormPos"), std::string::npos);  // not written while maximised
  EXPECT_NE(ini.find("BRWSFontSize=14"), std::string::npos);
  EXPECT_NE(ini.find("BRWSFontName=Times New Roman"), std::string::npos);
  EXPECT_NE(ini.find("BRWSDocument=" + Doc("index.htm")), std::string::npos);

  // A normal window at a given place.
  std::string edited = ini;
  // Twelve is the length of "BRWSFormWS=2", so exactly that entry becomes a normal state plus a
  // position line, which the next start reads back as the window's bounds.
  edited.replace(edited.find("BRWSFormWS=2"), 12, "BRWSFormWS=0\nBRWSFormPos=10,20,650,500");
  windir_.Write("win.ini", edited);
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  EXPECT_EQ(form.WindowState(), cl::wsNormal);
  EXPECT_EQ(form.BoundsRect(), cl::Rect(10, 20, 650, 500));
  // Font name, size and background survive the round trip through the file.
  EXPECT_EQ(form.Viewer().DefFontSize(), 14);
  EXPECT_EQ(form.Viewer().DefFontName(), "Times New Roman");
  EXPECT_EQ(form.Viewer().DefBackground(), cl::clYellow);
}

// ModalDriver runs its callback when the form named FontForm is shown modally. The dialog opens
// with the viewer's current font, size and background.
TEST_F(BrowserFormTest, FontDialogResetAndOkApplyTheDefaultsToTheViewer) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  form.Viewer().SetDefFontName("Times New Roman");
  form.Viewer().SetDefFontSize(16);
  form.Viewer().SetDefBackground(cl::clYellow);
  bool sampleFollowed = false;
  t::ModalDriver driver("FontForm", [&](cl::TForm& dialog) {
    auto& fontForm = dynamic_cast<brw::TFontForm&>(dialog);
    EXPECT_EQ(fontForm.GetSelectedFontName(), "Times New Roman");
    EXPECT_EQ(fontForm.FontSizeEdit().Value(), 16);
    EXPECT_EQ(fontForm.GetSelectedBackground(), cl::clYellow);
    t::Child<cl::TButton>(dialog, "ResetButton").Click();
    // Reset updates the dialog's sample viewer at once. The result is kept and checked after the
    // dialog closes.
    sampleFollowed = fontForm.FontViewer().DefFontName() == "MS Sans Serif" &&
                     fontForm.FontViewer().DefFontSize() == 10 &&
                     fontForm.FontViewer().DefBackground() == cl::clWindow &&
                     fontForm.FontViewer().DefHotSpotColor() == 0xFF0000;
    // OK copies the values to the main viewer and reloads the document inside a busy bracket that
    // is closed again.
    t::Child<cl::TButton>(dialog, "BitBtnOK").Click();
  });
  form.Button(brw::tbFont).Click();
  EXPECT_TRUE(driver.Ran());
  EXPECT_TRUE(sampleFollowed);
  EXPECT_EQ(form.Viewer().DefFontName(), "MS Sans Serif");
  EXPECT_EQ(form.Viewer().DefFontSize(), 10);
  EXPECT_EQ(form.Viewer().DefBackground(), cl::clWindow);
  EXPECT_EQ(form.Viewer().DefFontColor(), cl::clWindowText);
  EXPECT_EQ(form.Viewer().DefHotSpotColor(), 0xFF0000);
  EXPECT_TRUE(form.Timer200ms().Enabled());  // no busy bracket left open
  EXPECT_EQ(form.GetCurrentFile(), Doc("index.htm"));  // reloaded
}

// Cancel discards even a Reset made in the dialog.
TEST_F(BrowserFormTest, FontDialogCancelChangesNothing) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  form.Viewer().SetDefFontSize(16);
  t::ModalDriver driver("FontForm", [&](cl::TForm& dialog) {
    t::Child<cl::TButton>(dialog, "ResetButton").Click();
    t::Child<cl::TButton>(dialog, "BitBtnCancel").Click();
  });
  form.Button(brw::tbFont).Click();
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(form.Viewer().DefFontSize(), 16);
}

// Larger and Smaller step through a list of sizes. 12 goes up to 14 and down to 11. 13, which is
// not listed, goes to its neighbours 14 and 12. 72 and 6 are the ends and stay put.
TEST_F(BrowserFormTest, LargerAndSmallerStepThroughTheListedSizes) {
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  form.Viewer().SetDefFontName("Arial");
  struct Case {
    int32_t from;
    brw::TToolButton button;
    int32_t to;
  } const cases[] = {
      {12, brw::tbIncFont, 14}, {12, brw::tbDecFont, 11}, {13, brw::tbIncFont, 14},
      {13, brw::tbDecFont, 12}, {72, brw::tbIncFont, 72}, {6, brw::tbDecFont, 6},
  };
  for (const Case& c : cases) {
    form.Viewer().SetDefFontSize(c.from);
    form.Button(c.button).Click();
    EXPECT_EQ(form.Viewer().DefFontSize(), c.to) << c.from;
  }
  // Stepping the size keeps the same document loaded.
  EXPECT_EQ(form.GetCurrentFile(), Doc("index.htm"));
}

// rec.exe records its arguments, each followed by "|". With no arguments printf runs its format
// once, giving a lone "|". A "?" part becomes one argument, and words after spaces become separate
// ones.
TEST_F(BrowserFormTest, ExeLinksStartTheProgramWithItsParameters) {
  const std::string record = Doc("args.txt");
  docs_.Write("rec.exe", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record + "'\n");
  std::filesystem::permissions(Doc("rec.exe"), std::filesystem::perms::owner_all);
  // A recorder too, but not executable: it must not run.
  docs_.Write("plain.exe", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record + "'\n");
  // Read and write only, no execute: the link counts as handled, but nothing runs.
  std::filesystem::permissions(Doc("plain.exe"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  brw::TBrowserForm& form = Start({Doc("index.htm")});
  struct Case {
    const char* url;
    bool handled;
    const char* arguments;  // what the program got; null: not started
  } const cases[] = {
      {"rec.exe?/q", true, "/q|"},
      {"rec.exe -a -b", true, "-a|-b|"},
      {"rec.exe", true, "|"},
      {"plain.exe?/q", true, nullptr},  // not executable: nothing happens
      {"http://host/rec.exe", false, nullptr},
      {"other.htm", false, nullptr},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(record);
    // handled starts opposite to the expected value, so the check proves the handler actually set
    // it.
    bool handled = !c.handled;
    {
      // Ended is checked before the scope closes, so every program the click started has finished
      // and its record is complete.
      const ProgramsStartedMeanwhile started;
      form.ViewerHotSpotTargetClick(&form.Viewer(), "", c.url, handled);
      ASSERT_TRUE(started.Ended()) << c.url;
    }
    EXPECT_EQ(handled, c.handled) << c.url;
    // Every program the click started has ended: its record is complete, and
    // no record means that nothing ran.
    if (c.arguments != nullptr) {
      EXPECT_EQ(ReadFile(record), c.arguments) << c.url;
    } else {
      EXPECT_FALSE(std::filesystem::exists(record)) << c.url;
    }
  }
}

// File URLs name absolute paths, in each form a page may write them.
TEST_F(BrowserFormTest, FileUrlLinksClickedInTheWindowReachTheirFilesAndPrograms) {
  const std::string folder = docs_.Path().string();  // absolute: begins with "/"
  docs_.Write("target.htm", "#title Target page\nTarget text\n");
  const std::string record = Doc("args.txt");
  docs_.Write("rec.exe", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record + "'\n");
  std::filesystem::permissions(Doc("rec.exe"), std::filesystem::perms::owner_all);
  struct Case {
    std::string url;
    const char* arguments;  // what the program got; null: the link loads the target
  } const cases[] = {
      {"file://" + folder + "/target.htm", nullptr},
      {"FILE://" + folder + "/TARGET.HTM", nullptr},
      {"file:" + folder + "/target.htm", nullptr},
      {"file://localhost" + folder + "/target.htm", nullptr},
      // The drive forms; the page's line format keeps "|" for itself, so it is written "%7C".
      {"file:///C%7C" + folder + "/target.htm", nullptr},
      {"file://" + folder + "/rec.exe", "|"},
      {"file://" + folder + "/rec.exe?/q", "/q|"},
      {"FILE://" + folder + "/REC.EXE -a -b", "-a|-b|"},
      {"file:" + folder + "/rec.exe?/x", "/x|"},
      {"file://localhost" + folder + "/rec.exe?/l", "/l|"},
      {"file:///C:" + folder + "/rec.exe?/c", "/c|"},
  };
  std::string page = "#title Links\n";
  // Each link is one "#link url|Link" line. The "|" separates fields, which is why the drive form
  // writes it as %7C.
  for (const Case& c : cases) page += "#link " + c.url + "|Link\n";
  docs_.Write("links.htm", page);
  brw::TBrowserForm& form = Start({Doc("links.htm")});
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::filesystem::remove(record);
    // A target page replaces the links page, so each case reloads it.
    form.OpenDocument(Doc("links.htm"));
    ASSERT_EQ(form.Caption(), "Links");
    {
      // Any message box during the click fails the case, and the first box's text is printed.
      const t::MessageBoxDriver boxes;
      const ProgramsStartedMeanwhile started;
      TDocViewer& viewer = Active();
      // The middle of the link's line: the lines share the document's height.
      const int lines = static_cast<int>(std::size(cases));
      // Rows share the document height evenly, and y is the middle of row `row`. With eleven
      // cases, row 0 sits at the margin plus 1/22 of the height between the margins.
      const int x = viewer.MarginWidth() + 2,
                y = viewer.MarginHeight() + (viewer.DocHeight() - 2 * viewer.MarginHeight()) * (2 * row++ + 1) / (2 * lines);
      t::MouseDown(viewer.PaintPanel(), x, y);
      t::MouseUp(viewer.PaintPanel(), x, y);
      t::ProcessEvents();
      ASSERT_TRUE(started.Ended());
      EXPECT_TRUE(boxes.Boxes().empty()) << (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text);
    }
    if (c.arguments == nullptr) {
      EXPECT_EQ(Active().DocumentTitle(), "Target page");
      EXPECT_FALSE(std::filesystem::exists(record));
    } else {
      EXPECT_EQ(ReadFile(record), c.arguments);
      EXPECT_EQ(Active().DocumentTitle(), "Links") << "a started program leaves the page";
    }
  }
}

TEST_F(BrowserFormTest, VersionItemShowsTheProgramsFileVersion) {
  // The test program carries the browser's version block.
  form_ = std::make_unique<brw::TBrowserForm>(nullptr, std::vector<std::string>{win::GetModuleFileName()});
  EXPECT_EQ(form_->VersionItem().Caption(), "Brannik(TM) HTML Browser 3.00.001");
  // The version item only shows text and cannot be chosen.
  EXPECT_FALSE(form_->VersionItem().Enabled());
  // The first form is destroyed before Start creates another.
  form_.reset();
  // A program file without a block: no version.
  EXPECT_EQ(Start({}).VersionItem().Caption(), "Brannik(TM) HTML Browser ");
}

// The program's parser shows an HTML page with its title and a plain text file with selectable
// text. The font dialog's sample viewer holds a document without a title.
TEST_F(BrowserFormTest, TheProgramsOwnParserShowsRealDocuments) {
  // No fixture parser: the viewers parse HTML and text as the program does.
  docs_.Write("real.htm", "<html><head><title>Real page</title></head><body><h1>Heading</h1>Text</body></html>");
  docs_.Write("notes.txt", "Plain <b>text</b>\n");
  StartAsTheProgram({Doc("real.htm")});
  EXPECT_EQ(form_->Caption(), "Real page");
  EXPECT_EQ(EnabledButtons(), withDocument);
  form_->OpenDocument(Doc("notes.txt"));
  EXPECT_EQ(form_->GetCurrentFile(), Doc("notes.txt"));
  form_->Viewer().SelectAll();
  EXPECT_GT(form_->Viewer().SelLength(), 0);

  t::ModalDriver driver("FontForm", [&](cl::TForm& dialog) {
    auto& fontForm = dynamic_cast<brw::TFontForm&>(dialog);
    EXPECT_EQ(fontForm.FontViewer().DocumentTitle(), "");
    EXPECT_GT(fontForm.FontViewer().SectionList().Count(), 0);  // the sample document is there
    t::Child<cl::TButton>(dialog, "BitBtnCancel").Click();
  });
  form_->Button(brw::tbFont).Click();
  EXPECT_TRUE(driver.Ran());
}

// A page with anchors fills the name list, and reloading it for Reload and for a larger font keeps
// the same file current.
TEST_F(BrowserFormTest, DocumentsWithAnchorsReloadAndCloseCleanly) {
  docs_.Write("anchors.htm",
              "<title>Anchors</title><a href=\"#end\">down</a><h2><a name=\"top\">Top</a></h2>"
              "<p>Text<p><a name=\"end\">End</a>");
  StartAsTheProgram({Doc("anchors.htm")});
  ASSERT_EQ(form_->Caption(), "Anchors");
  EXPECT_GT(Active().NameList().Count(), 0);
  form_->Button(brw::tbReload).Click();
  form_->Button(brw::tbIncFont).Click();
  EXPECT_EQ(form_->GetCurrentFile(), Doc("anchors.htm"));
  Stop();
}
