/*
 * Builds the table that takes a builtin's name to its ordered forms, each a guard on the instance
 * type paired with a generator or a restart. builtinTable fixes the names, guards and order, and
 * calls generatorOf for the generators while the rows are being built, so a caller can swap
 * generators but not guards. compilerBuiltinTable supplies them from a static map, except that
 * mkVector gets a closure over the program's unions.
 */
#include "builtins/builtin_table.h"

#include <map>

#include "builtins/gen_append.h"
#include "builtins/gen_len.h"
#include "builtins/gen_length.h"
#include "builtins/gen_length_acc.h"
#include "builtins/gen_mk_vector.h"
#include "builtins/gen_nth.h"
#include "builtins/gen_tuple2bundle.h"
#include "builtins/gen_update.h"
#include "builtins/gen_vector_builtins.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TypeDefs::TypeP;

namespace {

// The k-th argument type (from 1), or null.
const TypeP* argOrNull(const TypeP& t, int k) {
  // The result points into an arrow node of t, so it must not outlive that type.
  const TypeDefs::Tarrow* a = asTarrow(t);
  if (!a) return nullptr;
  // For int -> bool -> char, k = 2 steps to bool -> char with k = 1 and yields bool; k = 3 reaches
  // char, which is no arrow, and yields null.
  return k == 1 ? &a->domain : argOrNull(a->range, k - 1);
}

// Position and test are template parameters because Guard is a plain function pointer, which a
// lambda capturing them could not become.
template <int K, bool (*Test)(const TypeP&)>
bool argIs(const TypeP& instance) {
  const TypeP* a = argOrNull(instance, K);
  return a && Test(*a);
}

bool isSequenceTy(const TypeP& t) { return TypeDefs::isListTy(t) || TypeDefs::isVectorTy(t); }
bool always(const TypeP&) { return true; }

constexpr Guard a1List = argIs<1, TypeDefs::isListTy>;
constexpr Guard a1Vector = argIs<1, TypeDefs::isVectorTy>;
constexpr Guard a2List = argIs<2, TypeDefs::isListTy>;
constexpr Guard a2Vector = argIs<2, TypeDefs::isVectorTy>;

}  // namespace

BuiltinTable builtinTable(const GeneratorOf& generatorOf) {
  // Both generators are fetched here, while the table is built, and not when a use of the builtin
  // is dispatched.
  auto listAndVector = [&](const std::string& name, Guard list, Guard vector) {
    return std::pair{name, std::vector<BuiltinForm>{{list, generatorOf(name, Form::List)},
                                                    {vector, generatorOf(name, Form::Vector)}}};
  };
  auto one = [&](const std::string& name, Guard guard, Form form) {
    return std::pair{name, std::vector<BuiltinForm>{{guard, generatorOf(name, form)}}};
  };
  // "++" accepts exactly the types that one of append's two guards accepts, so its restart finds a
  // form. lengthAcc tests argument 2 because its accumulator comes first and the sequence second.
  orvo::EnvList<std::string, std::vector<BuiltinForm>> rows = {
      {"++", {{argIs<1, isSequenceTy>, RestartAs{"append"}}}},
      listAndVector("append", a1List, a1Vector),
      one("len", a1List, Form::List),
      listAndVector("length", a1List, a1Vector),
      listAndVector("lengthAcc", a2List, a2Vector),
      one("mkVector", always, Form::Only),
      listAndVector("nth", a1List, a1Vector),
      one("tuple2bundle", always, Form::Only),
      one("unsafeUpdate", a1Vector, Form::Vector),
      one("update", a1Vector, Form::Vector),
  };
  for (const char* name :
       {"vecdef", "vecdef_HACK", "vecdefn", "vecfoldr", "vecfoldrn", "vecmake", "vecmaken", "vecmap", "vecmapn"})
    rows.push_back(one(name, always, Form::Only));
  return orvo::envFromList(rows);
}

BuiltinTable compilerBuiltinTable(const CanonUnions& unions) {
  // The generator of each builtin and form, one a line.
  static const std::map<std::pair<std::string, Form>, Generator> generators = {
      {{"append", Form::List}, genAppendList},
      {{"append", Form::Vector}, genAppendVector},
      {{"len", Form::List}, genLenList},
      {{"length", Form::List}, genLengthList},       {{"length", Form::Vector}, genLengthVector},
      {{"lengthAcc", Form::List}, genLengthAccList}, {{"lengthAcc", Form::Vector}, genLengthAccVector},
      {{"nth", Form::List}, genNthList},
      {{"nth", Form::Vector}, genNthVector},
      {{"tuple2bundle", Form::Only}, genTuple2Bundle},         {{"unsafeUpdate", Form::Vector}, genUnsafeUpdate},
      {{"update", Form::Vector}, genUpdate},
      {{"vecdef", Form::Only}, genVecdef},
      {{"vecdef_HACK", Form::Only}, genVecdefHack},
      {{"vecdefn", Form::Only}, genVecdefn},
      {{"vecfoldr", Form::Only}, genVecfoldr},
      {{"vecfoldrn", Form::Only}, genVecfoldrn},
      {{"vecmake", Form::Only}, genVecmake},
      {{"vecmaken", Form::Only}, genVecmaken},
      {{"vecmap", Form::Only}, genVecmap},
      {{"vecmapn", Form::Only}, genVecmapn},
  };
  // every form of the table has its generator; mkVector's knows the unions
  return builtinTable([&](const std::string& builtin, Form form) -> Generator {
    // A row added to builtinTable without an entry in the map makes at() throw std::out_of_range
    // as soon as the table is built, before any dispatch.
    if (builtin != "mkVector") return generators.at({builtin, form});
    // The closure holds a reference and not a copy, so the caller must keep unions alive as long
    // as the table or any generator taken from it.
    return [&unions](const std::string& n, const Typing::TypeScheme& s, const TypeDefs::TypeP& t) {
      return genMkVector(n, s, t, unions);
    };
  });
}

const BuiltinTable& compilerBuiltinTable() {
  // Static because the table's mkVector generator keeps a reference to it; declared before the
  // table, it is also destroyed after it.
  static const CanonUnions none;
  static const BuiltinTable table = compilerBuiltinTable(none);
  return table;
}

}  // namespace Builtins
