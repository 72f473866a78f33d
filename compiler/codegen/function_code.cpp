/*
 * Emits a function as its label and frame, one block per clause, and a closing instruction that
 * lists the clause labels. Each clause is compiled in a context of its own whose front frame
 * carries the clause's label and variables, so matching, unpacking and body code look names up in
 * the same place. functionBlock builds the clause labels a second time, so its naming and its
 * start at 0 must agree with functionCode.
 */
#include "codegen/function_code.h"

#include "codegen/clause_code.h"
#include "codegen/compile_exp.h"
#include "codegen/patterns.h"
#include "codegen/sized_results.h"
#include "frontend/tailcalls.h"
#include "syntax/fatal.h"
#include "typing/dependency.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

namespace {

int64_t arityOf(const Scopes& scopes, const std::string& name) {
  if (const int64_t* a = scopes.find(name)) return *a;
  fatal("PANIC: functionCode: no arity for " + name);
}

}  // namespace

AMInstrs functionCode(const ExpContext& ctx, const std::string& name, int64_t first, int64_t frameSize,
                      const std::vector<Clause>& clauses) {
  AMInstrs code;
  const std::string stem = fnLabel(ctx.frames, name);
  int64_t k = first;
  for (const auto& [patterns, body] : clauses) {
    std::string label = stem + "_" + std::to_string(k);
    // A copy for each clause, so the frame pushed here is gone when the next clause starts.
    ExpContext inner = ctx;
    inner.frames.push_front(clauseFrame(ctx.ctors, label, patterns));
    code.push_back(I::Label(label));
    code.push_back(I::MatchRule());
    for (size_t j = 0; j < patterns.size(); ++j)
      append(code, cP(ctx.ctors, inner.frames, patternAt(*ctx.signatures, name, j, patterns[j])));
    // Unpacking starts only after every argument has passed its outer match.
    for (size_t j = 0; j < patterns.size(); ++j)
      append(code, argDestructCode(ctx.ctors, inner.frames, static_cast<int64_t>(j), patterns[j]));
    code.push_back(I::MatchedRule());
    // The arity is looked up only if markTailCalls calls the lambda; only then can a missing one
    // stop the compilation.
    ExpP marked = markTailCalls(name, [&] { return arityOf(ctx.arities, name); }, 0, frameSize, body);
    append(code, compileExp(inner, LabelState{name, k, 0}, marked).second);
    append(code, boundCode(*ctx.signatures, name, patterns.size(), body));
    code.push_back(I::Return());
    ++k;
  }
  return code;
}

AMInstrs functionBlock(const ExpContext& ctx, const std::string& name, const std::vector<Clause>& clauses) {
  const std::string label = fnLabel(ctx.frames, name);
  int64_t size = Typing::usedNamesBy([&](const std::string& n) { return contains(ctx.ctors, n); }, clauses);
  AMInstrs code{I::Label(label), I::CreateFrame(size)};
  append(code, functionCode(ctx, name, 0, size, clauses));
  Labels labels;
  for (size_t k = 0; k < clauses.size(); ++k) labels.labels.push_back(label + "_" + std::to_string(k));
  code.push_back(I::Function(label, labels));
  return code;
}

}  // namespace orvo
