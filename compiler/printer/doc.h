// Layout documents and their one rendering: the printer builds every output
// text from these operations. A document is an immutable shared value: zero
// or more lines, each with an indentation and a text. The empty document has
// no lines and vanishes beside or above another document.
//
// Rendering uses a line length of 100 and a ribbon of 67 characters;
// indentation is written as blanks, lines are separated by one newline, and
// none follows the last line. Only the fitting rows depend on these numbers.
// A text's width is its number of code points; a text may hold line breaks,
// which are written as they are and count in the width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/shared.h"

namespace Pretty {

struct DocNode;

class Doc {
 public:
  Doc() = default;  // the empty document
  explicit Doc(orvo::Shared<const DocNode> n) : node_(std::move(n)) {}
  bool isEmpty() const { return !node_; }
  const DocNode& node() const { return *node_; }

 private:
  orvo::Shared<const DocNode> node_;
};
using Docs = std::vector<Doc>;

// A document of at least one line, with what the fitting rows need to know
// of it without laying it out: where its first line starts relative to its
// indentation, and whether its row form (every fitting row inside taken as
// a row) is one line, of which width.
struct DocNode {
  enum class Kind { Text, Rendered, Nest, Row, RowBlanks, Column, ColumnNoOverlap, FitRow };
  Kind kind;
  std::string text;  // Text
  int64_t amount;    // Nest
  Docs parts;        // Nest, Rendered: the one document; rows and columns: their members
  int64_t firstIndent;
  bool oneLine;
  int64_t width;  // of the row form's line from its first character, when one line
};

Doc text(std::string s);
// d rendered on its own, as one text (text(renderDoc(d)), its rendering
// never held): its lines are written as they are, wherever it stands.
Doc renderedText(const Doc& d);
// a beside b: b's first line continues a's last line; b's further lines keep
// their place relative to its first line. Empty documents vanish.
Doc beside(const Doc& a, const Doc& b);
// The same with one blank between, unless a or b is empty.
Doc besideBlank(const Doc& a, const Doc& b);
// a above b: b's lines below a's; b's first line is written on a's last line
// when that line ends at least one column before b's first line starts.
Doc above(const Doc& a, const Doc& b);
// a above b, always on lines of their own.
Doc aboveNoOverlap(const Doc& a, const Doc& b);
// Every line of d indented n columns further (no effect as the right-hand
// side of a beside).
Doc nest(int64_t n, const Doc& d);
// Each beside the next; empty documents skipped, none gives the empty document.
Doc row(const Docs& ds);
// Each beside the next with a blank.
Doc rowBlanks(const Docs& ds);
// Each above the next.
Doc column(const Docs& ds);
// The documents in a row separated by blanks when that row fits on its line
// and each document has one line there; else the first above the others
// without overlap and the others in a column, all from the first one's column.
Doc fitRow(const Docs& ds);
// d1 and d2 indented by n, in a row if they fit, else in a column.
Doc hang(const Doc& d1, int64_t n, const Doc& d2);
// p beside every document but the last.
Docs punctuate(const Doc& p, const Docs& ds);
Doc parens(const Doc& d);
Doc brackets(const Doc& d);
Doc braces(const Doc& d);
Doc doubleQuotes(const Doc& d);
// The number in decimal, a negative one with a leading "-".
Doc number(int64_t n);
Doc blank();
Doc comma();
Doc semi();
Doc equals();

// Where a rendering goes, piece by piece.
class Sink {
 public:
  virtual void put(std::string_view piece) = 0;

 protected:
  ~Sink() = default;
};

// The one rendering, into the sink as it is made: nothing of it is held.
void renderDoc(const Doc& d, Sink& out);
std::string renderDoc(const Doc& d);
// The number of characters of the rendering, newlines and indentation
// included, but at most limit: rendering stops at the limit-th character.
size_t renderedLengthUpTo(const Doc& d, size_t limit);

}  // namespace Pretty
