#include "printer/generated_names.h"

#include <algorithm>

#include "printer/fixed_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace TrafosAux {

using namespace TypeDefs;

namespace {

bool hasAfterFirst(const std::string& s, char c) { return s.size() > 1 && s.find(c, 1) != std::string::npos; }

std::string tyListText(const std::vector<TypeP>& ts) {
  std::string out = "[";
  for (size_t i = 0; i < ts.size(); ++i) out += (i ? "," : "") + tyText(ts[i]);
  return out + "]";
}

std::string vectorName(const TypeP& t) {
  auto [sizes, element] = flattenVectorTypes(t);
  if (!hasNoFreshTyVars(t) || sizes.empty())
    orvo::fatal("PANIC: tyname: unknown size of vector of type " + showTy(t) + "; elem_tys: " + showTy(element));
  return fixConName(mkConName("?vector" + vectorSizeText(sizes) + "_", {element}));
}

}  // namespace

std::string vectorSizeText(const std::vector<int64_t>& sizes) {
  std::string out;
  for (size_t i = 0; i < sizes.size(); ++i) out += (i ? "_" : "") + std::to_string(sizes[i]);
  return out;
}

std::string stripQMarks(const std::string& s) { return s.substr(std::min(s.find_first_not_of('?'), s.size())); }

std::string fixConName(const std::string& s) {
  if (s.empty()) orvo::fatal("PANIC: fixConName: empty name");
  std::string out(1, s[0]);
  std::copy_if(s.begin() + 1, s.end(), std::back_inserter(out), [](char c) { return c != '?'; });
  return out;
}

std::pair<std::vector<int64_t>, TypeP> flattenVectorTypes(const TypeP& t) {
  std::vector<int64_t> sizes;
  const TypeP* level = &t;
  for (const Tcon* c; (c = asTcon(*level)) && c->tag.kind == TagKind::Tvector && c->args.size() == 2;
       level = &c->args[1]) {
    if (const Tvar* v = asTvar(c->args[0]))
      orvo::fatal("PANIC: flattenVectorTypes: found type variable " + showTName(v->name) +
                  "; need fixed types for transformations");
    const Tcon* size = asTcon(c->args[0]);
    if (!size || size->tag.kind != TagKind::Tsize || !size->args.empty()) break;
    sizes.push_back(size->tag.size);
  }
  return {sizes, *level};
}

std::string tyname(const TypeP& t) {
  return std::visit(orvo::overloaded{[](const Tvar& v) { return tnameText(v.name); },
                                     [](const Tarrow& a) {
                                       return "LP" + stripQMarks(tyname(a.domain)) + "TO" +
                                              stripQMarks(tyname(a.range)) + "RP";
                                     },
                                     [&](const Tcon& c) -> std::string {
                                       switch (c.tag.kind) {
                                         case TagKind::Tfloat:
                                           return "float";
                                         case TagKind::Tint:
                                           return "int";
                                         case TagKind::Tnat:
                                           return "nat";
                                         case TagKind::Tword:
                                           return "word";
                                         case TagKind::Tstring: {
                                           std::vector<TypeP> args;
                                           std::copy_if(c.args.begin(), c.args.end(), std::back_inserter(args),
                                                        [](const TypeP& a) { return !isSizeTy(a); });
                                           return fixConName(mkConName("?string", args));
                                         }
                                         case TagKind::Tvector:
                                           return vectorName(t);
                                         case TagKind::Ttuple:
                                           return fixConName(mkConName("?tuple", c.args));
                                         case TagKind::Tdata:
                                           return c.tag.name;
                                         default:  // bool, char, time, space and sizes
                                           return tyText(t);
                                       }
                                     }},
                    t->v);
}

std::string mkConName(const std::string& base, const std::vector<TypeP>& tys) {
  if (hasAfterFirst(base, '?'))
    orvo::fatal("PANIC: mkConName: illegal base of name '" + base +
                "'; a '?' is only allowed as the first char of the base");
  if (!allHaveNoFreshTyVars(tys)) {
    std::vector<std::string> texts;
    for (const TypeP& ty : tys) texts.push_back(tyText(ty));
    orvo::fatal("PANIC: mkConName: found ty-var when building ConName with base '" + base + "' and types " +
                unwordsList(texts));
  }
  std::vector<TypeP> kept;
  std::copy_if(tys.begin(), tys.end(), std::back_inserter(kept), [](const TypeP& ty) { return !isSizeTy(ty); });
  std::string name = base + std::to_string(kept.size());
  for (const TypeP& ty : kept) name += stripQMarks(tyname(ty));
  for (char c : {'?', ' '})
    if (hasAfterFirst(name, c))
      orvo::fatal(std::string("PANIC: mkConName: generated name contains illegal char '") + c + "':" + name +
                  "; tys = " + tyListText(kept));
  return name;
}

}  // namespace TrafosAux
