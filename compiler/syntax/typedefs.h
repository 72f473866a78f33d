// The compiler's internal types: the terms that type inference produces,
// unification works on and every later phase inspects.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "syntax/rc.h"

namespace TypeDefs {

// Name of a type variable: one written in the source, or a numbered fresh one.
struct Id {
  std::string name;
  auto operator<=>(const Id&) const = default;
};
struct Sym {
  int64_t number;
  auto operator<=>(const Sym&) const = default;
};
// Ordered: every Id before every Sym; Ids by text (character codes), Syms by number.
using TName = std::variant<Id, Sym>;

enum class TagKind { Tbool, Tchar, Tfloat, Tint, Tnat, Tstring, Ttime, Tspace, Tword, Tvector, Ttuple, Tdata, Tsize };

struct Ttag {
  TagKind kind;
  std::string name;  // Tdata only
  int64_t size = 0;  // Tsize only
  // Tsize only: the size a literal took from its value, as nothing declared
  // one for it. Equality ignores it.
  bool own = false;
  bool operator==(const Ttag& o) const {
    if (kind != o.kind) return false;
    if (kind == TagKind::Tdata) return name == o.name;
    if (kind == TagKind::Tsize) return size == o.size;
    return true;
  }
};

struct Type;
using TypeP = orvo::Rc<Type>;

struct Tvar {
  TName name;
  bool operator==(const Tvar&) const = default;
};
struct Tcon {
  Ttag tag;
  std::vector<TypeP> args;
  bool operator==(const Tcon&) const = default;
};
struct Tarrow {
  TypeP domain, range;
  bool operator==(const Tarrow&) const = default;
};

struct Type {
  std::variant<Tvar, Tcon, Tarrow> v;
  bool operator==(const Type&) const = default;
};

// Construction.
inline Ttag tag(TagKind k) { return Ttag{k, {}, 0}; }
inline Ttag mkTdata(std::string name) { return Ttag{TagKind::Tdata, std::move(name), 0}; }
inline Ttag mkTsize(int64_t n) { return Ttag{TagKind::Tsize, {}, n}; }
inline Ttag ownTsize(int64_t n) { return Ttag{TagKind::Tsize, {}, n, true}; }
inline TName mkIdName(std::string s) { return Id{std::move(s)}; }
inline TName mkSymName(int64_t n) { return Sym{n}; }
inline TypeP mkTvar(TName n) { return Type{Tvar{std::move(n)}}; }
inline TypeP mkTcon(Ttag t, std::vector<TypeP> args = {}) { return Type{Tcon{std::move(t), std::move(args)}}; }
inline TypeP mkTcon(TagKind k, std::vector<TypeP> args = {}) { return mkTcon(tag(k), std::move(args)); }
inline TypeP mkTarrow(TypeP d, TypeP r) { return Type{Tarrow{std::move(d), std::move(r)}}; }

// Variant access.
inline const Tvar* asTvar(const TypeP& t) { return std::get_if<Tvar>(&t->v); }
inline const Tcon* asTcon(const TypeP& t) { return std::get_if<Tcon>(&t->v); }
inline const Tarrow* asTarrow(const TypeP& t) { return std::get_if<Tarrow>(&t->v); }

}  // namespace TypeDefs
