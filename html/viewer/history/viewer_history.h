#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "html/parse/document_parser.h"
#include "html/viewer/history/position_obj.h"
#include "platform/core/string_list.h"

namespace html {

class TDocViewer;

// The documents a viewer has shown, newest first: files, titles and places,
// parallel. Loads and anchor jumps record through Bump; Index is the entry of
// the document shown.
class TViewerHistory {
 public:
  explicit TViewerHistory(TDocViewer& viewer) : viewer_(viewer) {}

  cl::TStringList Files{false};
  cl::TStringList Titles{false};
  std::vector<PositionObj> Positions;
  int32_t Index = 0;

  int32_t MaxCount() const { return maxCount_; }
  // Negative or unchanged: ignored; lowering it clears the history first.
  void SetMaxCount(int32_t count);
  void Clear();
  // Records the page left (file, title, position, kind) and the one shown.
  void Bump(const std::string& oldFile, const std::string& oldTitle, int32_t oldPos, THtmlFileType oldType);

 private:
  void DeleteEntry(int index);

  TDocViewer& viewer_;
  int32_t maxCount_ = 0;
};

}  // namespace html
