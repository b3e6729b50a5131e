/*
 * Reads a FRAME tag's attributes in one pass into a TFrameAttributes that starts at its defaults.
 * A repeated attribute overwrites the earlier one, and unknown codes are skipped.
 */
#include "html/frames/frame_attributes.h"

#include "platform/core/blank_trim.h"
#include "utility/same_text.h"

namespace html {

TFrameAttributes ReadFrameAttributes(const TAttributeList& attributes, const TLinkContext& context,
                                     bool hasRequestEvents) {
  TFrameAttributes frame;
  for (const auto& attribute : attributes) {
    switch (attribute->Code) {
      case NameSy:
        frame.TargetName = attribute->StrValue;
        break;
      case SrcSy: {
        // SRC is trimmed, then split at its anchor: "a.htm#top" gives file "a.htm" and anchor
        // "#top".
        TSplitLink link = SplitAnchor(std::string(cl::Trim(attribute->StrValue)));
        frame.Anchor = std::move(link.Anchor);
        frame.WrittenFile = link.File;
        // An empty file, as from SRC="#top", stays empty instead of being expanded.
        frame.SourceFile = hasRequestEvents || link.File.empty() ? std::move(link.File)
                                                                  : ExpandDocumentLink(link.File, context);
        break;
      }
      case NoResizeSy:
        frame.FixedSize = true;
        break;
      case ScrollingSy:
        // Compared without regard to case; any other value keeps the scroll bars.
        if (utl::SameText(attribute->StrValue, "NO")) frame.NoScrollBars = true;
        break;
      case MarginWidthSy:
        frame.MarginX = attribute->IntValue;
        break;
      case MarginHeightSy:
        frame.MarginY = attribute->IntValue;
        break;
      default:
        break;
    }
  }
  return frame;
}

}  // namespace html
