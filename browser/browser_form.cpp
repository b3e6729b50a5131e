/*
 * Builds the browser's main window: a tool bar of speed buttons in four panels, a popup menu whose
 * items stand for those buttons, the dialogs, a 200 ms timer, and a document viewer that fills the
 * rest. The toolButtons table drives both the buttons and the menu. Row i gives button i its
 * panel, place, glyph, shortcut and handler, and menu item i clicks button i, so a menu choice
 * runs the same code as the button. Busy handlers, and the viewer's own processing, run inside a
 * nesting busy count. The count disables every action on entry and restores them through
 * UpdateButtons when the last level ends. FormShow opens the start document, and the destructor
 * writes the window placement and viewer defaults back to the settings file.
 */
#include "browser/browser_form.h"

#include <exception>
#include <memory>
#include <utility>

#include "browser/browser_settings.h"
#include "browser/document_save.h"
#include "browser/exe_link.h"
#include "browser/font_form.h"
#include "browser/font_sizes.h"
#include "browser/glyphs.h"
#include "browser/version_info.h"
#include "platform/core/exception.h"
#include "platform/core/file_handle.h"
#include "platform/core/program_start.h"
#include "platform/core/short_string.h"
#include "platform/gui/application.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/busy_cursor.h"
#include "platform/gui/printer.h"
#include "platform/gui/screen_facts.h"
#include "platform/gui/virtual_keys.h"
#include "utility/path_names.h"
#include "utility/short_strings.h"

namespace brw {

namespace {

// Names kept by the form are cut to ShortString::MaxLength characters, so they compare equal to
// names cut the same way elsewhere.
std::string CutShort(std::string text) {
  if (text.size() > ShortString::MaxLength) text.resize(ShortString::MaxLength);
  return text;
}

// The folder part with its separator, and the name part, of a file name.
std::string FolderOf(const std::string& name) {
  // A backslash, slash or drive colon ends the folder. For example, "C:\docs\a.htm" gives
  // "C:\docs\" and "a.htm". A name without any of these has an empty folder.
  const auto at = name.find_last_of("\\/:");
  return at == std::string::npos ? std::string() : name.substr(0, at + 1);
}
std::string NamePartOf(const std::string& name) {
  const auto at = name.find_last_of("\\/:");
  return at == std::string::npos ? name : name.substr(at + 1);
}

// The first "%s" of a text replaced by the argument.
std::string FormatText(std::string text, const std::string& argument) {
  // Only the first "%s" is replaced. A text without one comes back unchanged.
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

// Each tool button with its menu item, in the order of TToolGlyph.
struct TToolButtonRow {
  const char* ButtonName;
  const char* ItemName;
  int Panel;  // 0 file, 1 edit, 2 browsing, 3 font
  int32_t Left;
  cl::TShortCut ShortCut;
  // Handlers with this flag unset, Save and Find, run without disabling the other actions.
  bool Busy;  // the handler runs inside the busy count
  void (TBrowserForm::*Handler)();
};

// Row i is button i: the glyph is looked up as TToolGlyph(i), the hint and caption texts as
// txtFirstHint+i and txtFirstMenuCaption+i, and tb* values index the rows. Reordering the rows
// moves all of these together.
constexpr TToolButtonRow toolButtons[toolButtonCount] = {
    {"BBtn_FileOpen", "PMnu_OpenDoc", 0, 8, cl::scCtrl | 'O', true, &TBrowserForm::BBtn_FileOpenClick},
    {"BBtn_Reload", "PMnu_Reload", 0, 32, cl::scCtrl | 'R', true, &TBrowserForm::BBtn_ReloadClick},
    {"BBtn_Save", "PMnu_SaveDoc", 0, 64, cl::scCtrl | 'S', false, &TBrowserForm::BBtn_SaveClick},
    {"BBtn_Print", "PMnu_Print", 0, 88, cl::scCtrl | 'P', true, &TBrowserForm::BBtn_PrintClick},
    {"BBtn_SelectAll", "PMnu_SelectAll", 1, 8, cl::scCtrl | 'A', true, &TBrowserForm::BBtn_SelectAllClick},
    {"BBtn_Copy", "PMnu_Copy", 1, 32, cl::scCtrl | 'C', true, &TBrowserForm::BBtn_CopyClick},
    {"BBtn_Find", "PMnu_Find", 1, 64, cl::scCtrl | 'F', false, &TBrowserForm::BBtn_FindClick},
    {"BBtn_Home", "PMnu_Home", 2, 8, 0, true, &TBrowserForm::BBtn_HomeClick},
    {"BBtn_Back", "PMnu_Back", 2, 40, 0, true, &TBrowserForm::BBtn_BackClick},
    {"BBtn_Forward", "PMnu_Forward", 2, 64, 0, true, &TBrowserForm::BBtn_ForwardClick},
    {"BBtn_Font", "PMnu_Font", 3, 8, 0, true, &TBrowserForm::BBtn_FontClick},
    {"BBtn_IncFont", "PMnu_IncFont", 3, 40, 0, true, &TBrowserForm::BBtn_IncFontClick},
    {"BBtn_DecFont", "PMnu_DecFont", 3, 64, 0, true, &TBrowserForm::BBtn_DecFontClick},
};

// The start document as the viewer names the file it loaded: a relative name
// (as a command line may give it) is made full against the current directory.
std::string ExpandedDocumentName(const std::string& name) {
  // An empty name stays empty, so it never expands to the current directory itself.
  return name.empty() ? name : CutShort(utl::FEXPAND(name));
}

}  // namespace

TBrowserForm::TBrowserForm(cl::TComponent* owner, std::vector<std::string> arguments) : cl::TForm(owner) {
  SetName("BrowserForm");
  SetBounds(0, 0, 640, 533);
  cl::TForm::SetPosition(cl::poDefaultPosOnly);
  SetKeyPreview(true);
  Font().SetName("System");
  Font().SetHeight(-13);
  SetCaption(" ");
  {
    const std::vector<std::uint8_t> iconFile = FormIconBitmapFile();
    cl::TBitmap icon;
    icon.LoadFromMemory(iconFile.data(), iconFile.size());
    SetIcon(icon);
  }
  // The tool bar must exist before the menu, because each menu item keeps a pointer to its button.
  CreateToolBar();
  CreateMenu();
  SetPopupMenu(popupMenu_);
  openDialog_ = cl::Make<cl::TOpenDialog>(*this);
  saveDialog_ = cl::Make<cl::TSaveDialog>(*this);
  saveDialog_->DefaultExt = "htm";
  printDialog_ = cl::Make<cl::TPrintDialog>(*this);
  printDialog_->FromPage = 1;
  printDialog_->ToPage = 1;
  printDialog_->MinPage = 1;
  printDialog_->MaxPage = 9999;
  printDialog_->Options = cl::poPageNums;
  findDialog_ = cl::Make<cl::TFindDialog>(*this);
  // Whole-word and direction controls are hidden and disabled, so a search always runs downward
  // and reads only the case option.
  findDialog_->Options =
      cl::frDown | cl::frHideWholeWord | cl::frHideUpDown | cl::frDisableUpDown | cl::frDisableWholeWord;
  findDialog_->OnFind = [this](cl::TObject*) { FindDialogFind(); };
  timer_ = cl::Make<cl::TTimer>(*this);
  // The timer stays off until UpdateButtons first enables the actions after the document is shown.
  timer_->SetEnabled(false);
  timer_->SetInterval(200);
  timer_->OnTimer = [this] { Timer200msTimer(); };
  OnShow = [this](cl::TObject*) { FormShow(); };
  // caFree lets the form free itself when closed.
  OnClose = [](cl::TObject*, cl::TCloseAction& action) { action = cl::caFree; };
  // FormCreate runs last, because it sets texts on the buttons, menu items and dialogs made above.
  FormCreate(arguments);
}

// SaveSettings copes with a viewer that was never made.
TBrowserForm::~TBrowserForm() { SaveSettings(); }

void TBrowserForm::CreateToolBar() {
  auto* const topPanel = cl::Make<cl::TPanel>(*this);
  topPanel->SetName("TopPanel");
  topPanel->SetParent(this);
  topPanel->SetAlign(cl::alTop);
  topPanel->SetHeight(35);
  topPanel->SetBevelOuter(cl::bvNone);
  struct TSubPanel {
    const char* Name;
    int32_t Left, Top, Width;
  } const subPanels[] = {{"FileSubPanel", 8, 1, 121},
                         {"EditSubPanel", 152, 2, 97},
                         {"BrowserButtonSubPanel", 272, 1, 97},
                         {"FontButtonsSubpanel", 376, 1, 97}};
  cl::TPanel* panels[4] = {};
  for (int i = 0; i < 4; ++i) {
    cl::TPanel* const panel = cl::Make<cl::TPanel>(*topPanel);
    panel->SetName(subPanels[i].Name);
    panel->SetParent(topPanel);
    panel->SetBounds(subPanels[i].Left, subPanels[i].Top, subPanels[i].Width, 33);
    // Only the file panel has the lowered inner bevel.
    if (i == 0) panel->SetBevelInner(cl::bvLowered);
    panels[i] = panel;
  }
  for (int i = 0; i < toolButtonCount; ++i) {
    const TToolButtonRow& place = toolButtons[i];
    // Buttons are owned by the form but placed in their panel, which the row's Panel number (0 to
    // 3) selects.
    cl::TSpeedButton* const button = cl::Make<cl::TSpeedButton>(*this);
    button->SetName(place.ButtonName);
    button->SetParent(panels[place.Panel]);
    button->SetBounds(place.Left, 4, 24, 24);
    const std::vector<std::uint8_t> glyph = ToolGlyphBitmapFile(static_cast<TToolGlyph>(i));
    button->Glyph().LoadFromMemory(glyph.data(), glyph.size());
    // The glyph bitmap holds two images side by side, for the enabled and the disabled look.
    button->SetNumGlyphs(2);
    button->SetShowHint(true);
    if (i == tbForward) button->SetLayout(cl::blGlyphRight);
    const auto handler = place.Handler;
    const bool busy = place.Busy;
    // The row's handler and flag are copied into the lambda, so the table row is not read again at
    // click time.
    button->OnClick = [this, handler, busy](cl::TObject*) { busy ? RunBusy(handler) : (this->*handler)(); };
    buttons_[static_cast<size_t>(i)] = button;
  }
}

void TBrowserForm::CreateMenu() {
  popupMenu_ = cl::Make<cl::TPopupMenu>(*this);
  popupMenu_->SetName("PopupMenu");
  popupMenu_->OnPopup = [this](cl::TObject*) { PopupMenuPopup(); };
  cl::TMenuItem& items = popupMenu_->Items();
  auto addLine = [&items] {
    auto line = std::make_unique<cl::TMenuItem>();
    line->SetCaption("-");
    items.Add(std::move(line));
  };
  auto version = std::make_unique<cl::TMenuItem>();
  version->SetName("PMnu_Version");
  version->SetEnabled(false);
  // The disabled version line stays at the top, and its caption is set in FormCreate.
  versionItem_ = items.Add(std::move(version));
  for (int i = 0; i < toolButtonCount; ++i) {
    // A separator goes before the first item of each panel's group, which also sets the file group
    // off from the version line.
    if (i == tbFileOpen || i == tbSelectAll || i == tbHome || i == tbFont) addLine();
    auto item = std::make_unique<cl::TMenuItem>();
    item->SetName(toolButtons[i].ItemName);
    item->SetShortCut(toolButtons[i].ShortCut);
    cl::TSpeedButton* const button = buttons_[static_cast<size_t>(i)];
    // A menu choice clicks the button, so it takes the same busy path as the button.
    item->OnClick = [button](cl::TObject*) { button->Click(); };
    menuItems_[static_cast<size_t>(i)] = items.Add(std::move(item));
  }
}

void TBrowserForm::FormCreate(const std::vector<std::string>& arguments) {
  std::string fileVersion;
  std::string released;
  // A program file without its version block shows the texts without the numbers.
  static_cast<void>(GetVersionStrings(arguments.empty() ? std::string() : arguments[0], fileVersion, released));

  SetCaption(TextByNumber(txtCaption));
  for (int i = 0; i < toolButtonCount; ++i) {
    buttons_[static_cast<size_t>(i)]->SetHint(TextByNumber(static_cast<std::uint16_t>(txtFirstHint + i)));
    menuItems_[static_cast<size_t>(i)]->SetCaption(
        TextByNumber(static_cast<std::uint16_t>(txtFirstMenuCaption + i)));
  }
  versionItem_->SetCaption(FormatText(TextByNumber(txtVersionItem), fileVersion));
  openDialog_->Filter = TextByNumber(txtOpenFilter);
  saveDialog_->Filter = TextByNumber(txtSaveFilter);

  iniFileName_ = BrowserIniFileName();
  if (arguments.size() > 1) {
    startDocument_ = CutShort(arguments[1]);
  } else {
    // Without a document argument, the start page is index.htm beside the program. For example,
    // "/opt/b/browser" gives "/opt/b/index.htm".
    startDocument_ = CutShort(FolderOf(arguments.empty() ? std::string() : arguments[0]) + "index.htm");
  }
  // The maximized state is the current placement that LoadSettings passes as the fallback when the
  // settings hold none.
  SetWindowState(cl::wsMaximized);

  viewer_ = cl::Make<tDocFileViewer>(*this);
  viewer_->SetName("Viewer");
  viewer_->SetParent(this);
  viewer_->SetAlign(cl::alClient);
  viewer_->OnHistoryChange = [this](cl::TObject*) {
    // While busy, Back and Forward stay disabled even if history changes; EndBusy sets them again.
    SetActionEnabled(tbBack, busyCount_ == 0 && viewer_->BackButtonEnabled());
    SetActionEnabled(tbForward, busyCount_ == 0 && viewer_->FwdButtonEnabled());
  };
  // Form submissions are not sent anywhere.
  viewer_->SetOnFormSubmit([](cl::TObject*, const std::string&, const std::string&, const std::string&,
                              const std::string&, cl::TStringList&) {});
  // The viewer's loading phases join the same busy count as the tool handlers, so nested loads
  // disable and restore the actions only once.
  viewer_->OnProcessing = [this](cl::TObject*, bool processingOn) { processingOn ? BeginBusy() : EndBusy(); };
  viewer_->OnHotSpotTargetClick = [this](cl::TObject* sender, const std::string& target, const std::string& url,
                                         bool& handled) { ViewerHotSpotTargetClick(sender, target, url, handled); };
  // Settings are loaded after the viewer exists, because they set its defaults.
  LoadSettings();
}

void TBrowserForm::FormShow() {
  OpenDocument(startDocument_);
  // The start document always opens at its top, whatever position the settings held.
  SetDocPosition(0);
  UpdateButtons();
}

void TBrowserForm::LoadSettings() {
  const TBrowserSettings settings(iniFileName_);
  const TWindowPlacement current{static_cast<std::int32_t>(WindowState()), BoundsRect()};
  const std::vector<cl::TRect> screens = cl::MonitorRects();
  const TWindowPlacement window = settings.LoadWindow(current, screens);
  // Only the normal state restores the saved bounds. A maximized or minimized window keeps the
  // bounds the system gives it.
  if (window.State == wsNormalValue) {
    SetWindowState(cl::wsNormal);
    SetBoundsRect(window.Bounds);
  } else {
    SetWindowState(static_cast<cl::TWindowState>(window.State));
  }
  viewer_->SetDefaults(settings.LoadViewer());
}

void TBrowserForm::SaveSettings() {
  const TBrowserSettings settings(iniFileName_);
  const cl::TWindowState state = WindowState();
  TWindowPlacement window{static_cast<std::int32_t>(state), cl::TRect{}};
  // Bounds are kept only for a normal window, so a maximized window saves an empty rectangle.
  if (state == cl::wsNormal) window.Bounds = BoundsRect();
  if (viewer_ == nullptr) {
    // Without a viewer, only the placement is saved, with no defaults, no document and position 0.
    settings.Save(window, nullptr, {}, 0);
    return;
  }
  TViewerDefaults defaults;
  // The viewer's defaults are copied into the html::TViewerDefaults part of the settings record.
  static_cast<html::TViewerDefaults&>(defaults) = viewer_->Defaults();
  settings.Save(window, &defaults, viewer_->GetDocumentName(), viewer_->GetPosition());
}

void TBrowserForm::OpenDocument(const std::string& name) {
  // The name is taken before loading, so Home leads here even when this load fails.
  startDocument_ = name;
  try {
    viewer_->LoadFromFile(name);
    SetCaption(viewer_->DocumentTitle());
  } catch (const std::exception&) {
    // On a failed load the viewer is emptied and the caption cleared, rather than leaving the
    // previous document behind.
    viewer_->Clear();
    SetCaption("");
  }
}

std::string TBrowserForm::GetCurrentFile() { return CutShort(viewer_->CurrentFile()); }

void TBrowserForm::SetDocPosition(int32_t position) { viewer_->SetPosition(position); }

void TBrowserForm::ShowPopupMenu() {
  // The menu opens a third of the way across and a quarter down the viewer. For example, a 600 by
  // 400 viewer gives the client point (200,100), turned into screen coordinates.
  const cl::TPoint point = viewer_->ClientToScreen(cl::TPoint{viewer_->Width() / 3, viewer_->Height() / 4});
  popupMenu_->Popup(point.X, point.Y);
}

// Button i and menu item i are always switched together.
void TBrowserForm::SetActionEnabled(TToolButton button, bool enabled) {
  buttons_[static_cast<size_t>(button)]->SetEnabled(enabled);
  menuItems_[static_cast<size_t>(button)]->SetEnabled(enabled);
}

void TBrowserForm::BeginBusy() {
  // Only the outer level disables everything. The timer is stopped too, so it cannot re-enable the
  // document actions while busy.
  if (busyCount_++ != 0) return;
  for (int i = 0; i < toolButtonCount; ++i) SetActionEnabled(static_cast<TToolButton>(i), false);
  timer_->SetEnabled(false);
}

void TBrowserForm::EndBusy() {
  // An EndBusy without a matching BeginBusy is ignored, so the count never goes below zero. Begin,
  // Begin, End, End disables once and calls UpdateButtons once.
  if (busyCount_ <= 0) return;
  if (--busyCount_ == 0) UpdateButtons();
}

void TBrowserForm::SetDocumentActionsEnabled() {
  // There is a document when there is an active inner viewer and it names a current file. A frame
  // set before any frame is entered has none.
  const bool hasDocument = viewer_->ActiveViewer() != nullptr && !GetCurrentFile().empty();
  for (const TToolButton button : {tbReload, tbSave, tbPrint, tbSelectAll, tbHome, tbFind})
    SetActionEnabled(button, hasDocument);
  // Copy needs a selection, whatever the document.
  SetActionEnabled(tbCopy, viewer_->SelLength() > 0);
}

void TBrowserForm::UpdateButtons() {
  SetActionEnabled(tbFileOpen, true);
  SetDocumentActionsEnabled();
  SetActionEnabled(tbBack, viewer_->BackButtonEnabled());
  SetActionEnabled(tbForward, viewer_->FwdButtonEnabled());
  for (const TToolButton button : {tbFont, tbIncFont, tbDecFont}) SetActionEnabled(button, true);
  timer_->SetEnabled(true);
  // Focus returns to the viewer, so keys reach the document after a dialog or button.
  if (viewer_->CanFocus()) viewer_->SetFocus();
}

void TBrowserForm::RunBusy(void (TBrowserForm::*handler)()) {
  BeginBusy();
  // The guard's destructor ends the busy level even when the handler throws.
  struct TEnd {
    TBrowserForm& form;
    ~TEnd() { form.EndBusy(); }
  } const end{*this};
  (this->*handler)();
}

void TBrowserForm::BBtn_FileOpenClick() {
  const std::string current = GetCurrentFile();
  openDialog_->InitialDir = FolderOf(current);
  openDialog_->FileName = NamePartOf(current);
  // The chosen name is cut short like every stored name, and opening it also makes it the Home
  // document.
  if (openDialog_->Execute()) OpenDocument(CutShort(openDialog_->FileName));
}

void TBrowserForm::BBtn_ReloadClick() { viewer_->Reload(); }

void TBrowserForm::BBtn_SaveClick() {
  // The dialog starts at the document itself, in its folder under its name,
  // so that a copy is one change of name or folder away.
  const std::string current = GetCurrentFile();
  saveDialog_->InitialDir = FolderOf(current);
  saveDialog_->FileName = NamePartOf(current);
  if (!saveDialog_->Execute()) return;
  // The dialog's name is read before the copy, and the copy always comes from the file that was
  // current when Save was clicked.
  saveFileName_ = CutShort(saveDialog_->FileName);
  bool saved = false;
  {
    const cl::TBusyCursor busy;
    try {
      // The bytes the viewer read are passed along for a source that cannot be read again, and
      // SaveDocumentCopy refuses such a source when there are none.
      const std::shared_ptr<const std::string> readBytes = viewer_->CurrentContent();
      saved = SaveDocumentCopy(current, saveFileName_, readBytes.get());
    } catch (const std::exception&) {
      saved = false;
    }
  }
  // The busy cursor is gone and pending messages are handled before any failure box appears.
  cl::Application().ProcessMessages();
  if (!saved) cl::MessageBox(TextByNumber(txtSaveFailed), Caption(), cl::MB_OK | cl::MB_ICONERROR);
}

void TBrowserForm::BBtn_PrintClick() {
  // The dialog names the PDF file it offers after the document.
  if (const html::TDocViewer* const active = viewer_->ActiveViewer()) cl::Printer().Title = active->DocumentTitle();
  if (!printDialog_->Execute()) return;
  if (printDialog_->PrintRange == cl::prPageNums) {
    viewer_->Print(printDialog_->FromPage, printDialog_->ToPage);
  } else {
    // Without a page range, printing covers 1 to 9999, the dialog's MaxPage.
    viewer_->Print(1, 9999);
  }
}

void TBrowserForm::BBtn_SelectAllClick() { viewer_->SelectAll(); }

void TBrowserForm::BBtn_CopyClick() { viewer_->CopyToClipboard(); }

void TBrowserForm::BBtn_FindClick() { findDialog_->Execute(); }

void TBrowserForm::FindDialogFind() {
  const std::string text = findDialog_->FindText;
  // The match-case choice is the only option passed on. On failure the searched text fills the
  // message's %s.
  if (!viewer_->FindText(text, (findDialog_->Options & cl::frMatchCase) != 0))
    cl::MessageBox(FormatText(TextByNumber(txtFindFailed), text), Caption(), cl::MB_OK | cl::MB_ICONINFORMATION);
}

void TBrowserForm::BBtn_HomeClick() {
  // Two names are one document when they lead to one file: names that differ
  // only in case may be two files.
  const std::string start = ExpandedDocumentName(startDocument_), current = GetCurrentFile();
  // Equal text is enough, so the file check runs only for differing names.
  if (start != current && !win::SameNamedFile(start, current)) {
    try {
      // The stored name is loaded as stored, and only the comparison uses the expanded form.
      viewer_->LoadFromFile(startDocument_);
    } catch (const std::exception&) {
      // Home stays where it is when its document cannot be shown.
    }
  }
  // Whether or not it loaded, the view goes to the top.
  SetDocPosition(0);
}

void TBrowserForm::BBtn_BackClick() { viewer_->GoBack(); }

void TBrowserForm::BBtn_ForwardClick() { viewer_->GoForward(); }

void TBrowserForm::BBtn_FontClick() {
  try {
    // The dialog has no owner and is freed when the handler returns, on every path.
    const auto dialog = std::make_unique<TFontForm>(nullptr);
    dialog->SetFontName(viewer_->DefFontName());
    dialog->SetFontColor(viewer_->DefFontColor());
    dialog->SetFontSize(viewer_->DefFontSize());
    dialog->SetHotSpotColor(viewer_->DefHotSpotColor());
    dialog->SetBackground(viewer_->DefBackground());
    // Nothing reaches the viewer unless the dialog ends with OK.
    if (dialog->ShowModal() != cl::mrOk) return;
    viewer_->SetDefFontName(dialog->GetSelectedFontName());
    viewer_->SetDefFontColor(dialog->FontColor());
    viewer_->SetDefFontSize(dialog->FontSize());
    viewer_->SetDefHotSpotColor(dialog->HotSpotColor());
    viewer_->SetDefBackground(dialog->GetSelectedBackground());
    // The new defaults show only after the document is reloaded.
    viewer_->Reload();
  } catch (const cl::Exception&) {
    // A choice the viewer cannot take is dropped, as a cancel would.
  }
}

void TBrowserForm::BBtn_IncFontClick() {
  // NextFontSize picks the step from the font name and current size. Dec uses the same call with
  // -1.
  viewer_->SetDefFontSize(NextFontSize(viewer_->DefFontName(), viewer_->DefFontSize(), +1));
  viewer_->Reload();
}

void TBrowserForm::BBtn_DecFontClick() {
  viewer_->SetDefFontSize(NextFontSize(viewer_->DefFontName(), viewer_->DefFontSize(), -1));
  viewer_->Reload();
}

void TBrowserForm::PopupMenuPopup() {
  // Items take the buttons' current enabled state as the menu opens.
  for (size_t i = 0; i < buttons_.size(); ++i) menuItems_[i]->SetEnabled(buttons_[i]->Enabled());
}

// A frame set has no active viewer until one of its frames is entered, which
// no busy bracket marks: the document's actions follow the focus here too.
void TBrowserForm::Timer200msTimer() { SetDocumentActionsEnabled(); }

void TBrowserForm::ViewerHotSpotTargetClick(cl::TObject* sender, const std::string&, const std::string& url,
                                            bool& handled) {
  // The viewer follows the link itself unless the URL is a program link.
  handled = false;
  auto* const viewer = dynamic_cast<html::TFrameSetViewer*>(sender);
  const auto link = ExeLinkTarget(url, [viewer](std::string_view name) {
    // Link names are expanded against the frame set viewer that raised the click. With any other
    // sender, the name is used unchanged.
    return viewer != nullptr ? viewer->ExpandLinkFileName(std::string(name)) : std::string(name);
  });
  if (!link) return;
  handled = true;
  // A program that does not start is not reported: the link counts as followed.
  static_cast<void>(win::StartProgram(link->Program, link->Parameters));
}

void TBrowserForm::KeyDown(uint16_t& key, cl::TShiftState shift) {
  // Only Shift, Alt and Ctrl count, so other bits in the shift state do not block the keys below.
  const cl::TShiftState keys = shift & (cl::ssShift | cl::ssAlt | cl::ssCtrl);
  if (keys == 0 && key == cl::VK_ESCAPE) {
    // Zeroing the key stops it from reaching the viewer after it has been handled here.
    key = 0;
    Close();
    return;
  }
  if (keys == cl::ssAlt && key == cl::VK_F10) {
    key = 0;
    ShowPopupMenu();
    return;
  }
  // All other keys go on to the form's own handling.
  cl::TForm::KeyDown(key, shift);
}

}  // namespace brw
