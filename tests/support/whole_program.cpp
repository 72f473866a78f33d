/*
 * Finds faults in a printed program by scanning its text line by line, without building a syntax
 * tree. wholeProgramFaults cuts the program out with printedProgram, then gathers what the text
 * declares, defines, applies, binds and reads in separate passes and compares the resulting sets.
 * The heading lines "-- Functions" and "-- Boxes" switch the passes between sections, so the
 * checks depend on the exact spelling of the printed layout. Lines and words travel as views into
 * the caller's text, which must outlive them; names that are kept are copied into strings.
 */
#include "whole_program.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>

#include "syntax/prim_env.h"

namespace orvotest {

namespace {

// Lines come without their newline, and a final newline adds no empty line: "a\n" gives one line,
// "a\n\n" gives "a" and an empty one.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // This must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
    // the loop would not end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The minimum of 20 keeps short runs of dashes from ending the program; an empty line fails it
// too.
bool isDashRow(std::string_view line) {
  return line.size() >= 20 && line.find_first_not_of('-') == std::string_view::npos;
}

// The cast is needed because isalnum is undefined for negative char values. The apostrophe is left
// out here and added by wordsOf.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '?'; }

// Skips blanks, newlines and opening parentheses, then reads up to the next separator, so " (f x"
// gives "f". The result is empty when nothing is left or when the first other character is itself
// a separator, such as "{".
std::string_view firstWordAfter(std::string_view text, size_t from) {
  const size_t start = text.find_first_not_of(" \n(", from);
  if (start == std::string_view::npos) return {};
  const size_t end = text.find_first_of(" \n(){};", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The name a function block defines.
std::string_view definedName(std::string_view block) {
  const size_t fund = block.find("{-## FUND ");
  if (fund != std::string_view::npos)
    for (std::string_view kind : {"(lifted) ", "(non-lifted) "}) {
      // "(non-lifted) " does not contain "(lifted) ", since its parenthesis stands before "non",
      // so the first search cannot match the second kind.
      const size_t k = block.find(kind, fund);
      if (k != std::string_view::npos) return firstWordAfter(block, k + kind.size());
    }
  static constexpr std::string_view constant = "{-## CONSTANT-}";
  const size_t c = block.find(constant);
  if (c != std::string_view::npos) return firstWordAfter(block, c + constant.size());
  // If the block has no "{", find returns npos and npos + 1 is 0, so the search starts at the
  // beginning.
  return firstWordAfter(block, block.find('{') + 1);
}

// The word that ends just before position end of line.
std::string_view wordBefore(std::string_view line, size_t end) {
  // In "(f $$ x", with end at the blank before "$$", the walk back stops at "(" and gives "f". The
  // result is empty when a blank, "(" or "{" stands right before end.
  size_t start = end;
  while (start > 0 && line[start - 1] != ' ' && line[start - 1] != '(' && line[start - 1] != '{') --start;
  return line.substr(start, end - start);
}

// The type and constructor names of the data lines.
struct Declared {
  // Strings, not views, because declared passes in a joined line that is gone after each round of
  // its loop.
  std::unordered_set<std::string> types, constructors;
};

// The 5 is the length of "data ". From "data ?wire1int = ?W1int int | ?W2int" it takes the type
// ?wire1int, then the first word after "=" and after each "|": ?W1int and ?W2int. Without "=" only
// the type is recorded.
void addDataDecl(std::string_view decl, Declared& out) {
  out.types.insert(std::string(firstWordAfter(decl, 5)));
  size_t at = decl.find('=');
  while (at != std::string_view::npos) {
    std::string_view c = firstWordAfter(decl, at + 1);
    if (!c.empty()) out.constructors.insert(std::string(c));
    at = decl.find('|', at + 1);
  }
}

// A data line goes on over the indented lines after it.
Declared declared(const std::vector<std::string_view>& lines) {
  Declared out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("data ")) continue;
    // Continuation lines keep their leading blank, which separates their first word from the text
    // before it. Advancing i in the inner loop keeps the outer loop from looking at them again.
    std::string decl(lines[i]);
    while (i + 1 < lines.size() && lines[i + 1].starts_with(' ')) decl += lines[++i];
    addDataDecl(decl, out);
  }
  return out;
}

// The base must be followed directly by a digit, so "?list1int" has the base "?list" while
// "?listing" does not. The size test guards the index after it.
bool hasBase(std::string_view name, std::string_view base) {
  return name.starts_with(base) && name.size() > base.size() &&
         std::isdigit(static_cast<unsigned char>(name[base.size()]));
}

// A generated type: a wire, bundle, tuple, list, vector or string type over
// its types, the unit or the exceptions' union.
bool isGeneratedType(std::string_view name) {
  for (std::string_view base : {"?wire", "?bundle", "?tuple", "?list", "?vector", "?string"})
    if (hasBase(name, base)) return true;
  // These two have no number after them, so they are compared whole.
  return name == "?uunit" || name == "?excns";
}

// The case of the second character tells constructors from types: "?W1int" is a constructor,
// "?wire1int" is not.
bool isGeneratedConstructor(std::string_view name) {
  return name.size() > 1 && name[0] == '?' && std::isupper(static_cast<unsigned char>(name[1]));
}

// A fresh variable: "?" + base + "_" + its number.
bool isFreshVariable(std::string_view name) {
  // The last underscore counts, so "?a_b_3" is fresh and "?x_" is not. The leading "?" is not
  // tested, because the caller only passes names that start with one.
  const size_t bar = name.rfind('_');
  return bar != std::string_view::npos && bar + 1 < name.size() &&
         name.find_first_not_of("0123456789", bar + 1) == std::string_view::npos;
}

bool isGeneratedFunction(std::string_view name) {
  if (name.ends_with("_LIFTED")) return true;
  // Bases that extend one another, such as "len" and "length", are listed separately since hasBase
  // wants the digit right after the base.
  static constexpr std::array<std::string_view, 18> builtins = {
      "append",       "len",          "length",  "lengthAcc", "mkVector",    "nth",
      "tuple2bundle", "unsafeUpdate", "update",  "vecdef",    "vecdef_HACK", "vecdefn",
      "vecfoldr",     "vecfoldrn",    "vecmake", "vecmaken",  "vecmap",      "vecmapn"};
  for (std::string_view b : builtins)
    if (hasBase(name, b)) return true;
  // A conversion: the names of two types joined by "To".
  const size_t to = name.find("To");
  // A name that begins with "To" has no source type before it, so it is no conversion.
  if (to == std::string_view::npos || to == 0) return false;
  if (name[0] == '?') return true;
  // Only the start of the name is compared: "intTobool" matches "int", and so would "int32Tobool".
  for (std::string_view t : {"int", "nat", "bool", "char", "float", "word", "string", "time", "space"})
    if (name.starts_with(t)) return true;
  return false;
}

// ---------------------------------------------------------------- names read

// The line with each annotation ("<<...>>"), comment ("{-...-}"), string
// and character literal replaced by a blank.
std::string bare(std::string_view line) {
  // The result can be shorter than the line, so positions found in it do not apply to the
  // original.
  std::string out;
  out.reserve(line.size());
  // Moves i past the closing mark, or to the end of the line if the mark is missing. The one blank
  // put in its place keeps the words on both sides from running together.
  auto skipTo = [&](size_t& i, std::string_view end) {
    const size_t at = line.find(end, i);
    i = at == std::string_view::npos ? line.size() : at + end.size();
    out.push_back(' ');
  };
  for (size_t i = 0; i < line.size();) {
    if (line.compare(i, 2, "<<") == 0) {
      skipTo(i, ">>");
    } else if (line.compare(i, 2, "{-") == 0) {
      skipTo(i, "-}");
    } else if (line[i] == '"') {
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      // In an unclosed string j can pass the end; i then does too, and the loop stops.
      size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      i = j + 1;
      out.push_back(' ');
    } else if (line[i] == '\'' && i + 2 < line.size() && line[i + 1] == '\\' && line.find('\'', i + 3) == i + 3) {
      // An escaped literal such as '\n' is four characters long: two quotes, the backslash and one
      // letter.
      i += 4;
      out.push_back(' ');
    } else if (line[i] == '\'' && i + 2 < line.size() && line[i + 2] == '\'') {
      i += 3;
      out.push_back(' ');
    } else {
      // An apostrophe that opens neither literal form is kept, since wordsOf accepts it inside
      // names such as x'.
      out.push_back(line[i++]);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // With trailing blanks gone, namesOf can test the end of the line for "->", " =" or "}".
  return out;
}

// The words of a bare text: runs of name characters and dots ("div.i"),
// without those that follow a digit or a dot (a number, a time or the
// type letter of a typed operator such as "+.i").
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t i = 0; i < text.size();) {
    if (!isNameChar(text[i]) && text[i] != '\'') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && (isNameChar(text[end]) || text[end] == '.' || text[end] == '\'')) ++end;
    // In "+.i" the "+" and "." are skipped as non-name characters, leaving "i" with a dot before
    // it, which is dropped. In "div.i" the dot is inside the run, so the word stays whole.
    const bool tail = i > 0 && text[i - 1] == '.';
    if (!tail && !std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '\'')
      words.push_back(text.substr(i, end - i));
    // A rejected run is skipped whole, so the letters of "10ms" are not taken for a name.
    i = end;
  }
  return words;
}

bool isKeyword(std::string_view w) {
  static const std::unordered_set<std::string_view> keywords = {
      "glet", "let", "in", "fcase", "bcase", "case", "of", "esac", "if", "then", "else", "within", "raising", "true",
      "false"};
  return keywords.count(w) > 0;
}

// A primitive, or a typed operator: a primitive's name, "." and the letter
// of its type ("div.w", "max.f").
bool isPrimitive(std::string_view w) {
  // Built once, on the first call, and kept for the later ones.
  static const std::unordered_set<std::string> names = [] {
    std::unordered_set<std::string> out;
    for (const auto& entry : orvo::primEnvB(false)) out.insert(entry.first);
    return out;
  }();
  if (names.count(std::string(w))) return true;
  // For "div.w" the last two characters are cut off and "div" is looked up; the letter itself is
  // not checked.
  return w.size() > 2 && w[w.size() - 2] == '.' && names.count(std::string(w.substr(0, w.size() - 2)));
}

// Where the names of a let binding ("x = ...", on a line of its own or
// after "glet" or "let", "(let" among them) stand in a bare line: the
// name's start and end.
std::vector<std::pair<size_t, size_t>> bindingsOf(std::string_view s) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t at = s.find(" ="); at != std::string_view::npos; at = s.find(" =", at + 2)) {
    // Requires a blank or the line's end after "=", which leaves out operators such as "==".
    if (at + 2 < s.size() && s[at + 2] != ' ') continue;
    size_t start = at;
    while (start > 0 && s[start - 1] != ' ' && s[start - 1] != '(' && s[start - 1] != ')') --start;
    // No name stands directly before the blank, for example after a closing parenthesis.
    if (start == at) continue;
    std::string_view before = s.substr(0, start);
    while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
    const size_t word = before.find_last_of(" (");
    const std::string_view last = word == std::string_view::npos ? before : before.substr(word + 1);
    // In "glet x = f y" the text before x is "glet", so x is a binding at positions 5 to 6. With
    // any other word before the name, the " =" is passed over.
    if (before.empty() || last == "glet" || last == "let") out.emplace_back(start, at);
  }
  return out;
}

// Reads the first character, so w must not be empty; the words from wordsOf never are.
bool isConstructor(std::string_view w) {
  return isGeneratedConstructor(w) || std::isupper(static_cast<unsigned char>(w[0]));
}

// The names the block binds (parameters, pattern variables, let bindings,
// top-level functions, constants and boxes, the box arguments) and those
// it reads, in order, from the line "-- Functions" on.
struct Names {
  std::unordered_set<std::string> bound;
  // Repeats are kept here; wholeProgramFaults drops them when it reports.
  std::vector<std::string> read;
};

// Sorts each line by its shape into one that binds names, one that is skipped or one that reads.
// All blocks share one set of bound names: scopes are not told apart, and a name may be read above
// the line that binds it.
Names namesOf(const std::vector<std::string_view>& lines) {
  Names names;
  auto bind = [&](std::string_view s) {
    for (std::string_view w : wordsOf(s))
      if (!isConstructor(w)) names.bound.insert(std::string(w));
  };
  // functions holds only between the two headings, code from "-- Functions" to the end, and header
  // from a "box " line up to its "match".
  bool functions = false, code = false, header = false;
  for (std::string_view line : lines) {
    if (line == "-- Functions") functions = code = true;
    if (line == "-- Boxes") functions = false;
    if (!code || line.starts_with("--")) continue;
    std::string s = bare(line);
    // bare has already blanked the comments, so a "{" still at the front is a plain brace.
    if (s.starts_with('{')) s.front() = ' ';
    if (s.ends_with('}')) s.pop_back();
    if (header) {
      // The lines of a box's header neither bind nor read anything; only a line that is exactly
      // "match" ends it.
      header = s != "match";
    } else if (s.starts_with("box ")) {
      bind(s.substr(4));
      header = true;
    } else if (s.starts_with("val ")) {
      // For "val x :: int" the " ::" is at 5, so one character is taken from position 4: x. If it
      // is missing, the count becomes huge and substr takes the rest of the line.
      bind(s.substr(4, s.find(" ::") - 4));
    } else if (const size_t sig = s.find(" :: "); functions && sig != std::string::npos && s.ends_with(" =")) {
      // A function's signature: its name and each "(parameter :: type)".
      bind(s.substr(0, sig));
      // Starting after the function's own " :: ", each further one follows a parameter: "f :: (x
      // :: int) -> int =" binds f, then x.
      for (size_t p = s.find(" :: ", sig + 4); p != std::string::npos; p = s.find(" :: ", p + 4))
        bind(wordBefore(s, p));
    } else if (s.ends_with("->")) {
      bind(s);
    } else {
      for (auto [start, end] : bindingsOf(s)) {
        names.bound.insert(s.substr(start, end - start));
        // Blanking the bound name keeps it from being counted as read below, and keeping the
        // length leaves the positions of later bindings valid.
        std::fill(s.begin() + static_cast<std::ptrdiff_t>(start), s.begin() + static_cast<std::ptrdiff_t>(end), ' ');
      }
      for (std::string_view w : wordsOf(s))
        if (!isKeyword(w) && !isConstructor(w) && !isPrimitive(w)) names.read.emplace_back(w);
    }
  }
  return names;
}

}  // namespace

std::string_view printedProgram(std::string_view text) {
  static constexpr std::string_view heading = "-- AST in geek-normal-form";
  const size_t h = text.find(heading);
  // The search needs a newline on both sides of "program", so that line cannot be the very first
  // of the text.
  if (h == std::string_view::npos)
    return text.find("\nprogram\n") == std::string_view::npos ? std::string_view() : text;
  const size_t start = text.find('\n', h);
  if (start == std::string_view::npos) return {};
  std::string_view rest = text.substr(start + 1);
  for (size_t at = 0; at < rest.size();) {
    // The minimum handles a last line without a newline, where find returns npos.
    const size_t end = std::min(rest.find('\n', at), rest.size());
    if (isDashRow(rest.substr(at, end - at))) return rest.substr(0, at);
    at = end + 1;
  }
  // Without a closing row, everything after the heading is the program.
  return rest;
}

std::map<std::string, int> functionDefinitions(std::string_view program) {
  std::map<std::string, int> definitions;
  bool inFunctions = false;
  std::string block;
  for (std::string_view line : linesOf(program)) {
    if (line == "-- Functions") inFunctions = true;
    if (line == "-- Boxes") inFunctions = false;
    if (!inFunctions) continue;
    // A non-empty block means that one is open, so a later line starting with "{" does not begin
    // another. The blank put in front is cut off again before the name is looked up.
    if (line.starts_with('{') && block.empty()) block = " ";
    if (block.empty()) continue;
    block.append(line).push_back('\n');
    // The first line whose last character is "}" closes the block, and that may be the line that
    // opened it.
    if (!line.empty() && line.back() == '}') {
      ++definitions[std::string(definedName(std::string_view(block).substr(1)))];
      block.clear();
    }
  }
  return definitions;
}

// The order is by line, then by marker in the order listed, then by position. "  f $$ x" gives the
// name f, the marker "$$" and the rest " x". The rest is a view into program, which must outlive
// the result.
std::vector<Application> applications(std::string_view program) {
  std::vector<Application> out;
  for (std::string_view line : linesOf(program))
    for (std::string_view marker : {" $$", " $<", " $>", " $!"})
      for (size_t at = line.find(marker); at != std::string_view::npos; at = line.find(marker, at + 1))
        out.push_back({std::string(wordBefore(line, at)), marker.substr(1), line.substr(at + marker.size())});
  return out;
}

std::vector<std::string> wholeProgramFaults(std::string_view rText, const std::set<std::string>& imports) {
  const std::string_view program = printedProgram(rText);
  if (program.empty()) return {"no printed program"};
  const std::vector<std::string_view> lines = linesOf(program);
  const Declared data = declared(lines);
  const std::map<std::string, int> defined = functionDefinitions(program);
  std::unordered_set<std::string> applied;
  std::vector<std::string> faults;
  std::set<std::string> reported;
  auto report = [&](std::string fault) {
    if (reported.insert(fault).second) faults.push_back(std::move(fault));
  };
  // Runs before the scan for "?", which relies on applied being complete.
  for (const Application& a : applications(program)) {
    applied.insert(a.name);
    if (isGeneratedFunction(a.name) && !defined.count(a.name)) report("undefined: " + a.name);
  }
  for (std::string_view line : lines)
    for (size_t at = line.find('?'); at != std::string_view::npos; at = line.find('?', at)) {
      // A name also ends at the next "?", so "?list1?wire1int" is checked as two names.
      size_t end = at + 1;
      while (end < line.size() && isNameChar(line[end]) && line[end] != '?') ++end;
      const std::string name(line.substr(at, end - at));
      at = end;
      // Fresh variables need no declaration, and applied functions were dealt with in the loop
      // above.
      if (isFreshVariable(name) || defined.count(name) || applied.count(name)) continue;
      if (isGeneratedType(name) && !data.types.count(name)) report("undeclared type: " + name);
      if (isGeneratedConstructor(name) && !data.constructors.count(name)) report("undeclared constructor: " + name);
    }
  // Comes last so that a name already reported as undefined is not reported a second time as
  // unbound.
  const Names names = namesOf(lines);
  for (const std::string& name : names.read)
    if (!names.bound.count(name) && !imports.count(name) && !reported.count("undefined: " + name))
      report("unbound: " + name);
  return faults;
}

}  // namespace orvotest
