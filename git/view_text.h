// What a view's git run wrote (a diff, a log, a commit's files), kept as git wrote it: one byte
// buffer and the end of each line, so that a view of 100,000 lines costs its bytes and four
// bytes a line. Lines end at a separator ('\n' for patches, '\0' for -z output), which is not
// part of the line; a carriage return before a line feed stays in the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane {

// A view shows at most this much of git's output (64 MiB); the rest is not read.
inline constexpr size_t kViewTextCap = size_t{64} << 20;

class ViewText {
 public:
  explicit ViewText(char separator = '\n', size_t cap = kViewTextCap) : separator_(separator), cap_(cap) {}

  // Takes the next bytes of the output. False once the cap is reached: the bytes beyond it are
  // dropped, and so is a line that the cap cuts; the text then ends at its last whole line.
  bool Feed(std::string_view bytes);
  // The end of the output: bytes after the last separator make a last line (not when capped).
  void End();

  // The whole lines so far.
  size_t Count() const { return ends_.size(); }
  std::string_view Line(size_t index) const;

 private:
  char separator_;
  size_t cap_;
  bool capped_ = false;
  size_t scanned_ = 0;  // bytes already looked at for separators
  std::string bytes_;
  std::vector<uint32_t> ends_;  // the offset of each line's separator
};

}  // namespace ferrovane
