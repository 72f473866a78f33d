// Text forms of the internal types: the display form that messages, traces
// and dumps show (int->bool, vector 4 of float, (a->b)->[a]), the name form of
// type-variable names, and the constructor form that spells out the variants
// (Tcon Tint [Tcon TSIZE8 []]). Also the text forms of annotations.
#pragma once

#include <string>
#include <vector>

#include "syntax/annot_types.h"
#include "syntax/typedefs.h"

namespace TypeDefs {

// ---------------------------------------------------------------- display form

std::string tyText(const TypeP& t);
// The display of Tcon tag args.
std::string showTypeSource(const Ttag& tag, const std::vector<TypeP>& args);
std::string tagText(const Ttag& tag);
// An Id's text, or "t" and the number of a Sym.
std::string tnameText(const TName& n);

// Precedence for parentheses: an arrow has the level 0, every other type 10.
int precOf(const TypeP& t);
// The display of value, in parentheses unless the context's level is below
// the value's.
std::string showPrec(const TypeP& context, const TypeP& value);

// ---------------------------------------------------------------- name and constructor forms

// Id "x" or Sym n.
std::string showTName(const TName& n);
std::string showTypeCon(const TypeP& t);
std::string tagshow(const Ttag& tag);

}  // namespace TypeDefs

namespace AbsSyn {

// "ALex 3 4", "ADest (-1)", "AType int->bool", "AComment \"c\"".
std::string showAnnot(const Annot& a);
// Empty for an empty set, else "<<" + the annotations separated by ", " + ">>".
std::string showAnnots(const Annots& as);

}  // namespace AbsSyn
