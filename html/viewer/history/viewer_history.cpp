/*
 * Keeps Files, Titles and Positions in step, with index 0 the newest entry. After a load, Bump
 * first rewrites the entry at Index, the page being left, with the place it was left at, and drops
 * the entries newer than it. It then puts the shown document at index 0 and trims to maxCount_.
 * Bump and Clear both notify the viewer's OnHistoryChange.
 */
#include "html/viewer/history/viewer_history.h"

#include <algorithm>

#include "html/viewer/doc_viewer.h"

namespace html {

void TViewerHistory::DeleteEntry(int index) {
  Files.Delete(index);
  Titles.Delete(index);
  Positions.erase(Positions.begin() + index);
}

void TViewerHistory::Bump(const std::string& oldFile, const std::string& oldTitle, int32_t oldPos,
                          THtmlFileType oldType) {
  const std::string& currentFile = viewer_.CurrentFile();
  // A maxCount_ of 0, the default, keeps no history.
  if (maxCount_ < 1 || currentFile.empty()) return;
  if (oldFile == currentFile && oldType == viewer_.FileType() && oldPos == viewer_.Position()) return;
  if (Files.Count() > 0 && !oldFile.empty()) {
    // The entry of the document being left now tells where it was left;
    // the entries newer than it, from earlier steps back, go.
    const int index = std::clamp(Index, 0, Files.Count() - 1);
    Files.Put(index, oldFile);
    Titles.Put(index, oldTitle);
    Positions[static_cast<size_t>(index)] = PositionObj{oldPos, oldType};
    // Example: Index 2 after two steps back deletes entries 0 and 1, so the rewritten entry is
    // second once the shown page is inserted.
    for (int i = 0; i < index; ++i) DeleteEntry(0);
  }
  Index = 0;
  Files.Insert(0, currentFile);
  Titles.Insert(0, viewer_.DocumentTitle());
  Positions.insert(Positions.begin(), PositionObj{viewer_.Position(), viewer_.FileType()});
  if (Files.Count() > maxCount_) DeleteEntry(maxCount_);
  if (viewer_.OnHistoryChange) viewer_.OnHistoryChange(&viewer_);
}

void TViewerHistory::Clear() {
  const bool had = Files.Count() > 0;
  Files.Clear();
  Titles.Clear();
  Positions.clear();
  Index = 0;
  if (had && viewer_.OnHistoryChange) viewer_.OnHistoryChange(&viewer_);
}

void TViewerHistory::SetMaxCount(int32_t count) {
  if (count < 0 || count == maxCount_) return;
  if (count < maxCount_) Clear();
  maxCount_ = count;
}

}  // namespace html
