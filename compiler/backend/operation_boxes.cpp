/*
 * Turns an operation of function type into two declarations, the import first and then the box
 * that calls it. splitFunType gives the argument types, which fix both the input ports and the
 * number of variables shared by the rule's pattern and its call.
 */
#include "backend/operation_boxes.h"

#include <string>

namespace AbsSyn {

std::string numbered(const std::string& prefix, size_t i) {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

Exps argVars(size_t k) {
  Exps vars;
  for (size_t i = 0; i < k; ++i) vars.push_back(mkExp(IdE{numbered("a", i)}));
  return vars;
}

std::pair<std::vector<TypeP>, TypeP> splitFunType(const TypeP& type) {
  std::vector<TypeP> args;
  TypeP t = type;
  // Only the range is followed: a -> (b -> c) -> d gives the arguments a and b -> c and the result
  // d.
  while (const auto* f = as<FunT>(t)) {
    args.push_back(f->domain);
    t = f->range;
  }
  return {std::move(args), t};
}

Decls foreignImportBoxes(const DeclP& decl) {
  const auto* op = as<OperationD>(decl);
  if (!op || !as<FunT>(op->type)) return {decl};
  auto [argTypes, result] = splitFunType(op->type);
  std::vector<PortGroup> inputs;
  for (size_t i = 0; i < argTypes.size(); ++i) inputs.push_back({{numbered("inp", i)}, argTypes[i]});
  Exps vars = argVars(argTypes.size());
  // At least one variable exists here, because the type was checked to be a function.
  ExpP pattern = vars.size() == 1 ? vars.front() : mkExp(TupleE{vars});
  Body body = UnfairB{{{pattern, mkExp(ApE{op->name, vars})}}, std::nullopt, {}, {}};
  return {mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::UnsafeCall, op->external, op->name, op->type}),
          mkDecl(BoxD{op->name, std::move(inputs), {{{"outp"}, result}}, {}, std::move(body), Annots()})};
}

}  // namespace AbsSyn
