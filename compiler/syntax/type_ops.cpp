/*
 * Builds, tests, compares and takes apart types, which are variables, arrows, or constructors with
 * a tag and arguments. A size is itself a type standing among a constructor's arguments, so code
 * that looks for an element or ignores sizes has to pick those arguments out with isSizeTy. The
 * is... tests answer false for a type of another shape, whereas the functions that take an arrow
 * or a container apart call orvo::fatal. The constant types are built on first use and then shared
 * by reference.
 */
#include "syntax/type_ops.h"

#include <algorithm>
#include <iostream>

#include "syntax/fatal.h"
#include "syntax/type_text.h"

namespace TypeDefs {

namespace {

// The base types without arguments, one shared value per base tag.
const TypeP& constant(TagKind k) {
  static const std::vector<TypeP> all = [] {
    std::vector<TypeP> v;
    for (int i = 0; i <= static_cast<int>(TagKind::Tword); ++i) v.push_back(mkTcon(static_cast<TagKind>(i)));
    return v;
  }();
  return all[static_cast<size_t>(k)];
}

const Ttag* tagOf(const TypeP& t) {
  const Tcon* c = asTcon(t);
  return c ? &c->tag : nullptr;
}

// Compares prefixes and not whole names, so "list" also accepts a longer name that begins with it.
// The tag must be Tdata; built-in constructors never match here.
bool dataNamed(const TypeP& t, std::initializer_list<const char*> prefixes) {
  const Ttag* tag = tagOf(t);
  if (!tag || tag->kind != TagKind::Tdata) return false;
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return tag->name.starts_with(p); });
}

bool hasTag(const TypeP& t, std::initializer_list<TagKind> kinds) {
  const Ttag* tag = tagOf(t);
  return tag && std::find(kinds.begin(), kinds.end(), tag->kind) != kinds.end();
}

// Drops sizes from this one argument list only; sizes deeper down are met when typesFun2 recurses
// into the arguments.
std::vector<TypeP> withoutSizes(const std::vector<TypeP>& args) {
  std::vector<TypeP> out;
  std::copy_if(args.begin(), args.end(), std::back_inserter(out), [](const TypeP& a) { return !isSizeTy(a); });
  return out;
}

// Appends in left-to-right order and keeps repeats: a -> b -> a gives a, b, a.
void collectTyVars(const TypeP& t, std::vector<TName>& out) {
  std::visit(orvo::overloaded{[&](const Tvar& v) { out.push_back(v.name); },
                              [&](const Tcon& c) {
                                for (const TypeP& a : c.args) collectTyVars(a, out);
                              },
                              [&](const Tarrow& a) {
                                collectTyVars(a.domain, out);
                                collectTyVars(a.range, out);
                              }},
             t->v);
}

bool allTypesFun2(const std::vector<TypeP>& as, const std::vector<TypeP>& bs) {
  // With both ends given, lists of different lengths compare unequal instead of being read past
  // the end.
  return std::equal(as.begin(), as.end(), bs.begin(), bs.end(), typesFun2);
}

// The reference points into the node of t, so it holds only as long as that type is kept alive.
// The dereference counts on fatal not returning.
const Tarrow& arrowOrPanic(const TypeP& t, const char* op) {
  const Tarrow* a = asTarrow(t);
  if (!a) orvo::fatal(std::string("PANIC: ") + op + ": not a function type: " + tyText(t));
  return *a;
}

}  // namespace

const TypeP& nullT() {
  static const TypeP t = mkTupleTy({});
  return t;
}
const TypeP& boolTy() { return constant(TagKind::Tbool); }
const TypeP& charTy() { return constant(TagKind::Tchar); }
const TypeP& floatTy() { return constant(TagKind::Tfloat); }
const TypeP& intTy() { return constant(TagKind::Tint); }
const TypeP& natTy() { return constant(TagKind::Tnat); }
const TypeP& stringTy() { return constant(TagKind::Tstring); }
const TypeP& timeTy() { return constant(TagKind::Ttime); }
const TypeP& spaceTy() { return constant(TagKind::Tspace); }
const TypeP& wordTy() { return constant(TagKind::Tword); }

TypeP mkArrowTy(const std::vector<TypeP>& args, TypeP result) {
  // Arrows nest to the right, so the arguments are added from the last to the first: {a, b} with
  // result r gives a -> (b -> r). With no arguments the result comes back as it is.
  for (auto it = args.rbegin(); it != args.rend(); ++it) result = mkTarrow(*it, std::move(result));
  return result;
}

TypeP mkTupleTy(std::vector<TypeP> components) { return mkTcon(TagKind::Ttuple, std::move(components)); }

// The size goes in as the first argument and the element as the second. get_size and baseTy find
// them by tag and not by position.
TypeP mkSizedVectorTy(int64_t n, TypeP element) {
  return mkTcon(TagKind::Tvector, {mkTcon(mkTsize(n)), std::move(element)});
}

TypeP mkListTy(TypeP element) { return mkTcon(mkTdata("list"), {std::move(element)}); }

// The warning goes to standard error whether or not the debug switch is on.
TypeP typeOrNullT(const std::optional<TypeP>& t) {
  if (t) return *t;
  std::cerr << "-- WARNING: no HM type inferred; using nullT as type\n";
  return nullT();
}

bool isArrowTy(const TypeP& t) { return asTarrow(t) != nullptr; }

bool isScalarTy(const TypeP& t) {
  const Ttag* tag = tagOf(t);
  return tag && tag->kind <= TagKind::Tword;
}

bool isSizeTy(const TypeP& t) { return hasTag(t, {TagKind::Tsize}); }

// A vector is either the built-in constructor or a data type whose name starts with "?vector";
// lists have only the named form.
bool isVectorTy(const TypeP& t) { return hasTag(t, {TagKind::Tvector}) || dataNamed(t, {"?vector"}); }

bool isListTy(const TypeP& t) { return dataNamed(t, {"?list", "list"}); }

bool isNumLikeTy(const TypeP& t) {
  return hasTag(t, {TagKind::Tbool, TagKind::Tchar, TagKind::Tfloat, TagKind::Tint, TagKind::Tnat});
}

bool isTupleTy(const TypeP& t) { return hasTag(t, {TagKind::Ttuple}) || dataNamed(t, {"?tuple", "tuple"}); }

const TypeP& arrow_domain(const TypeP& t) { return arrowOrPanic(t, "arrow_domain").domain; }

const TypeP& arrow_range(const TypeP& t) { return arrowOrPanic(t, "arrow_range").range; }

// Gives the first size among the direct arguments. A variable, an arrow or a constructor without a
// size gives no value; sizes nested inside an element are not looked at.
std::optional<int64_t> get_size(const TypeP& t) {
  const Tcon* c = asTcon(t);
  if (!c) return std::nullopt;
  for (const TypeP& a : c->args)
    if (isSizeTy(a)) return asTcon(a)->tag.size;
  return std::nullopt;
}

TypeP baseTy(const TypeP& t) {
  // Both tests succeed only for constructors, which is why asTcon below needs no null check.
  if (!hasTag(t, {TagKind::Tvector}) && !dataNamed(t, {"?vector", "?list", "list", "?wire", "?bundle"}))
    orvo::fatal("PANIC: baseTy applied to type " + tyText(t) + "; should be vector or list");
  // The first argument that is not a size is the element, so a vector of 8 bits and an unsized
  // list are handled alike. If there is none, t itself is returned.
  for (const TypeP& a : asTcon(t)->args)
    if (!isSizeTy(a)) return a;
  return t;
}

TypeP stripSizeTags(const TypeP& t) {
  return std::visit(
      orvo::overloaded{[&](const Tvar&) { return t; },
                       [&](const Tarrow& a) { return mkTarrow(stripSizeTags(a.domain), stripSizeTags(a.range)); },
                       [&](const Tcon& c) {
                         // Size arguments are filtered out below before the recursion, so this is
                         // reached only when the whole type, or one side of an arrow, is a bare
                         // size.
                         if (c.tag.kind == TagKind::Tsize)
                           orvo::fatal("PANIC: stripSizeTags: found size annotation without matching type '" +
                                       tyText(t) + "'");
                         std::vector<TypeP> args;
                         for (const TypeP& a : c.args)
                           if (!isSizeTy(a)) args.push_back(stripSizeTags(a));
                         return mkTcon(c.tag, std::move(args));
                       }},
      t->v);
}

std::vector<TName> tyVars(const TypeP& t) {
  std::vector<TName> out;
  collectTyVars(t, out);
  return out;
}

// Keeps the first occurrence of each name in order, so a -> b -> a gives a, b. The search is
// linear, which suits the few variables of a type.
std::vector<TName> distinctTyVars(const TypeP& t) {
  std::vector<TName> out;
  for (TName& n : tyVars(t))
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(std::move(n));
  return out;
}

bool typesFun2(const TypeP& a, const TypeP& b) {
  if (asTvar(a)) return a == b;
  if (const Tarrow* fa = asTarrow(a)) {
    const Tarrow* fb = asTarrow(b);
    return fb && typesFun2(fa->domain, fb->domain) && typesFun2(fa->range, fb->range);
  }
  const Tcon& ca = *asTcon(a);
  const Tcon* cb = asTcon(b);
  if (!cb) return false;
  // Two built-in vectors compare every argument, sizes included, so a vector with a size differs
  // from one without. Other constructors must have equal tags, and their size arguments are left
  // out on both sides.
  if (ca.tag.kind == TagKind::Tvector && cb->tag.kind == TagKind::Tvector) return allTypesFun2(ca.args, cb->args);
  return ca.tag == cb->tag && allTypesFun2(withoutSizes(ca.args), withoutSizes(cb->args));
}

// Variables and constructors are ruled out first, each with its own message, so that only an arrow
// reaches the last line.
const TypeP& tyDom(const TypeP& t) {
  if (asTvar(t)) orvo::fatal("PANIC: tyDom: found Tvar rather than Tarrow");
  if (asTcon(t)) orvo::fatal("PANIC: tyDom: found Tcon rather than Tarrow");
  return asTarrow(t)->domain;
}

const TypeP& tyRg(const TypeP& t) {
  const Tarrow* a = asTarrow(t);
  if (!a) orvo::fatal("PANIC: tyRg: applied to non-arrow-type");
  const TypeP* r = &a->range;
  while (const Tarrow* inner = asTarrow(*r)) r = &inner->domain;
  return *r;
}

// Variables, constructors and arrows take the numbers 1 to 3 by their place in the variant. The
// tag overload starts at 4, so the two ranges do not overlap; a fourth kind of type would need
// that offset raised.
int fromEnum(const TypeP& t) { return static_cast<int>(t->v.index()) + 1; }

int fromEnum(const Ttag& tag) { return static_cast<int>(tag.kind) + 4; }

void toEnumType(int) { orvo::fatal("toEnum not implemented for Type"); }

void toEnumTtag(int) { orvo::fatal("toEnum not implemented for Ttag"); }

void unimplemented(const std::string& what) { orvo::fatal(what + ": unimplememented operation"); }

std::string unwordsList(const std::vector<std::string>& words) {
  std::string out;
  // The space goes before each word but the first, so an empty list gives an empty text and there
  // is no trailing space.
  for (size_t i = 0; i < words.size(); ++i) out += (i ? " " : "") + words[i];
  return out;
}

}  // namespace TypeDefs
