/*
 * Rewrites references to constants into calls that take the empty tuple. redDTExp chooses by the
 * kind of the node: a name goes to identifier, a constructor application to constructor, which
 * calls redDTExp again for the arguments, and the listed simple kinds come back as they are. The
 * environment decides which names are constants.
 */
#include "printer/gen_let.h"
#include "printer/special_entries.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "trafos/translate.h"

namespace Trafos {

using namespace AbsSyn;

namespace {

// A constant becomes a call with the empty tuple bound to a fresh name.
ExpP identifier(const Typing::TEnv& env, const ExpP& e, const IdE& id) {
  // Any name that the environment does not list as a constant stays the same node.
  if (!TrafosAux::isConstInTE(id.name, env)) return e;
  // A generated name is used so that the new binding cannot capture a name already in the program.
  std::string k = orvo::mkGenName("k");
  // A constant c becomes: let k = () in c k, with k standing for the generated name. The
  // annotations of the old reference move to the call, not to the let.
  return TrafosAux::mkGLetE({{k, mkExp(TupleE{{}})}}, mkExp(ApE{id.name, {mkExp(IdE{k})}}, e->annots));
}

ExpP constructor(const Typing::TEnv& env, const ExpP& e, const ConstrE& c) {
  if (c.constr == "?C" && c.args.size() == 2 && is<IdE>(c.args[0]) && is<IdE>(c.args[1]))
    orvo::fatal("PANIC: redDT: the list cell ?C of two names not built yet");
  Exps args;
  args.reserve(c.args.size());
  // Constants are reached at any depth of nested constructors: in A (B c) only c is replaced, and
  // both constructors are rebuilt around it with their annotations.
  for (const ExpP& a : c.args) args.push_back(redDTExp(env, a));
  return mkExp(ConstrE{c.constr, std::move(args)}, e->annots);
}

}  // namespace

ExpP redDTExp(const Typing::TEnv& env, const ExpP& e) {
  if (const auto* id = as<IdE>(e)) return identifier(env, e, *id);
  if (const auto* c = as<ConstrE>(e)) return constructor(env, e, *c);
  if (is<AsE, BoolE, CharE, FloatE, IntE, NatE, WordE, StringE, TimeE, SpaceE, ConsumeE, NoMatchE, WildE, MIdE, UndefE,
         InStreamE, OutStreamE>(e))
    return e;
  orvo::fatal("PANIC: redDT: kind " + std::to_string(fromEnum(e)) + " not built yet");
}

}  // namespace Trafos

namespace Trafos {

AbsSyn::DeclP redDTDecl(const Typing::TEnv&, const AbsSyn::DeclP&) {
  orvo::fatal("PANIC: redDT: declarations not built yet");
}

AbsSyn::Body redDTBody(const Typing::TEnv&, const AbsSyn::Body&) {
  orvo::fatal("PANIC: redDT: box bodies not built yet");
}

AbsSyn::Match redDTMatch(const Typing::TEnv&, const AbsSyn::Match&) {
  orvo::fatal("PANIC: redDT: rules not built yet");
}

AbsSyn::AModule redDT(const Typing::TEnv& env, const AbsSyn::AModule& program) {
  AbsSyn::Decls decls;
  decls.reserve(program.decls.size());
  for (const AbsSyn::DeclP& d : program.decls) decls.push_back(redDTDecl(env, d));
  return AbsSyn::AModule{program.name, std::move(decls)};
}

}  // namespace Trafos
