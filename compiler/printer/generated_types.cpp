/*
 * Recognises generated data types by the prefix of their name and converts between them: tuples
 * and bundles are taken apart, generated types lose their arguments, and types are wrapped in
 * wires and bundles.
 */
#include "printer/generated_types.h"

#include <initializer_list>
#include <string>

#include "printer/generated_names.h"
#include "syntax/type_ops.h"

namespace TrafosAux {

using namespace TypeDefs;

namespace {

// The name of a data type that begins with one of the prefixes, or null.
const std::string* generatedName(const TypeP& t, std::initializer_list<const char*> prefixes) {
  // The pointer returned leads into t's own node, so it is valid only while that node lives.
  const Tcon* c = asTcon(t);
  if (!c || c->tag.kind != TagKind::Tdata) return nullptr;
  for (const char* p : prefixes)
    if (c->tag.name.starts_with(p)) return &c->tag.name;
  return nullptr;
}

TypeP dataTy(std::string name, std::vector<TypeP> args) { return mkTcon(mkTdata(std::move(name)), std::move(args)); }

// The name comes from ts, not from args: a bundle holding the wires of int and nat is
// ?bundle2intnat.
TypeP bundleOf(const std::vector<TypeP>& ts, std::vector<TypeP> args) {
  return dataTy(fixConName(mkConName("?bundle", ts)), std::move(args));
}

std::string wireName(const TypeP& t) { return fixConName(mkConName("?wire", {t})); }

}  // namespace

std::vector<TypeP> tupleComponentTys(const TypeP& t) {
  const Tcon* c = asTcon(t);
  if (c && (c->tag.kind == TagKind::Ttuple || generatedName(t, {"?tuple", "?bundle"}))) return c->args;
  return {t};
}

// Arrows are rebuilt on both sides, but the arguments of other constructors are not entered.
TypeP flattenGeneratedTy(const TypeP& t) {
  if (const Tarrow* a = asTarrow(t)) return mkTarrow(flattenGeneratedTy(a->domain), flattenGeneratedTy(a->range));
  if (const std::string* name = generatedName(t, {"?list", "?tuple", "?vector", "?wire", "?bundle"}))
    return dataTy(*name, {});
  return t;
}

TypeP normaliseGeneratedTy(const TypeP& t) { return stripSizeTags(flattenGeneratedTy(t)); }

TypeP bundleOfWiresTy(const TypeP& t) {
  const Tcon* c = asTcon(t);
  if (c && (c->tag.kind == TagKind::Ttuple || generatedName(t, {"?tuple"}))) {
    std::vector<TypeP> wires;
    for (const TypeP& component : c->args) wires.push_back(dataTy(wireName(component), {component}));
    return bundleOf(c->args, std::move(wires));
  }
  if (generatedName(t, {"?bundle"})) return t;
  // The bundle is named after what the wire carries: ?wire1int of int gives ?bundle1int holding
  // that wire.
  if (generatedName(t, {"?wire"})) return bundleOf(c->args, {t});
  return dataTy(wireName(t), {bundleOf({t}, {t})});
}

}  // namespace TrafosAux
