/*
 * Links are typed by unifying the type of the wire they hang on with the type of their other end,
 * which is a box's wire or a stream. t_link finds that end in the global environment, unifies,
 * then has t_link_props check the initial values, and returns the link annotated with the wire's
 * type. The order matters for messages, since each step sets the current location just before it
 * unifies.
 */
#include "typing/links.h"

#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "typing/finish_types.h"
#include "typing/hm_pat.h"
#include "typing/location.h"
#include "typing/tc.h"
#include "typing/tc_display.h"
#include "typing/type_of.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TypeP;

LinkProps t_link_props(TcM& m, const TypeP& wireType, const LinkProps& props) {
  LinkProps out;
  for (const LinkProp& p : props) {
    const LPInitial* init = std::get_if<LPInitial>(&p);
    if (!init) {
      // Properties without a value pass through unchanged, and the order of the list is kept.
      out.push_back(p);
      continue;
    }
    ExpP r = tc(m, init->value);
    tcLocated(getALex(init->value));
    unify(m, typeOf(r), wireType);
    // The types are finished here because the initial value is checked as an expression of its
    // own.
    out.push_back(LPInitial{finishExpTypes(m, r)});
  }
  return out;
}

std::optional<TypeP> lookupBoxWire(TcM& m, const std::string& b, const std::string& w) {
  std::optional<GlobalKind> kind = tcQuery2(m, b);
  const GlBox* box = kind ? std::get_if<GlBox>(&*kind) : nullptr;
  if (!box) return std::nullopt;
  for (const auto* wires : {&box->inputs, &box->outputs})
    for (const auto& [name, t] : *wires)
      if (name == w) return t;
  return std::nullopt;
}

std::string linkEnd(const Link& link) {
  if (const auto* c = std::get_if<ConnectL>(&link)) return c->box + "." + c->port;
  return std::get<StreamL>(link).name;
}

Link t_link(TcM& m, const TypeP& expected, const Link& link, const std::string& wire) {
  return std::visit(
      orvo::overloaded{
          [&](const ConnectL& c) -> Link {
            std::optional<TypeP> t = lookupBoxWire(m, c.box, c.port);
            if (!t) orvo::fatal("link to unknown wire " + orvo::showString(c.box + "." + c.port));
            tcLocated(wire);
            unify(m, expected, *t);
            LinkProps props = t_link_props(m, *t, c.props);
            return setAType(Link{ConnectL{c.box, c.port, std::move(props), c.annots}}, expected);
          },
          [&](const StreamL& s) -> Link {
            std::optional<GlobalKind> kind = tcQuery2(m, s.name);
            if (!kind) orvo::fatal(orvo::showString(getALex(s.annots)) + "link to unknown stream " + s.name);
            if (!std::holds_alternative<GlStream>(*kind))
              orvo::fatal("link_output unknown datatype " + showGlobalKind(*kind));
            // A stream declared by t_stream_decl has no quantified variables, so this yields its
            // one shared type: a link that makes it Int makes it Int for the stream's other links
            // too.
            TypeP ts = hm_patt(m, s.name);
            tcLocated(wire);
            unify(m, expected, ts);
            // After the unification expected and the stream's type agree, so either could be
            // handed to the properties.
            LinkProps props = t_link_props(m, expected, s.props);
            return setAType(Link{StreamL{s.name, std::move(props), s.annots}}, expected);
          },
      },
      link);
}

}  // namespace Typing
