/*
 * Sets every column after the first, in each tree view inside a file dialog, to size itself to its
 * contents.
 */
#include "platform/gui/file_dialog_columns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace cl {

void ShowFileColumnsWhole(QFileDialog& dialog) {
  for (QTreeView* const view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* const header = view->header();
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

}  // namespace cl
