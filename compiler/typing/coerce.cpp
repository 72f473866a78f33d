/*
 * Decides an explicit coercion by three tests in turn, the table of tags, a string target and full
 * equality, and hands back the target type itself from the first that holds.
 */
#include "typing/coerce.h"

#include "syntax/fatal.h"
#include "syntax/type_text.h"

namespace Typing {

using namespace TypeDefs;

namespace {

bool isNumberTag(TagKind k) { return k == TagKind::Tint || k == TagKind::Tnat || k == TagKind::Tword; }

// The table of allowed conversions by tag; arguments are not looked at.
bool allowedByTag(TagKind from, TagKind to) {
  // The table is not transitive: Tbool to Tint and Tint to Tchar are allowed, but Tbool to Tchar
  // is not.
  switch (from) {
    case TagKind::Tbool:
    case TagKind::Tchar:
    case TagKind::Tfloat:
      return to == from || isNumberTag(to);
    case TagKind::Tint:
    case TagKind::Tnat:
    case TagKind::Tword:
      return to == TagKind::Tbool || to == TagKind::Tchar || to == TagKind::Tfloat || isNumberTag(to);
    case TagKind::Tdata:
      return to == TagKind::Tint;
    default:
      return false;
  }
}

}  // namespace

TypeP coerceType(const TypeP& from, const TypeP& to) {
  const Tcon* f = asTcon(from);
  const Tcon* t = asTcon(to);
  if (f && t && allowedByTag(f->tag.kind, t->tag.kind)) return to;
  // Only the target is looked at, so even a source that is no Tcon, where f is null, is accepted.
  if (t && t->tag.kind == TagKind::Tstring) return to;
  if (f && t && f->tag == t->tag && f->args == t->args) return to;
  orvo::fatal("can't coerce type " + tyText(from) + " to " + tyText(to));
}

}  // namespace Typing
