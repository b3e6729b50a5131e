/*
 * Supplies file icons and type texts judged only by a file's name and kind, and installs that
 * provider on a dialog and on every file-system model beneath it.
 */
#include "platform/gui/file_type_by_name.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>

namespace cl {

QIcon FileTypeByName::icon(const QFileInfo& info) const {
  // A root path is tested before the folder test, so it takes the drive icon.
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString FileTypeByName::type(const QFileInfo& info) const {
  // Folders, drives, links and special files Qt names by their kind alone.
  if (!info.isFile()) return QAbstractFileIconProvider::type(info);
  // MatchExtension looks at the name alone, so the file itself is never opened.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return type.comment().isEmpty() ? type.name() : type.comment();
}

void JudgeFilesByName(QWidget& dialog, FileTypeByName& provider) {
  for (QFileSystemModel* const model : dialog.findChildren<QFileSystemModel*>()) {
    model->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    model->setIconProvider(&provider);
  }
}

void JudgeFilesByName(QFileDialog& dialog, FileTypeByName& provider) {
  dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
  dialog.setIconProvider(&provider);
  JudgeFilesByName(static_cast<QWidget&>(dialog), provider);
}

}  // namespace cl
