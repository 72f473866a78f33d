/*
 * Writes a type as a text key and numbers the distinct keys, so that repeated types can be found
 * by comparing numbers. TypeNumbers looks a type up first by its node and only then by its key.
 */
#include "trafo_state/type_keys.h"

#include <cstring>

#include "syntax/type_ops.h"

namespace TraMonad {

using namespace TypeDefs;

namespace {

// Every part written with its length or between brackets, so that no two
// different types share a key.
void putName(std::string& out, const std::string& name) {
  // The length in front marks where the name ends: "ab" becomes "2:ab", whatever characters the
  // name holds.
  out += std::to_string(name.size());
  out += ':';
  out += name;
}

void putKey(std::string& out, const TypeP& t) {
  if (const Tvar* v = asTvar(t)) {
    if (const Id* id = std::get_if<Id>(&v->name)) {
      out += 'i';
      putName(out, id->name);
    } else {
      out += 's' + std::to_string(std::get<Sym>(v->name).number) + ';';
    }
  } else if (const Tarrow* a = asTarrow(t)) {
    out += 'a';
    putKey(out, a->domain);
    putKey(out, a->range);
  } else {
    const Tcon& c = *asTcon(t);
    out += 'c' + std::to_string(static_cast<int>(c.tag.kind)) + '.';
    if (c.tag.kind == TagKind::Tdata) putName(out, c.tag.name);
    if (c.tag.kind == TagKind::Tsize) out += std::to_string(c.tag.size) + ';';
    out += '(';
    // Size arguments are left out except under a vector, so types differing only in those sizes
    // get one key.
    for (const TypeP& arg : c.args)
      if (c.tag.kind == TagKind::Tvector || !isSizeTy(arg)) putKey(out, arg);
    out += ')';
  }
}

}  // namespace

std::string typeKey(const TypeP& t) {
  std::string out;
  putKey(out, t);
  return out;
}

int64_t TypeNumbers::of(const TypeP& t) {
  auto node = byNode_.find(t.get());
  if (node != byNode_.end()) return node->second;
  // The count is taken before the insertion, so new keys get 0, 1, 2 and so on, while a known key
  // keeps its number.
  int64_t n = byKey_.emplace(typeKey(t), static_cast<int64_t>(byKey_.size())).first->second;
  byNode_.emplace(t.get(), n);
  // Without this handle a node could be freed and its address reused by another type, which
  // byNode_ would then give the wrong number.
  held_.push_back(t);
  return n;
}

std::string TypeNumbers::of(const std::vector<TypeP>& ts) {
  std::string out(ts.size() * sizeof(int64_t), '\0');
  for (size_t i = 0; i < ts.size(); ++i) {
    int64_t n = of(ts[i]);
    std::memcpy(&out[i * sizeof n], &n, sizeof n);
  }
  return out;
}

}  // namespace TraMonad
