// The small pieces of the printer: calling conventions, links, type
// annotations, comments, input/output declarations and the shared texts.
#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"

namespace Pretty {

Doc ppPrime(const TEnv&, const AbsSyn::AModule&) {
  orvo::fatal("PANIC: pp' called on AModule; use pp'Module instead!!!");
}

Doc ppPrime(const TEnv&, AbsSyn::CallSafety s) { return text(ShowAnnot::show(s)); }
Doc ppPrime(const TEnv&, AbsSyn::CallConv c) { return text(ShowAnnot::show(c)); }
Doc ppPrime(const TEnv&, const AbsSyn::Link& l) { return text(ShowAnnot::show(l)); }

// Only the presence of the key counts; the type stored under it is not looked at.
bool withTypes(const TEnv& env) { return env.find("WITHTYPES") != nullptr; }

namespace {

// Without types the result is the empty text and not a failure, so a caller can place it after a
// node without asking first.
Doc typeAnnot(const TEnv& env, const AbsSyn::Annots& annots) {
  return text(withTypes(env) ? ShowAnnot::typeSuffix(annots) : std::string());
}

}  // namespace

Doc ppTypeAnnot(const TEnv& env, const AbsSyn::ExpP& e) { return typeAnnot(env, AbsSyn::annotof(e)); }
Doc ppTypeAnnot(const TEnv& env, const AbsSyn::DeclP& d) { return typeAnnot(env, AbsSyn::annotof(d)); }

Doc ppComment(const Doc& d) { return row({text("{-"), d, text("-}")}); }

// The inner row keeps the quotes tight around the device name, as in stream s from "dev". The
// timing is unpacked but not printed.
Doc ppIODecl(const std::string& keyword, const AbsSyn::IODevice& dev) {
  const auto& [input, name, device, timing] = dev;
  return rowBlanks({text(keyword), text(name), row({text(input ? "from \"" : "to \""), text(device), text("\"")})});
}

// Only b is measured, so a long a does not force a break. A b of 69 characters still goes beside
// a, one of 70 goes below it.
Doc ppBesideOrAbove(const Doc& a, const Doc& b) {
  return renderedLengthUpTo(b, 70) < 70 ? besideBlank(a, b) : above(a, b);
}

Doc dollarGreater() { return text("$>"); }
Doc dollarLess() { return text("$<"); }
Doc dollarBang() { return text("$!"); }
Doc dollarDollar() { return text("$$"); }
Doc doubleColon() { return text("::"); }
Doc barSeparator() { return aboveNoOverlap(blank(), text("|")); }

}  // namespace Pretty
