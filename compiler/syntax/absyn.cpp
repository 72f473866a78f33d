/*
 * Supplies the shared fieldless nodes, each built on first call, and the kind numbers used in
 * messages. Expression and declaration numbers come from tables indexed by variant position, so
 * their entries must follow the order of ExpNode and DeclNode.
 */
#include "syntax/absyn.h"

#include "syntax/fatal.h"

namespace AbsSyn {

const DeclP& noDecl() {
  static const DeclP d = mkDecl(NoDecl{});
  return d;
}
const TypeP& boolT() {
  static const TypeP t = mkType(BoolT{});
  return t;
}
const TypeP& charT() {
  static const TypeP t = mkType(CharT{});
  return t;
}

int fromEnum(const Exp& e) {
  // BoolE has index 2 in ExpNode and so gets 4. The assertion checks the length alone: swapping
  // two alternatives still compiles but exchanges their numbers.
  static constexpr int kinds[] = {1,  2,  4,  7,  10, 13, 14, 31, 24, 27, 20, 21, 22, 5,  8,  25, 11, 12, 6,  15, 19,
                                  18, 23, 28, 9,  17, 29, 30, 32, 33, 43, 26, 34, 35, 36, 37, 38, 39, 40, 41, 42};
  static_assert(std::size(kinds) == std::variant_size_v<ExpNode>);
  return kinds[e.v.index()];
}

int fromEnum(const Decl& d) {
  // FunD has index 5 and gets 8.
  static constexpr int kinds[] = {2,  3,  4,  5,  6,  8,  9,  10, 11, 18, 15, 7,  12, 13, 14, 16, 17, 19, 20, 21,
                                  22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 37, 38, 41};
  static_assert(std::size(kinds) == std::variant_size_v<DeclNode>);
  return kinds[d.v.index()];
}

// The thirteen final type variants are numbered 1 to 13 in order; the macro
// form, gone once macro expansion has run, takes the next number.
int fromEnum(const Type& t) { return static_cast<int>(t.v.index()) + 1; }

void toEnumExp(int) { orvo::fatal("PANIC: toEnum not implemented for Exp"); }
void toEnumDecl(int) { orvo::fatal("PANIC: toEnum not implemented for Decl"); }
void toEnumType(int) { orvo::fatal("PANIC: toEnum not implemented for AbsSyn.Type"); }

}  // namespace AbsSyn
