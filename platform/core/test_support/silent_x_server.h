#pragma once

// Test support: an X display whose server takes connections and never says
// a word, as a hung server does.

#include <string>
#include <vector>

namespace cl::testing {

class SilentXServer {
 public:
  // Listens on Linux's abstract socket of the lowest display number from 100
  // that no server holds.
  SilentXServer();
  ~SilentXServer();
  SilentXServer(const SilentXServer&) = delete;
  SilentXServer& operator=(const SilentXServer&) = delete;

  // ":n"; empty when no socket could be had.
  const std::string& Display() const { return display_; }
  // How many connections clients have made so far (each is taken and held
  // open, unanswered).
  int Connections();

 private:
  int listener_ = -1;
  std::string display_;
  std::vector<int> taken_;
};

}  // namespace cl::testing
