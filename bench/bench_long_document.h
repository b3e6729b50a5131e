#pragma once

// The long document the benchmarks generate, the same on every run: a
// single-page manual of text, tables and lists, and the same body repeated
// to make a document several times as long without changing what one
// screen of it holds.

#include <cstddef>
#include <string>

#include "bench/bench_words.h"

namespace bench {

// Picks among a few choices, the same sequence on every run.
class Chooser {
 public:
  int Next(int n) {
    seed_ = seed_ * 1103515245 + 12345;
    return static_cast<int>((seed_ >> 16) % static_cast<unsigned>(n));
  }

 private:
  unsigned seed_ = 777;
};

// The density of a single-page manual: a tag every few words.
inline void ManualWords(std::string& html, WordStream& words, Chooser& choose, int count) {
  for (int w = 0; w < count; ++w) {
    switch (choose.Next(12)) {
      case 0:
        html += "<CODE>";
        html += words.Next();
        html += "</CODE>";
        break;
      case 1:
        html += "<A HREF=\"#s";
        html += std::to_string(choose.Next(1000));
        html += "\">";
        html += words.Next();
        html += "</A>";
        break;
      case 2:
        html += "<B>";
        html += words.Next();
        html += "</B>";
        break;
      case 3:
        html += "<I>";
        html += words.Next();
        html += ' ';
        html += words.Next();
        html += "</I>";
        break;
      default:
        html += words.Next();
    }
    html += w + 1 < count ? " " : "";
  }
}

inline void ManualList(std::string& html, WordStream& words, Chooser& choose, int depth) {
  const bool ordered = choose.Next(2) == 0;
  html += ordered ? "<OL>\n" : "<UL>\n";
  const int items = 2 + choose.Next(4);
  for (int i = 0; i < items; ++i) {
    html += "<LI>";
    ManualWords(html, words, choose, 4 + choose.Next(12));
    if (depth < 2 && choose.Next(3) == 0) {
      html += '\n';
      ManualList(html, words, choose, depth + 1);
    }
    html += "</LI>\n";
  }
  html += ordered ? "</OL>\n" : "</UL>\n";
}

// Sections of headings, DIVs, short paragraphs with code, links and
// emphasis every few words, PRE blocks, nested lists, 3-column tables and
// definition lists, appended until html holds bytes.
inline void AppendManualSections(std::string& html, std::size_t bytes) {
  WordStream words;
  Chooser choose;
  for (int section = 0; html.size() < bytes; ++section) {
    html += "<H2><A NAME=\"s" + std::to_string(section) + "\">" + std::to_string(section) + " ";
    ManualWords(html, words, choose, 3);
    html += "</A></H2>\n<DIV CLASS=\"section\">\n";
    for (int part = 0; part < 4; ++part) {
      if (part > 0) {
        html += "<H3>";
        ManualWords(html, words, choose, 2 + choose.Next(3));
        html += "</H3>\n";
      }
      const int paragraphs = 1 + choose.Next(3);
      for (int p = 0; p < paragraphs; ++p) {
        html += "<P>";
        ManualWords(html, words, choose, 12 + choose.Next(45));  // 1 to 3 lines
        html += "</P>\n";
      }
      switch (choose.Next(4)) {
        case 0: {
          html += "<PRE>";
          const int lines = 3 + choose.Next(8);
          for (int l = 0; l < lines; ++l) {
            html += std::string(2 * static_cast<std::size_t>(choose.Next(3)), ' ');
            for (int w = 0; w < 2 + choose.Next(5); ++w) {
              html += words.Next();
              html += w % 2 ? "(x, y); " : " = ";
            }
            html += '\n';
          }
          html += "</PRE>\n";
          break;
        }
        case 1:
          ManualList(html, words, choose, 0);
          break;
        case 2: {
          html += "<TABLE BORDER=1>\n<TR><TH>Name</TH><TH>Type</TH><TH>Meaning</TH></TR>\n";
          const int rows = 3 + choose.Next(6);
          for (int r = 0; r < rows; ++r) {
            html += "<TR><TD><CODE>";
            html += words.Next();
            html += "</CODE></TD><TD>";
            html += words.Next();
            html += "</TD><TD>";
            ManualWords(html, words, choose, 2 + choose.Next(5));
            html += "</TD></TR>\n";
          }
          html += "</TABLE>\n";
          break;
        }
        default: {
          html += "<DL>\n";
          const int terms = 2 + choose.Next(4);
          for (int t = 0; t < terms; ++t) {
            html += "<DT><CODE>";
            html += words.Next();
            html += "</CODE>\n<DD>";
            ManualWords(html, words, choose, 6 + choose.Next(20));
            html += '\n';
          }
          html += "</DL>\n";
        }
      }
    }
    html += "</DIV>\n";
  }
}

inline constexpr const char* kManualHead = "<HTML><HEAD><TITLE>Manual</TITLE></HEAD><BODY>\n";
inline constexpr const char* kManualTail = "</BODY></HTML>";

// A manual of about bytes.
inline std::string Manual(std::size_t bytes) {
  std::string html = kManualHead;
  AppendManualSections(html, bytes);
  return html + kManualTail;
}

// The body of Manual(bytes) repeats times over in one document.
inline std::string RepeatedManual(std::size_t bytes, int repeats) {
  std::string html = kManualHead;
  const std::size_t bodyStart = html.size();
  AppendManualSections(html, bytes);
  const std::string body = html.substr(bodyStart);
  for (int r = 1; r < repeats; ++r) html += body;
  return html + kManualTail;
}

}  // namespace bench
