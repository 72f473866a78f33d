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
  ExpSlot(AbsSyn::ExpP e) : value_(std::make_unique<Value>(std::move(e))) {}
  ExpSlot(OpPrec::InfixChain chain) : value_(std::make_unique<Value>(std::move(chain))) {}

  AbsSyn::ExpP operator*() && {
    if (auto* chain = std::get_if<OpPrec::InfixChain>(value_.get())) return chain->tree();
    return std::move(std::get<AbsSyn::ExpP>(*value_));
  }
  // The chain under way, or null for a tree.
  OpPrec::InfixChain* chain() { return std::get_if<OpPrec::InfixChain>(value_.get()); }

 private:
  using Value = std::variant<AbsSyn::ExpP, OpPrec::InfixChain>;
  std::unique_ptr<Value> value_;
};

}  // namespace Parser
