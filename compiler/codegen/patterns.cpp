/*
 * Translates patterns into matching code in two stages. cP emits the test for the outermost form
 * of a pattern and does not look at the components of constructors, tuples and vectors.
 * destructCode then goes over the same patterns, and for each one with components structureCode
 * unpacks a copy, matches the parts with cP and calls destructCode again for the next level. The
 * small functions at the end split a rule into its input patterns and decide how each input is
 * consumed.
 */
#include "codegen/patterns.h"

#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// Only the front frame is searched, so a variable of the same name in an outer frame is never
// taken for the pattern's own.
int64_t slotOf(const Frames& frames, const std::string& v) {
  const int64_t* slot = frames.empty() ? nullptr : frames.front().slots.find(v);
  if (!slot) fatal("PANIC: cP: pattern variable " + v + " has no slot");
  return *slot;
}

}  // namespace

AMInstrs cP(const NameSet& ctors, const Frames& frames, const ExpP& p) {
  return std::visit(overloaded{
                        [](const ApE& x) { return AMInstrs{AMInstr::MatchCon(x.name, static_cast<int64_t>(x.args.size()))}; },
                        [&](const AsE& x) {
                          // The name is bound first, then the inner pattern is tested against the
                          // same value.
                          AMInstrs code{AMInstr::MatchAsVar(slotOf(frames, x.name))};
                          AMInstrs inner = cP(ctors, frames, x.pattern);
                          code.insert(code.end(), inner.begin(), inner.end());
                          return code;
                        },
                        [](const BoolE& x) { return AMInstrs{AMInstr::MatchBool(x.value)}; },
                        [](const CharE& x) { return AMInstrs{AMInstr::MatchChar(x.value)}; },
                        [](const FloatE& x) { return AMInstrs{AMInstr::MatchFloat(x.value)}; },
                        [](const IntE& x) { return AMInstrs{AMInstr::MatchInt(x.value)}; },
                        [](const TupleE& x) {
                          return AMInstrs{AMInstr::MatchTuple(static_cast<int64_t>(x.components.size()))};
                        },
                        [](const VectorE& x) {
                          return AMInstrs{AMInstr::MatchVector(static_cast<int64_t>(x.elements.size()))};
                        },
                        [](const StringE& x) { return AMInstrs{AMInstr::MatchString(x.value)}; },
                        [&](const BrackE& x) { return cP(ctors, frames, x.inner); },
                        [&](const IdE& x) {
                          // A bare name is a constructor without arguments if ctors holds it, and
                          // otherwise a variable. A constructor left out of ctors would thus need
                          // a slot and end in slotOf's error.
                          if (contains(ctors, x.name)) return AMInstrs{AMInstr::MatchCon(x.name, 0)};
                          return AMInstrs{AMInstr::MatchVar(slotOf(frames, x.name))};
                        },
                        [](const WildE&) { return AMInstrs{AMInstr::MatchAny()}; },
                        [&](const auto&) -> AMInstrs {
                          fatal("PANIC: cP: cannot compile " + ShowAnnot::ashow(p) + " in pattern position");
                        },
                    },
                    p->v);
}

// As-patterns and brackets are looked through to the pattern inside. The result points into p, so
// p must outlive it.
std::optional<Structure> patternStructure(const ExpP& p) {
  return std::visit(overloaded{
                        [](const ApE& x) -> std::optional<Structure> { return Structure{&x.args, x.name}; },
                        [](const TupleE& x) -> std::optional<Structure> { return Structure{&x.components, "#tuple"}; },
                        [](const VectorE& x) -> std::optional<Structure> { return Structure{&x.elements, "#vector"}; },
                        [](const AsE& x) { return patternStructure(x.pattern); },
                        [](const BrackE& x) { return patternStructure(x.inner); },
                        [](const auto&) -> std::optional<Structure> { return std::nullopt; },
                    },
                    p->v);
}

AMInstrs structureCode(const NameSet& ctors, const Frames& frames, AMInstr copy, const Structure& s) {
  // Without components the outer match has settled everything, so even the copy is dropped.
  if (s.subs->empty()) return {};
  int64_t n = static_cast<int64_t>(s.subs->size());
  // For the pair (x, 1) the code is the copy, Unpack 2, a MatchVar for x, MatchInt 1 and Pop 2.
  AMInstrs code{std::move(copy), AMInstr::Unpack(n, s.name)};
  for (const ExpP& sub : *s.subs) {
    AMInstrs m = cP(ctors, frames, sub);
    code.insert(code.end(), m.begin(), m.end());
  }
  // Deeper levels copy from the components just unpacked, so the Pop of all n has to come after
  // them.
  AMInstrs deeper = destructCode(ctors, frames, *s.subs);
  code.insert(code.end(), deeper.begin(), deeper.end());
  code.push_back(AMInstr::Pop(n));
  return code;
}

AMInstrs destructCode(const NameSet& ctors, const Frames& frames, const Exps& ps) {
  AMInstrs code;
  // The index counts the patterns without structure too: in (x, (y, z)) the inner pair is fetched
  // with Copy 1.
  for (size_t i = 0; i < ps.size(); ++i)
    if (std::optional<Structure> s = patternStructure(ps[i])) {
      AMInstrs part = structureCode(ctors, frames, AMInstr::Copy(static_cast<int64_t>(i)), *s);
      code.insert(code.end(), part.begin(), part.end());
    }
  return code;
}

// A tuple at the top of a rule stands for one pattern per input; other patterns belong to a single
// input.
Exps rulePatterns(const Match& rule) {
  if (const TupleE* t = as<TupleE>(rule.first)) return t->components;
  return {rule.first};
}

bool isRealPattern(const ExpP& p) { return !as<ConsumeE>(p) && !as<NoMatchE>(p); }

// A wildcard takes the last case and consumes its input like any real pattern.
AMInstrs consumeCode(int64_t input, const ExpP& p) {
  if (as<NoMatchE>(p)) return {};
  if (as<ConsumeE>(p)) return {AMInstr::MaybeConsume(input)};
  return {AMInstr::Consume(input)};
}

}  // namespace orvo
