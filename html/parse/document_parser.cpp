/*
 * Sends a TParseRequest to the plain-text or HTML entry points of the parser, according to its
 * Kind and Source. Plain text read straight from a file or from strings goes directly to
 * TextParseFile or TextParseStrings; every other text source is first made into a string list by
 * TextFromMemory. For HTML, the request's handlers are adapted to the signatures of
 * THtmlParseOptions, and the title and base gathered in THtmlParseResult become the TParseResult.
 * Text parsing always returns an empty result.
 */
#include "html/parse/document_parser.h"

#include <string>

#include "html/parse/html_parser.h"
#include "html/document/section_list.h"
#include "platform/core/stream.h"
#include "platform/core/string_list.h"

namespace html {

namespace {

// Plain text from memory goes through the line reader.
void TextFromMemory(const TParseRequest& request, cl::TStringList& lines) {
  if (request.Source == TParseRequest::FromFile && request.FileContent) {
    lines.SetText(*request.FileContent);
  } else if (request.Source == TParseRequest::FromBuffer) {
    lines.SetText(request.Buffer);
  } else if (request.Source == TParseRequest::FromStream && request.Stream) {
    std::string text;
    char block[4096];
    // The stream is rewound before reading, so its whole content is taken wherever an earlier
    // reader left the position; reading stops at the first read that returns zero or less.
    request.Stream->Seek(0, cl::TSeekOrigin::soBeginning);
    for (int32_t n; (n = request.Stream->Read(block, sizeof block)) > 0;) text.append(block, static_cast<size_t>(n));
    lines.SetText(text);
  }
}

}  // namespace

TParseResult ParseDocument(const TParseRequest& request) {
  // Document and NameList are dereferenced without a check, so every request must set both.
  TSectionList& document = *request.Document;
  cl::TStringList& names = *request.NameList;
  THtmlParseResult parsed;
  if (request.Kind == ftText) {
    if (request.Source == TParseRequest::FromFile && !request.FileContent) {
      TextParseFile(document, names, request.FileName);
    } else if (request.Source == TParseRequest::FromStrings && request.Strings) {
      TextParseStrings(document, names, *request.Strings);
    } else {
      cl::TStringList lines;
      TextFromMemory(request, lines);
      TextParseStrings(document, names, lines);
    }
    return {};
  }
  THtmlParseOptions options;
  options.Sender = request.Sender;
  // The meta and include adapters capture the request by reference, so they depend on request
  // outliving options, which is local to this call; the script adapter copies its handler instead.
  if (request.OnMeta)
    options.OnMeta = [&request](cl::TObject*, const std::string& httpEq, const std::string& name,
                                const std::string& content) { request.OnMeta(httpEq, name, content); };
  options.OnSound = request.OnSoundRequest;
  if (request.OnScript)
    options.OnScript = [handler = request.OnScript](cl::TObject* sender, const std::string& language,
                                                    const std::string& script) {
      // The TScriptEvent receives the script as a C string, which stays valid only while the
      // handler call lasts.
      handler(sender, language, script.c_str());
    };
  if (request.OnInclude)
    options.OnInclude = [&request](cl::TObject* sender, const std::string& command, cl::TStrings& params) {
      // The include handler fills an output buffer, and that buffer becomes the included text; a
      // handler that leaves it empty includes nothing.
      std::string buffer;
      request.OnInclude(sender, command, &params, buffer);
      return buffer;
    };
  switch (request.Source) {
    case TParseRequest::FromFile:
      // Bytes already in memory are parsed from the buffer instead of opening the file a second
      // time.
      if (request.FileContent)
        HtmlParseBuffer(document, names, request.FileContent->data(),
                        static_cast<int32_t>(request.FileContent->size()), options, parsed);
      else
        HtmlParseFile(document, names, request.FileName, options, parsed);
      break;
    case TParseRequest::FromBuffer:
      HtmlParseBuffer(document, names, request.Buffer.data(), static_cast<int32_t>(request.Buffer.size()), options,
                      parsed);
      break;
    case TParseRequest::FromStream:
      // A null Stream or Strings parses nothing, and the result then holds only parsed's initial
      // values.
      if (request.Stream) HtmlParseStream(document, names, *request.Stream, options, parsed);
      break;
    case TParseRequest::FromStrings:
      if (request.Strings) HtmlParseStrings(document, names, *request.Strings, options, parsed);
      break;
  }
  return {parsed.TitleText, parsed.BaseHref, parsed.BaseTarget};
}

}  // namespace html
