// The two displays of a whole program: the module line, then one
// declaration after another, each ended by a line break.
#include "printer/show_annot.h"
#include "printer/show_put.h"

namespace ShowAnnot {

namespace {

// A large program's declarations lie all over memory: each node is fetched
// this many declarations ahead of its display.
constexpr size_t kAhead = 4;

// Each declaration is put into one reused text and appended whole: a large
// output then grows in the steps that decide its peak memory, that of the
// output and its last copy, as when declarations were built one by one.
void putModule(std::string& out, const AbsSyn::AModule& m, bool annotated) {
  putTexts(out, "module ", m.name, '\n');
  std::string decl;
  const AbsSyn::Decls& ds = m.decls;
  for (size_t i = 0; i < ds.size(); ++i) {
    if (i + kAhead < ds.size()) __builtin_prefetch(ds[i + kAhead].get());
    decl.clear();
    putDecl(decl, ds[i], annotated);
    putTexts(out, decl, '\n');
  }
}

}  // namespace

std::string ashow(const AbsSyn::AModule& m) { return shown(putModule, m, true); }
std::string show(const AbsSyn::AModule& m) { return shown(putModule, m, false); }

}  // namespace ShowAnnot
