/*
 * Recognises generated bundle and wire types by name and gives boxes their final types.
 * fixTEnv_after_trafos_but_before_printing works in two passes over the box names: the first
 * replaces each box's function type through bundledBoxTy, the second reads the replaced types
 * through boxArgTy and adds an entry for each box's argument. The passes cannot be swapped, as the
 * argument types are taken from the rewritten box types. A box without a usable type ends in
 * orvo::fatal.
 */
#include "trafo_state/bundle_types.h"

#include <set>
#include <string>

#include "printer/arg_name.h"
#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/red_ty.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/wire_forms.h"

namespace TraMonad {

using namespace TypeDefs;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

bool generatedDataNamed(const TypeP& t, const std::string& prefix) {
  const Tcon* c = asTcon(t);
  if (!c || c->tag.kind != TagKind::Tdata) return false;
  const std::string& n = c->tag.name;
  // The length test guards the index that follows. With the prefix "?wire", "?wire3" passes, while
  // "?wire" and "?wired" do not.
  return n.size() > prefix.size() && n.starts_with(prefix) && n[prefix.size()] >= '0' && n[prefix.size()] <= '9';
}

const char* const kFixTEnv = "PANIC: fixTEnv_after_trafos_but_before_printing: ";

// The box's type from its input bundle to its output bundle.
TypeP bundledBoxTy(const std::string& box, const TypeP& t) {
  // The reduced type has its sizes removed before it is taken apart, so the domain's components
  // reach the bundle name without sizes.
  TypeP reduced = stripSizeTags(TrafosAux::redTy(t));
  const Tarrow* a = asTarrow(reduced);
  if (!a)
    orvo::fatal(std::string(kFixTEnv) + "type of box '" + box + "' is no function type after reduction: " +
                TrafosAux::showTy(reduced));
  std::optional<std::vector<TypeP>> ins = tupleTyInfo(a->domain);
  if (!ins) orvo::fatal(std::string(kFixTEnv) + "domain of type of box '" + box + "' not a tuple: " + TrafosAux::showTy(reduced));
  std::vector<TypeP> outs;
  for (const TypeP& c : TrafosAux::tupleComponentTys(a->range)) outs.push_back(TrafosAux::redTy(c));
  TypeP bundled = mkTarrow(bundleTyOver(*ins), bundleTyOver(outs));
  orvo::debugTrace(
      [&] {
        return "// fixTEnv_after_trafos_but_before_printing: 1-tuple type for box " + orvo::showString(box) +
               " modified to bundle type: " + TrafosAux::showTy(bundled);
      },
      0);
  return bundled;
}

// The type of the box's argument: the domain of its type.
TypeP boxArgTy(const std::string& box, const TypeScheme* entry) {
  // A missing entry, a type that is no arrow and a domain that is no constructed type all end as a
  // null dom, so one test covers them.
  const Tarrow* a = entry ? asTarrow(entry->type) : nullptr;
  const Tcon* dom = a ? asTcon(a->domain) : nullptr;
  if (!dom || dom->tag.kind != TagKind::Tdata)
    orvo::fatal(std::string(kFixTEnv) + "no/illegal type of box '" + box +
                "' :: " + (entry ? TrafosAux::showTy(entry->type) : std::string("{- no type -}")));
  // This type carries the name alone, without the arguments that bundleTyOver would attach.
  if (dom->tag.name.starts_with("?tuple"))
    return mkTcon(mkTdata(TrafosAux::genName("?bundle", dom->args, TrafosAux::NameMode::Stop)));
  return a->domain;
}

}  // namespace

bool isBundleTy(const TypeP& t) { return generatedDataNamed(t, "?bundle"); }
bool isWireTy(const TypeP& t) { return generatedDataNamed(t, "?wire"); }

std::optional<std::vector<TypeP>> tupleTyInfo(const TypeP& t) {
  // The qualified name matters: an unqualified call would also find TypeDefs::isTupleTy through
  // its argument.
  if (!TraMonad::isTupleTy(t)) return std::nullopt;
  std::vector<TypeP> cs = TrafosAux::tupleComponentTys(t);
  // A one-element tuple holding (int,bool) gives int and bool, while one holding just int gives
  // int. Only one level is unwrapped.
  if (cs.size() == 1 && TraMonad::isTupleTy(cs[0])) return TrafosAux::tupleComponentTys(cs[0]);
  return cs;
}

TypeP bundleTyOver(const std::vector<TypeP>& components, TrafosAux::NameMode mode) {
  return mkTcon(mkTdata(TrafosAux::genName("?bundle", components, mode)), components);
}

TEnv fixTEnv_after_trafos_but_before_printing(const AbsSyn::AModule& program, const TEnv& tenv) {
  std::vector<std::string> boxes;
  std::set<std::string> seen;
  // A box with several declarations is listed once, at its first.
  for (const AbsSyn::DeclP& d : program.decls)
    if (AbsSyn::isBoxD(d) && seen.insert(AbsSyn::nameofD(d)).second) boxes.push_back(AbsSyn::nameofD(d));
  TEnv rewritten = tenv;
  for (const std::string& b : boxes)
    if (const TypeScheme* entry = tenv.find(b); entry && asTarrow(entry->type))
      rewritten = rewritten.insert(b, TypeScheme{entry->vars, bundledBoxTy(b, entry->type)});
  TEnv result = rewritten;
  for (const std::string& b : boxes) {
    // Runs even when the argument already has an entry, so a box with no arrow type, which the
    // first pass skipped, is stopped here.
    TypeP argTy = boxArgTy(b, rewritten.find(b));
    std::string name = orvo::mkArgName(b);
    orvo::debugTrace(
        [&] { return "-- adding argument for " + b + ": " + orvo::showPair(orvo::showString(name), tyText(argTy)); }, 0);
    // An entry that already exists for the argument is kept.
    if (!rewritten.find(name)) result = result.insert(name, TypeScheme{{}, argTy});
  }
  return result;
}

}  // namespace TraMonad
