// The look-up of functions, constructors, exceptions and unions by name in
// one declaration list: the first declaration of a name wins.
#pragma once

#include <unordered_map>
#include <string>

#include "syntax/absyn.h"

namespace AbsSyn {

class DeclFinder {
 public:
  // The list may hold ExnD, UnionD, MFunD, ConstrD and FunD without
  // parameters; any other declaration stops with "funfind: " and its source
  // text.
  explicit DeclFinder(const Decls& decls);
  // The first declaration of the name, or NoDecl.
  const DeclP& funfind(const std::string& name) const;

 private:
  std::unordered_map<std::string, DeclP> first_;
};

}  // namespace AbsSyn
