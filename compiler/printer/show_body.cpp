// The two displays of box bodies. The time and space bound is never shown.
#include "printer/show_annot.h"
#include "printer/show_put.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

void putRule(std::string& out, const Match& m) {
  putExp(out, m.first);
  putText(out, " -> ");
  putExp(out, m.second);
}

// "  r1\n| r2 ...", no line break at the end.
void putRules(std::string& out, const Matches& rules) {
  if (rules.empty()) return;
  putText(out, "  ");
  putJoined(out, rules, "\n| ", putRule);
}

void putHandler(std::string& out, const Handler& h) {
  const auto& [exn, pattern, result] = h;
  out += exn;
  out += ' ';
  putExp(out, pattern);
  putText(out, " -> ");
  putExp(out, result);
}

void putHandlers(std::string& out, const std::vector<Handler>& handlers) {
  if (handlers.empty()) return;
  putText(out, "\nhandle\n  ");
  putJoined(out, handlers, "\n| ", putHandler);
}

// Local boxes always in the plain declaration display.
void putBoxes(std::string& out, const Decls& boxes) {
  if (boxes.empty()) return;
  putText(out, "\nboxes\n");
  putJoined(out, boxes, ";\n", [](std::string& o, const DeclP& d) { putDecl(o, d, false); });
  putText(out, "\nend");
}

}  // namespace

void putBody(std::string& out, const Body& b, bool annotated) {
  auto body = [&](std::string_view keyword, const auto& x, const Matches* second) {
    putText(out, keyword);
    out += '\n';
    if (annotated)
      putMatches(out, x.rules);
    else
      putRules(out, x.rules);
    if (second) putMatches(out, *second);
    putHandlers(out, x.handlers);
    putBoxes(out, x.decls);
  };
  std::visit(orvo::overloaded{
                 [&](const UnfairB& x) { body("match", x, nullptr); },
                 [&](const FairB& x) { body("fair", x, nullptr); },
                 // The plain display leaves out the second rules.
                 [&](const RFairB& x) { body("rfair", x, annotated ? &x.rules2 : nullptr); },
             },
             b);
}

std::string ashow(const Body& b) { return shown(putBody, b, true); }
std::string show(const Body& b) { return shown(putBody, b, false); }

}  // namespace ShowAnnot
