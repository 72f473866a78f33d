#include "checks/name_pass.h"

#include "checks/duplicates.h"
#include "checks/partition.h"
#include "checks/patterns.h"
#include "checks/repair.h"
#include "checks/unions.h"
#include "checks/wiring.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

Decls joined(std::initializer_list<const Decls*> lists) {
  Decls out;
  for (const Decls* l : lists) out.insert(out.end(), l->begin(), l->end());
  return out;
}

// A box standing for its pairing in the duplicate check of boxes and streams.
DeclP wbbox(const WB& b) { return mkDecl(BoxD{b.name, {}, {}, {}, b.body, Annots()}); }

// The repaired definitions of a level that the duplicate checks see.
struct LevelDefs {
  const Decls &consts, &funs, &exns;
};

// Names defined twice in the name space of boxes and streams and in that of
// the other definitions, streams named like the latter, boxes named like
// constants or functions, and the union checks; returns the names in scope.
NameSet checknames(const std::string& ctx, const DeclPartition& p, const LevelDefs& defs, const std::vector<WB>& wbs,
                   std::string& errs) {
  Decls boxesAndStreams = p.streams;
  for (const WB& b : wbs) boxesAndStreams.push_back(wbbox(b));
  checkdups(ctx, NameSet(), errs, boxesAndStreams);
  NameSet defined = withAll(NameSet(), builtinnames());
  Decls values = joined({&defs.consts, &defs.funs, &p.unions, &p.foreignImps, &defs.exns});
  defined = checkdups(ctx, defined, errs, values);
  checkstreamclashes(ctx, values, errs, p.streams);
  std::vector<std::string> valueNames;
  valueNames.reserve(defs.consts.size() + defs.funs.size());
  for (const Decls* ds : {&defs.consts, &defs.funs})
    for (const DeclP& d : *ds) valueNames.push_back(defname(d).second);
  checkboxclashes(ctx, nameSetOf(std::move(valueNames)), errs, wbs);
  return checkunions(p.unions, defined, errs, p.unions);
}

}  // namespace

NamePassResult namePass(const Decls& decls) { return namePassWith(decls, {}, {}); }

NamePassResult namePassWith(const Decls& decls, const Names& path, const std::vector<End>& outer) {
  DeclPartition p = partitionDecls(decls);
  DeclFinder cd(uniontodecl(p.unions));
  Decls funs = fixalldecls(cd, combinefds(p.funs));
  Decls consts = fixalldecls(cd, p.constants);
  Decls exprs = fixalldecls(cd, p.exprs);
  Decls inits = fixalldecls(cd, p.initials);
  std::vector<WB> wbs = mergebw(fixalldecls(cd, p.boxes), fixalldecls(cd, p.wires));
  if (path.empty() && wbs.empty() && exprs.empty()) orvo::fatal("no top-level boxes or expressions defined");

  std::string ctx = scopename(path);
  Decls exns = joined({&p.exns, &builtinexns()});
  std::string errs = "\n";

  NameSet names = checknames(ctx, p, {consts, funs, exns}, wbs, errs);

  Definitions defs;
  for (const DeclP& e : exns) defs.exns = with(defs.exns, std::get<ExnD>(e->v).name);
  checkdefs(ctx, defs, names, errs, joined({&funs, &exprs}));

  std::vector<End> initial;
  for (const DeclP& s : p.streams) initial.push_back(streamdefname(s));
  if (!wbs.empty()) initial.insert(initial.end(), outer.begin(), outer.end());
  EndList ends(initial);
  LevelScope level{defs, path, names};
  std::vector<WB> resolved = checkboxes(level, ends, errs, wbs);
  checkwiring(level, ends, errs, wbs);
  if (errs != "\n") orvo::fatal(errs);
  return {std::move(resolved), std::move(funs), p.streams, std::move(consts), std::move(inits), p.unions,
          std::move(exprs),    p.foreignImps,   p.exns};
}

}  // namespace AbsSyn
