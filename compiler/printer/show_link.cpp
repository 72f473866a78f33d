// The display of wire links and their properties.
#include "printer/show_annot.h"
#include "printer/show_put.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

// A wire name as written: the name, and its index in braces when present.
void putWireName(std::string& out, const IndexedName& w) {
  out += w.first;
  if (!w.second) return;
  out += '{';
  // The index is a full expression shown by putExp, so its type suffix also lands inside the
  // braces.
  putExp(out, *w.second);
  out += '}';
}

}  // namespace

void putLinkProp(std::string& out, const LinkProp& p) {
  // One lambda handles each kind of property, so a new kind must get its display here before the
  // visit compiles. Bounds go through putAmount: 10 and "ms" give "within 10ms".
  std::visit(orvo::overloaded{
                 [&](const LPInitial& x) {
                   putText(out, "initially ");
                   putExp(out, x.value);
                 },
                 [&](const LPTrace&) { putText(out, "trace"); },
                 [&](const LPWithin& x) {
                   putText(out, "within ");
                   putAmount(out, x.bound);
                 },
                 [&](const LPTimeout& x) {
                   putText(out, "timeout ");
                   putAmount(out, x.bound);
                 },
             },
             p);
}

// The blank comes before each property, so the result can follow a link's name directly and an
// empty list adds nothing. For the same reason the text of initiallyshow starts with a blank when
// there are properties.
void putLinkProps(std::string& out, const LinkProps& props) {
  for (const LinkProp& p : props) {
    out += ' ';
    putLinkProp(out, p);
  }
}

// A connection reads box.port followed by its properties, as in "b.p trace"; a stream is its name
// alone.
void putLink(std::string& out, const Link& l) {
  std::visit(orvo::overloaded{
                 [&](const ConnectL& x) {
                   out += x.box;
                   out += '.';
                   out += x.port;
                   putLinkProps(out, x.props);
                 },
                 [&](const StreamL& x) { out += x.name; },
             },
             l);
}

// Mirrors putLink, except that the box, the port and the stream name may each carry an index, as
// in b{i}.p, before the expression's type suffix is counted.
void putMLink(std::string& out, const MLink& l) {
  std::visit(orvo::overloaded{
                 [&](const MConnectL& x) {
                   putWireName(out, x.box);
                   out += '.';
                   putWireName(out, x.port);
                   putLinkProps(out, x.props);
                 },
                 [&](const MStreamL& x) { putWireName(out, x.name); },
             },
             l);
}

std::string show(const LinkProp& p) { return shown(putLinkProp, p); }
std::string initiallyshow(const LinkProps& props) { return shown(putLinkProps, props); }
std::string show(const Link& l) { return shown(putLink, l); }
std::string show(const MLink& l) { return shown(putMLink, l); }

}  // namespace ShowAnnot
