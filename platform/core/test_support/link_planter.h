#pragma once

// Another user of a shared directory, racing the code under test: it watches
// the directory and puts symbolic links at names the code is about to make.

#include <functional>
#include <string>
#include <thread>

namespace cl::testing {

// Puts a symbolic link to TARGET at DIR/NAME unless an entry of that name is
// there; true when planted.
bool PlantLink(const std::string& dir, const std::string& name, const std::string& target);

// A thread that hands REACT every entry made in or moved into DIR (arrived)
// and every entry removed or moved away (not arrived), as they happen, until
// the planter goes. REACT runs in that thread only.
class LinkPlanter {
 public:
  using React = std::function<void(const std::string& name, bool arrived)>;
  LinkPlanter(const std::string& dir, React react);
  ~LinkPlanter();
  LinkPlanter(const LinkPlanter&) = delete;
  LinkPlanter& operator=(const LinkPlanter&) = delete;

 private:
  void Watch();

  React react_;
  int watch_ = -1;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace cl::testing
