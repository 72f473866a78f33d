// Well-typed Orvo programs of the forms a user writes: unions, lists,
// tuples and vectors, case, if and let, functions over them (one clause per
// constructor, recursion down a list) and a box of one to three outputs.
// They seed the fuzzing of the analysis path and drive its tests, so they
// keep to monomorphic functions with signatures, flat patterns and vectors
// of numbers.
//
//   typed_source SEED COUNT DIR   writes DIR/typed_1.orvo ... DIR/typed_COUNT.orvo
//
// The programs depend only on SEED.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Writes random program texts that are typed by construction: each expression is drawn for a
// wanted type from the variables and functions that can give it. A program is built top down,
// first the unions, then functions that may call earlier ones, then the box, since each part draws
// on the tables the earlier parts filled. Expressions recurse with a shrinking depth and end in
// leaves. Declarations that name a union without using its constructors are thrown away and drawn
// again. One random stream runs through all programs of a run, so their order matters.
enum class Kind { Int, Bool, List, Union, Tuple, Vec };

struct Ty {
  Kind kind;
  int index = 0;  // of the union
  bool operator==(const Ty&) const = default;
};

struct Constructor {
  std::string name;
  std::vector<Ty> args;  // numbers and truth values
};

struct Var {
  std::string name;
  Ty ty;
};
using Scope = std::vector<Var>;

struct Function {
  std::string name;
  // Never empty: the clauses match on the first parameter, and the rest are passed along under the
  // same names.
  std::vector<Ty> params;
  Ty result;
  std::set<int> unions;  // whose constructors its clauses use, directly or through calls
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  std::string program() {
    // The tables start anew for each program but random_ runs on, so program 3 depends on the
    // draws of 1 and 2 and not on COUNT.
    unions_.clear();
    constructors_.clear();
    functions_.clear();
    names_ = 0;
    std::string out;
    const int unions = 1 + below(2);
    for (int u = 0; u < unions; ++u) out += unionDecl(u);
    const int functions = 2 + below(4);
    for (int f = 0; f < functions; ++f) out += grounded([&] { return function(); });
    out += grounded([&] { return box(); });
    // Written in about one program of three. It has no variables in scope and writes no type, so
    // it does not go through grounded.
    if (below(3) == 0) out += "expression " + expr({Kind::Int}, 2, {}) + ";\n";
    return out;
  }

 private:
  // Gives 0 to n - 1. n must be above zero, so callers that pass a size rely on a table that is
  // not empty.
  int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  std::string fresh(const std::string& base) { return base + std::to_string(++names_); }

  // A declaration whose written types name a union is typed after that
  // union only if its clauses use one of its constructors (directly or
  // through a function): the checker refuses the others, so make() is
  // drawn again until it does.
  template <class Make>
  std::string grounded(Make make) {
    for (;;) {
      // Remembered because make() may register a function, which has to go again if its text is
      // refused.
      const size_t known = functions_.size();
      std::string text = make();
      const std::set<int> used = unionsUsed(text);
      // Up to the first semicolon a function's text is its signature, and a box's is its ports and
      // rules. For "f3 :: U0 -> int 32" this gives {0}, and the clauses must then use a
      // constructor such as A0.
      const std::set<int> named = unionsNamed(text.substr(0, text.find(';')));
      if (std::includes(used.begin(), used.end(), named.begin(), named.end())) {
        // Stored so that a later caller of this function counts as using these unions too. A box
        // registers no function, and the size check keeps it from overwriting the last function's
        // set.
        if (functions_.size() > known) functions_.back().unions = used;
        return text;
      }
      // Drops the refused function so that nothing can call it. Its numbers in names_ stay spent,
      // which leaves gaps but no clashes.
      functions_.resize(known);
    }
  }

  // The unions whose constructors the text uses, directly or through the
  // functions it calls.
  std::set<int> unionsUsed(const std::string& text) const {
    std::set<int> used;
    // Whole words are compared, so a call of f12 does not count as one of f1. A function's call of
    // itself adds nothing, as its own set is still empty here.
    for (const std::string& word : words(text)) {
      if (const auto c = constructors_.find(word); c != constructors_.end()) used.insert(c->second);
      for (const Function& f : functions_)
        if (f.name == word) used.insert(f.unions.begin(), f.unions.end());
    }
    return used;
  }

  // The unions the text names as types.
  static std::set<int> unionsNamed(const std::string& text) {
    std::set<int> named;
    for (const std::string& word : words(text))
      if (word.size() > 1 && word[0] == 'U') named.insert(std::stoi(word.substr(1)));
    return named;
  }

  static std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    // The added space ends the last word, which would otherwise never be pushed.
    for (char c : text + " ") {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        w += c;
      } else if (!w.empty()) {
        out.push_back(w);
        w.clear();
      }
    }
    return out;
  }

  std::string unionDecl(int u) {
    std::vector<Constructor> cs;
    const int count = 2 + below(2);
    std::string text = "union U" + std::to_string(u) + " =";
    for (int c = 0; c < count; ++c) {
      // The letter is the constructor's place and the number its union's, so the third constructor
      // of union 1 is C1. This keeps names distinct across unions, and none starts with the U that
      // unionsNamed looks for.
      Constructor k{std::string(1, static_cast<char>('A' + c)) + std::to_string(u), {}};
      // At most two arguments, numbers or truth values only. As no union contains a union, leaf
      // can build a value of one without running on.
      for (int a = below(3); a > 0; --a) k.args.push_back(chance(70) ? Ty{Kind::Int} : Ty{Kind::Bool});
      text += std::string(c ? " |" : "") + " " + k.name;
      for (const Ty& t : k.args) text += t.kind == Kind::Int ? " (int 32)" : " bool";
      constructors_[k.name] = u;
      cs.push_back(k);
    }
    // u must equal the size of unions_ before this push, because types and constructors_ refer to
    // a union by its position here.
    unions_.push_back(cs);
    return text + ";\n";
  }

  std::string tyText(const Ty& t) const {
    switch (t.kind) {
      case Kind::Int:
        return "int 32";
      case Kind::Bool:
        return "bool";
      case Kind::List:
        return "[int 32]";
      case Kind::Union:
        return "U" + std::to_string(t.index);
      case Kind::Tuple:
        return "(int 32, bool)";
      case Kind::Vec:
        return "vector 3 of int 32";
    }
    return "";
  }

  // Numbers and unions are twice as likely as the other kinds. At least one union must exist
  // already, or the draw below would divide by zero.
  Ty anyTy() {
    switch (below(8)) {
      case 0:
      case 1:
        return {Kind::Int};
      case 2:
        return {Kind::Bool};
      case 3:
        return {Kind::List};
      case 4:
      case 5:
        return {Kind::Union, below(static_cast<int>(unions_.size()))};
      case 6:
        return {Kind::Tuple};
      default:
        return {Kind::Vec};
    }
  }

  // A pattern of the constructor with fresh names, which scope gains.
  std::string conPattern(const Constructor& c, Scope& scope) {
    // Brackets go around a constructor only when it has arguments: "(A0 v3 v4)" but plain "B0".
    std::string p = c.name;
    for (const Ty& t : c.args) {
      scope.push_back({fresh("v"), t});
      p += " " + scope.back().name;
    }
    return c.args.empty() ? p : "(" + p + ")";
  }

  std::string function() {
    Function f{fresh("f"), {}, anyTy(), {}};
    for (int p = 1 + below(3); p > 0; --p) f.params.push_back(anyTy());
    std::string text = f.name + " ::";
    for (const Ty& t : f.params) text += " " + tyText(t) + " ->";
    text += " " + tyText(f.result) + ";\n";
    // The other parameters, named alike in every clause.
    Scope rest;
    std::string restText;
    for (size_t i = 1; i < f.params.size(); ++i) {
      rest.push_back({fresh("x"), f.params[i]});
      restText += " " + rest.back().name;
    }
    const Ty first = f.params.front();
    // One clause for each constructor covers the whole union. The other 30 percent of union
    // parameters fall through to the last branch, a single clause with a plain variable.
    if (first.kind == Kind::Union && chance(70)) {
      for (const Constructor& c : unions_[first.index]) {
        // A fresh copy for each clause, so that one clause's pattern variables cannot turn up in
        // another's body.
        Scope scope = rest;
        const std::string p = conPattern(c, scope);
        text += f.name + " " + p + restText + " = " + expr(f.result, 3, scope) + ";\n";
      }
    } else if (first.kind == Kind::List && chance(70)) {
      // Written before f is registered and self_ is set, so the clause for the empty list cannot
      // recurse.
      text += f.name + " []" + restText + " = " + expr(f.result, 2, rest) + ";\n";
      Scope scope = rest;
      const std::string head = fresh("h"), tail = fresh("t");
      scope.push_back({head, {Kind::Int}});
      scope.push_back({tail, {Kind::List}});
      functions_.push_back(f);  // the cons clause may call f on the tail
      // While this is set, functionsTo leaves f out and only selfCall can name it, with the tail
      // as first argument. Each recursive call therefore works on a shorter list and the recursion
      // ends.
      self_ = {f.name, tail, f.result};
      text += f.name + " (" + head + " : " + tail + ")" + restText + " = " + expr(f.result, 3, scope) + ";\n";
      self_ = {};
      // Returns here because f is already in functions_; going on to the push below would enter it
      // twice.
      return text;
    } else if (first.kind == Kind::Tuple && chance(70)) {
      Scope scope = rest;
      const std::string a = fresh("a"), b = fresh("b");
      scope.push_back({a, {Kind::Int}});
      scope.push_back({b, {Kind::Bool}});
      text += f.name + " (" + a + ", " + b + ")" + restText + " = " + expr(f.result, 3, scope) + ";\n";
    } else {
      Scope scope = rest;
      const std::string x = fresh("x");
      scope.insert(scope.begin(), {x, first});
      text += f.name + " " + x + restText + " = " + expr(f.result, 3, scope) + ";\n";
    }
    // Registered only after its clauses are written, so these clauses can call earlier functions
    // but neither this one nor a later one.
    functions_.push_back(f);
    return text;
  }

  std::string box() {
    const std::string name = fresh("b");
    std::vector<Ty> outs;
    for (int o = 1 + below(3); o > 0; --o) {
      Ty t = anyTy();
      if (t.kind == Kind::Tuple) t = {Kind::Int};
      outs.push_back(t);
    }
    std::string text = "box " + name + "\nin (n :: int 32)\nout (";
    std::vector<std::string> streams;
    for (size_t i = 0; i < outs.size(); ++i) {
      streams.push_back(fresh("s"));
      text += std::string(i ? ", " : "") + "o" + std::to_string(i + 1) + " :: " + tyText(outs[i]);
    }
    text += ")\nmatch\n";
    const int rules = 1 + below(2);
    for (int r = 0; r < rules; ++r) {
      const bool last = r + 1 == rules;
      // Only the last rule binds n and so catches every input. An earlier rule matches a number
      // from 0 to 4 and gets an empty scope, since n is not bound there.
      const Scope scope = last ? Scope{{"n", {Kind::Int}}} : Scope{};
      std::string result;
      for (size_t i = 0; i < outs.size(); ++i) result += std::string(i ? ", " : "") + expr(outs[i], 3, scope);
      text += std::string(r ? "| " : "  ") + (last ? "n" : std::to_string(below(5))) + " -> " +
              (outs.size() > 1 ? "(" + result + ")" : result) + "\n";
    }
    text += ";\n\nstream input from \"std_in\";\n";
    for (const std::string& s : streams) text += "stream " + s + " to \"std_out\";\n";
    text += "wire " + name + " (input) (";
    // The streams were made in the order of the outputs, and the wire lists them in that order.
    for (size_t i = 0; i < streams.size(); ++i) text += (i ? ", " : "") + streams[i];
    return text + ");\n";
  }

  std::vector<const Var*> varsOf(const Ty& t, const Scope& scope) const {
    std::vector<const Var*> vs;
    for (const Var& v : scope)
      if (v.ty == t) vs.push_back(&v);
    return vs;
  }

  // The pointers go into functions_ and hold only until it grows. Writing an expression adds no
  // function, so expr can use them while it builds a call's arguments.
  std::vector<const Function*> functionsTo(const Ty& t) const {
    std::vector<const Function*> fs;
    for (const Function& f : functions_)
      if (f.result == t && f.name != self_.name) fs.push_back(&f);
    return fs;
  }

  std::string call(const Function& f, int depth, const Scope& scope) {
    std::string text = f.name;
    for (const Ty& t : f.params) text += " " + atom(t, depth, scope);
    return "(" + text + ")";
  }

  // An expression that needs no parentheses around it as an argument.
  std::string atom(const Ty& t, int depth, const Scope& scope) {
    // expr brackets the compound forms it builds, so an opening bracket in front, or no space at
    // all, shows that the text can stand as an argument.
    const std::string e = expr(t, depth, scope);
    return e.front() == '(' || e.front() == '[' || e.front() == '<' || e.find(' ') == std::string::npos ? e
                                                                                                        : "(" + e + ")";
  }

  std::string leaf(const Ty& t, const Scope& scope) {
    const std::vector<const Var*> vs = varsOf(t, scope);
    // A variable of the wanted type is preferred when there is one; otherwise a constant is built.
    // Leaves inside lists, tuples, vectors and constructors make the same choice, so variables
    // turn up there too.
    if (!vs.empty() && chance(60)) return vs[below(static_cast<int>(vs.size()))]->name;
    switch (t.kind) {
      case Kind::Int:
        return std::to_string(below(10));
      case Kind::Bool:
        return chance(50) ? "true" : "false";
      case Kind::List:
        return "[" + leaf({Kind::Int}, scope) + "]";
      case Kind::Union: {
        const Constructor& c = unions_[t.index][below(static_cast<int>(unions_[t.index].size()))];
        std::string e = c.name;
        for (const Ty& a : c.args) e += " " + leaf(a, scope);
        return c.args.empty() ? e : "(" + e + ")";
      }
      case Kind::Tuple:
        return "(" + leaf({Kind::Int}, scope) + ", " + leaf({Kind::Bool}, scope) + ")";
      case Kind::Vec:
        return "<< " + leaf({Kind::Int}, scope) + ", " + leaf({Kind::Int}, scope) + ", " + leaf({Kind::Int}, scope) +
               " >>";
    }
    return "";
  }

  std::string expr(const Ty& t, int depth, const Scope& scope) {
    // The depth ends the recursion, as each nested expression gets one less: from depth 3, at most
    // three levels are built before the leaves. The 20 percent chance lets some branches stop
    // early.
    if (depth <= 0 || chance(20)) return leaf(t, scope);
    const int d = depth - 1;
    const std::vector<const Function*> fs = functionsTo(t);
    if (!fs.empty() && chance(25)) return call(*fs[below(static_cast<int>(fs.size()))], d, scope);
    // True only inside the cons clause of a list function whose result has the wanted type.
    if (self_.returns(t) && chance(30)) return selfCall(d, scope);
    switch (below(4)) {
      case 0:
        return "(if " + expr({Kind::Bool}, d, scope) + " then " + expr(t, d, scope) + " else " + expr(t, d, scope) +
               ")";
      case 1:
        return caseOf(t, d, scope);
      case 2: {
        Scope inner = scope;
        const Ty bound = anyTy();
        const std::string x = fresh("y");
        // Drawn from the outer scope, so the bound value cannot mention its own name; only the
        // body after "in" sees it.
        const std::string value = expr(bound, d, scope);
        inner.push_back({x, bound});
        return "(let " + x + " = " + value + " in " + expr(t, d, inner) + ")";
      }
      default:
        return shaped(t, d, scope);
    }
  }

  // A case over a union, a tuple or a list.
  std::string caseOf(const Ty& t, int d, const Scope& scope) {
    const int u = below(static_cast<int>(unions_.size()));
    // In 70 percent of the draws the case is over a union, with one alternative for each
    // constructor so that no value is left unmatched. Otherwise it takes a pair apart with a
    // single pattern.
    if (chance(70)) {
      std::string text = "(case " + expr({Kind::Union, u}, d, scope) + " of ";
      bool first = true;
      for (const Constructor& c : unions_[u]) {
        // Copied for each alternative, as the pattern's variables hold only up to the next bar.
        Scope inner = scope;
        const std::string p = conPattern(c, inner);
        text += std::string(first ? "" : " | ") + p + " -> " + expr(t, d, inner);
        first = false;
      }
      return text + ")";
    }
    Scope inner = scope;
    const std::string a = fresh("a"), b = fresh("b");
    inner.push_back({a, {Kind::Int}});
    inner.push_back({b, {Kind::Bool}});
    return "(case " + expr({Kind::Tuple}, d, scope) + " of (" + a + ", " + b + ") -> " + expr(t, d, inner) + ")";
  }

  // The forms of each type's own.
  std::string shaped(const Ty& t, int d, const Scope& scope) {
    switch (t.kind) {
      case Kind::Int:
        switch (below(4)) {
          case 0:
            return "(" + expr(t, d, scope) + " + " + expr(t, d, scope) + ")";
          case 1:
            return "(" + expr(t, d, scope) + " * " + expr(t, d, scope) + ")";
          case 2:
            return "(length " + atom({Kind::List}, d, scope) + ")";
          default:
            return "(" + atom({Kind::Vec}, d, scope) + " @ " + std::to_string(below(3)) + ")";
        }
      case Kind::Bool:
        return "(" + expr({Kind::Int}, d, scope) + (chance(50) ? " > " : " < ") + expr({Kind::Int}, d, scope) + ")";
      case Kind::List:
        switch (below(3)) {
          case 0:
            return "(" + atom({Kind::Int}, d, scope) + " : " + atom(t, d, scope) + ")";
          case 1:
            return "(" + atom(t, d, scope) + " ++ " + atom(t, d, scope) + ")";
          default:
            return "[" + expr({Kind::Int}, d, scope) + ", " + expr({Kind::Int}, d, scope) + "]";
        }
      case Kind::Union: {
        const Constructor& c = unions_[t.index][below(static_cast<int>(unions_[t.index].size()))];
        std::string e = c.name;
        for (const Ty& a : c.args) e += " " + atom(a, d, scope);
        return c.args.empty() ? e : "(" + e + ")";
      }
      case Kind::Tuple:
        return "(" + expr({Kind::Int}, d, scope) + ", " + expr({Kind::Bool}, d, scope) + ")";
      case Kind::Vec:
        return "<< " + expr({Kind::Int}, d, scope) + ", " + expr({Kind::Int}, d, scope) + ", " +
               expr({Kind::Int}, d, scope) + " >>";
    }
    return "";
  }

  std::string selfCall(int d, const Scope& scope) {
    std::string text = self_.name + " " + self_.tail;
    // The last entry is the function being written: it was pushed just before its cons clause, and
    // nothing is added until that clause is done.
    const Function& f = functions_.back();
    // Starts at 1 because the tail already fills the first parameter. With a second parameter of
    // type bool this may give "(f2 t5 true)".
    for (size_t i = 1; i < f.params.size(); ++i) text += " " + atom(f.params[i], d, scope);
    return "(" + text + ")";
  }

  // The function whose cons clause is being written, which may call itself
  // on the list's tail.
  struct Self {
    std::string name, tail;
    Ty result{Kind::Int};
    // The name has to be tested as well: result defaults to a number, so an idle Self would
    // otherwise match every request for one.
    bool returns(const Ty& t) const { return !name.empty() && t == result; }
  };

  std::mt19937 random_;
  // Indexed by union number, the same number that Ty::index and the values of constructors_ hold.
  std::vector<std::vector<Constructor>> unions_;
  std::map<std::string, int> constructors_;
  std::vector<Function> functions_;
  Self self_;
  int names_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: typed_source SEED COUNT DIR\n";
    return 2;
  }
  // One generator serves the whole run, and the seed is cut to 32 bits.
  Generator gen(static_cast<uint32_t>(std::stoul(argv[1])));
  const long count = std::stol(argv[2]);
  for (long i = 1; i <= count; ++i) {
    const std::string path = std::string(argv[3]) + "/typed_" + std::to_string(i) + ".orvo";
    std::ofstream out(path);
    out << gen.program();
    // A failed open shows up here as well, since it sets the stream's fail state and the write
    // leaves it set.
    if (!out) {
      std::cerr << "typed_source: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
