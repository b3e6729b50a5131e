/*
 * Makes a Qt list widget behave as a fixed-height owner-drawn list. A delegate, installed on the
 * list when it is built, gives every row the height from ItemHeight. To paint a row it wraps the
 * viewport's painter in a canvas, sets it up and passes it to OnDrawItem, or draws the row's text
 * when there is no handler. drawCanvas_ holds that canvas only while one row is being painted, so
 * ItemCanvas returns it from inside the handler. ItemRect and ItemAtPos convert between Qt's
 * viewport coordinates and the list's client coordinates.
 */
#include "platform/gui/owner_draw_list_box.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/gui/handler_guard.h"
#include "platform/gui/qt_bridge.h"

namespace cl {

namespace {

QListWidget* ListOf(QWidget* widget) { return static_cast<QListWidget*>(widget); }

}  // namespace

// Qt's item painting turned into the list's OnDrawItem on a canvas over the
// viewport's painter.
class TOwnerDrawListBox::Delegate : public QStyledItemDelegate {
 public:
  Delegate(TOwnerDrawListBox& list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width is Qt's own; the height always comes from ItemHeight, which is why SetItemHeight
    // has to force a new layout.
    return {QStyledItemDelegate::sizeHint(option, index).width(), list_.ItemHeight()};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    RunGuarded(&list_, [&] {
      const QRect r = option.rect;
      // QRect's right() and bottom() are inclusive, so adding 1 gives TRect's outside edges: a row
      // at top 32 with height 16 has bottom() 47 and Bottom 48.
      const TRect rect = Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
      TOwnerDrawState state = 0;
      if (option.state & QStyle::State_Selected) state |= odSelected;
      if (option.state & QStyle::State_HasFocus) state |= odFocused;
      if (!list_.Enabled()) state |= odDisabled;
      // The canvas covers the whole painted device, because option.rect is in that device's
      // coordinates; the row's own size is used only when the painter has no device.
      const QSize size = painter->device() != nullptr
                             ? QSize(painter->device()->width(), painter->device()->height())
                             : r.size();
      const std::unique_ptr<TCanvas> canvas = CreatePainterCanvas(*painter, size, DeviceKind::Screen);
      // Clipping to the row keeps the handler from painting over the rows next to it.
      canvas->IntersectClipRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
      PrepareRowCanvas(*canvas, list_, (state & odSelected) != 0);
      list_.drawCanvas_ = canvas.get();
      // Reset is declared after canvas, so it is destroyed first. drawCanvas_ is therefore cleared
      // before the canvas is freed, even when the handler throws.
      struct Reset {
        TOwnerDrawListBox& list;
        ~Reset() { list.drawCanvas_ = nullptr; }
      } const reset{list_};
      if (list_.OnDrawItem) {
        list_.OnDrawItem(&list_, index.row(), rect, state);
      } else {
        DrawPlainRow(*canvas, rect, list_.Items().Get(index.row()));
      }
    });
  }

 private:
  TOwnerDrawListBox& list_;
};

TOwnerDrawListBox::TOwnerDrawListBox(TComponent* owner) : TListBox(owner) {
  QListWidget* list = ListOf(Widget());
  // The delegate is a child of the list widget, so Qt deletes it with the widget; it keeps a
  // reference to this object.
  list->setItemDelegate(new Delegate(*this, list));
}

TOwnerDrawListBox::~TOwnerDrawListBox() = default;

void TOwnerDrawListBox::SetItemHeight(int height) {
  // Heights below 1 become 1: passing 0 or -5 gives rows 1 pixel high.
  itemHeight_ = height < 1 ? 1 : height;
  QListWidget* list = ListOf(Widget());
  // The view asks the delegate again only after a layout change.
  list->doItemsLayout();
  Invalidate();
}

TRect TOwnerDrawListBox::ItemRect(int index) const {
  const QListWidget* list = ListOf(Widget());
  const QListWidgetItem* item = list->item(index);
  if (item == nullptr) return {};
  const QRect r = list->visualItemRect(item);
  if (!r.isValid()) return {};
  // visualItemRect is in viewport coordinates; adding the viewport origin's position inside the
  // list gives client coordinates.
  const QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
  return Rect(r.left() + offset.x(), r.top() + offset.y(), r.right() + 1 + offset.x(), r.bottom() + 1 + offset.y());
}

int TOwnerDrawListBox::ItemAtPos(TPoint point) const {
  const QListWidget* list = ListOf(Widget());
  // The reverse of ItemRect's mapping: client point to viewport point.
  const QPoint inViewport = list->viewport()->mapFrom(list, QPoint(point.X, point.Y));
  const QListWidgetItem* item = list->itemAt(inViewport);
  // A point with no row under it, such as one below the last row, gives -1.
  return item != nullptr ? list->row(item) : -1;
}

}  // namespace cl
