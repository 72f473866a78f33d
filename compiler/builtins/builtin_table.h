// The table of the name dispatch: for each of the nineteen builtin names
// with generated code, its forms in order, each a guard on the instance type
// and what to do when the guard holds. The table is a value: the compiler
// uses its own, tests may pass theirs.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "builtins/canon_elem.h"
#include "syntax/absyn.h"
#include "syntax/env.h"
#include "syntax/tc_types.h"

namespace Builtins {

// Makes the declarations of one builtin from the name that reached it, the
// scheme and the instance type.
using Generator = std::function<AbsSyn::Decls(const std::string& name, const Typing::TypeScheme& scheme,
                                              const TypeDefs::TypeP& instance)>;

// A test of the instance type; one that reads an argument the type lacks
// fails.
using Guard = bool (*)(const TypeDefs::TypeP& instance);

// The dispatch starts again under another name, with the same scheme and type.
struct RestartAs {
  std::string name;
};

struct BuiltinForm {
  Guard guard;
  std::variant<Generator, RestartAs> action;
};

// The first form whose guard holds is taken; a name absent, or none of whose
// guards holds, goes to the dispatch's fallback.
using BuiltinTable = orvo::Env<std::string, std::vector<BuiltinForm>>;

// Which form of a builtin's generator: the list or the vector form, or the
// only one of a builtin without forms.
enum class Form { List, Vector, Only };
using GeneratorOf = std::function<Generator(const std::string& builtin, Form form)>;

// The nineteen names with their guards, each form's generator taken from
// generatorOf. "++" at a list or vector first argument restarts as "append".
BuiltinTable builtinTable(const GeneratorOf& generatorOf);

// The compiler's table, made once, with the generator of every form.
const BuiltinTable& compilerBuiltinTable();
// The same for a program whose unions mkVector fills vectors of; the table
// refers to unions.
BuiltinTable compilerBuiltinTable(const CanonUnions& unions);

}  // namespace Builtins
