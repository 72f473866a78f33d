// An infix chain while it is regrouped. The parser nests a chain to the
// right and hands its operands over from the last to the first; each new
// operand goes down the left spine of the tree regrouped so far to where
// its operator binds less tightly than the node there. The spine is kept
// as a list, so that the walk starts from the end that makes it short: its
// nodes are ordered by precedence in all but odd cases (a list display or
// an operator-named application as an operand), and there a new operand's
// place is found from the bottom, passing only nodes that then leave the
// spine for good. The regrouped tree is the one that regrouping each node
// of the right-nested chain as it is made gives. A chain that failed to
// regroup, taken in as an operand (inside a list display), has nodes that
// the step-by-step regrouping would look at again: while the spine holds
// one, a new operand is put in step by step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/precedence.h"
#include "syntax/absyn.h"

namespace OpPrec {

class InfixChain {
 public:
  // The chain of one operand.
  explicit InfixChain(AbsSyn::ExpP last);

  // op(first, chain) regrouped, its node annotated with annots. A chain of
  // operators of equal precedence that are not both left- or both
  // right-associative stops the compilation (orvo::Fatal) and leaves the
  // chain as it was.
  void prepend(const std::string& op, const AbsSyn::Annots& annots, AbsSyn::ExpP first);

  // The regrouped tree.
  AbsSyn::ExpP tree() const;

 private:
  // A node of the left spine: an application of two operands whose name has
  // a precedence; its left operand is the next node down, or the leaf.
  struct Node {
    std::optional<AbsSyn::ExpP> original;  // the node as made, while it has its own left operand
    std::string name;
    AbsSyn::Annots annots;
    AbsSyn::ExpP right;
    int64_t prec;
    Assoc assoc;
    bool ungrouped;  // the node would be regrouped itself
  };

  static bool ordered(const Node& above, const Node& below);
  // The tree of the spine from index `from` down, with the leaf.
  AbsSyn::ExpP subtree(size_t from) const;
  void push(Node n);
  void truncate(size_t size);
  // The spine of e, pushed below the nodes there are.
  void pushSpine(AbsSyn::ExpP e);

  std::vector<Node> spine_;  // top first
  AbsSyn::ExpP leaf_;
  size_t pristine_ = 0;     // from this index down, the nodes are the operand's own
  size_t disordered_ = 0;   // adjacent spine nodes not ordered by precedence
  size_t ungrouped_ = 0;    // spine nodes that would be regrouped themselves
};

}  // namespace OpPrec
