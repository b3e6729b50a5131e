#pragma once

#include <QAbstractFileIconProvider>

class QFileDialog;
class QWidget;

namespace cl {

// Icons and type texts for the file lists and name completers of the common
// dialogs, judged by a file's name and kind only. Qt's own provider reads a
// file's content to guess its type, and a file that never answers (such as
// /proc/kmsg for root) would hold the dialog for good.
class FileTypeByName final : public QAbstractFileIconProvider {
 public:
  using QAbstractFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

// Puts provider in charge of every file list inside dialog (the file dialog's
// own and each name field's completer). provider outlives the dialog's lists.
void JudgeFilesByName(QFileDialog& dialog, FileTypeByName& provider);
void JudgeFilesByName(QWidget& dialog, FileTypeByName& provider);

}  // namespace cl
