/*
 * Writes types as text keys by which repeated entries can be found. putKey goes through the type
 * recursively, starting each kind of node with its own letter, and typeKey and typeListKey collect
 * the text.
 */
#include "trafos/type_keys.h"

#include "syntax/rc.h"
#include "syntax/type_ops.h"

namespace TraMonad {

using namespace TypeDefs;

namespace {

// Every part written with its length or between brackets, so that no two
// different types share a key.
void putName(std::string& out, const std::string& name) {
  // The length tells where the name ends, whatever characters it holds: ab becomes 2:ab.
  out += std::to_string(name.size());
  out += ':';
  out += name;
}

void putKey(std::string& out, const TypeP& t) {
  std::visit(orvo::overloaded{[&](const Tvar& v) {
                                // The letters keep named and numbered variables apart: the name a
                                // gives i1:a and number 7 gives s7; where the semicolon ends the
                                // digits.
                                if (const Id* id = std::get_if<Id>(&v.name)) {
                                  out += 'i';
                                  putName(out, id->name);
                                } else {
                                  out += 's' + std::to_string(std::get<Sym>(v.name).number) + ';';
                                }
                              },
                              [&](const Tarrow& a) {
                                // No brackets are needed, because the key of the domain shows by
                                // itself where it ends.
                                out += 'a';
                                putKey(out, a.domain);
                                putKey(out, a.range);
                              },
                              [&](const Tcon& c) {
                                out += 'c' + std::to_string(static_cast<int>(c.tag.kind)) + '.';
                                if (c.tag.kind == TagKind::Tdata) putName(out, c.tag.name);
                                if (c.tag.kind == TagKind::Tsize) out += std::to_string(c.tag.size) + ';';
                                out += '(';
                                for (const TypeP& a : c.args)
                                  if (c.tag.kind == TagKind::Tvector || !isSizeTy(a)) putKey(out, a);
                                out += ')';
                              }},
             t->v);
}

}  // namespace

std::string typeKey(const TypeP& t) {
  std::string out;
  putKey(out, t);
  return out;
}

std::string typeListKey(const std::vector<TypeP>& ts) {
  std::string out;
  // The keys can be joined without a separator since each one marks its own end. An empty list
  // gives an empty key.
  for (const TypeP& t : ts) putKey(out, t);
  return out;
}

}  // namespace TraMonad
