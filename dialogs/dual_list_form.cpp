/*
 * Builds the modal two-column picker behind SelectFromDual: a header whose two sections title the
 * key and value columns, over a list box that shows the "key # value" pairs of a file.
 * SelectFromDual makes the form, calls PlaceAt, SetCaptions, Load and Preselect in that order,
 * shows it modally and then reads the answer through Choice. SetCaptions keeps the section widths
 * set up by the constructor. The header's resize handler and Load both call UpdateTabStop, so the
 * value column stays lined up with the second section. Enter and Esc are caught at form level
 * through key preview, and Enter or a double click closes with OK only while a row is focused.
 */
#include "dialogs/dual_list_form.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "dialogs/dual_list_file.h"
#include "dialogs/tab_list_box.h"
#include "platform/core/short_string.h"
#include "platform/gui/application.h"
#include "platform/gui/header.h"
#include "platform/gui/screen.h"
#include "platform/gui/virtual_keys.h"

namespace dlg {
namespace {

// The client size, the header's height, and the gap kept from the screen's right and bottom edges;
// the gap is in the screen's own pixels.
constexpr int FormWidth = 260, FormHeight = 240, HeaderHeight = 17, ScreenMargin = 8;
// All 52 letters are measured at once, and UpdateTabStop divides the result by 52 to get an
// average letter width.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

TDualListForm::TDualListForm(cl::TComponent* owner) : cl::TForm(owner) {
  SetName("DualListForm");
  SetBorderStyle(cl::bsDialog);
  // Key preview lets FormKeyDown see Enter and Esc before the list box does.
  SetKeyPreview(true);
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);
  SetClientSize(FormWidth, FormHeight);

  header_ = cl::Make<cl::THeader>(*this);
  header_->SetName("Header");
  header_->SetParent(this);
  header_->Font().Assign(Font());
  header_->SetHeight(HeaderHeight);
  header_->SetAlign(cl::alTop);
  // The key column takes 70% of the header's width, rounded, and the value column takes the rest,
  // so the two fill the header exactly: a width of 260 gives 182 and 78.
  const int keyWidth = static_cast<int>(std::lround(header_->Width() * 0.7));
  header_->AddSection("", keyWidth);
  header_->AddSection("", header_->Width() - keyWidth);
  // Dragging a section edge moves the value column: the tab stop is recomputed and the list is
  // repainted.
  header_->OnSized = [this](cl::TObject*, int, std::int32_t) {
    UpdateTabStop();
    list_->Invalidate();
  };

  list_ = cl::Make<tTabListBox>(*this);
  list_->SetName("List");
  list_->SetParent(this);
  list_->SetAlign(cl::alClient);
  list_->OnDblClick = [this](cl::TObject*) { ListDblClick(); };
  OnKeyDown = [this](cl::TObject*, std::uint16_t& key, cl::TShiftState shift) { FormKeyDown(key, shift); };
  SetActiveControl(list_);
}

void TDualListForm::PlaceAt(std::int32_t x, std::int32_t y) {
  // The point and the margin are in the screen's own pixels, whatever Qt
  // scales the screen by; so is the farthest place, reckoned from the
  // screen's and the form's extents in them.
  const cl::TPoint screenEnd = cl::Screen().ToScreenPixels({cl::Screen().Width(), cl::Screen().Height()});
  const cl::TPoint formExtent = cl::Screen().ToScreenPixels({Width(), Height()});
  // In 32 bits: a point right of 32767 is no point left of the screen.
  const std::int64_t right = std::int64_t{screenEnd.X} - formExtent.X - ScreenMargin;
  const std::int64_t bottom = std::int64_t{screenEnd.Y} - formExtent.Y - ScreenMargin;
  // The point is clamped first to the farthest place and then to 0, so a form wider than the
  // screen sits at the left edge; with a screen 1920 wide, a form 260 wide and x 1800, right is
  // 1652 and left becomes 1652.
  const auto left = std::max<std::int64_t>(0, std::min<std::int64_t>(x, right));
  const auto top = std::max<std::int64_t>(0, std::min<std::int64_t>(y, bottom));
  // Both values lie between 0 and a screen extent, so the casts back to 32 bits keep them whole.
  const cl::TPoint at = cl::Screen().FromScreenPixels({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)});
  SetBounds(at.X, at.Y, Width(), Height());
}

void TDualListForm::SetCaptions(std::string_view caption, std::string_view keyCaption, std::string_view valueCaption) {
  SetCaption(std::string(caption));
  // The widths are read before the sections are cleared, so the new captions keep the current
  // split between the columns.
  const std::int32_t keyWidth = header_->SectionWidth(0), valueWidth = header_->SectionWidth(1);
  header_->ClearSections();
  header_->AddSection(std::string(keyCaption), keyWidth);
  header_->AddSection(std::string(valueCaption), valueWidth);
}

void TDualListForm::Load(std::string_view fileName) {
  // The kept name is cut to the length a ShortString holds, while the file is read under the full
  // name given.
  fileName_ = std::string(fileName.substr(0, ShortString::MaxLength));
  // Old rows go before the read, so only this file's pairs show.
  list_->Items().Clear();
  const DualListFile file = ReadDualListFile(fileName);
  if (!file.complete) fileName_.clear();
  {
    // Updates are batched while the rows are added and released when the block ends, before the
    // tab stop is measured.
    const cl::TStringsUpdate update(list_->Items());
    for (const DualPair& pair : file.pairs) list_->AddPair(pair.key, pair.value);
  }
  UpdateTabStop();
}

void TDualListForm::UpdateTabStop() {
  // With no rows there is nothing to line up, so the tab stop stays as it was.
  if (list_->Count() == 0) return;
  // The stop is the key section's pixel width times 4, divided by the average letter width: 182
  // pixels at 6 per letter gives 728 / 6 = 121. The max keeps a zero measure from dividing by
  // zero.
  const int average = std::max(1, Canvas().TextWidth(Alphabet) / 52);
  list_->SetTabStops({header_->SectionWidth(0) * 4 / average});
}

void TDualListForm::Preselect(std::string_view current) { list_->SetItemIndex(list_->IndexOfValue(current)); }

DualChoice TDualListForm::Choice() const {
  DualChoice choice;
  choice.result = ModalResult();
  // chosen is whatever PairAt answers for the focused row, and the caller copies key and value
  // only when it is true.
  if (choice.result == cl::mrOk) choice.chosen = list_->PairAt(list_->ItemIndex(), choice.key, choice.value);
  return choice;
}

void TDualListForm::FormKeyDown(std::uint16_t& key, cl::TShiftState shift) {
  // With Shift, Alt or Ctrl held, the key is left to the focused control.
  if ((shift & (cl::ssShift | cl::ssAlt | cl::ssCtrl)) != 0) return;
  if (key == cl::VK_RETURN && list_->ItemIndex() >= 0) {
    // Zeroing the key keeps the list from acting on it as well.
    key = 0;
    SetModalResult(cl::mrOk);
  } else if (key == cl::VK_ESCAPE) {
    key = 0;
    SetModalResult(cl::mrCancel);
  }
}

// Only a chosen row is an answer: a double click where no row is would close
// with OK and leave the caller's key and value as they were.
void TDualListForm::ListDblClick() {
  if (list_->ItemIndex() >= 0) SetModalResult(cl::mrOk);
}

DualChoice SelectFromDual(std::int32_t x, std::int32_t y, std::string_view fileName, std::string_view caption,
                          std::string_view keyCaption, std::string_view valueCaption, std::string_view current) {
  // The Qt application has to exist before the form is made.
  cl::EnsureQtApplication();
  // The form has no owner; the unique_ptr destroys it when the function returns, after Choice has
  // copied the answer.
  const auto form = std::make_unique<TDualListForm>(nullptr);
  form->PlaceAt(x, y);
  form->SetCaptions(caption, keyCaption, valueCaption);
  form->Load(fileName);
  form->Preselect(current);
  form->ShowModal();
  return form->Choice();
}

}  // namespace dlg
