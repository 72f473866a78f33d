// The display of wire links and their properties.
#include "printer/show_annot.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

// A wire name as written: the name, and its index in braces when present.
std::string wireName(const IndexedName& w) { return w.first + (w.second ? "{" + ashow(*w.second) + "}" : ""); }

}  // namespace

std::string show(const LinkProp& p) {
  return std::visit(orvo::overloaded{
                        [](const LPInitial& x) { return "initially " + ashow(x.value); },
                        [](const LPTrace&) -> std::string { return "trace"; },
                        [](const LPWithin& x) { return "within " + showAmount(x.bound); },
                        [](const LPTimeout& x) { return "timeout " + showAmount(x.bound); },
                    },
                    p);
}

std::string initiallyshow(const LinkProps& props) {
  std::string out;
  for (const LinkProp& p : props) out += " " + show(p);
  return out;
}

std::string show(const Link& l) {
  return std::visit(orvo::overloaded{
                        [](const ConnectL& x) { return x.box + "." + x.port + initiallyshow(x.props); },
                        [](const StreamL& x) { return x.name; },
                    },
                    l);
}

std::string show(const MLink& l) {
  return std::visit(
      orvo::overloaded{
          [](const MConnectL& x) { return wireName(x.box) + "." + wireName(x.port) + initiallyshow(x.props); },
          [](const MStreamL& x) { return wireName(x.name); },
      },
      l);
}

}  // namespace ShowAnnot
