#include "backend/operation_boxes.h"

#include <string>

namespace AbsSyn {

std::pair<std::vector<TypeP>, TypeP> splitFunType(const TypeP& type) {
  std::vector<TypeP> args;
  TypeP t = type;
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
  Exps vars;
  for (size_t i = 0; i < argTypes.size(); ++i) {
    inputs.push_back({{"inp" + std::to_string(i)}, argTypes[i]});
    vars.push_back(mkExp(IdE{"a" + std::to_string(i)}));
  }
  ExpP pattern = vars.size() == 1 ? vars.front() : mkExp(TupleE{vars});
  Body body = UnfairB{{{pattern, mkExp(ApE{op->name, vars})}}, std::nullopt, {}, {}};
  return {mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::UnsafeCall, op->external, op->name, op->type}),
          mkDecl(BoxD{op->name, std::move(inputs), {{{"outp"}, result}}, {}, std::move(body), Annots()})};
}

}  // namespace AbsSyn
