/*
 * Turns OAM text into a list of Instr records and gives typed access to their operands. parse
 * takes the lines, readLine finds the opcode, and readOperand consumes one operand at a time,
 * passing label texts through fixLabels so that definitions and uses are renamed alike. Operand
 * texts are pointers into the pool inside findString, which lasts until the process ends, so
 * instructions can be copied freely and own no text. The accessors stop the run on a missing
 * operand or one of the wrong kind, which spares their callers the test.
 */
#include "oam2c/parse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <unordered_set>

#include "oam2c/log.h"

namespace oam2c {

namespace {

// fixLabels looks for these anywhere inside a label, not only as the whole of it: "print" contains
// "int" and is rewritten.
const char* const cKeywords[] = {"auto",     "break",  "case",   "char",   "const",    "continue", "default",
                                 "do",       "double", "else",   "enum",   "extern",   "float",    "for",
                                 "goto",     "if",     "int",    "long",   "register", "return",   "short",
                                 "signed",   "sizeof", "static", "struct", "switch",   "typedef",  "union",
                                 "unsigned", "void",   "volatile", "while"};

// Letters and digits count only within ASCII, and a digit only after the first position, as in a C
// identifier.
bool acceptable(char c, size_t pos) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u < 128 && std::isalpha(u)) || (u < 128 && std::isdigit(u) && pos > 0) || c == '_';
}

[[noreturn]] void invalidOperand(const std::string& text) { fatalLog("invalid operand <" + text + ">"); }

// Reads one operand of line s from pos (its first character); moves pos past
// it. Returns false when the operand ends the list (a character).
bool readOperand(const std::string& s, size_t& pos, Instr& in) {
  size_t n = s.size();
  auto wordEnd = [&](size_t from) {
    size_t e = from;
    while (e < n && !std::isspace(static_cast<unsigned char>(s[e]))) ++e;
    return e;
  };
  char c = s[pos];
  Operand op;
  if (c == '"') {
    // A backslash skips the character after it, so \" does not close the text. That step can carry
    // q past the end, hence the test with >= below.
    size_t q = pos + 1;
    while (q < n && s[q] != '"') q += s[q] == '\\' ? 2 : 1;
    if (q >= n) invalidOperand(s.substr(pos));
    std::string text = s.substr(pos + 1, q - pos - 1);
    // The operand is not stored yet, so the size plus one is its position counted from 1. in.type
    // must already be set.
    if (isLabelOperand(in.type, static_cast<int>(in.args.size()) + 1)) text = fixLabels(text);
    op = Operand::text(text);
    pos = q + 1;
  } else if (c == '\'') {
    size_t p = pos + 1, q;
    std::string text;
    // The escaped quote needs its own case: the general search below would take it for the closing
    // quote and keep only the backslash.
    if (p < n && s[p] == '\\' && p + 1 < n && s[p + 1] == '\'') {
      text = "\\'";
      q = p + 2;
    } else if (p < n && s[p] == '\\' && s.compare(p + 1, 3, "NUL") == 0) {
      // The name NUL becomes the octal escape \0; q skips the four characters of the escape as
      // written.
      text = "\\0";
      q = p + 4;
    } else {
      // After a backslash the search starts at the escaped character. An empty pair of quotes
      // leaves text empty, and a missing closing quote leaves q at npos; the next check refuses
      // both.
      q = s.find('\'', p + (p < n && s[p] == '\\' ? 1 : 0));
      if (q != std::string::npos) text = s.substr(p, q - p);
    }
    if (q >= n || s[q] != '\'' || text.empty()) invalidOperand(s.substr(pos));
    op = Operand::text(text);
    op.type = ARG_CHAR;
    in.args.push_back(op);
    // A character ends the operand list, so whatever follows it on the line is ignored.
    pos = n;
    return false;
  } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '(') {
    size_t end = wordEnd(pos);
    std::string token = s.substr(pos, end - pos);
    // An opening parenthesis is dropped, while the closing one stays in the text: "(-5)" is parsed
    // as "-5)", and the conversion stops at the parenthesis.
    std::string num = token[0] == '(' ? token.substr(1) : token;
    if (num.empty()) invalidOperand(token);
    // The sign is removed only for this test, so -Infinity and (NaN take the float path although
    // they hold no point. The conversion below still sees the sign.
    std::string magnitude = num[0] == '-' ? num.substr(1) : num;
    bool special = magnitude.rfind("Infinity", 0) == 0 || magnitude.rfind("NaN", 0) == 0;
    if (num.find('.') != std::string::npos || special) {
      char* stop = nullptr;
      op.type = ARG_FLOAT;
      op.f = std::strtof(num.c_str(), &stop);
      if (stop == num.c_str()) invalidOperand(token);
    } else {
      op.type = ARG_INT;
      auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), op.i);
      (void)ptr;
      // Set when there are no digits and when the number does not fit 64 bits. Characters after
      // the number are not an error.
      if (ec != std::errc()) invalidOperand(token);
    }
    pos = end;
  } else {
    size_t end = wordEnd(pos);
    std::string word = s.substr(pos, end - pos);
    // Out and In share the boolean kind with True and False, so the listing prints them as True
    // and False.
    if (word == "True" || word == "Out") {
      op.type = ARG_BOOL;
      op.b = true;
    } else if (word == "False" || word == "In") {
      op.type = ARG_BOOL;
      op.b = false;
    } else if (word == "NullT") {
      op = Operand::text(word);
    } else if (word == "NaN" || word == "Infinity") {
      op.type = ARG_FLOAT;
      op.f = word == "NaN" ? NAN : INFINITY;
    } else {
      invalidOperand(word);
    }
    pos = end;
  }
  in.args.push_back(op);
  return true;
}

Instr readLine(const std::string& s, int line) {
  Instr in;
  in.line = line;
  size_t sp = s.find(' ');
  // Without a space sp is npos and the whole line is the name; pos then starts at the end and the
  // operand list stays empty.
  std::string name = s.substr(0, sp);
  in.type = findOp(name);
  if (in.type == OP_UNKNOWN) fatalLog("unknown opcode <" + name + ">");
  size_t pos = sp == std::string::npos ? s.size() : sp;
  while (true) {
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos >= s.size() || !readOperand(s, pos, in)) break;
  }
  return in;
}

[[noreturn]] void malformed(const Instr& in) {
  fatalLog("malformed " + opName(in.type) + " at OAM line " + std::to_string(in.line));
}

}  // namespace

Operand Operand::text(const std::string& s) {
  Operand op;
  op.type = ARG_STRING;
  op.str = findString(s);
  return op;
}

Operand Operand::integer(int64_t v) {
  Operand op;
  op.type = ARG_INT;
  op.i = v;
  return op;
}

const std::string* findString(const std::string& text) {
  static std::unordered_set<std::string> stringPool;
  // The set keeps its elements in place when it grows, so pointers handed out earlier stay valid.
  return &*stringPool.insert(text).first;
}

// A label that is fit for C comes back unchanged, an empty one included. Otherwise "M" is put in
// front and unfit characters become two hex digits: "f.1" gives "Mf2E1". The result depends on the
// text alone, so the same label is rewritten the same way wherever it occurs.
std::string fixLabels(const std::string& label) {
  bool ok = true;
  for (size_t i = 0; i < label.size() && ok; ++i) ok = acceptable(label[i], i);
  if (ok) {
    bool keyword = false;
    for (const char* k : cKeywords) keyword = keyword || label.find(k) != std::string::npos;
    if (!keyword) return label;
  }
  std::string out = "M";
  for (size_t i = 0; i < label.size(); ++i) {
    // The position is that in the old label, so a leading digit is still replaced although "M" now
    // precedes it: "1a" gives "M31a".
    if (acceptable(label[i], i)) {
      out += label[i];
    } else {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(label[i]));
      out += hex;
    }
  }
  infoLog("Munged label name: \"" + label + "\" -> \"" + out + "\"");
  return out;
}

InstrList parse(std::istream& in) {
  InstrList list;
  std::string s;
  int line = 0;
  while (std::getline(in, s)) {
    // A line read together with the end of the file had no newline, which is taken as a sign of
    // truncated input.
    if (in.eof()) fatalLog("Input text cut short: last line has no newline");
    // Counted before blank lines are skipped, so the numbers in messages match the input text.
    ++line;
    while (!s.empty() && static_cast<signed char>(s.back()) <= 32) s.pop_back();
    if (s.empty()) continue;
    list.push_back(readLine(s, line));
  }
  return list;
}

const Operand* operandAt(const Instr& in, size_t pos) { return pos < in.args.size() ? &in.args[pos] : nullptr; }

const std::string& textAt(const Instr& in, size_t pos) {
  const Operand* op = operandAt(in, pos);
  // malformed does not return, so op is valid below; the other accessors rely on this too.
  if (!op || op->type != ARG_STRING) malformed(in);
  return *op->str;
}

int64_t intAt(const Instr& in, size_t pos) {
  const Operand* op = operandAt(in, pos);
  if (!op || op->type != ARG_INT) malformed(in);
  return op->i;
}

bool boolAt(const Instr& in, size_t pos) {
  const Operand* op = operandAt(in, pos);
  if (!op || op->type != ARG_BOOL) malformed(in);
  return op->b;
}

float floatAt(const Instr& in, size_t pos) {
  const Operand* op = operandAt(in, pos);
  if (!op || op->type != ARG_FLOAT) malformed(in);
  return op->f;
}

int64_t intAt(const Instr& in, size_t pos, int64_t lo, int64_t hi, const char* what) {
  int64_t v = intAt(in, pos);
  if (v < lo || v > hi)
    fatalLog(std::string(what) + " " + std::to_string(v) + " out of range at OAM line " + std::to_string(in.line));
  return v;
}

int32_t cellIntAt(const Instr& in, size_t pos) {
  // The detour through uint32_t keeps the low 32 bits: 4294967295 becomes -1, and values that fit
  // int32_t stay as they are.
  return static_cast<int32_t>(static_cast<uint32_t>(intAt(in, pos, INT32_MIN, UINT32_MAX, "integer")));
}

// Texts are printed as stored, so labels appear in their rewritten form and floats are cut to six
// decimals.
std::string dumpOpcode(const Instr& in) {
  std::string out = isPsuedo(in.type) ? "" : "\t";
  out += opName(in.type);
  for (const Operand& op : in.args) {
    out += ' ';
    switch (op.type) {
      case ARG_STRING: out += "\"" + *op.str + "\""; break;
      case ARG_CHAR: out += "'" + *op.str + "'"; break;
      case ARG_INT: out += std::to_string(op.i); break;
      case ARG_BOOL: out += op.b ? "True" : "False"; break;
      case ARG_FLOAT: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%f", static_cast<double>(op.f));
        out += buf;
        break;
      }
    }
  }
  return out;
}

void dumpOpcodes(const InstrList& list, bool lineNumbers) {
  for (const Instr& in : list) {
    std::string text = dumpOpcode(in);
    // An instruction whose line is still 0 has no input line to show and gets no suffix.
    if (lineNumbers && in.line > 0) text += " \"lineno:" + std::to_string(in.line) + "\"";
    infoLog(text);
  }
}

}  // namespace oam2c
