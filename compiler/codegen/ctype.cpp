/*
 * Translates a declared type bottom-up into the internal form, where sizes and component types are
 * both arguments of a type constructor. Variables lose their names and are known by position
 * alone, so callers must pass the same vars in the same order for types that belong together. A
 * variable outside vars or a macro vector left unexpanded stops the compiler.
 */
#include "codegen/ctype.h"

#include <algorithm>

#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;
using TypeDefs::mkTcon;
using TypeDefs::TagKind;
namespace TD = TypeDefs;

namespace {

// The size becomes a type argument: word 8 is Tword applied to Tsize 8.
TD::TypeP sized(TagKind k, int64_t n) { return mkTcon(k, {mkTcon(TD::mkTsize(n))}); }

}  // namespace

TD::TypeP ctype(const std::vector<std::string>& vars, const AbsSyn::TypeP& t) {
  auto all = [&](const std::vector<AbsSyn::TypeP>& ts) {
    std::vector<TD::TypeP> out;
    for (const AbsSyn::TypeP& x : ts) out.push_back(ctype(vars, x));
    return out;
  };
  // Argument order is part of the type's identity: a vector has its size first and its element
  // second. A string without a size gets no argument at all, which differs from any sized string.
  return std::visit(
      overloaded{
          [](const BoolT&) { return mkTcon(TagKind::Tbool); },
          [](const CharT&) { return mkTcon(TagKind::Tchar); },
          [](const WordT& x) { return sized(TagKind::Tword, x.size); },
          [](const NatT& x) { return sized(TagKind::Tnat, x.size); },
          [](const IntT& x) { return sized(TagKind::Tint, x.size); },
          [](const FloatT& x) { return sized(TagKind::Tfloat, x.size); },
          [&](const FunT& x) { return TD::mkTarrow(ctype(vars, x.domain), ctype(vars, x.range)); },
          [&](const VarT& x) {
            auto it = std::find(vars.begin(), vars.end(), x.name);
            if (it == vars.end()) fatal("PANIC: ctype: type variable " + x.name + " not in scope");
            // With vars a, b the variable b becomes the Id "1".
            return TD::mkTvar(TD::mkIdName(std::to_string(it - vars.begin())));
          },
          [&](const ConT& x) { return mkTcon(TD::mkTdata(x.name), all(x.args)); },
          [&](const ListT& x) { return mkTcon(TD::mkTdata("list"), {ctype(vars, x.element)}); },
          [&](const TupleT& x) { return mkTcon(TagKind::Ttuple, all(x.components)); },
          [&](const VectorT& x) { return mkTcon(TagKind::Tvector, {mkTcon(TD::mkTsize(x.size)), ctype(vars, x.element)}); },
          [](const StringT& x) { return x.size ? sized(TagKind::Tstring, *x.size) : mkTcon(TagKind::Tstring); },
          [](const MacroVectorT&) -> TD::TypeP { fatal("PANIC: ctype: unexpanded MacroVectorT"); },
      },
      t->v);
}

}  // namespace orvo
