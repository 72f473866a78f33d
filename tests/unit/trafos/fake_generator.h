// A builtin generator that records its calls and makes one marker
// declaration per call: ExprD of the identifier "name@type" for builtins,
// "from->to" for coercions. Its dependency table maps a name to the names
// of its auxiliary builtins, used at the same type.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "syntax/type_text.h"
#include "trafo_state/builtin_generator.h"

namespace trafostest {

struct FakeGenerator {
  std::map<std::string, std::vector<std::string>> deps;
  std::vector<std::string> calls;

  std::vector<TraMonad::BuiltinUse> needed(const TraMonad::BuiltinUse& use) const {
    std::vector<TraMonad::BuiltinUse> out;
    auto it = deps.find(use.first);
    if (it != deps.end())
      for (const std::string& aux : it->second) {
        std::vector<TraMonad::BuiltinUse> inner = needed({aux, use.second});
        out.insert(out.end(), inner.begin(), inner.end());
        out.emplace_back(aux, use.second);
      }
    out.push_back(use);
    return out;
  }

  TraMonad::BuiltinGenerator generator() {
    return {[this](const TraMonad::BuiltinUse& use) { return needed(use); },
            [this](const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& t) {
              calls.push_back(name + "@" + TypeDefs::tyText(t) + " scheme " + TypeDefs::tyText(scheme.type));
              return marker(name + "@" + TypeDefs::tyText(t));
            },
            [this](const TypeDefs::TypeP& a, const TypeDefs::TypeP& b) {
              calls.push_back(TypeDefs::tyText(a) + "->" + TypeDefs::tyText(b));
              return marker(calls.back());
            }};
  }

  static AbsSyn::Decls marker(const std::string& text) {
    return {AbsSyn::mkDecl(AbsSyn::ExprD{AbsSyn::mkExp(AbsSyn::IdE{text})})};
  }
};

}  // namespace trafostest
