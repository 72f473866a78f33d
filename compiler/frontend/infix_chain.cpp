#include "frontend/infix_chain.h"

#include <utility>

#include "syntax/fatal.h"

namespace OpPrec {

using namespace AbsSyn;

namespace {

bool left(Assoc a) { return a == Assoc::LAssoc; }

// Whether an operator of precedence p and associativity a, put in front of
// a node of precedence q and associativity b, goes below that node.
bool goesBelow(int64_t p, Assoc a, int64_t q, Assoc b) { return q < p || (q == p && left(a) && left(b)); }

// Regrouping step by step, for a spine that holds a node that is not
// grouped itself: the regrouped left node is looked at again.
ExpP regroup(const ExpP& e) {
  const ApE* outer = as<ApE>(e);
  if (!outer || outer->args.size() != 2) return e;
  const ExpP& right = outer->args[1];
  const ApE* inner = as<ApE>(right);
  if (!inner || inner->args.size() != 2) return e;
  const std::string &f = outer->name, &g = inner->name;
  int64_t pf = opPrecedence(f), pg = opPrecedence(g);
  if (pf < 0 || pg < 0 || pf < pg) return e;
  Assoc af = opAssociativity(f), ag = opAssociativity(g);
  if (pf == pg && af == Assoc::RAssoc && ag == Assoc::RAssoc) return e;
  if (pf == pg && !(left(af) && left(ag))) orvo::fatal("incorrect use of associative operators " + f + " and " + g);
  ExpP lower = regroup(mkExp(ApE{f, {outer->args[0], inner->args[0]}}, e->annots));
  ExpP regrouped = mkExp(ApE{g, {lower, inner->args[1]}}, right->annots);
  return pf > pg ? regroup(regrouped) : regrouped;
}

// Whether a node of this name and right operand would be regrouped (or
// refused) if it were made now: an ungrouped chain taken in as an operand.
bool ungroupedNode(int64_t p, Assoc a, const ExpP& right) {
  const ApE* ap = as<ApE>(right);
  if (!ap || ap->args.size() != 2) return false;
  int64_t q = opPrecedence(ap->name);
  Assoc b = opAssociativity(ap->name);
  return q >= 0 && (goesBelow(p, a, q, b) || (q == p && !(a == Assoc::RAssoc && b == Assoc::RAssoc)));
}

}  // namespace

// Whether the spine node above binds less tightly than the one below it, or
// as tightly with both to the left: then an operator that does not go below
// the upper node does not go below the lower one either.
bool InfixChain::ordered(const Node& above, const Node& below) {
  return above.prec < below.prec || (above.prec == below.prec && left(above.assoc) && left(below.assoc));
}

InfixChain::InfixChain(ExpP last) : leaf_(last) { pushSpine(std::move(last)); }

void InfixChain::pushSpine(ExpP e) {
  pristine_ = spine_.size();
  for (;;) {
    const ApE* ap = as<ApE>(e);
    int64_t prec = ap && ap->args.size() == 2 ? opPrecedence(ap->name) : -1;
    if (prec < 0) break;
    Assoc assoc = opAssociativity(ap->name);
    push(Node{e, ap->name, e->annots, ap->args[1], prec, assoc, ungroupedNode(prec, assoc, ap->args[1])});
    e = ap->args[0];
  }
  leaf_ = std::move(e);
}

void InfixChain::push(Node n) {
  if (!spine_.empty() && !ordered(spine_.back(), n)) ++disordered_;
  if (n.ungrouped) ++ungrouped_;
  spine_.push_back(std::move(n));
}

void InfixChain::truncate(size_t size) {
  for (size_t i = size; i < spine_.size(); ++i) {
    if (i > 0 && !ordered(spine_[i - 1], spine_[i])) --disordered_;
    if (spine_[i].ungrouped) --ungrouped_;
  }
  spine_.erase(spine_.begin() + static_cast<std::ptrdiff_t>(size), spine_.end());
  if (pristine_ > size) pristine_ = size;
}

ExpP InfixChain::subtree(size_t from) const {
  ExpP t = leaf_;
  for (size_t i = spine_.size(); i-- > from;) {
    const Node& n = spine_[i];
    t = i >= pristine_ ? *n.original : mkExp(ApE{n.name, {t, n.right}}, n.annots);
  }
  return t;
}

ExpP InfixChain::tree() const { return subtree(0); }

void InfixChain::prepend(const std::string& op, const Annots& annots, ExpP first) {
  int64_t p = opPrecedence(op);
  Assoc a = opAssociativity(op);
  if (ungrouped_ > 0 && p >= 0) {
    ExpP t = regroup(mkExp(ApE{op, {std::move(first), tree()}}, annots));
    truncate(0);
    pushSpine(std::move(t));
    return;
  }
  size_t at = 0, size = spine_.size();
  if (p >= 0 && disordered_ == 0) {
    // The nodes the operator goes below are a run from the top.
    at = size;
    while (at > 0 && !goesBelow(p, a, spine_[at - 1].prec, spine_[at - 1].assoc)) --at;
  } else if (p >= 0) {
    while (at < size && goesBelow(p, a, spine_[at].prec, spine_[at].assoc)) ++at;
  }
  if (p >= 0 && at < size && spine_[at].prec == p && !(a == Assoc::RAssoc && spine_[at].assoc == Assoc::RAssoc))
    orvo::fatal("incorrect use of associative operators " + op + " and " + spine_[at].name);
  ExpP below = subtree(at);
  truncate(at);
  if (p < 0) {
    // A name without a precedence: nothing goes below the node, so it ends
    // the spine.
    leaf_ = mkExp(ApE{op, {std::move(first), std::move(below)}}, annots);
    return;
  }
  push(Node{std::nullopt, op, annots, std::move(below), p, a, false});
  pushSpine(std::move(first));
}

}  // namespace OpPrec
