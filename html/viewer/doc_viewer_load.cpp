/*
 * Loads a document into the viewer from a file, a buffer, a stream or a string list, parses it
 * with the Parser callback and lays it out. File loads run through LoadFile, which splits off a
 * "#name" destination, checks the file, resets the document and builds a request with Request. It
 * then parses and, even after a failed parse, records the file, lays out through FinishLoad and
 * scrolls. Memory loads run through LoadFromMemory, with a callback that only sets the request's
 * source. Both return at once while processing_ is set, and report a meta refresh, gathered by
 * HandleMetaRefresh during the parse, only after their processing block ends.
 */
#include <algorithm>

#include "html/viewer/doc_viewer.h"
#include "html/document/html_common.h"
#include "html/images/image_cache.h"
#include "html/images/image_unit.h"
#include "html/viewer/paint_panel.h"
#include "html/viewer/scroll_bar_32.h"
#include "html/document/url_path.h"
#include "platform/core/ansi_case.h"
#include "platform/core/ending_file.h"
#include "platform/core/in_out_error.h"
#include "platform/core/short_string.h"
#include "platform/gui/busy_cursor.h"
#include "utility/path_names.h"

namespace html {

namespace {

// "name#dest": the name before the first "#" and at most a short string's length after it.
std::string SplitDestination(std::string& name) {
  // Example: "page.htm#Sec" leaves name "page.htm" and returns "Sec". A name without "#" is left
  // whole and gives an empty destination, which LoadFile reads as no anchor.
  const auto hash = name.find('#');
  if (hash == std::string::npos) return {};
  std::string dest = name.substr(hash + 1, ShortString::MaxLength);
  name.erase(hash);
  return dest;
}

// A device (/dev/zero) would be read for ever: it counts as missing.
bool FileExists(const std::string& name) { return win::IsEndingFile(name); }

}  // namespace

void TDocViewer::LoadFromFile(const std::string& fileName) { LoadFile(fileName, ftHTML); }
// The file must still exist: LoadFile checks the name before parsing and hands this content to the
// parser as FileContent.
void TDocViewer::LoadFromFileContent(const std::string& fileName, const std::string& content) {
  LoadFile(fileName, ftHTML, &content);
}
void TDocViewer::LoadTextFile(const std::string& fileName) { LoadFile(fileName, ftText); }
void TDocViewer::LoadImageFile(const std::string& fileName) { LoadFile(fileName, ftImage); }

// Only HTML requests carry the script, meta and sound callbacks; a text request gets just
// OnInclude. Meta elements reach the application through HandleMetaRefresh, which also watches for
// a refresh.
TParseRequest TDocViewer::Request(THtmlFileType kind) {
  TParseRequest request;
  request.Kind = kind;
  request.Document = sectionList_.get();
  request.NameList = &nameList_;
  request.Sender = this;
  if (kind == ftHTML) {
    request.OnScript = OnScript;
    request.OnMeta = [this](const std::string& httpEq, const std::string& name, const std::string& content) {
      HandleMetaRefresh(httpEq, name, content);
    };
    request.OnSoundRequest = OnSoundRequest;
  }
  request.OnInclude = OnInclude;
  return request;
}

TParseResult TDocViewer::Parse(TParseRequest& request) {
  // A load that parses needs a Parser set first; without one it throws after the document has
  // already been reset.
  if (!Parser) throw cl::Exception("No document parser");
  return Parser(request);
}

void TDocViewer::ResetForLoad() { ResetDocument(true); }

void TDocViewer::ResetDocument(bool newDocument) {
  // A submission from the document going away goes with it.
  SubmitList.reset();
  sectionList_->ClearDocument();
  // Only a load ages the cached pictures: a frame emptied on its way to the
  // next document must not count as one more.
  if (newDocument) BitmapList().NewDocumentPass();
  sectionList_->SetDefaults(defaults_.FontName, defaults_.PreFontName, defaults_.FontSize, defaults_.FontColor,
                            defaults_.HotSpotColor, defaults_.Background);
  nameList_.Clear();
  selection_.ResetCaret();
}

void TDocViewer::StopSound() {
  if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
}

void TDocViewer::LoadFile(const std::string& fileName, THtmlFileType fileType, const std::string* content) {
  // A load started while the viewer is processing is dropped without notice, as is an empty name.
  if (processing_ || fileName.empty()) return;
  cl::TBusyCursor busy;
  std::string name = fileName;
  const std::string dest = SplitDestination(name);
  // Zeroed before the parse so that ReportMetaRefresh at the end reports only a refresh found in
  // this document.
  MetaRefreshDelay = 0;
  // Saved before ResetForLoad and the parse change them, so that BumpHistory can record the page
  // being left.
  const std::string oldFile = currentFile_;
  const std::string oldTitle = documentTitle_;
  const int32_t oldPos = Position();
  const THtmlFileType oldType = fileType_;
  {
    // The processing state covers the check, the parse and the layout. It ends before BumpHistory
    // and ReportMetaRefresh, so their handlers may start a new load.
    const TProcessingBracket processing(*this, &busy);
    // Checked before ResetForLoad, so a missing file throws with the old document still in place.
    if (!FileExists(name)) throw cl::EInOutError("Can't locate file: " + name, 2);
    ResetForLoad();
    // An image file is parsed as HTML; only a text file asks for a text parse.
    TParseRequest request = Request(fileType == ftText ? ftText : ftHTML);
    request.Source = TParseRequest::FromFile;
    request.FileContent = content;
    // Declared at block level so that the wrapper text outlives the parse that reads Buffer.
    std::string imageText;
    if (fileType == ftHTML) StopSound();
    // An image becomes a one-element document, <IMG SRC="name"> with the name cut to
    // ShortString::MaxLength, parsed from the buffer. It has no meta or sound callbacks and does
    // not stop a playing sound.
    if (fileType == ftImage) {
      imageText = "<IMG SRC=\"" + name.substr(0, ShortString::MaxLength) + "\">";
      request.Source = TParseRequest::FromBuffer;
      request.Buffer = imageText;
      request.OnMeta = nullptr;
      request.OnSoundRequest = nullptr;
    }
    request.FileName = name;
    TParseResult parsed;
    // The part parsed before a failure is still shown, then the failure goes on.
    auto finish = [&] {
      // Runs after a failed parse too, so CurrentFile names the file that was partly shown.
      currentFile_ = utl::FEXPAND(name);
      fileType_ = fileType;
      FinishLoad(parsed);
      // With a destination the place comes from PositionTo. Without one, only a change of file
      // scrolls to the top, so reloading the shown file keeps its place.
      if (!dest.empty()) {
        // An anchor the document lacks leaves it at its start.
        static_cast<void>(PositionTo(dest));
      } else if (currentFile_ != oldFile) {
        ScrollToY(0);
        HScrollTo(0);
      }
      paintPanel_->Invalidate();
    };
    try {
      parsed = Parse(request);
    } catch (...) {
      finish();
      throw;
    }
    finish();
  }
  // A reload of the same file and kind records nothing here; Bump also skips a load that moved
  // nothing.
  if (currentFile_ != oldFile || fileType_ != oldType) BumpHistory(oldFile, oldTitle, oldPos, oldType);
  ReportMetaRefresh();
}

void TDocViewer::ReportMetaRefresh() {
  // Silent unless the last parse found a refresh with a positive delay and a handler is set.
  if (MetaRefreshDelay > 0 && OnMetaRefresh) OnMetaRefresh(this, MetaRefreshDelay, MetaRefreshURL);
}

void TDocViewer::LoadFromMemory(const std::function<void(TParseRequest&)>& source, THtmlFileType fileType,
                                bool metaRefresh) {
  // Unlike LoadFile there is no busy cursor, no existence check and no destination, and the view
  // always goes back to the top.
  if (processing_) return;
  {
    const TProcessingBracket processing(*this);
    // LoadStringsAs passes false, so the delay from an earlier load is left and nothing is
    // reported.
    if (metaRefresh) MetaRefreshDelay = 0;
    ResetForLoad();
    TParseResult parsed;
    // An image from memory parses nothing: the document stays empty and FinishLoad gets a default
    // result.
    if (fileType != ftImage) {
      if (fileType == ftHTML) StopSound();
      TParseRequest request = Request(fileType);
      source(request);
      parsed = Parse(request);
    }
    FinishLoad(parsed);
    ScrollToY(0);
    HScrollTo(0);
    paintPanel_->Invalidate();
    // Cleared after the layout, so a memory document never keeps the name of the file shown before
    // it.
    currentFile_.clear();
  }
  if (metaRefresh) ReportMetaRefresh();
}

void TDocViewer::LoadFromBuffer(const char* buffer, int32_t bufSize) {
  // A null buffer reads as empty and a negative size as zero; for example, bufSize -5 gives an
  // empty view. The view points into the caller's buffer, which is read only until LoadFromMemory
  // returns.
  const std::string_view text(buffer == nullptr ? "" : buffer, buffer == nullptr ? 0 : std::max(0, bufSize));
  LoadFromMemory([text](TParseRequest& request) {
    request.Source = TParseRequest::FromBuffer;
    request.Buffer = text;
  }, ftHTML, true);
}

void TDocViewer::LoadFromStream(cl::TStream& stream) {
  // The stream is captured by reference; the callback runs inside LoadFromMemory, before this call
  // returns.
  LoadFromMemory([&stream](TParseRequest& request) {
    request.Source = TParseRequest::FromStream;
    request.Stream = &stream;
  }, ftHTML, true);
}

void TDocViewer::LoadStrings(const cl::TStrings& strings) {
  LoadFromMemory([&strings](TParseRequest& request) {
    request.Source = TParseRequest::FromStrings;
    request.Strings = &strings;
  }, ftHTML, true);
}

void TDocViewer::LoadStringsAs(const cl::TStrings& strings, THtmlFileType fileType) {
  LoadFromMemory([&strings](TParseRequest& request) {
    request.Source = TParseRequest::FromStrings;
    request.Strings = &strings;
  }, fileType, false);
}

void TDocViewer::FinishLoad(const TParseResult& parsed) {
  documentTitle_ = parsed.Title;
  // A document without its own base falls back on baseEx_, so a base met in one document does not
  // carry into the next.
  base_ = parsed.Base.empty() ? baseEx_ : parsed.Base;
  baseTarget_ = parsed.BaseTarget;
  {
    // While the background picture is fetched, layouting_ is set and TPaintPanel::Paint returns at
    // once. Off clears the flag on leaving the block, even when an exception leaves it.
    layouting_ = true;
    struct Off {
      bool& flag;
      ~Off() { flag = false; }
    } off{layouting_};
    sectionList_->BackgroundBitmap();
  }
  DoLayout();
}

void TDocViewer::Clear() {
  // Refused during a load, so a handler called from inside a load cannot empty the document under
  // it.
  if (processing_) return;
  // false: emptying the view is no new document, so the image cache is not aged.
  ResetDocument(false);
  base_.clear();
  // Unlike a load, Clear also drops baseEx_.
  baseEx_.clear();
  baseTarget_.clear();
  documentTitle_.clear();
  vScrollBar_->SetMax(0);
  vScrollBar_->Hide();
  vScrollBar_->SetHeight(PaintPanel().Height());
  hScrollBar_->Hide();
  docHeight_ = 0;
  sectionList_->SetScrollOffset(0);
  StopSound();
  Invalidate();
  paintPanel_->Invalidate();
}

void TDocViewer::HandleMetaRefresh(const std::string& httpEq, const std::string& name, const std::string& content) {
  // OnMeta sees every meta element. The refresh is parsed only when an OnMetaRefresh handler is
  // set and http-equiv is "refresh" in any case.
  if (OnMeta) OnMeta(this, httpEq, name, content);
  if (!OnMetaRefresh || cl::AnsiCompareText(httpEq, "refresh") != 0) return;
  const auto semicolon = content.find(';');
  if (semicolon == std::string::npos) return;
  // Example: "5; URL=next.htm" gives number "5" and delay 5. "5 URL=next.htm" has no semicolon and
  // "x; URL=..." has a non-digit, so both stop before this point; a delay of 0 stops just below.
  const std::string number = TrimBlanks(content.substr(0, semicolon));
  if (number.empty() || number.find_first_not_of("+-0123456789") != std::string::npos) return;
  const int32_t delay = IntValueOf(number);
  if (delay <= 0) return;
  // "URL=" is searched in any case in the upper-cased copy, and the URL is cut from the original
  // content at the same place. In "3;url=a.htm" the match is at 2, so the URL "a.htm" starts at 6.
  const std::string upper = cl::AnsiUpperCase(content);
  const auto url = upper.find("URL=");
  if (url == std::string::npos) return;
  MetaRefreshURL = content.substr(url + 4);
  // Both are set only when everything matched, so an incomplete refresh leaves the delay at the 0
  // set before the load.
  MetaRefreshDelay = delay;
}

std::string TDocViewer::ExpandLinkFileName(const std::string& link) {
  const std::string s = TrimBlanks(link);
  const std::string r = UrlToPathWithRoot(s, serverRoot_);
  // A Linux absolute path is as complete as one from the root.
  if (!r.empty() && (r[0] == '\\' || r[0] == '/') && r.rfind("\\\\", 0) != 0) return utl::FEXPAND(r);
  // A drive letter or a UNC name is already complete, and a base of "DosPath" in any case turns
  // resolution off. Such names come back as UrlToPathWithRoot gave them.
  const bool hasDrive = r.size() >= 2 && r[1] == ':';
  const bool unc = r.rfind("\\\\", 0) == 0;
  if (!hasDrive && !unc && cl::AnsiCompareText(base_, "DosPath") != 0) {
    // The folder is the base if one is set, else the current file's folder, with a separator added
    // when it lacks one. For example, base "/base/dir/" and "d.htm" give "/base/dir/d.htm".
    std::string directory = base_.empty() ? utl::SplitPath(currentFile_).directory : UrlToPath(base_);
    if (!directory.empty() && directory.back() != '\\' && directory.back() != '/') directory += '\\';
    return utl::FEXPAND(directory + r);
  }
  return r;
}

}  // namespace html
