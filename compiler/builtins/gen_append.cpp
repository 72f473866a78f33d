/*
 * Builds the syntax trees of append for one instance type. The list form takes a cell apart, calls
 * itself on the tail and puts the head in front of the result. The vector form first checks that
 * both sizes are known, then matches both vectors and hands all their element names to one
 * constructor. Both draw their names first, build the body from them and pass it to funDecls.
 */
#include "builtins/gen_append.h"

#include "builtins/gen_trees.h"
#include "builtins/list_form.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

// append varg1 varg2 = let vl1 = varg1 in case vl1 of
//     ?C vc1 vc2 -> let vz = vc1; vl2 = varg2; vl4 = vc2; vl3 = append vl4 vl2; vres = ?C vz vl3 in vres
//   | ?N -> let vl3 = varg2 in vl3
AbsSyn::Decls genAppendList(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const ListInstance li = listInstance(name, scheme, instance);
  const TypeP &list = li.list, &element = li.element;
  const std::string cons = TrafosAux::consName(element, NameMode::Stop);

  // Each name is drawn in its own declarator, so the draws happen in this order. Drawn as
  // arguments of one function call, their order would be left to the compiler.
  const NameSupply params("_a"), locals("l");
  const std::string varg1 = params.next(), varg2 = params.next(), vl1 = locals.next();
  const std::string vc1 = params.next(), vc2 = params.next();
  const std::string vz = locals.next(), vl2 = locals.next(), vl4 = locals.next(), vl3 = locals.next();
  const std::string vres = locals.next();

  // Each binding uses only names bound before it: vl3 needs vl4 and vl2, and vres needs vz and
  // vl3. The call goes to li.name, the name this function is declared under, so the recursion
  // stays within the instance.
  AbsSyn::ExpP step = gletE(
      {
          bindE(vz, idE(vc1, element)),
          bindE(vl2, idE(varg2, list)),
          bindE(vl4, idE(vc2, list)),
          bindE(vl3, apE(li.name, {idE(vl4, list), idE(vl2, list)}, list)),
          bindE(vres, conE(cons, {idE(vz, element), idE(vl3, list)}, list)),
      },
      idE(vres, list), list);
  // vl3 is bound in both arms of the case. The arms are separate scopes, so here it stands for the
  // second list and not for the result of a recursive call.
  AbsSyn::ExpP end = gletE({bindE(vl3, idE(varg2, list))}, idE(vl3, list), list);
  AbsSyn::ExpP body =
      gletE({bindE(vl1, idE(varg1, list))},
            caseE(idE(vl1, list),
                  {{conE(cons, {idE(vc1, element), idE(vc2, list)}, list), step},
                   {conE(TrafosAux::nilName(element, NameMode::Stop), {}, list), end}},
                  list),
            list);
  return funDecls(li.name, TrafosAux::normaliseGeneratedTy(li.in.type), {idE(varg1, list), idE(varg2, list)}, body);
}

namespace {

// The checks below rely on this not returning: after them c and size are read without another null
// test.
[[noreturn]] void appendStop(const std::string& what) { orvo::fatal("PANIC: mkBuiltinFct: append: " + what); }

}  // namespace

// append avec1 avec2 = let vvec1 = avec1; vvec2 = avec2 in
//   case vvec1 of ?V x1 ... xn1 -> case vvec2 of ?V y1 ... yn2 ->
//     let vhi1 = n1; vhi2 = n2; vlo = 1; vn = vhi1 + vhi2 in ?V x1 ... xn1 y1 ... yn2
AbsSyn::Decls genAppendVector(const std::string& name, const Typing::TypeScheme&, const TypeP& instance) {
  const std::vector<TypeP> args = TrafosAux::argTypes(instance);
  if (args.size() != 2)
    appendStop("expected argument types [vec1_ty, vec2_ty] in " + TrafosAux::showTy(instance));
  const TypeP &v1 = args[0], &v2 = args[1];
  const TypeDefs::Tcon* c = TypeDefs::asTcon(v1);
  if (!c || c->tag.kind != TypeDefs::TagKind::Tvector || c->args.size() != 2)
    appendStop("illegal type of argument (should be vector): " + TrafosAux::showTy(v1));
  // A type variable is no Tcon, so the next check would report it as an illegal type; testing it
  // first gives the message about the unknown size.
  if (TypeDefs::asTvar(c->args[0])) appendStop("unknown size of vector " + TrafosAux::showTy(instance));
  const TypeDefs::Tcon* size = TypeDefs::asTcon(c->args[0]);
  if (!size || size->tag.kind != TypeDefs::TagKind::Tsize || !size->args.empty())
    appendStop("illegal type of argument (should be vector): " + TrafosAux::showTy(v1));
  if (!TypeDefs::get_size(v1)) appendStop("unknown size of 1st argument vector");
  if (!TypeDefs::get_size(v2)) appendStop("unknown size of 2nd argument vector");
  for (const TypeP& v : {v1, v2})
    if (TrafosAux::flattenVectorTypes(v).first.empty())
      appendStop("unknown size for vector of type " + TrafosAux::showTy(v));
  const TrafosAux::VectorShape s1 = TrafosAux::vectorShape(v1), s2 = TrafosAux::vectorShape(v2);
  const int64_t n1 = s1.sizes.front(), n2 = s2.sizes.front();
  // Only the outer size changes, and the element type is the first vector's: sizes 2 and 3 give a
  // vector of size 5.
  const TypeP res = TypeDefs::mkSizedVectorTy(n1 + n2, c->args[1]);
  const TypeP index = TrafosAux::normaliseGeneratedTy(TypeDefs::intTy());

  const NameSupply params("_a"), locals("v");
  const std::string avec1 = params.next(), avec2 = params.next(), vvec1 = locals.next(), vvec2 = locals.next();
  // Both patterns draw from the one supply, as their names are in scope together inside the inner
  // case.
  const VectorPattern p1 = vectorPattern(s1, v1, params), p2 = vectorPattern(s2, v2, params);
  const std::string vhi1 = locals.next(), vhi2 = locals.next(), vlo = locals.next(), vn = locals.next();

  // The constructor takes its arguments by position, so the first vector's elements must come
  // before the second's.
  AbsSyn::Exps elements = p1.elements;
  elements.insert(elements.end(), p2.elements.begin(), p2.elements.end());
  AbsSyn::ExpP joined = gletE(
      {
          bindE(vhi1, intE(n1, index)),
          bindE(vhi2, intE(n2, index)),
          bindE(vlo, intE(1, index)),
          bindE(vn, apE("+", {idE(vhi1, index), idE(vhi2, index)}, index)),
      },
      conE(TrafosAux::vecConName(TrafosAux::vectorShape(res), NameMode::Stop), std::move(elements), res), res);
  // The second case sits in the arm of the first, so that joined can see the element names of both
  // patterns.
  AbsSyn::ExpP body = gletE(
      {bindE(vvec1, idE(avec1, v1)), bindE(vvec2, idE(avec2, v2))},
      caseE(idE(vvec1, v1), {{p1.pattern, caseE(idE(vvec2, v2), {{p2.pattern, joined}}, res)}}, res), res);
  return funDecls(TrafosAux::builtinFctName(name, args, res, NameMode::Stop), TypeDefs::mkArrowTy(args, res),
                  {idE(avec1, v1), idE(avec2, v2)}, body);
}

}  // namespace Builtins
