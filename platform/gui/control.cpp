/*
 * Binds each class-library control to a Qt widget it owns, and turns Qt events for that widget
 * into the library's virtual handlers. TControl keeps its own bounds, alignment, visibility,
 * caption, colour and font, and pushes each change onto the widget. TWinControl keeps the ordered
 * list of children, lays out aligned children and handles focus and keys. Each widget carries a
 * property pointing back to its control, which ControlOf reads, and Access::Dispatch routes the
 * widget's events (input, paint, focus, geometry, close, posted messages) to the control. A
 * file-scope pointer records the control that took the last button press, so it keeps the mouse
 * until the last button is released.
 */
#include "platform/gui/control.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/core/ansi_case.h"
#include "platform/core/mul_div.h"
#include "platform/gui/application.h"
#include "platform/gui/control_widget.h"
#include "platform/gui/control_hooks.h"
#include "platform/gui/menu.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/qt_input.h"
#include "platform/gui/virtual_keys.h"

namespace cl {

namespace {

// Name of the widget property holding the raw pointer to its control; set in the constructor and
// cleared in the destructor, so ControlOf yields null from then on.
constexpr const char* kControlProperty = "brannikControl";

// The control a button press went to: it keeps the mouse (Windows' implicit
// capture) until the last button is released.
TControl* pressedControl = nullptr;

// A message queued by PostMessage, carried as a Qt event of type kMessageEvent; Dispatch hands a
// copy of it to WndProc.
class MessageEvent : public QEvent {
 public:
  explicit MessageEvent(const TMessage& message) : QEvent(kMessageEvent), message_(message) {}
  TMessage message_;
};

// The widget a control gets when it brings none; it is told its control at construction.
QWidget* NewGenericWidget(TControl* control) { return new Bridged<QWidget>(control); }

// paintCanvas points at the drawing canvas only while control.Paint runs, so Canvas() returns it
// inside Paint and the measuring canvas elsewhere. paintFailed lets the first failure propagate
// and swallows the ones after it until a paint succeeds.
void PaintControl(TControl& control, QWidget& widget, const QPaintEvent& event, TCanvas*& paintCanvas,
                  bool& paintFailed) {
  QPainter painter(&widget);
  const QRect area = event.rect();
  try {
    std::unique_ptr<TCanvas> canvas = CreatePainterCanvas(painter, widget.size(), DeviceKind::Screen);
    canvas->Font().Assign(control.Font());
    canvas->Brush().SetColor(control.Color());
    // QRect's right and bottom are inclusive, hence the +1: a 5x5 area at (10,10) has right() 14
    // and clips to 10..15.
    canvas->IntersectClipRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    paintCanvas = canvas.get();
    control.Paint();
    paintCanvas = nullptr;
    // A successful paint re-arms the report, so a later new failure is thrown again.
    paintFailed = false;
  } catch (...) {
    paintCanvas = nullptr;
    // The window must still show something; the failure is told once, not
    // at every repaint that fails the same way.
    painter.setClipping(false);
    painter.fillRect(area, ToQColor(control.Color()));
    // Already reported: the fill above is all this repaint does.
    if (paintFailed) return;
    paintFailed = true;
    throw;
  }
}

}  // namespace

// ---------------------------------------------------------------- TControl

void TControl::WidgetDeleter::operator()(QWidget* widget) const { delete widget; }

// No widget given: the control gets a generic one and paints itself.
TControl::TControl(TComponent* owner) : TControl(owner, nullptr) {}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner) {
  // A QApplication must exist before any QWidget is created.
  EnsureQtApplication();
  if (widget == nullptr) {
    widget = NewGenericWidget(this);
    paintsItself_ = true;
    // Qt does not erase the background before the paint event, so Paint is expected to cover the
    // area it is given.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  widget_.reset(widget);
  widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  widget_->setMouseTracking(true);
  // No focus for plain controls; TWinControl's public constructor raises this to ClickFocus and
  // SetTabStop to StrongFocus.
  widget_->setFocusPolicy(Qt::NoFocus);
  // A widget is shown only once the control has a parent or is a window; SetParent and SetVisible
  // apply that rule.
  widget_->hide();
  // The font calls back on every change so native widgets and self-painting controls follow it;
  // the destructor clears this before the members go.
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // So the press record never names a freed control.
  if (pressedControl == this) pressedControl = nullptr;
  font_.OnChange = nullptr;
  // Only the place in the parent's list goes here: the widget is deleted
  // with this object and Qt takes it from its parent then. Reparenting it
  // first would walk the window's whole focus chain, for every control freed.
  if (parent_ != nullptr) {
    TWinControl* const old = parent_;
    auto& list = old->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
    // Aligned siblings left behind are placed again to close the gap.
    if (align_ != alNone) old->Realign();
  }
  widget_->setProperty(kControlProperty, QVariant());
}

// Order matters: lists first, then the Qt parent, then geometry, then visibility. Qt hides a
// widget whenever its parent changes, so visibility is applied again after it.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  TWinControl* const old = parent_;
  if (old != nullptr) {
    auto& list = old->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  parent_ = parent;
  // A new child goes to the end of the list, the topmost place as BringToFront keeps it.
  if (parent != nullptr) parent->controls_.push_back(this);
  // A window keeps no Qt parent, whatever its parent control is.
  if (!window_) widget_->setParent(parent != nullptr ? parent->widget_.get() : nullptr);
  ApplyGeometry();
  // A control with no parent that is not a window stays hidden even when Visible.
  widget_->setVisible(visible_ && (parent_ != nullptr || window_));
  if (align_ != alNone && old != nullptr) old->Realign();
  if (align_ != alNone && parent != nullptr) parent->Realign();
}

// Walks the parents up to the first control that is a window and asks FormOf for its form; a chain
// with no window gives null.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c != nullptr && !c->window_) c = c->parent_;
  return c != nullptr ? FormOf(const_cast<TControl*>(c)) : nullptr;
}

// Negative sizes become zero: SetBounds(5, 5, -10, 20) stores 5, 5, 0, 20. Equal bounds return
// early, which is what lets alignment settle.
void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const TRect bounds = Bounds(left, top, width, height);
  if (bounds == bounds_) return;
  const bool resized = bounds.Width() != bounds_.Width() || bounds.Height() != bounds_.Height();
  bounds_ = bounds;
  ApplyGeometry();
  BoundsChanged();
  // RequestAlign itself acts only for an aligned control with a parent; when a child's SetBounds
  // comes from the parent's own AlignControls, the Realign it causes returns at once on aligning_.
  if (align_ != alNone || (parent_ != nullptr && !parent_->aligning_)) RequestAlign();
  if (resized) {
    // A container places its aligned children again only when its size changed, not when it merely
    // moved.
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->Realign();
    Resize();
  }
}

void TControl::MakeWindow() {
  window_ = true;
  // Now that the control is a window, the caption becomes its title.
  CaptionChanged();
}

void TControl::SetFixedWindowSize(bool fixed) {
  if (fixed == fixedWindowSize_) return;
  fixedWindowSize_ = fixed;
  if (!fixed) {
    // Clears the minimum and maximum that setFixedSize pinned to one size.
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplyGeometry();
}

void TControl::ApplyGeometry() {
  const QRect geometry(bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height());
  if (window_) {
    // setFixedSize pins both the minimum and maximum, which is what keeps the user from dragging
    // the border.
    if (fixedWindowSize_)
      widget_->setFixedSize(geometry.size());
    else
      widget_->resize(geometry.size());
    widget_->move(geometry.topLeft());
  } else {
    widget_->setGeometry(geometry);
  }
}

void TControl::RequestAlign() {
  if (parent_ != nullptr && align_ != alNone) parent_->Realign();
}

// The base has no frame: the whole control is client area; subclasses may narrow it.
TRect TControl::ClientRect() const { return Rect(0, 0, Width(), Height()); }

void TControl::SetClientSize(int32_t width, int32_t height) {
  const TRect client = ClientRect();
  // The frame is kept: with width 200 and a client width of 190, asking for 300 gives width 310.
  SetBounds(Left(), Top(), Width() - client.Width() + width, Height() - client.Height() + height);
}

TPoint TControl::ClientToScreen(TPoint point) const {
  const QPoint global = widget_->mapToGlobal(QPoint(point.X, point.Y));
  return {global.x(), global.y()};
}

TPoint TControl::ScreenToClient(TPoint point) const {
  const QPoint local = widget_->mapFromGlobal(QPoint(point.X, point.Y));
  return {local.x(), local.y()};
}

void TControl::ScaleBy(int m, int d) {
  // Zero d would divide by zero and m == d changes nothing; 144/96 takes Left 10 to 15.
  if (d == 0 || m == d) return;
  SetBounds(win::MulDiv(Left(), m, d), win::MulDiv(Top(), m, d), win::MulDiv(Width(), m, d),
            win::MulDiv(Height(), m, d));
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  // Also on becoming alNone: the control then stays where it was last placed.
  if (parent_ != nullptr) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Same visibility rule as SetParent.
  widget_->setVisible(visible_ && (parent_ != nullptr || window_));
  // AlignControls skips hidden children, so hiding or showing an aligned one moves its siblings.
  if (align_ != alNone && parent_ != nullptr) parent_->Realign();
}

// Qt's isVisible is true only when the widget and all its ancestors are shown, unlike Visible().
bool TControl::Showing() const { return widget_->isVisible(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

void TControl::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  CaptionChanged();
}

void TControl::CaptionChanged() {
  // Qt shows the program's name on a window with an empty title; Windows
  // shows an empty title bar.
  if (window_) widget_->setWindowTitle(caption_.empty() ? QStringLiteral(" ") : ToQString(caption_));
  // Only a self-painting control draws its caption itself; native widgets get it in overrides.
  if (paintsItself_) widget_->update();
}

void TControl::SetHint(std::string hint) {
  hint_ = std::move(hint);
  // Hint and ShowHint apply the same rule, so the order they are set in does not matter.
  widget_->setToolTip(showHint_ ? ToQString(hint_) : QString());
}

void TControl::SetShowHint(bool show) {
  showHint_ = show;
  widget_->setToolTip(showHint_ ? ToQString(hint_) : QString());
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

// The base repaints; native widgets take colour in overrides.
void TControl::ColorChanged() { widget_->update(); }

void TControl::FontChanged() {
  // Native widgets draw with the Qt font; self-painting controls get the font through the canvas
  // in PaintControl.
  if (!paintsItself_) widget_->setFont(ToQFont(font_));
  widget_->update();
}

void TControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  ApplyCursor();
}

void TControl::ApplyCursor() {
  if (cursor_ == crDefault) {
    // crDefault unsets the cursor, so the widget shows its parent's.
    widget_->unsetCursor();
  } else {
    widget_->setCursor(ToQCursor(cursor_));
  }
}

namespace {

// A scrolling control (a list, a memo) draws its contents on a viewport of
// its own, which what reaches the control's frame does not reach.
QWidget* ViewportOf(QWidget* widget) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
  return area != nullptr ? area->viewport() : nullptr;
}

}  // namespace

// Both the frame and, for scrolling controls, the viewport are marked.
void TControl::Invalidate() {
  widget_->update();
  if (QWidget* viewport = ViewportOf(widget_.get())) viewport->update();
}

void TControl::InvalidateRect(const TRect& rect) {
  const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
  widget_->update(area);
  // The viewport's coordinates start at its own corner: with the viewport at (1,1), a rect at
  // (10,10) becomes (9,9) there.
  if (QWidget* viewport = ViewportOf(widget_.get())) viewport->update(area.translated(-viewport->pos()));
}

void TControl::Update() {
  // Windows' UpdateWindow: what is marked invalid (by Invalidate, or the
  // strip a ScrollWindow uncovered) is painted now, and nothing else. Qt
  // keeps those marks per window and paints them all at its update request,
  // which repaint(region) would first widen by marking the region itself.
  if (!widget_->isVisible() || widget_->testAttribute(Qt::WA_WState_InPaintEvent)) return;
  QEvent request(QEvent::UpdateRequest);
  // The request goes to the top-level window, where Qt keeps the marks.
  QCoreApplication::sendEvent(widget_->window(), &request);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// The end of the children list is the top of the stacking order; the list order also breaks ties
// in AlignControls.
void TControl::BringToFront() {
  widget_->raise();
  if (parent_ != nullptr) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
  }
}

void TControl::SendToBack() {
  widget_->lower();
  if (parent_ != nullptr) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

intptr_t TControl::Perform(uint32_t msg, intptr_t wParam, intptr_t lParam) {
  // Result starts at 0, so a message nobody handles returns 0.
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

bool TControl::MouseCapture() const {
  // Either an explicit grab by the program or the implicit capture of a held button.
  return QWidget::mouseGrabber() == widget_.get() || pressedControl == this;
}

void TControl::SetMouseCapture(bool capture) {
  if (capture) {
    widget_->grabMouse();
  } else {
    // Release clears both forms of capture.
    if (QWidget::mouseGrabber() == widget_.get()) widget_->releaseMouse();
    if (pressedControl == this) pressedControl = nullptr;
  }
}

TCanvas& TControl::Canvas() {
  if (paintCanvas_ != nullptr) return *paintCanvas_;
  // Created on first use; the font is assigned at every call so it follows the control's current
  // font.
  if (measureCanvas_ == nullptr) measureCanvas_ = TCanvas::CreateCompatible();
  measureCanvas_->Font().Assign(font_);
  return *measureCanvas_;
}

void TControl::WndProc(TMessage& message) {
  // WParam 0 stops the widget's painting until a nonzero one comes; the base ignores all other
  // messages.
  if (message.Msg == WM_SETREDRAW) widget_->setUpdatesEnabled(message.WParam != 0);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  // The base passes the wheel up the parents; at the root it is left unhandled.
  return parent_ != nullptr && parent_->DoMouseWheel(shift, wheelDelta, mousePos);
}

// -------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) { Widget()->setFocusPolicy(Qt::ClickFocus); }

// A control bringing its own widget keeps the NoFocus set by TControl unless it changes it.
TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
  // Children belong to their owners; they only lose their place here.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

// Searches one level fully before going deeper; an empty name never matches.
TControl* TWinControl::FindChildControl(std::string_view name) const {
  for (TControl* child : controls_) {
    if (!name.empty() && AnsiCompareText(child->Name(), name) == 0) return child;
  }
  for (TControl* child : controls_) {
    if (const auto* win = dynamic_cast<const TWinControl*>(child)) {
      if (TControl* found = win->FindChildControl(name)) return found;
    }
  }
  return nullptr;
}

void TWinControl::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  // StrongFocus takes the focus by Tab and by click, ClickFocus only by click.
  Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
  // This control and every parent must be visible and enabled, and the chain must reach a form.
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return ParentForm() != nullptr;
}

bool TWinControl::Focused() const {
  const QWidget* window = Widget()->window();
  // The widget holds its window's focus, and the window is active or the widget itself has the
  // focus.
  return window->focusWidget() == Widget() && (window->isActiveWindow() || Widget()->hasFocus());
}

void TWinControl::SetFocus() {
  QWidget* window = Widget()->window();
  // Only a shown window is activated before the widget takes the focus.
  if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
  Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::ScrollWindow(int dx, int dy, const TRect* clip) {
  if (clip != nullptr) {
    Widget()->scroll(dx, dy, QRect(clip->Left, clip->Top, clip->Width(), clip->Height()));
  } else {
    Widget()->scroll(dx, dy);
    // Qt moved the child windows along: their kept places follow, so that
    // placing one where it already stands costs nothing.
    for (TControl* child : controls_)
      if (Access::Widget(*child)->parentWidget() == Widget()) Access::TakeWindowGeometry(*child);
  }
}

// Goes through Perform so that WndProc overrides see the message too.
void TWinControl::SetRedraw(bool redraw) { Perform(WM_SETREDRAW, redraw ? 1 : 0, 0); }

void TWinControl::Realign() { AlignControls(); }

// aligning_ stops the re-entry caused by children's SetBounds. Example: client 300x200, top child
// 30 high, bottom child 20, left child 50 wide: top gets (0,0,300,30), bottom (0,180,300,20), left
// (0,30,50,150), and the client child (50,30,250,150).
void TWinControl::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  TRect rect = ClientRect();
  AdjustClientRect(rect);
  // Among controls of one alignment the earlier place goes first; ties keep
  // the children's order.
  auto ordered = [this](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* child : controls_) {
      if (child->Align() == align && child->Visible()) list.push_back(child);
    }
    std::stable_sort(list.begin(), list.end(), [align](const TControl* a, const TControl* b) {
      switch (align) {
        case alTop: return a->Top() < b->Top();
        // The lowest bottom edge goes first, so it is placed nearest the parent's bottom.
        case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
      }
    });
    return list;
  };
  for (TControl* c : ordered(alTop)) {
    c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
    rect.Top += c->Height();
  }
  for (TControl* c : ordered(alBottom)) {
    c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
    rect.Bottom -= c->Height();
  }
  for (TControl* c : ordered(alLeft)) {
    // Top and bottom children may already overlap; the height is then clamped at zero.
    c->SetBounds(rect.Left, rect.Top, c->Width(), std::max(0, rect.Height()));
    rect.Left += c->Width();
  }
  for (TControl* c : ordered(alRight)) {
    c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), std::max(0, rect.Height()));
    rect.Right -= c->Width();
  }
  for (TControl* c : ordered(alClient)) {
    c->SetBounds(rect.Left, rect.Top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  }
  aligning_ = false;
}

void TWinControl::Resize() { TControl::Resize(); }

void TWinControl::ScaleBy(int m, int d) {
  if (d == 0 || m == d) return;
  // Iterates a copy so the loop holds even if a child's scaling changes the list; children are
  // scaled first, then this control's own resize realigns them.
  const std::vector<TControl*> children = controls_;
  for (TControl* child : children) child->ScaleBy(m, d);
  TControl::ScaleBy(m, d);
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  // key is passed by reference; a handler setting it to 0 consumes the key in DispatchKey.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  for (TControl* child : controls_) {
    // The first visible child whose scroll bar WheelScrollsBar turns takes the wheel; otherwise it
    // goes to the parent.
    if (child->Visible() && WheelScrollsBar(*child, wheelDelta)) return true;
  }
  return TControl::DoMouseWheel(shift, wheelDelta, mousePos);
}

// ----------------------------------------------------------------- dispatch

TControl* ControlOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  // A widget without the property gives an empty variant and thus null.
  return static_cast<TControl*>(widget->property(kControlProperty).value<void*>());
}

void PostMessage(TControl& control, uint32_t msg, intptr_t wParam, intptr_t lParam) {
  EnsureQtApplication();
  // Qt deletes the posted event after delivery; Dispatch hands its message to WndProc then, and
  // the Result is not returned to anyone.
  QCoreApplication::postEvent(TControl::Access::Widget(control), new MessageEvent({msg, wParam, lParam, 0}));
}

intptr_t SendMessage(TControl& control, uint32_t msg, intptr_t wParam, intptr_t lParam) {
  return control.Perform(msg, wParam, lParam);
}

void TControl::Access::TakeWindowGeometry(TControl& control) {
  // Reads where the window system or Qt put the widget into bounds_ without placing it again,
  // calling BoundsChanged or realigning the parent, unlike SetBounds.
  const QRect geometry(control.widget_->pos(), control.widget_->size());
  const TRect bounds = Bounds(geometry.x(), geometry.y(), geometry.width(), geometry.height());
  if (bounds == control.bounds_) return;
  const bool resized = bounds.Width() != control.bounds_.Width() || bounds.Height() != control.bounds_.Height();
  control.bounds_ = bounds;
  if (resized) {
    if (auto* win = dynamic_cast<TWinControl*>(&control)) win->Realign();
    control.Resize();
  }
}

namespace {

// Only TWinControls see keys. Order: menu shortcuts on press, the form's key preview, the control,
// the form's dialog keys, then the character. Any step setting the key or character to 0 consumes
// the event and yields true.
bool DispatchKey(TControl& control, QKeyEvent& event, bool press) {
  auto* target = dynamic_cast<TWinControl*>(&control);
  if (target == nullptr) return false;
  uint16_t key = VirtualKeyOf(event);
  const TShiftState shift = ShiftOf(event.modifiers(), Qt::NoButton);
  TForm* const form = control.ParentForm();
  TWinControl* const preview = form != nullptr && FormKeyPreview(*form) ? FormControl(*form) : nullptr;
  if (key != 0) {
    if (press && MenuShortCut(control, key, shift)) return true;
    if (preview != nullptr && preview != target) {
      RunGuarded(preview, [&] { press ? preview->KeyDown(key, shift) : preview->KeyUp(key, shift); });
      if (key == 0) return true;
    }
    press ? target->KeyDown(key, shift) : target->KeyUp(key, shift);
    if (key == 0) return true;
    // A control wanting this key keeps the form from handling it as a dialog key.
    if (press && form != nullptr && !control.WantsKey(key) && FormDialogKey(*form, key, shift)) return true;
  }
  if (!press) return false;
  const std::string text = FromQString(event.text());
  // Only a single-byte character typed without Ctrl or Alt reaches KeyPress; Ctrl+C does not.
  if (text.size() != 1 || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
  char ch = text[0];
  if (preview != nullptr && preview != target) {
    RunGuarded(preview, [&] { preview->KeyPress(ch); });
    if (ch == 0) return true;
  }
  target->KeyPress(ch);
  return ch == 0;
}

}  // namespace

// Returns whether the event is taken here. Native widgets get false for mouse events, so their own
// handling goes on; self-painting controls accept them.
bool TControl::Access::Dispatch(TControl& control, QWidget& widget, QEvent* event) {
  const bool own = control.paintsItself_;
  // Disabled controls get no input, as in Windows; Qt's own handling drops it.
  if (!widget.isEnabled()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return false;
      default: break;
    }
  }
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
      event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // Notes the screen position of every mouse event on an enabled widget before it is handled.
    NoteMousePosition({global.x(), global.y()});
  }
  if (event->type() == kMessageEvent) {
    TMessage message = static_cast<MessageEvent*>(event)->message_;
    control.WndProc(message);
    return true;
  }
  switch (event->type()) {
    case QEvent::Paint:
      if (!own) return false;
      PaintControl(control, widget, *static_cast<QPaintEvent*>(event), control.paintCanvas_, control.paintFailed_);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto& mouse = *static_cast<QMouseEvent*>(event);
      const QPoint p = mouse.position().toPoint();
      const TMouseButton button = MouseButtonOf(mouse.button());
      TShiftState shift = ShiftOf(mouse.modifiers(), mouse.buttons());
      // The implicit capture begins with any press.
      pressedControl = &control;
      if (event->type() == QEvent::MouseButtonDblClick) {
        shift |= ssDouble;
        // The second press of a double click fires DblClick before MouseDown (with ssDouble) and
        // clears the pending click, so its release does not click again.
        control.clickPending_ = false;
        control.DblClick();
      } else {
        control.clickPending_ = button == mbLeft;
      }
      control.MouseDown(button, shift, p.x(), p.y());
      if (own) event->accept();
      return own;
    }
    case QEvent::MouseButtonRelease: {
      auto& mouse = *static_cast<QMouseEvent*>(event);
      const QPoint p = mouse.position().toPoint();
      const TMouseButton button = MouseButtonOf(mouse.button());
      // Capture ends only when the last held button comes up.
      if (mouse.buttons() == Qt::NoButton && pressedControl == &control) pressedControl = nullptr;
      control.MouseUp(button, ShiftOf(mouse.modifiers(), mouse.buttons()), p.x(), p.y());
      // Native buttons click through Qt's signal; the layer's own controls
      // click when the left button comes up where it went down.
      if (own && button == mbLeft && control.clickPending_) {
        control.clickPending_ = false;
        // Released outside the widget (a drag off it), there is no Click.
        if (widget.rect().contains(p)) control.Click();
      }
      if (own) event->accept();
      return own;
    }
    case QEvent::MouseMove: {
      auto& mouse = *static_cast<QMouseEvent*>(event);
      const QPoint p = mouse.position().toPoint();
      control.MouseMove(ShiftOf(mouse.modifiers(), mouse.buttons()), p.x(), p.y());
      if (own) event->accept();
      return own;
    }
    case QEvent::Wheel: {
      auto& wheel = *static_cast<QWheelEvent*>(event);
      const int delta = wheel.angleDelta().y();
      // A purely horizontal turn has no vertical delta and is left to Qt.
      if (delta == 0) return false;
      const QPoint global = wheel.globalPosition().toPoint();
      const bool handled =
          control.DoMouseWheel(ShiftOf(wheel.modifiers(), wheel.buttons()), delta, {global.x(), global.y()});
      if (handled || own) event->accept();
      return handled || own;
    }
    case QEvent::Enter:
      control.MouseEnter();
      // Enter and Leave are only observed; Qt handles them on.
      return false;
    case QEvent::Leave:
      control.MouseLeave();
      return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      auto* win = dynamic_cast<TWinControl*>(&control);
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The class library's enter and exit follow the form's active control,
      // not the window system's activation of whole windows.
      if (win != nullptr && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (event->type() == QEvent::FocusIn) {
          win->DoEnter();
        } else {
          win->DoExit();
        }
      }
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return DispatchKey(control, *static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
    case QEvent::Resize:
    case QEvent::Move:
      // A window the user moved or resized takes its new place into bounds_.
      if (control.window_) TakeWindowGeometry(control);
      return false;
    case QEvent::Close:
      if (!control.window_) return false;
      // An ignored close event keeps the window open.
      if (!FormCloseRequested(control)) event->ignore();
      return true;
    case QEvent::ContextMenu: {
      auto& menu = *static_cast<QContextMenuEvent*>(event);
      const QPoint global = menu.globalPos();
      // True when the control had a popup menu to show.
      return ShowPopupMenuOf(control, {global.x(), global.y()});
    }
    default:
      return false;
  }
}

}  // namespace cl
