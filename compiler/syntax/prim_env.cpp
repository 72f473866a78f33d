/*
 * Builds the tables of builtin names with their kinds and type schemes. One list of 21 numbered
 * families is the source: primEnvA gives kinds to ranges of families, primEnvB joins all of them
 * in order, and the operator tables pick single families or a short range. The family numbers are
 * therefore fixed positions, and inserting or moving a family means changing each number used
 * below. The tables are built once, on first use, and handed out by reference. The helper
 * functions of primAuxFcts stand apart from the families.
 */
#include "syntax/prim_env.h"

#include <numeric>

#include "syntax/type_ops.h"

namespace orvo {

using namespace TypeDefs;
using Typing::TypeScheme;

namespace {

TypeP t(int64_t k) { return primTyVarOf(k); }
// The first argument is the same variable, Sym 5, in each vector of a type, so an update's input
// and output vectors agree in it. A scheme that uses vec must quantify at least up to Sym 5, which
// over(6, ...) does.
TypeP vec(TypeP element) { return mkTcon(TagKind::Tvector, {t(5), std::move(element)}); }
// a -> b -> ... -> result, the last type being the result.
TypeP fn(std::vector<TypeP> types) {
  // Copied before pop_back destroys the element; the list must not be empty. From {nat, nat,
  // boolean} this leaves two arguments and the result boolean.
  TypeP result = types.back();
  types.pop_back();
  return mkArrowTy(types, result);
}

// Quantified over Sym 0 to Sym n.
TypeScheme over(int64_t n, TypeP type) {
  // The bound n is included, so over(3, ...) quantifies four variables, Sym 0 to Sym 3, whether or
  // not the type mentions them.
  std::vector<int64_t> ks(n + 1);
  std::iota(ks.begin(), ks.end(), 0);
  return TypeScheme{primSymNames(ks), std::move(type)};
}

TypeEntries sharing(const std::vector<std::string>& names, int64_t n, const TypeP& type) {
  TypeEntries out;
  TypeScheme s = over(n, type);
  for (const std::string& name : names) out.emplace_back(name, s);
  return out;
}

// Table T, one element per family; family k is at index k - 1.
using Families = std::vector<TypeEntries>;
// Family 17 gives bittest a boolean result after family 16 gave it a word result, and the later
// entry wins. With a float index the family is empty but keeps its place, so that the numbers
// after it do not shift, and the word result stands.
constexpr size_t kBittestFamily = 17;

Families families(bool floatIndex) {
  const TypeP I = floatIndex ? floatTy() : intTy();
  const TypeP &nat = natTy(), &word = wordTy(), &flt = floatTy(), &boolean = boolTy();
  const TypeP t0t0t0 = fn({t(0), t(0), t(0)});
  const TypeP cons = fn({t(0), mkListTy(t(0)), mkListTy(t(0))});
  const TypeP append = fn({mkListTy(t(0)), mkListTy(t(0)), mkListTy(t(0))});
  const TypeP updateTy = fn({vec(t(0)), I, t(0), vec(t(0))});
  TypeEntries listOps = {{":", over(6, cons)}, {"++.l", over(7, append)}};
  return {
      {{"update", over(6, updateTy)},
       {"vecmake", over(6, fn({I, fn({I, t(0), t(1)}), t(0), vec(t(1))}))},
       {"vecfoldr", over(6, fn({vec(t(0)), t(1), fn({t(0), t(1), t(1)}), t(1)}))},
       {"unsafeUpdate", over(6, updateTy)}},
      sharing({"+", "-", "*", "#-", "max", "min"}, 3, t0t0t0),
      sharing({"==", "!=", ">", ">=", "<", "<="}, 3, fn({t(0), t(0), boolean})),
      sharing({"mod", "div", "%", "**"}, 3, t0t0t0),
      sharing({"+.n", "-.n", "#-.n", "*.n", "div.n", "mod.n", "%.n", "min.n", "max.n"}, 3, fn({nat, nat, nat})),
      sharing({"+.i", "-.i", "#-.i", "*.i", "div.i", "mod.i", "%.i", "min.i", "max.i"}, 3,
              fn({intTy(), intTy(), intTy()})),
      sharing({"+.f", "-.f", "*.f", "/.f", "min.f", "max.f", "/", "atan2"}, 3, fn({flt, flt, flt})),
      listOps,
      sharing({"==.n", "!=.n", "<.n", "<=.n", ">.n", ">=.n"}, 5, fn({nat, nat, boolean})),
      sharing({"==.f", "!=.f", "<.f", "<=.f", ">.f", ">=.f"}, 3, fn({flt, flt, boolean})),
      sharing({"==.i", "!=.i", "<.i", "<=.i", ">.i", ">=.i"}, 3, fn({intTy(), intTy(), boolean})),
      sharing({"==.e", "!=.e"}, 4, fn({t(0), t(0), boolean})),
      listOps,
      {{"++.s", over(6, fn({stringTy(), stringTy(), stringTy()}))},
       {"++", over(6, t0t0t0)},
       {"@", over(6, fn({t(0), I, t(1)}))},
       {"vecdef", over(6, fn({intTy(), fn({I, t(0)}), vec(t(0))}))},
       {"vecmap", over(6, fn({vec(t(0)), fn({t(0), t(1)}), vec(t(1))}))},
       {"write", over(6, fn({t(0), t(1), t(1)}))},
       {"unsafeAssignment", over(6, t0t0t0)}},
      sharing({"&&", "||"}, 3, fn({boolean, boolean, boolean})),
      sharing(
          {"+.n",  "-.n",  "*.n",  "div.n", "mod.n", "%.n",  "&",       "|",      "^",      "^&",     "^|",    "~",
           "lshl", "lshr", "ashl", "ashr",  "rotr",  "rotl", "bittest", "bitset", "bitclr", "bitxor", "min.n", "max.n"},
          3, fn({word, word, word})),
      floatIndex ? TypeEntries{} : sharing({"bittest"}, 3, fn({word, word, boolean})),
      sharing({"sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "ln", "log10", "exp", "sqrt"}, 1,
              fn({flt, flt})),
      {{"not", over(1, fn({boolean, boolean}))}, {"length", over(1, fn({t(0), I}))}},
      {{"[]", over(6, t(0))},
       {"#[]", over(6, mkTupleTy({mkListTy(t(0))}))},
       {"#:", over(6, mkTupleTy({mkListTy(t(0)), t(0), mkListTy(t(0))}))}},
      sharing({"Div0", "Overflow", "Underflow", "OutOfBounds", "HeapOverflow", "StackOverflow", "Timeout", "EndOfFile"},
              6, nullT()),
  };
}

const Families& familiesFor(bool floatIndex) {
  // Both variants are built on the first call, whichever is asked for, and live until the program
  // ends, so references to them can be kept.
  static const Families withInt = families(false), withFloat = families(true);
  return floatIndex ? withFloat : withInt;
}

// Families first to last, in order.
TypeEntries concat(const Families& fs, size_t first, size_t last) {
  TypeEntries out;
  for (size_t k = first; k <= last; ++k) out.insert(out.end(), fs[k - 1].begin(), fs[k - 1].end());
  return out;
}

// The number in a function's kind equals the count of arguments in its type: two for families 2 to
// 17, one for 18 and 19. Families 1 and 20 are not added, so "[]" gets its kind from the starting
// list.
KindEntries kinds(const Families& fs) {
  KindEntries out = {{"[]", Typing::GlCons{0}}, {":", Typing::GlCons{2}}};
  auto add = [&](size_t first, size_t last, const Typing::GlobalKind& kind) {
    for (const auto& entry : concat(fs, first, last)) out.emplace_back(entry.first, kind);
  };
  add(2, kBittestFamily, Typing::GlFun{2});
  add(18, 19, Typing::GlFun{1});
  add(21, 21, Typing::GlExn{});
  return out;
}

}  // namespace

std::vector<TName> primSymNames(const std::vector<int64_t>& ks) {
  std::vector<TName> out;
  out.reserve(ks.size());
  for (int64_t k : ks) out.push_back(mkSymName(k));
  return out;
}

TypeP primTyVarOf(int64_t k) { return mkTvar(mkSymName(k)); }

const KindEntries& primEnvA(bool floatIndex) {
  static const KindEntries withInt = kinds(familiesFor(false)), withFloat = kinds(familiesFor(true));
  return floatIndex ? withFloat : withInt;
}

const TypeEntries& primEnvB(bool floatIndex) {
  // The order matters for names in several families: "+.n" has a nat type in family 5 and a word
  // type in family 16, and the later one wins in an environment.
  static const TypeEntries withInt = concat(familiesFor(false), 1, 21), withFloat = concat(familiesFor(true), 1, 21);
  return floatIndex ? withFloat : withInt;
}

const TypeEntries& primOverloadedOps() {
  // Families 2 to 4 do not use the index type, so the int variant serves both settings; the same
  // holds for the three typed tables below.
  static const TypeEntries e = concat(familiesFor(false), 2, 4);
  return e;
}

const TypeEntries& primIntOps() { return familiesFor(false)[6 - 1]; }
const TypeEntries& primWordOps() { return familiesFor(false)[16 - 1]; }
const TypeEntries& primFloatOps() { return familiesFor(false)[7 - 1]; }

const TypeEntries& primAuxFcts() {
  static const TypeEntries e = [] {
    // The index type is int here regardless of floatIndex, which this table does not take.
    const TypeP& i = intTy();
    TypeEntries out = {
        {"nth", over(6, fn({t(0), i, t(1)}))},
        {"len", over(6, fn({t(0), i}))},
        {"lengthAcc", over(6, fn({i, t(0), i}))},
        {"mkVector", over(6, fn({i, vec(t(0))}))},
        {"vecdef_HACK", over(6, fn({i, fn({i, t(0)}), vec(t(0))}))},
        {"vecdefn", over(6, fn({i, vec(t(0)), fn({i, t(0)}), vec(t(0))}))},
        {"vecmaken", over(6, fn({i, vec(t(1)), fn({i, t(0), t(1)}), t(0), vec(t(1))}))},
        {"vecmapn", over(6, fn({i, vec(t(0)), vec(t(1)), fn({t(0), t(1)}), vec(t(1))}))},
        {"vecfoldrn", over(6, fn({i, vec(t(0)), t(1), fn({t(0), t(1), t(1)}), t(1)}))},
    };
    return out;
  }();
  return e;
}

}  // namespace orvo
