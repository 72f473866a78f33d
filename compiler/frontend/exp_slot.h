// The grammar's holder of an expression: a tree, or an infix chain still
// being regrouped, which becomes its tree when the rule that takes the
// expression reads it.
#pragma once

#include <memory>
#include <variant>

#include "frontend/infix_chain.h"
#include "syntax/absyn.h"

namespace Parser {

class ExpSlot {
 public:
  ExpSlot() = default;
  ExpSlot(AbsSyn::ExpP e) : value_(std::move(e)) {}
  ExpSlot(OpPrec::InfixChain chain) : value_(std::make_unique<OpPrec::InfixChain>(std::move(chain))) {}

  AbsSyn::ExpP operator*() && {
    if (OpPrec::InfixChain* c = chain()) return c->tree();
    return std::move(std::get<AbsSyn::ExpP>(value_));
  }
  // The chain under way, or null for a tree.
  OpPrec::InfixChain* chain() {
    auto* c = std::get_if<Chain>(&value_);
    return c ? c->get() : nullptr;
  }

 private:
  // A tree is kept in place, a chain (rarer, and larger) on the heap.
  using Chain = std::unique_ptr<OpPrec::InfixChain>;
  std::variant<std::monostate, AbsSyn::ExpP, Chain> value_;
};

}  // namespace Parser
