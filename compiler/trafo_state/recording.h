// Recording of what the transformed program will need: the wire, bundle,
// tuple, list and vector types, the coercions, the builtin functions at
// their types and the functions to lift. Each record goes in front of its
// list, duplicates kept; types that are not fixed are silently left out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frontend/precedence.h"
#include "syntax/fatal.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// The operator names, "div.i" and "mod.i" among them, which are never
// lifted.
inline bool isDivModInt(const std::string& name) { return OpPrec::isInfixOpName(name); }

void addCoercion(TraM& m, const Coercion& fromTo);
void addListTy(TraM& m, const TypeP& element);
void addVectorTy(TraM& m, const TypeP& vector);
void addTupleTy(TraM& m, const std::vector<TypeP>& components);
void addBundleTy(TraM& m, const std::vector<TypeP>& components);
void addWireTy(TraM& m, const TypeP& t);
void addLiftedFct(TraM& m, const std::string& name);
// Always recorded, polymorphic types too.
void addBuiltinFct(TraM& m, const std::string& name, const TypeP& t);

// Runs action one frame deeper; its result is dropped.
template <class A>
void withFrame(TraM& m, A&& action) {
  ++m.state.frameDepth;
  action(m);
  if (m.state.frameDepth == 0) orvo::fatal("PANIC: decFrameDepth: trying to decrement a frame depth of 0");
  --m.state.frameDepth;
}

}  // namespace TraMonad
