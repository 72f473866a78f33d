/*
 * Builds the text forms of types and annotations as plain strings, with no state kept between
 * calls. tyText leads the display form: it sends names to tnameText, constructed types to
 * showTypeSource and arrow domains to showPrec, and the last two call back into tyText for nested
 * types. showTypeCon recurses on its own and spells out the variants. The annotation printers at
 * the end rest on tyText for the types they carry.
 */
#include "syntax/type_text.h"

#include "syntax/literal_size.h"
#include "syntax/show_value.h"

namespace TypeDefs {

namespace {

std::string joined(const std::vector<TypeP>& ts, const char* sep, std::string (*show)(const TypeP&)) {
  std::string out;
  for (size_t i = 0; i < ts.size(); ++i) out += (i ? sep : "") + show(ts[i]);
  return out;
}

// For a two-argument vector whose size is a number or a variable: its size
// text and its element type.
const TypeP* vectorLevel(const Ttag& tag, const std::vector<TypeP>& args, std::string* dim) {
  // The size must be the first of exactly two arguments. dim is written only when an element is
  // returned, and the returned pointer leads into args, so it lasts no longer than args does.
  if (tag.kind != TagKind::Tvector || args.size() != 2) return nullptr;
  if (const Tvar* v = asTvar(args[0])) {
    *dim = tnameText(v->name);
  } else if (const Tcon* s = asTcon(args[0]); s && s->tag.kind == TagKind::Tsize && s->args.empty()) {
    *dim = std::to_string(s->tag.size);
  } else {
    // With any other first argument showTypeSource falls back to its general form: the arguments
    // int and float give "(vector int float)".
    return nullptr;
  }
  return &args[1];
}

// "vector " + the sizes of this and the directly nested levels + " of " + the
// innermost element.
std::string vectorText(const std::string& dim, const TypeP* element) {
  std::string sizes = dim, next;
  size_t levels = 1;
  // For a vector of 2 holding a vector of 3 floats, sizes grows from "2" to "2,3", element moves
  // on to float and levels ends at 2, which adds the parentheses: "vector (2,3) of float".
  for (const Tcon* c; (c = asTcon(*element)) && vectorLevel(c->tag, c->args, &next); ++levels) {
    sizes += "," + next;
    element = &c->args[1];
  }
  if (levels > 1) sizes = "(" + sizes + ")";
  return "vector " + sizes + " of " + tyText(*element);
}

}  // namespace

std::string tagText(const Ttag& tag) {
  // Indexed by the number of the TagKind, so the order must be that of the enumeration up to
  // Ttuple; Tdata and Tsize come after it and have their own cases.
  static const char* const names[] = {"bool", "char",  "float", "int",    "nat",  "string",
                                      "time", "space", "word",  "vector", "tuple"};
  switch (tag.kind) {
    case TagKind::Tdata:
      return tag.name;
    case TagKind::Tsize:
      return "{size " + std::to_string(tag.size) + "}";
    default:
      return names[static_cast<size_t>(tag.kind)];
  }
}

std::string tnameText(const TName& n) {
  // Asked first, so a name for which literalSizeBits gives 8 prints as "{size 8}" and not as its
  // own text.
  if (std::optional<int64_t> bits = literalSizeBits(n)) return tagText(mkTsize(*bits));
  if (const Id* id = std::get_if<Id>(&n)) return id->name;
  return "t" + std::to_string(std::get<Sym>(n).number);
}

std::string showTypeSource(const Ttag& tag, const std::vector<TypeP>& args) {
  // Comes before the test for empty arguments, so a tuple without components prints as "()" and
  // not as "tuple".
  if (tag.kind == TagKind::Ttuple) return "(" + joined(args, ",", tyText) + ")";
  if (tag.kind == TagKind::Tdata && tag.name == "list" && !args.empty()) return "[" + tyText(args[0]) + "]";
  std::string dim;
  if (const TypeP* element = vectorLevel(tag, args, &dim)) return vectorText(dim, element);
  if (args.empty()) return tagText(tag);
  return "(" + tagText(tag) + " " + joined(args, " ", tyText) + ")";
}

std::string tyText(const TypeP& t) {
  return std::visit(orvo::overloaded{[](const Tvar& v) { return tnameText(v.name); },
                                     [](const Tcon& c) { return showTypeSource(c.tag, c.args); },
                                     [&](const Tarrow& a) { return showPrec(t, a.domain) + "->" + tyText(a.range); }},
                    t->v);
}

int precOf(const TypeP& t) { return asTarrow(t) ? 0 : 10; }

std::string showPrec(const TypeP& context, const TypeP& value) {
  std::string text = tyText(value);
  // tyText passes the arrow itself as context, at level 0. A domain int has level 10 and stays
  // bare, as in "int->bool"; a domain a->b has level 0, which is not above 0, and becomes
  // "(a->b)".
  return precOf(context) < precOf(value) ? text : "(" + text + ")";
}

std::string showTName(const TName& n) {
  if (const Id* id = std::get_if<Id>(&n)) return "Id " + orvo::showString(id->name);
  return "Sym " + orvo::showIntArg(std::get<Sym>(n).number);
}

std::string tagshow(const Ttag& tag) {
  // Bound to the order of TagKind in the same way as the table in tagText.
  static const char* const names[] = {"Tbool", "Tchar",  "Tfloat", "Tint",    "Tnat",  "Tstring",
                                      "Ttime", "Tspace", "Tword",  "Tvector", "Ttuple"};
  switch (tag.kind) {
    case TagKind::Tdata:
      return "Tdata " + tag.name;
    case TagKind::Tsize:
      return "TSIZE" + std::to_string(tag.size);
    default:
      return names[static_cast<size_t>(tag.kind)];
  }
}

std::string showTypeCon(const TypeP& t) {
  return std::visit(
      orvo::overloaded{
          [](const Tvar& v) { return "Tvar " + showTName(v.name); },
          [](const Tcon& c) { return "Tcon " + tagshow(c.tag) + " [" + joined(c.args, ",", showTypeCon) + "]"; },
          [](const Tarrow& a) { return "Tarrow (" + showTypeCon(a.domain) + ") (" + showTypeCon(a.range) + ")"; }},
      t->v);
}

}  // namespace TypeDefs

namespace AbsSyn {

std::string showAnnot(const Annot& a) {
  using orvo::showIntArg;
  using TypeDefs::tyText;
  // Every alternative of Annot needs a case here, or the visit does not compile.
  return std::visit(
      orvo::overloaded{
          [](const AType& x) { return "AType " + tyText(x.type); },
          [](const AComment& x) { return "AComment " + orvo::showString(*x.text); },
          [](const ALex& x) { return "ALex " + showIntArg(x.line) + " " + showIntArg(x.column); },
          [](const ADest& x) { return "ADest " + showIntArg(x.dest); },
          [](const AFunProp& x) { return "AFunProp " + tyText(x.type); },
          [](const AMaxVars& x) { return "AMaxVars " + showIntArg(x.count); },
          [](const AFrameDepth& x) { return "AFrameDepth " + showIntArg(x.depth); },
          [](const ARax5Signal& x) { return "ARax5Signal " + showIntArg(x.number) + " " + orvo::showString(*x.text); }},
      a);
}

std::string showAnnots(const Annots& as) {
  const AnnotList& list = as.list();
  if (list.empty()) return "";
  std::string out = "<<";
  for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + showAnnot(list[i]);
  return out + ">>";
}

}  // namespace AbsSyn
