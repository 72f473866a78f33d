/*
 * Replaces stretches of code that only build literal data by a single push of a numbered constant,
 * then writes those constants as static C arrays. Folder walks the instruction list once,
 * imitating the evaluation stack with a list of run starts, and moves a copy of each distinct run
 * into a separate list. Writer later replays that list on a stack of its own, where each value
 * becomes a cell or an array. The two halves are joined by the MkConstant mark that ends each run:
 * its number names the array, and the folded code carries the same number as its operand.
 */
#include "oam2c/cconsts.h"

#include <cstring>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "oam2c/functions.h"
#include "oam2c/literals.h"
#include "oam2c/log.h"
#include "oam2c/typing.h"

namespace oam2c {

namespace {

using It = InstrList::iterator;

// Bounds the runs that may wait at once: push stops the compilation when 499 are already pending.
constexpr size_t CMAXSTACK = 500;

std::string num(int64_t n) { return std::to_string(n); }

std::string atLine(const Instr& in) { return " at OAM line " + num(in.line); }

// Equal exactly when the instructions are: same opcode, same operands in
// number, kind and value (floats by their bits, so 0.0 and -0.0 differ).
std::string runKey(It from, It to) {
  // Texts are written with their length in front, so a text holding spaces, colons or line ends
  // cannot imitate another operand or instruction. The text "ab" goes in as "2:ab".
  std::string key;
  for (It it = from; it != to; ++it) {
    key += num(it->type);
    for (const Operand& op : it->args) {
      key += ' ' + num(op.type) + ':';
      if (op.type == ARG_STRING || op.type == ARG_CHAR) key += num(op.str->size()) + ':' + *op.str;
      else if (op.type == ARG_FLOAT) {
        uint32_t bits;
        std::memcpy(&bits, &op.f, sizeof bits);
        key += num(bits);
      } else key += num(op.type == ARG_BOOL ? op.b : op.i);
    }
    key += '\n';
  }
  return key;
}

// Finds the runs and replaces them in list. The pending entries are iterators into that list, each
// the start of a run that leaves exactly one value on the stack; the runs adjoin, so a run ends
// where the next begins and no end is stored. known maps the key of a run to its constant's
// number, and count is the next free number.
struct Folder {
  InstrList& list;
  InstrList consts;
  std::unordered_map<std::string, int> known;
  std::vector<It> pending;
  int count = 0;

  explicit Folder(InstrList& l) : list(l) {}

  // Closes the pending runs at end; the run that starts at matchRun (a
  // matched string) is replaced by a string match, the others by a push.
  void close(It end, It matchRun) {
    // The end of a run is the start of the following one, or end for the last. Folding keeps the
    // first instruction of a run in place, so the starts still to be visited remain valid.
    for (size_t i = 0; i < pending.size(); ++i) {
      It from = pending[i], to = i + 1 < pending.size() ? pending[i + 1] : end;
      bool own = from == matchRun;
      if (settings.unboxed && !own && std::next(from) == to && from->type != OP_MKSTRING &&
          from->type != OP_MKVECTOR && from->type != OP_MATCHCONSTANTSTRING && from->type != OP_GETCONSTANT) {
        // Single values stay inline in unboxed code; a matched string is
        // folded all the same, as it has become a push of its text.
        if (matchRun != list.end() && matchRun != from) fold(matchRun, end, true);
        break;
      }
      fold(from, to, own);
    }
    pending.clear();
  }

  void fold(It from, It to, bool match) {
    // The key has to be taken before the run is altered below. An equal run met earlier yields its
    // old number, so equal values share one array.
    std::string key = runKey(from, to);
    auto [it, isNew] = known.emplace(key, count);
    if (isNew) {
      InstrList run(from, to);
      Instr mark;
      mark.type = OP_MKCONSTANT;
      mark.args = {Operand::integer(count)};
      mark.line = std::prev(to)->line;
      run.push_back(mark);
      // Splicing at the front puts the newest constant first, while the instructions inside the
      // run keep their order with the mark last.
      consts.splice(consts.begin(), run);
      ++count;
    }
    // The first instruction is kept and rewritten as the push or match, so iterators to it
    // survive; only the rest of the run is erased.
    list.erase(std::next(from), to);
    from->type = match ? OP_MATCHCONSTANTSTRING : OP_GETCONSTANT;
    from->args = {Operand::integer(it->second)};
  }

  void push(It it) {
    if (pending.size() >= CMAXSTACK - 1) fatalLog("exceeded contant size!");
    pending.push_back(it);
  }

  void run() {
    for (It it = list.begin(); it != list.end();) {
      // The successor is taken before the switch, since closing may rewrite the current
      // instruction.
      It next = std::next(it);
      switch (it->type) {
        case OP_MKINT: case OP_MKFLOAT: case OP_MKSTRING: case OP_MKCHAR: case OP_MKBOOL: push(it); break;
        case OP_MKCON: case OP_MKTUPLE: case OP_MKVECTOR: {
          int64_t size = intAt(*it, it->type == OP_MKCON ? 1 : 0, 0, INT32_MAX, "size");
          // The constructor needs more values than the runs supply, so some operand is computed at
          // run time. The waiting runs are folded and the constructor itself stays as code.
          if (size > static_cast<int64_t>(pending.size())) {
            if (!pending.empty()) close(it, list.end());
          } else if (size == 0) {
            push(it);
          } else {
            // The last size runs merge into one that starts where the earliest of them did and now
            // includes this instruction. With 3 pending and a tuple of 2, 3 - 2 + 1 = 2 remain,
            // the second covering both fields and the tuple.
            pending.resize(pending.size() - size + 1);
          }
          break;
        }
        case OP_MATCHSTRING:
          // Turned into a plain string push first, so its key equals that of a pushed string with
          // the same text and both use one constant. The close then marks this run as the match.
          it->type = OP_MKSTRING;
          push(it);
          close(next, it);
          break;
        default:
          if (!pending.empty()) close(it, list.end());
      }
      it = next;
    }
    if (!pending.empty()) close(list.end(), list.end());
  }
};

struct Entry {
  int ref;  // the array written for the value, or -1
  const Instr* op;
};

// Replays each run in its order, which has operands before the value that holds them. An inner
// array is therefore written before the array that points to it, as C requires. aux is the next
// number for such inner arrays.
struct Writer {
  std::ostream& out;
  std::vector<Entry> stack;
  int aux;

  std::string cell(const Entry& e) {
    // A value with an array is referred to by address; the others, which arise only in unboxed
    // code or as the payload of a boxed scalar, are written as the cell itself.
    if (e.ref >= 0) return "{CVAR(hp) (HEAP*)_cc" + num(e.ref) + "}";
    const Instr& in = *e.op;
    switch (in.type) {
      case OP_MKINT: return "{CVAR(lv) " + num(cellIntAt(in, 0)) + "}";
      case OP_MKBOOL: return std::string("{CVAR(lv) ") + (boolAt(in, 0) ? "1" : "0") + "}";
      case OP_MKFLOAT: return "{CVAR(fv) " + writeCFloat(floatAt(in, 0)) + "}";
      case OP_MKCHAR: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%02x", static_cast<unsigned>(character(in)));
        return std::string("{CVAR(lv) ") + buf + "}";
      }
      case OP_MKCON: return "{CVAR(lv) " + num(tagForUnionC(constructor(in))) + "}/*" + textAt(in, 0) + "*/";
      case OP_MKTUPLE: return "{CVAR(hp) (HEAP*)0x01}";
      default: return "";
    }
  }

  static char32_t character(const Instr& in) {
    const Operand* op = operandAt(in, 0);
    auto chars = op && op->type == ARG_CHAR ? decodeOamChars(*op->str) : std::nullopt;
    if (!chars || chars->size() != 1) fatalLog("invalid character" + atLine(in));
    return chars->front();
  }

  static const UnionC* constructor(const Instr& in) {
    const UnionC* c = findUnionC(textAt(in, 0));
    if (!c) fatalLog("unknown constructor '" + textAt(in, 0) + "'" + atLine(in));
    return c;
  }

  // The size topmost entries, the topmost first.
  std::string cells(size_t size, const Instr& in) {
    // With a, b, c pushed in that order and a size of 2, the text lists c, then b, and a stays on
    // the stack.
    if (size > stack.size()) fatalLog("invalid constant" + atLine(in));
    std::string text;
    for (size_t i = 0; i < size; ++i) text += (i ? ",\n\t" : "") + cell(stack[stack.size() - 1 - i]);
    stack.resize(stack.size() - size);
    return text;
  }

  // One array; lead is what its declaration has before "HEAP".
  void array(const char* lead, int number, const std::string& cells) {
    // The closing brace is added here, so callers pass the cells with the outer brace still open.
    out << "static " << (settings.unsafe ? "" : "const ") << lead << "HEAP _cc" << number << "[] = " << cells
        << "};\n";
  }

  void write(const Instr& in, int number) {
    bool boxed = !settings.unboxed;
    int ref = -1;
    // Called only where an array is really written, so a value that stays a cell keeps ref at -1
    // and uses up no number.
    auto arrayNumber = [&] { return ref = number >= 0 ? number : aux++; };
    switch (in.type) {
      case OP_MKINT: case OP_MKFLOAT: case OP_MKCHAR: case OP_MKBOOL: {
        if (!boxed) break;
        static const std::unordered_map<int, const char*> tags = {
            {OP_MKINT, "TINT"}, {OP_MKFLOAT, "TFLOAT"}, {OP_MKCHAR, "TCHAR"}, {OP_MKBOOL, "TBOOL"}};
        std::string value = cell({-1, &in});
        array("", arrayNumber(), std::string("{{CVAR(tag) ") + tags.at(in.type) + "}, " + value);
        break;
      }
      case OP_MKSTRING: {
        std::string bytes = expandString(in);
        std::string body = "/*string*/ {" + std::string(boxed ? "{CVAR(tag) TSTR}, " : "") +
                           "{CVAR(lv) " + num(bytes.size()) + "}";
        // The bytes are padded with zeros to whole cells of 8, after the true length has gone into
        // the length cell. 10 bytes give 17 / 8 * 8 = 16, so two cells; 8 bytes stay 8, with no
        // zero after them; an empty string has no byte cells.
        bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
        for (size_t i = 0; i < bytes.size(); i += 8) {
          body += ",\n\t{CVAR(str) {";
          for (size_t k = 0; k < 8; ++k) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%s0x%02x", k ? "," : "", static_cast<unsigned char>(bytes[i + k]));
            body += buf;
          }
          body += "}}";
        }
        array("", arrayNumber(), body);
        break;
      }
      case OP_MKCON: {
        int64_t size = intAt(in, 1, 0, INT32_MAX, "size");
        if (!boxed && size == 0) break;
        std::string head;
        if (boxed) {
          head = "{CVAR(tag) TCON+" + num(findConstructorNumber(textAt(in, 0))) + "}, {CVAR(lv) " + num(size) + "}";
        } else {
          // Unboxed values carry no field count, so a count that differs from the declaration is
          // refused here. The tag cell is written only when wrapsInUnion gives 2 or more;
          // otherwise the array is just the fields.
          const UnionC* c = constructor(in);
          if (c->type->size != size)
            fatalLog("constructor '" + textAt(in, 0) + "' takes " + num(c->type->size) + " fields, not " + num(size) +
                     atLine(in));
          if (wrapsInUnion(c->parent) >= 2) head = "{CVAR(lv) " + num(tagForUnionC(c)) + "}/*" + *c->name + "*/";
        }
        std::string body = cells(size, in);
        int n = arrayNumber();
        array(" ", n, "/*con*/ {" + head + (!head.empty() && size > 0 ? ",\n\t" : "") + body);
        break;
      }
      case OP_MKTUPLE: {
        int64_t size = intAt(in, 0, 0, INT32_MAX, "size");
        if (!boxed && size == 0) break;
        std::string head = boxed ? "{CVAR(tag) TTUP}, {CVAR(lv) " + num(size) + "}" + (size > 0 ? ",\n\t" : "") : "";
        std::string body = cells(size, in);
        int n = arrayNumber();
        array(" ", n, "/*tuple*/ {" + head + body);
        break;
      }
      case OP_MKVECTOR: {
        int64_t size = intAt(in, 0, 0, INT32_MAX, "size");
        // The length cell is written in both modes, so even an empty vector has an array.
        std::string body = std::string(boxed ? "{CVAR(tag) TVECTOR}, " : "") + "{CVAR(lv) " + num(size) + "}";
        std::string elems = cells(size, in);
        if (size > 0) body += ",\n\t" + elems;
        int n = arrayNumber();
        array(" ", n, "/*vector*/ {" + body);
        break;
      }
      default: fatalLog("invalid constant opcode");
    }
    stack.push_back({ref, &in});
  }
};

}  // namespace

InstrList initConstants(InstrList& list) {
  warnLog("Constant compiling is enabled");
  Folder f(list);
  f.run();
  countLog(f.count, "x Separating out constants");
  return std::move(f.consts);
}

std::string expandString(const Instr& in) {
  auto bytes = decodeOamLiteral(textAt(in, 0));
  if (!bytes) fatalLog("invalid string <" + textAt(in, 0) + ">" + atLine(in));
  return *bytes;
}

void makeConstants(std::ostream& out, const InstrList& consts) {
  if (consts.empty()) return;
  int largest = 0;
  for (const Instr& in : consts)
    if (in.type == OP_MKCONSTANT) largest = std::max(largest, static_cast<int>(intAt(in, 0)));
  out << "/*\n * Constants (" << largest + 1 << ")\n *\n */\n"
      << "#define CONST_GET(x) ((HEAP*)_cc##x)\n"
      << "#define CVAR(x) . x = \n"
      << "/* #define CVAR(x) x :  */\n";
  // Inner arrays are numbered after the last constant: with constants 0 to 4 the first is _cc5, so
  // the names cannot clash.
  Writer w{out, {}, largest + 1};
  for (auto it = consts.begin(); it != consts.end(); ++it) {
    if (it->type == OP_MKCONSTANT) {
      out << "\n";
      // A complete run leaves one entry, its finished value, which later runs do not refer to.
      if (w.stack.size() == 1) w.stack.clear();
      continue;
    }
    auto next = std::next(it);
    // The instruction just before a mark makes the whole value and gets the constant's number, the
    // one CONST_GET uses; the others pass -1 and draw from aux.
    w.write(*it, next != consts.end() && next->type == OP_MKCONSTANT ? static_cast<int>(intAt(*next, 0)) : -1);
  }
  out << "\n";
}

}  // namespace oam2c
