// Collects what git writes on one stream into text: each line that is not empty, followed by a
// single line feed. Carriage returns are dropped wherever they stand; empty lines vanish.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

class LineCollector {
 public:
  // Takes the next bytes of the stream. Complete lines are collected; the bytes after the last
  // line feed wait for the rest of their line.
  void Feed(std::string_view bytes);

  // Ends the waiting part of a line as a line of its own: at the end of the stream, and for
  // standard error at the end of each read, where a line git has written only in part is
  // collected as that part.
  void EndLine();

  // The collected text, valid UTF-8 (invalid bytes replaced). Ends the waiting line first.
  std::string TakeText();

  // The lines collected so far, as TakeText gives them, leaving the waiting line to wait: a
  // reader can take them as they come. No UTF-8 sequence spans a line feed, so each piece is
  // checked alone.
  std::string TakeCompleteLines();

 private:
  std::string text_;
  std::string line_;
};

}  // namespace ferrovane
