/*
 * Finds names that are declared more than once and appends a message for each clash to a shared
 * error string, so checking continues after the first one. defname reduces a declaration to its
 * kind and name, on which the other checks build. checkdups and checkinouts also carry the names
 * seen so far on to the next call, whereas the box and stream checks compare against a list they
 * leave unchanged.
 */
#include "checks/duplicates.h"

#include <algorithm>
#include <unordered_map>

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

const std::string& devName(const IODevice& dev) { return std::get<1>(dev); }

// A merged group whose clauses define one name twice over.
bool definesTwice(const DeclP& d) {
  const auto* f = as<MFunD>(d);
  // Clauses with patterns may share a name, as they are cases of one function. "f = 1" beside "f =
  // 2", or beside "f x = 2", counts as a double definition; a single clause without patterns is a
  // plain value.
  return f && f->clauses.size() > 1 &&
         std::any_of(f->clauses.begin(), f->clauses.end(), [](const Clause& c) { return c.first.empty(); });
}

}  // namespace

std::pair<std::string, std::string> defname(const DeclP& d) {
  using Def = std::pair<std::string, std::string>;
  return std::visit(orvo::overloaded{
                        [](const BoxD& x) {
                          return Def{"box", x.name};
                        },
                        [](const ConstantD& x) {
                          return Def{"constant", x.name};
                        },
                        [](const ExnD& x) {
                          return Def{"exception", x.name};
                        },
                        [&](const FunD& x) {
                          // A FunD passes as a local value only; one with parameters is an
                          // internal error here.
                          if (!x.params.empty()) orvo::fatal("PANIC: defname: " + ShowAnnot::show(d));
                          return Def{"local", x.name};
                        },
                        [](const StreamD& x) {
                          return Def{"stream", devName(*x.dev)};
                        },
                        [](const PortD& x) {
                          return Def{"port", devName(*x.dev)};
                        },
                        [](const FifoD& x) {
                          return Def{"fifo", devName(*x.dev)};
                        },
                        [](const InterruptD& x) {
                          return Def{"interrupt", devName(*x.dev)};
                        },
                        [](const MMapD& x) {
                          return Def{"mmap", devName(*x.dev)};
                        },
                        [](const UnionD& x) {
                          return Def{"union", x.name};
                        },
                        [](const ForeignImpD& x) {
                          return Def{"foreignimp", x.name};
                        },
                        [](const MFunD& x) {
                          return Def{"function", x.name};
                        },
                        [&](const auto&) -> Def { orvo::fatal("PANIC: defname: " + ShowAnnot::show(d)); },
                    },
                    d->v);
}

// The kind is replaced by "stream" whatever it was, so a fifo q gives ("stream", "q"), the same
// pair that linkend makes for a link to q.
End streamdefname(const DeclP& d) { return {"stream", defname(d).second}; }

NameSet checkdups(const std::string& ctx, NameSet names, std::string& errs, const Decls& defs) {
  // The set is taken over by value and returned enlarged, so a caller can thread it through
  // several lists and catch clashes between them.
  GrowingNameSet seen(std::move(names));
  for (const DeclP& d : defs) {
    auto [kind, name] = defname(d);
    // With three declarations of one name, the second and the third are both reported.
    if (!seen.add(name)) errs += declaredAlreadyMsg(ctx + " " + kind, name);
    // Tested apart from the set, so one group can yield both messages.
    if (definesTwice(d)) errs += declaredAlreadyMsg(ctx + " local", name);
  }
  return std::move(seen).done();
}

void checkboxclashes(const std::string& ctx, const NameSet& defined, std::string& errs, const std::vector<WB>& boxes) {
  // Box names are compared but not added, so two boxes of the same name go unnoticed here.
  for (const WB& b : boxes)
    if (has(defined, b.name)) errs += declaredAlreadyMsg(ctx + " box", b.name);
}

void checkstreamclashes(const std::string& ctx, const Decls& values, std::string& errs, const Decls& streams) {
  std::unordered_map<std::string, std::string> kinds;
  for (const DeclP& d : values) {
    auto [kind, name] = defname(d);
    // emplace keeps the first entry, so the message names the kind of the first value with that
    // name.
    kinds.emplace(std::move(name), std::move(kind));
  }
  for (const DeclP& s : streams) {
    auto [kind, name] = defname(s);
    auto other = kinds.find(name);
    // This message starts with the stream's own source position, which the other checks leave out.
    if (other != kinds.end())
      errs += getALex(s) + ":" + ctx + " " + kind + ": " + name + " declared already as " + other->second + "\n";
  }
}

void checkinouts(EndList& seen, std::string& errs, const Names& path, const std::vector<PortEntry>& entries) {
  // Checked before the loop, as front() needs an element; an empty path stops even when there are
  // no entries.
  if (path.empty()) orvo::fatal("PANIC: checkinouts: empty scope path");
  for (const PortEntry& p : entries) {
    // The path starts with the innermost name: for the path b, m and port p the end is (b, p).
    End end{path.front(), p.name};
    // A repeated end is reported but not pushed again.
    if (seen.contains(end))
      errs += declaredAlreadyMsg(scopename(path), dotname(end));
    else
      seen.pushFront(end);
  }
}

}  // namespace AbsSyn
