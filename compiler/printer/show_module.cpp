// The two displays of a whole program: the module line, then one
// declaration after another, each ended by a line break.
#include "printer/show_annot.h"

namespace ShowAnnot {

namespace {

template <class F>
std::string text(const AbsSyn::AModule& m, F decl) {
  std::string out = "module " + m.name + "\n";
  for (const AbsSyn::DeclP& d : m.decls) {
    out += decl(d);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string ashow(const AbsSyn::AModule& m) {
  return text(m, [](const AbsSyn::DeclP& d) { return ashow(d); });
}
std::string show(const AbsSyn::AModule& m) {
  return text(m, [](const AbsSyn::DeclP& d) { return show(d); });
}

}  // namespace ShowAnnot
