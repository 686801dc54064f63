/*
 * Appends raw output to one buffer and records the offset of each separator, so that a line is
 * later cut out between two recorded offsets.
 */
#include "git/view_text.h"

#include <cstring>

namespace ferrovane {

bool ViewText::Feed(std::string_view bytes) {
  if (capped_) return false;
  const size_t room = cap_ - bytes_.size();
  const bool fits = bytes.size() <= room;
  bytes_.append(bytes.data(), fits ? bytes.size() : room);
  const char* data = bytes_.data();
  const size_t size = bytes_.size();
  while (scanned_ < size) {
    const void* found = std::memchr(data + scanned_, separator_, size - scanned_);
    if (!found) {
      scanned_ = size;
      break;
    }
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - data);
    ends_.push_back(static_cast<uint32_t>(at));
    scanned_ = at + 1;
  }
  if (fits) return true;
  capped_ = true;
  // Cuts back to just after the last separator: with a cap of 5, "ab\ncdef" is first kept as
  // "ab\ncd", then as "ab\n".
  bytes_.resize(ends_.empty() ? 0 : ends_.back() + 1);
  scanned_ = bytes_.size();
  return false;
}

void ViewText::End() {
  const size_t whole = ends_.empty() ? 0 : size_t{ends_.back()} + 1;
  if (capped_ || bytes_.size() == whole) return;
  ends_.push_back(static_cast<uint32_t>(bytes_.size()));
  bytes_ += separator_;
  scanned_ = bytes_.size();
}

// The view points into the buffer, so a later Feed or End can invalidate it; index must be below
// Count().
std::string_view ViewText::Line(size_t index) const {
  const size_t start = index == 0 ? 0 : size_t{ends_[index - 1]} + 1;
  return std::string_view(bytes_).substr(start, ends_[index] - start);
}

}  // namespace ferrovane
