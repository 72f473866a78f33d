/*
 * Builds each finding's text by concatenation and returns it; nothing is printed or kept here, so
 * the caller decides where the text goes.
 */
#include "checks/messages.h"

#include "printer/show_annot.h"

namespace AbsSyn {

std::string notDeclaredMsg(const std::string& ctx, const std::string& name) {
  return ctx + ": " + name + " not declared\n";
}

std::string declaredAlreadyMsg(const std::string& ctx, const std::string& name) {
  // Only this message drops the separator for an empty context; the others would then start with
  // ": ".
  return (ctx.empty() ? "" : ctx + ": ") + name + " declared already\n";
}

std::string argCountMsg(const std::string& ctx, const std::string& kind, const std::string& subject) {
  return ctx + ": too " + kind + " args: " + subject + "\n";
}

std::string pattcountmsg(const std::string& ctx, const std::string& kind, const ExpP& pattern) {
  return ctx + ": too " + kind + " patts: " + ShowAnnot::ashow(pattern) + "\n";
}

std::string notConstructorMsg(const std::string& ctx, const std::string& name) {
  return ctx + ": " + name + " is not a constructor\n";
}

std::string scopename(const Names& path) {
  std::string out;
  // Walks backwards because the path is innermost first: {"inner", "outer"} gives "outer.inner",
  // and an empty path gives the empty context.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (it != path.rbegin()) out += ".";
    out += *it;
  }
  return out;
}

std::string dotname(const End& end) { return end.first + "." + end.second; }

std::string wiredmsg(const std::string& ctx, const End& local, const End& other) {
  // Local b.x and other stream.s give "stream.s already wired to b.x".
  bool streamFirst = other.first == "stream";
  return ctx + ": " + dotname(streamFirst ? other : local) + " already wired to " +
         dotname(streamFirst ? local : other) + "\n";
}

}  // namespace AbsSyn
