// Names declared twice: in one name space of a level, and among the inputs
// and outputs of the boxes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "checks/ends.h"
#include "checks/name_set.h"
#include "checks/pairing.h"

namespace AbsSyn {

// The kind word ("box", "constant", "exception", "local", "stream", "port",
// "fifo", "interrupt", "mmap", "union", "foreignimp", "function") and the
// name of a definition; any other declaration is an internal error.
std::pair<std::string, std::string> defname(const DeclP& d);
// ("stream", name) of a stream-like declaration.
End streamdefname(const DeclP& d);

// Each definition's name joins `names`; one already there is reported as
// ctx + " " + kind + ": " + name + " declared already". A function group of
// more than one clause one of which has no patterns defines its name twice:
// ctx + " local: " + name + " declared already".
NameSet checkdups(const std::string& ctx, NameSet names, std::string& errs, const Decls& defs);

// A box named like a constant or function of its level (one of `defined`):
// ctx + " box: " + name + " declared already", boxes in list order.
void checkboxclashes(const std::string& ctx, const NameSet& defined, std::string& errs, const std::vector<WB>& boxes);

// A stream-like declaration named like one of `values` (constants,
// functions, unions, foreign imports, exceptions), which would hide the
// stream from its links: position + ":" + ctx + " " + its kind + ": " + name +
// " declared already as " + the other kind, in list order.
void checkstreamclashes(const std::string& ctx, const Decls& values, std::string& errs, const Decls& streams);

// Each port end (innermost name of the path, port name) joins `seen`; one
// already there is reported as scopename(path) + ": " + box.port +
// " declared already". The path must not be empty.
void checkinouts(EndList& seen, std::string& errs, const Names& path, const std::vector<PortEntry>& entries);

}  // namespace AbsSyn
