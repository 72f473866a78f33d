// Decoding UTF-8 one code point at a time, also from a text that arrives in
// pieces: the one reading of decodeUtf8 (a byte that begins no valid
// sequence stands for itself).
#pragma once

#include <cstddef>
#include <string_view>

namespace orvo {

// The code point that begins at s[i] into cp, and its length in bytes; 0
// when s ends inside a sequence that more text could complete and atEnd is
// false.
size_t utf8Step(std::string_view s, size_t i, bool atEnd, char32_t& cp);

// The code points of the pieces added so far, in order, as decodeUtf8
// gives them for the whole text: add passes f those that the text so far
// decides, finish the rest.
class Utf8Pieces {
 public:
  template <class F>
  void add(std::string_view piece, F&& f) {
    size_t i = 0;
    while (count_ > 0 && i < piece.size()) {
      held_[count_++] = piece[i++];
      drain(false, f);
    }
    char32_t cp;
    while (i < piece.size()) {
      const size_t n = utf8Step(piece, i, false, cp);
      if (n == 0) {
        for (; i < piece.size(); ++i) held_[count_++] = piece[i];
        return;
      }
      f(cp);
      i += n;
    }
  }

  template <class F>
  void finish(F&& f) {
    drain(true, f);
  }

 private:
  // The held bytes' code points, as far as they are decided; the rest is
  // kept.
  template <class F>
  void drain(bool atEnd, F& f) {
    const std::string_view held(held_, count_);
    size_t done = 0;
    char32_t cp;
    while (done < count_) {
      const size_t n = utf8Step(held, done, atEnd, cp);
      if (n == 0) break;
      f(cp);
      done += n;
    }
    for (size_t k = done; k < count_; ++k) held_[k - done] = held_[k];
    count_ -= done;
  }

  char held_[4];  // the start of a sequence, at most 3 bytes
  size_t count_ = 0;
};

}  // namespace orvo
