#pragma once

namespace cl {
class TStream;
}  // namespace cl

namespace html {

// A host's answer to a request for a picture's bytes. The stream stays the
// host's: the document only reads it.
class ImageRequestResult {
 public:
  enum class Kind { NotHandled, Failed, Waiting, Ready };

  // The host hands out no pictures this way: the file is read instead.
  static ImageRequestResult NotHandled() { return ImageRequestResult(Kind::NotHandled, nullptr); }
  // The picture cannot be had.
  static ImageRequestResult Failed() { return ImageRequestResult(Kind::Failed, nullptr); }
  // The picture comes later, through the viewer's InsertImage.
  static ImageRequestResult Waiting() { return ImageRequestResult(Kind::Waiting, nullptr); }
  // Here it is.
  static ImageRequestResult Ready(cl::TStream& stream) { return ImageRequestResult(Kind::Ready, &stream); }

  Kind What() const { return kind_; }
  // The picture's bytes when Ready, else none.
  cl::TStream* Stream() const { return stream_; }

 private:
  ImageRequestResult(Kind kind, cl::TStream* stream) : kind_(kind), stream_(stream) {}
  Kind kind_;
  cl::TStream* stream_;
};

}  // namespace html
