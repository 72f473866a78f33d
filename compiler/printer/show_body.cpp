// The two displays of box bodies. The time and space bound is never shown.
#include "printer/show_annot.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

std::string rule(const Match& m) { return ashow(m.first) + " -> " + ashow(m.second); }

// "  r1\n| r2 ...", no line break at the end.
std::string showRules(const Matches& rules) { return rules.empty() ? "" : "  " + showWithSep(rule, "\n| ", rules); }

std::string showHandlers(const std::vector<Handler>& handlers) {
  auto handler = [](const Handler& h) {
    const auto& [exn, pattern, result] = h;
    return exn + " " + ashow(pattern) + " -> " + ashow(result);
  };
  return handlers.empty() ? "" : "\nhandle\n  " + showWithSep(handler, "\n| ", handlers);
}

// Local boxes always in the plain declaration display.
std::string showBoxes(const Decls& boxes) {
  if (boxes.empty()) return "";
  return "\nboxes\n" + showWithSep([](const DeclP& d) { return show(d); }, ";\n", boxes) + "\nend";
}

std::string text(const Body& b, bool annotated) {
  auto rules = [&](const Matches& rs) { return annotated ? showMatches(rs) : showRules(rs); };
  auto body = [&](const char* keyword, const auto& x, const std::string& second) {
    std::string out = keyword;
    out += '\n';
    out += rules(x.rules);
    out += second;
    out += showHandlers(x.handlers);
    out += showBoxes(x.decls);
    return out;
  };
  return std::visit(orvo::overloaded{
                        [&](const UnfairB& x) { return body("match", x, ""); },
                        [&](const FairB& x) { return body("fair", x, ""); },
                        // The plain display leaves out the second rules.
                        [&](const RFairB& x) { return body("rfair", x, annotated ? showMatches(x.rules2) : ""); },
                    },
                    b);
}

}  // namespace

std::string ashow(const Body& b) { return text(b, true); }
std::string show(const Body& b) { return text(b, false); }

}  // namespace ShowAnnot
