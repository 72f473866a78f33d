/*
 * Writes a type as a compact prefix code, the letter of each constructor followed by the codes of
 * its arguments. append, appendTcon and appendArgs call each other and add to one shared string,
 * so the text comes out in the order of the walk. typeAnnotText puts the same code in quotes for
 * the instruction listing.
 */
#include "backend/type_string.h"

#include <variant>

#include "syntax/rc.h"

namespace orvo {

namespace {

using namespace TypeDefs;

void append(const TypeP& t, std::string& out);

void appendArgs(const std::vector<TypeP>& args, std::string& out) {
  for (const TypeP& a : args) append(a, out);
}

// The letter of a base tag; time and space share "p" and drop their arguments.
void appendTcon(const Tcon& c, std::string& out) {
  switch (c.tag.kind) {
    case TagKind::Tbool: out += 'b'; break;
    case TagKind::Tchar: out += 'c'; break;
    case TagKind::Tfloat: out += 'f'; break;
    case TagKind::Tint: out += 'i'; break;
    case TagKind::Tnat: out += 'n'; break;
    case TagKind::Tstring: out += 's'; break;
    case TagKind::Tword: out += 'w'; break;
    case TagKind::Tvector: out += 'v'; break;
    case TagKind::Ttime:
    // Returns at once, so the arguments are not written by the call after the switch.
    case TagKind::Tspace: out += 'p'; return;
    // The count tells where the tuple's parts end, since no closing mark is written: a pair of
    // Tbool and Tchar without arguments gives "t2bc".
    case TagKind::Ttuple: out += 't' + std::to_string(c.args.size()); break;
    case TagKind::Tsize: out += c.tag.size == -1 ? "?" : std::to_string(c.tag.size); break;
    case TagKind::Tdata:
      if (c.tag.name == "list") {
        out += 'l';
        break;
      }
      // Other data types are written with their name, and the closing parenthesis marks the end of
      // their arguments.
      out += "(" + c.tag.name + ":";
      appendArgs(c.args, out);
      out += ")";
      return;
  }
  appendArgs(c.args, out);
}

void append(const TypeP& t, std::string& out) {
  std::visit(overloaded{[&](const Tvar& v) {
                          if (const Id* id = std::get_if<Id>(&v.name))
                            out += "a" + id->name;
                          else
                            out += "?";
                        },
                        [&](const Tarrow& a) {
                          out += 'm';
                          append(a.domain, out);
                          append(a.range, out);
                        },
                        [&](const Tcon& c) { appendTcon(c, out); }},
             t->v);
}

}  // namespace

std::string typeString(const TypeP& t) {
  std::string out;
  append(t, out);
  return out;
}

std::string typeAnnotText(const TypeAnnot& a) {
  // Written without quotes, so it can't be mistaken for a type code.
  if (!a.type) return "NullT";
  std::string out = "\"";
  append(*a.type, out);
  out += '"';
  return out;
}

}  // namespace orvo
