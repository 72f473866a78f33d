/*
 * Holds, for each builtin, the helper builtins that go with it and a rule deriving each helper's
 * type from the type at which the builtin is used. The rules take the instance apart by argument
 * position with arg and rest, and put a new function type together with fn. auxBuiltinType applies
 * one rule and traces the outcome.
 */
#include "builtins/dep_table.h"

#include <initializer_list>

#include "printer/type_texts.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"

namespace Builtins {

using namespace TypeDefs;

namespace {

// What remains of t after k arguments.
const TypeP& rest(const TypeP& t, int k) { return k == 0 ? t : rest(arrow_range(t), k - 1); }
// The k-th argument type, from 1.
const TypeP& arg(const TypeP& t, int k) { return arrow_domain(rest(t, k - 1)); }
// The index type of a sequence: int carrying its (outermost) size, if any.
TypeP idx(const TypeP& x) {
  // Only the direct arguments are searched and the first size wins: a vector of size 5 gives int
  // carrying 5, while a sequence without a size gives plain int.
  if (const Tcon* c = asTcon(x))
    for (const TypeP& a : c->args)
      if (isSizeTy(a)) return TypeP::madeBy([&] { return Type{Tcon{tag(TagKind::Tint), {a}}}; });
  return intTy();
}
// t1 -> t2 -> ... -> result, the last type being the result. The types are
// computed in order, so a missing position stops at the first one read.
// Rules run for every use of a builtin: nodes are made in place.
TypeP fn(std::initializer_list<TypeP> types) {
  // Built from the right, as arrows nest that way: for {a, b, c} the result starts as c, becomes b
  // -> c, then a -> (b -> c). The list needs at least one type, and a single one is returned as it
  // is.
  const TypeP* last = types.end() - 1;
  TypeP result = *last;
  for (const TypeP* t = last; t != types.begin();)
    result = TypeP::madeBy([&] { return Type{Tarrow{*--t, std::move(result)}}; });
  return result;
}

// The rule is a plain function pointer, so the lambdas passed here must not capture anything.
AuxBuiltin aux(std::string helper, TypeP (*rule)(const TypeP&)) { return {std::move(helper), rule}; }

std::vector<std::pair<std::string, std::vector<AuxBuiltin>>> entries() {
  // For a builtin whose first argument is the index and second the vector being filled: from int
  // -> V -> ... it makes V -> int -> element of V -> V.
  auto updateAt = [](const TypeP& t) { return fn({arg(t, 2), arg(t, 1), baseTy(arg(t, 2)), arg(t, 2)}); };
  auto mkVectorAtD2 = [](const TypeP& t) { return fn({arg(t, 1), rest(t, 2)}); };
  auto lengthOfA1 = [](const TypeP& t) { return fn({arg(t, 1), idx(arg(t, 1))}); };
  return {
      {"tuple2bundle", {}},
      {"length",
       {aux("lengthAcc",
            [](const TypeP& t) {
              // Puts an accumulator of the index type before length's own type: V -> int becomes
              // int -> V -> int when V carries no size.
              return fn({idx(arg(t, 1)), t});
            })}},
      {"lengthAcc", {}},
      {"len", {}},
      {"append", {}},
      {"@", {}},
      {"mkVector", {}},
      {"vecmapn",
       {aux("@",
            [](const TypeP& t) {
              // Elements are read from argument 2, the source vector; the unsafeUpdate below
              // writes to argument 3, the vector being filled, whose element type may differ.
              return fn({arg(t, 2), idx(arg(t, 2)), baseTy(arg(t, 2))});
            }),
        aux("unsafeUpdate",
            [](const TypeP& t) {
              return fn({arg(t, 3), arg(t, 1), baseTy(arg(t, 3)), arg(t, 3)});
            })}},
      {"vecmap",
       {aux("length", lengthOfA1),
        aux("mkVector",
            [](const TypeP& t) {
              return fn({idx(arg(t, 1)), rest(t, 2)});
            }),
        aux("vecmapn",
            [](const TypeP& t) {
              // The types are count, source, vector to fill, function and result. The vector to
              // fill has the result's type, so rest(t, 2) appears twice.
              return fn({idx(arg(t, 1)), arg(t, 1), rest(t, 2), arg(t, 2), rest(t, 2)});
            })}},
      {"vecmaken", {aux("unsafeUpdate", updateAt)}},
      {"vecmake",
       {aux("mkVector",
            [](const TypeP& t) {
              return fn({arg(t, 1), rest(t, 3)});
            }),
        aux("vecmaken",
            [](const TypeP& t) {
              // vecmake's second and third arguments are passed on after the count and the vector
              // to fill, which shifts them to positions 3 and 4.
              return fn({arg(t, 1), rest(t, 3), arg(t, 2), arg(t, 3), rest(t, 3)});
            })}},
      {"vecdefn", {aux("unsafeUpdate", updateAt)}},
      {"vecdef",
       {aux("vecdefn",
            [](const TypeP& t) {
              return fn({arg(t, 1), rest(t, 2), arg(t, 2), rest(t, 2)});
            }),
        aux("mkVector", mkVectorAtD2)}},
      {"vecdef_HACK", {aux("mkVector", mkVectorAtD2)}},
      {"vecfoldrn",
       {aux("@",
            [](const TypeP& t) {
              return fn({arg(t, 2), arg(t, 1), baseTy(arg(t, 2))});
            })}},
      {"vecfoldr",
       {aux("length", lengthOfA1), aux("vecfoldrn",
                                       [](const TypeP& t) {
                                         return fn({idx(arg(t, 1)), t});
                                       })}},
      {"update",
       {aux("mkVector",
            [](const TypeP& t) {
              // update takes the vector first and the index second, so the two are swapped here to
              // give mkVector index -> vector.
              return fn({arg(t, 2), arg(t, 1)});
            })}},
      {"unsafeUpdate", {}},
  };
}

}  // namespace

const orvo::Env<std::string, std::vector<AuxBuiltin>>& builtinDepTable() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const auto table = orvo::envFromList(entries());
  return table;
}

TypeP auxBuiltinType(const std::string& builtin, const AuxBuiltin& aux, const TypeP& instance) {
  // The instance must have as many arguments as the rule reads. The rule runs whether or not
  // tracing is on, since its type is also the result.
  TypeP helperType = aux.rule(instance);
  return orvo::debugTrace(
      [&] {
        // "@" is renamed only in the trace text; the helper keeps its name in the table.
        const std::string& shown = aux.helper == "@" ? "nth" : aux.helper;
        return "..%* Kelth: " + builtin + " :: " + TrafosAux::showTy(instance) + " ~-> " + shown +
               " :: " + TrafosAux::showTy(helperType);
      },
      helperType);
}

}  // namespace Builtins
