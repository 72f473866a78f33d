/*
 * Supplies the fixed runtime blocks and translates single declarations into type instructions or
 * device descriptions. The functions are independent of one another: systemFunctions depends on no
 * program, while exceptionUnionType and ioDeclParts look at one declaration and return an empty
 * result for kinds they do not handle.
 */
#include "codegen/system_code.h"

#include "codegen/ctype.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

// The list is built on the first call and shared afterwards, so callers get a reference that stays
// valid.
const AMInstrs& systemFunctions() {
  static const AMInstrs code = [] {
    AMInstrs c = {I::Label("s_read"),  I::Input(),    I::Write(0),    I::Schedule(),
                  I::Label("s_write"), I::CopyInput(0), I::Consume(0), I::Output(), I::Schedule()};
    // Only the first entry names std::pair; the bare braces after it take their type from that
    // one.
    for (const auto& [label, exn] : {std::pair{"s_timeout", "Timeout"},
                                     {"s_soverflow", "StackOverflow"},
                                     {"s_hoverflow", "HeapOverflow"},
                                     {"s_endoffile", "EndOfFile"}}) {
      c.push_back(I::Label(std::string(label)));
      // The exception's argument is an empty tuple, built just before Raise.
      c.push_back(I::MkTuple(0));
      c.push_back(I::Raise(std::string(exn)));
    }
    return c;
  }();
  return code;
}

AMInstrs exceptionUnionType(const DeclP& d) {
  if (const auto* x = as<ExnD>(d))
    return {I::UnionC(std::string("#exception"), x->name, Typed(ctype({}, mkType(TupleT{{x->argType}}))))};
  const auto* u = as<UnionD>(d);
  if (!u) return {};
  // The count is that of type parameters, not constructors: a union with one parameter and two
  // constructors gives Union u 1 and two UnionC.
  AMInstrs code = {I::Union(u->name, static_cast<int64_t>(u->params.size()))};
  for (const Constr& c : u->constrs) code.push_back(I::UnionC(u->name, c.name, Typed(ctype(u->params, mkType(TupleT{c.args})))));
  return code;
}

// dev is dereferenced, so a device declaration must have one. A new device kind needs its own case
// here, or the generic one silently returns none.
std::optional<DeviceParts> ioDeclParts(const DeclP& d) {
  return std::visit(overloaded{
                        [](const StreamD& s) -> std::optional<DeviceParts> { return DeviceParts{Op::Stream, *s.dev, s.annots, true}; },
                        [](const PortD& s) -> std::optional<DeviceParts> { return DeviceParts{Op::Port, *s.dev, s.annots, false}; },
                        [](const InterruptD& s) -> std::optional<DeviceParts> {
                          return DeviceParts{Op::Interrupt, *s.dev, s.annots, false};
                        },
                        [](const MMapD& s) -> std::optional<DeviceParts> { return DeviceParts{Op::MMap, *s.dev, s.annots, false}; },
                        [](const auto&) -> std::optional<DeviceParts> { return std::nullopt; },
                    },
                    d->v);
}

}  // namespace orvo
