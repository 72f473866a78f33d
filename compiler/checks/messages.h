// The wording of the name pass's findings. Every message ends with a
// newline; a context is the scope name of the boxes around the finding
// (empty at the top level), possibly followed by a blank and a kind word.
#pragma once

#include <string>
#include <utility>

#include "syntax/absyn.h"

namespace AbsSyn {

// A link end: (box, port), or ("stream", stream name).
using End = std::pair<std::string, std::string>;

// ctx + ": " + name + " not declared", also for an empty context.
std::string notDeclaredMsg(const std::string& ctx, const std::string& name);
// name + " declared already" for an empty context, else ctx + ": " + ...
std::string declaredAlreadyMsg(const std::string& ctx, const std::string& name);
// ctx + ": too " + kind + " args: " + subject (kind "many" or "few").
std::string argCountMsg(const std::string& ctx, const std::string& kind, const std::string& subject);
// ctx + ": too " + kind + " patts: " + the source display of the pattern.
std::string pattcountmsg(const std::string& ctx, const std::string& kind, const ExpP& pattern);
// ctx + ": " + name + " is not a constructor".
std::string notConstructorMsg(const std::string& ctx, const std::string& name);

// The names of a scope path (innermost first) outermost first, joined by ".".
std::string scopename(const Names& path);
// "x.y".
std::string dotname(const End& end);
// ctx + ": " + one end + " already wired to " + the other: a stream end is
// written first, otherwise the local end.
std::string wiredmsg(const std::string& ctx, const End& local, const End& other);

}  // namespace AbsSyn
