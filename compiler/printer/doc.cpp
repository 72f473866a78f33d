// The document operations and the one rendering.
//
// Rendering walks the document once, writing each text where it lands. A
// fitting row decides when it is reached: it is a row when every member is
// one line in its row form (known from the node, before anything is laid
// out) and the output line it stands on still fits with it, counted from the
// line's indentation to the line's end. The rest of that line is read from
// what follows the row, and only up to the first place where the line
// certainly ends or is certainly too long.
#include "printer/doc.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Pretty {

using Kind = DocNode::Kind;

namespace {

constexpr int64_t lineLength = 100;
constexpr int64_t ribbon = 67;

int64_t codePoints(const std::string& s) {
  int64_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

Doc make(DocNode n) { return Doc(orvo::Shared<const DocNode>::make(std::move(n))); }

Docs nonEmpty(const Docs& ds) {
  Docs out;
  out.reserve(ds.size());
  for (const Doc& d : ds)
    if (!d.isEmpty()) out.push_back(d);
  return out;
}

// A row of the documents, with or without blanks (also the row form of a
// fitting row).
DocNode rowNode(Kind kind, Docs parts) {
  const bool blanks = kind != Kind::Row;
  DocNode n{kind, {}, 0, std::move(parts), 0, true, 0};
  n.firstIndent = n.parts.front().node().firstIndent;
  for (size_t i = 0; i < n.parts.size(); ++i) {
    const DocNode& p = n.parts[i].node();
    n.oneLine = n.oneLine && p.oneLine;
    n.width += p.width + (blanks && i > 0);
  }
  return n;
}

Doc joinRow(Kind kind, const Docs& ds) {
  Docs parts = nonEmpty(ds);
  if (parts.empty()) return Doc();
  if (parts.size() == 1) return parts.front();
  return make(rowNode(kind, std::move(parts)));
}

Doc joinColumn(Kind kind, const Docs& ds) {
  Docs parts = nonEmpty(ds);
  if (parts.empty()) return Doc();
  if (parts.size() == 1) return parts.front();
  DocNode n{kind, {}, 0, std::move(parts), 0, true, 0};
  const DocNode& first = n.parts.front().node();
  n.firstIndent = first.firstIndent;
  n.oneLine = first.oneLine;
  n.width = first.width;
  // One line only when each next member overlaps onto it.
  for (size_t i = 1; i < n.parts.size() && n.oneLine; ++i) {
    const DocNode& p = n.parts[i].node();
    n.oneLine = kind == Kind::Column && p.oneLine && n.firstIndent + n.width < p.firstIndent;
    n.width = p.firstIndent - n.firstIndent + p.width;
  }
  return make(std::move(n));
}

}  // namespace

Doc text(std::string s) {
  const int64_t w = codePoints(s);
  return make(DocNode{Kind::Text, std::move(s), 0, {}, 0, true, w});
}

Doc renderedText(const Doc& d) {
  if (d.isEmpty()) return text("");
  return make(DocNode{Kind::Rendered, {}, 0, {d}, 0, true, static_cast<int64_t>(renderedLengthUpTo(d, SIZE_MAX))});
}

Doc beside(const Doc& a, const Doc& b) { return joinRow(Kind::Row, {a, b}); }
Doc besideBlank(const Doc& a, const Doc& b) { return joinRow(Kind::RowBlanks, {a, b}); }
Doc above(const Doc& a, const Doc& b) { return joinColumn(Kind::Column, {a, b}); }
Doc aboveNoOverlap(const Doc& a, const Doc& b) { return joinColumn(Kind::ColumnNoOverlap, {a, b}); }

Doc nest(int64_t n, const Doc& d) {
  if (d.isEmpty() || n == 0) return d;
  const DocNode& inner = d.node();
  return make(DocNode{Kind::Nest, {}, n, {d}, n + inner.firstIndent, inner.oneLine, inner.width});
}

Doc row(const Docs& ds) { return joinRow(Kind::Row, ds); }
Doc rowBlanks(const Docs& ds) { return joinRow(Kind::RowBlanks, ds); }
Doc column(const Docs& ds) { return joinColumn(Kind::Column, ds); }

Doc fitRow(const Docs& ds) {
  Docs parts = nonEmpty(ds);
  if (parts.empty()) return Doc();
  return make(rowNode(Kind::FitRow, std::move(parts)));
}

Doc hang(const Doc& d1, int64_t n, const Doc& d2) { return fitRow({d1, nest(n, d2)}); }

Docs punctuate(const Doc& p, const Docs& ds) {
  Docs out;
  out.reserve(ds.size());
  for (size_t i = 0; i < ds.size(); ++i) out.push_back(i + 1 < ds.size() ? beside(ds[i], p) : ds[i]);
  return out;
}

Doc parens(const Doc& d) { return row({text("("), d, text(")")}); }
Doc brackets(const Doc& d) { return row({text("["), d, text("]")}); }
Doc braces(const Doc& d) { return row({text("{"), d, text("}")}); }
Doc doubleQuotes(const Doc& d) { return row({text("\""), d, text("\"")}); }
Doc number(int64_t n) { return text(std::to_string(n)); }
Doc blank() { return text(" "); }
Doc comma() { return text(","); }
Doc semi() { return text(";"); }
Doc equals() { return text("="); }

namespace {

// What follows the document being laid out, up to the end of the enclosing
// one: the rest of a row (beside its last line) or of a column (below it).
struct Rest {
  bool isRow;
  const Docs* parts;
  size_t from;
  bool blanks;        // row: a blank before each member
  bool overlapFirst;  // column: whether the next member may overlap
  int64_t indent;     // column: the members' indentation
  const Rest* next;
};

// The output line being measured for a fitting row.
struct Measure {
  int64_t column;
  int64_t room;  // characters still allowed on the line
};

enum class Scan { Continues, LineEnds, TooLong };

Scan measureText(int64_t w, Measure& m) {
  m.column += w;
  m.room -= w;
  return m.room < 0 ? Scan::TooLong : Scan::Continues;
}

Scan measureDoc(const DocNode& d, int64_t indent, Measure& m);

// The next member of a column, if it is written on the measured line.
Scan measureOverlap(const DocNode& d, int64_t indent, bool overlap, Measure& m) {
  const int64_t start = indent + d.firstIndent;
  if (!overlap || m.column >= start) return Scan::LineEnds;
  if (measureText(start - m.column, m) == Scan::TooLong) return Scan::TooLong;
  return measureDoc(d, indent, m);
}

// The measured line through d, which starts at m.column: where the line
// ends within d, or that it goes on after d. Lines are measured only where
// no row is forced, so a fitting row is measured as it decides.
Scan measureDoc(const DocNode& d, int64_t indent, Measure& m) {
  switch (d.kind) {
    case Kind::Text:
    case Kind::Rendered:
      return measureText(d.width, m);
    case Kind::Nest:
      return measureDoc(d.parts.front().node(), indent + d.amount, m);
    case Kind::FitRow: {
      // A fitting row further on the line keeps the line within its bounds
      // either way: as a row when the whole line fits, else by ending the
      // line after its first member.
      Scan s = measureDoc(d.parts.front().node(), indent, m);
      return s == Scan::Continues ? Scan::LineEnds : s;
    }
    case Kind::Row:
    case Kind::RowBlanks:
      for (size_t i = 0; i < d.parts.size(); ++i) {
        if (i > 0 && d.kind == Kind::RowBlanks && measureText(1, m) == Scan::TooLong) return Scan::TooLong;
        const DocNode& p = d.parts[i].node();
        Scan s = measureDoc(p, i == 0 ? indent : m.column - p.firstIndent, m);
        if (s != Scan::Continues) return s;
      }
      return Scan::Continues;
    case Kind::Column:
    case Kind::ColumnNoOverlap: {
      Scan s = measureDoc(d.parts.front().node(), indent, m);
      for (size_t i = 1; i < d.parts.size() && s == Scan::Continues; ++i)
        s = measureOverlap(d.parts[i].node(), indent, d.kind == Kind::Column, m);
      return s;
    }
  }
  return Scan::Continues;
}

// Whether the measured line, read on into what follows, stays in its room.
bool restFits(const Rest* rest, Measure m) {
  for (; rest; rest = rest->next) {
    for (size_t i = rest->from; i < rest->parts->size(); ++i) {
      const DocNode& p = (*rest->parts)[i].node();
      Scan s;
      if (rest->isRow) {
        if (rest->blanks && measureText(1, m) == Scan::TooLong) return false;
        s = measureDoc(p, m.column - p.firstIndent, m);
      } else {
        s = measureOverlap(p, rest->indent, i == rest->from ? rest->overlapFirst : true, m);
      }
      if (s != Scan::Continues) return s == Scan::LineEnds;
    }
  }
  return true;
}

class Renderer {
 public:
  // Without a sink only the characters are counted.
  Renderer(Sink* out, size_t limit) : out_(out), limit_(limit) {}

  void render(const DocNode& d, int64_t indent, bool flat, const Rest* rest) {
    if (stopped()) return;
    switch (d.kind) {
      case Kind::Text:
      case Kind::Rendered:
        write(d, indent);
        return;
      case Kind::Nest:
        render(d.parts.front().node(), indent + d.amount, flat, rest);
        return;
      case Kind::Row:
      case Kind::RowBlanks:
        renderRow(d, indent, flat, rest);
        return;
      case Kind::Column:
      case Kind::ColumnNoOverlap:
        renderColumn(d, indent, 0, d.kind == Kind::Column, flat, rest);
        return;
      case Kind::FitRow:
        if (flat || (d.oneLine && rowFits(d, indent, rest))) {
          renderRow(d, indent, true, rest);
          return;
        }
        // Its first member ends its line: nothing follows on it.
        render(d.parts.front().node(), indent, false, nullptr);
        pending_ = Pending::Break;
        renderColumn(d, indent, 1, true, false, rest);
        return;
    }
  }

  size_t written = 0;  // characters rendered

 private:
  // How the next text is placed: at the start, directly after the last one,
  // on a new line, or on the last line when that ends before its column.
  enum class Pending { Start, None, Break, Overlap };

  bool stopped() const { return written >= limit_; }

  void renderRow(const DocNode& d, int64_t indent, bool flat, const Rest* rest) {
    const bool separated = d.kind != Kind::Row;
    for (size_t i = 0; i < d.parts.size(); ++i) {
      const DocNode& p = d.parts[i].node();
      if (i > 0) {
        if (separated) blanks(1);
        indent = column_ - p.firstIndent;
      }
      const Rest next{true, &d.parts, i + 1, separated, false, 0, rest};
      render(p, indent, flat, i + 1 < d.parts.size() ? &next : rest);
    }
  }

  // The members from `from` on, each above the one before.
  void renderColumn(const DocNode& d, int64_t indent, size_t from, bool overlap, bool flat, const Rest* rest) {
    for (size_t i = from; i < d.parts.size(); ++i) {
      if (i > from) pending_ = overlap ? Pending::Overlap : Pending::Break;
      const Rest next{false, &d.parts, i + 1, false, overlap, indent, rest};
      render(d.parts[i].node(), indent, flat, i + 1 < d.parts.size() ? &next : rest);
    }
  }

  // Where a text meant for the column `start` lands.
  struct Place {
    int64_t lineIndent;  // of the line it is written on
    int64_t start;       // its column
    bool newLine;        // whether that line is a new one
  };
  Place placement(int64_t start) const {
    start = std::max<int64_t>(start, 0);
    switch (pending_) {
      case Pending::None:
        return {lineIndent_, column_, false};
      case Pending::Overlap:
        if (column_ < start) return {lineIndent_, start, false};
        break;
      case Pending::Start:
      case Pending::Break:
        break;
    }
    return {start, start, true};
  }

  bool rowFits(const DocNode& d, int64_t indent, const Rest* rest) const {
    const Place p = placement(indent + d.firstIndent);
    Measure m{p.start, std::min(ribbon, lineLength - p.lineIndent) - (p.start - p.lineIndent)};
    return measureText(d.width, m) != Scan::TooLong && restFits(rest, m);
  }

  void write(const DocNode& t, int64_t indent) {
    const Place p = placement(indent);
    if (p.newLine) {
      if (pending_ != Pending::Start) append("\n", 1);
      column_ = 0;
      lineIndent_ = p.lineIndent;
    }
    blanks(p.start - column_);
    pending_ = Pending::None;
    if (t.kind == Kind::Text) {
      append(t.text, t.width);
      return;
    }
    // Its own rendering, where its width is known from the node.
    if (out_) Renderer(out_, SIZE_MAX).render(t.parts.front().node(), 0, false, nullptr);
    written += static_cast<size_t>(t.width);
    column_ += t.width;
  }

  void append(std::string_view s, int64_t w) {
    if (out_) out_->put(s);
    written += static_cast<size_t>(w);
    column_ += w;
  }

  void blanks(int64_t n) {
    static constexpr std::string_view some = "                                                                ";
    for (int64_t left = n; left > 0 && out_; left -= static_cast<int64_t>(some.size()))
      out_->put(some.substr(0, static_cast<size_t>(std::min<int64_t>(left, some.size()))));
    written += static_cast<size_t>(n);
    column_ += n;
  }

  Sink* out_;
  size_t limit_;
  Pending pending_ = Pending::Start;
  int64_t column_ = 0;
  int64_t lineIndent_ = 0;
};

}  // namespace

void renderDoc(const Doc& d, Sink& out) {
  Renderer r(&out, SIZE_MAX);
  if (!d.isEmpty()) r.render(d.node(), 0, false, nullptr);
}

std::string renderDoc(const Doc& d) {
  struct Text final : Sink {
    std::string text;
    void put(std::string_view piece) override { text += piece; }
  } out;
  renderDoc(d, out);
  return std::move(out.text);
}

size_t renderedLengthUpTo(const Doc& d, size_t limit) {
  Renderer r(nullptr, limit);
  if (!d.isEmpty()) r.render(d.node(), 0, false, nullptr);
  return std::min(r.written, limit);
}

}  // namespace Pretty
