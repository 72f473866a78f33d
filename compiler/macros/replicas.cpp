#include "macros/replicas.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "macros/box_locals.h"
#include "macros/expansion_bounds.h"
#include "syntax/first_bindings.h"
#include "macros/macro_env.h"
#include "macros/wire_macros.h"
#include "macros/wire_resolution.h"
#include "syntax/env.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

// A copy, the box it was made from, and how many copies of it are made in
// all, counting the copies of the boxes around it.
struct Copy {
  DeclP copy, source;
  uint64_t copies;
};

// The boxes whose local declarations are being expanded, outermost first (a
// copy of one of them inside itself would be made again in every copy), and
// how many copies of the innermost one are made in all.
struct Path {
  std::vector<DeclP> boxes;
  uint64_t copies = 1;
};

// The boxes and templates in scope by name, the first of a name winning.
using Boxes = orvo::Env<std::string, DeclP>;

// The boxes in scope of a declaration list: the list's templates, then its
// boxes, in front of the outer ones. Most lists copy no box, so the table is
// made on first use.
class BoxTable {
 public:
  // The list and the outer table (null for none) must outlive the table.
  BoxTable(const BoxTable* outer, const Decls& decls) : outer_(outer), decls_(&decls) {}
  const Boxes& boxes() const;

 private:
  const BoxTable* outer_;
  const Decls* decls_;
  mutable std::optional<Boxes> boxes_;
};

const Boxes& BoxTable::boxes() const {
  if (boxes_) return *boxes_;
  Decls templates = templateBoxes(*decls_);
  std::vector<std::pair<std::string, DeclP>> named;
  named.reserve(templates.size() + decls_->size());
  for (const DeclP& t : templates) named.emplace_back(as<BoxD>(t)->name, t);
  for (const DeclP& d : *decls_)
    if (auto* box = as<BoxD>(d)) named.emplace_back(box->name, d);
  boxes_ = withFirstBindings(outer_ ? outer_->boxes() : Boxes{}, std::move(named));
  return *boxes_;
}

Decls expandReplicasWith(const Decls& decls, const BoxTable* outer, const Path& path);

DeclP rename(const BoxD& box, const std::string& name) {
  BoxD copy = box;
  copy.name = name;
  return mkDecl(std::move(copy));
}

std::vector<Copy> replicateBox(const ReplD& r, const Boxes& boxes, const Path& path) {
  if (r.count && *r.count < 1) return {};
  const DeclP* source = boxes.find(r.first);
  if (!source) orvo::fatal(r.first + " is not a valid box id");
  if (std::find(path.boxes.begin(), path.boxes.end(), *source) != path.boxes.end())
    orvo::fatal(r.first + " is replicated inside itself");
  const BoxD& box = *as<BoxD>(*source);
  if (!r.count) return {Copy{rename(box, r.second), *source, path.copies}};
  const uint64_t all =
      copiesWithin(static_cast<uint64_t>(*r.count), path.copies, "replication of " + r.first + " as " + r.second);
  std::vector<Copy> copies;
  for (int64_t i = 1; i <= *r.count; ++i)
    copies.push_back(Copy{rename(box, r.second + std::to_string(i)), *source, all});
  return copies;
}

// A box body's local declarations get their wiring macros expanded with the
// body's own tables and are then a scope of their own.
DeclP expandBoxLocals(const BoxTable& boxes, const Copy& c, const Path& path) {
  return withLocalDecls(c.copy, [&](const Decls& ds) {
    // Most boxes declare nothing of their own: nothing to expand there.
    if (ds.empty()) return ds;
    Path inner = path;
    inner.boxes.push_back(c.source);
    inner.copies = c.copies;
    return expandReplicasWith(expandWireDecls(macroEnv(ds), {}, ds), &boxes, inner);
  });
}

Decls expandReplicasWith(const Decls& decls, const BoxTable* outer, const Path& path) {
  const BoxTable boxes(outer, decls);
  // Every copy is made before any box's local declarations are expanded.
  std::vector<Copy> made;
  bool asWritten = true;  // no declaration to drop, copy or look into
  for (const DeclP& d : decls) {
    if (auto* r = as<ReplD>(d)) {
      std::vector<Copy> copies = replicateBox(*r, boxes.boxes(), path);
      made.insert(made.end(), std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
      asWritten = false;
    } else if (const Decls* locals = localDecls(d)) {
      asWritten = asWritten && locals->empty();
    } else {
      asWritten = asWritten && !as<TemplateD>(d);
    }
  }
  // Most lists are so: their wires are resolved in the list itself.
  if (asWritten) return resolveWiring(decls);

  Decls expanded;
  expanded.reserve(made.size() + decls.size());
  for (const Copy& c : made) expanded.push_back(expandBoxLocals(boxes, c, path));
  for (const DeclP& d : decls)
    if (!as<ReplD>(d) && !as<TemplateD>(d)) expanded.push_back(expandBoxLocals(boxes, Copy{d, d, path.copies}, path));
  return resolveWiring(expanded);
}

}  // namespace

AModule expandReplicas(const AModule& m) { return AModule{m.name, expandReplicasWith(m.decls, nullptr, {})}; }

}  // namespace AbsSyn
