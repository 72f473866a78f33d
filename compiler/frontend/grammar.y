// The grammar of Orvo and the tree that each rule builds. LALR(1), no
// precedence declarations: every shift/reduce conflict shifts, and the one
// reduce/reduce conflict ("(" tupexps ")" before Of) goes to vecsize, whose
// rules therefore stand before those of aexp. The build checks the conflict
// counts. The accepted module is left in the parse context.

%require "3.8"
%language "c++"
%define api.namespace {Parser}
%define api.parser.class {Grammar}
%define api.value.type variant
%define api.token.constructor
%define api.value.automove
%param {ParseContext& ctx}

%code requires {
#include "frontend/parser_build.h"
}

%code {
namespace Parser {
Grammar::symbol_type yylex(ParseContext& ctx);
}
using namespace AbsSyn;
}

// Literals, names and operators.
%token <TokenCell> CINT CSTRING CTIME CSPACE CFLOAT CWORD CCHAR CTRUE CFALSE IDE OP
// The 25 symbols.
%token <TokenCell> EQ "=" TILDE "~" SEMI ";" COMMA "," LPAREN "(" RPAREN ")" LBRACK "[" RBRACK "]"
%token <TokenCell> LVEC "<<" RVEC ">>" BAR "|" UNIT "()" DCOLON "::" ARROW "->" WILD "_" CONSUME "_*"
%token <TokenCell> AT "@" POW "**" DOTDOT ".." DOT "." STAR "*" LBRACE "{" RBRACE "}" QUERY "?"
%token <TokenCell> SIGNAL "<>"
// Type keywords.
%token <TokenCell> TINT TCHAR TBOOL TNAT TWORD TFLOAT TSTRING
// Keywords.
%token <TokenCell> AS BOX CASE CCALL CONSTANT CPLUSPLUS DIV DOTNET ELSE EXCEPTION EXCEPT EXPORT
%token <TokenCell> EXPRESSION FAIR FIFO FOR FOREIGN FROM HANDLE HANDLES IF IMPORT INITIAL IN INTERRUPT
%token <TokenCell> JVM LET MACRO MATCH MMAP MOD MODULE OF OPERATION OUT PORT PROFILE PROGRAM RAISE
%token <TokenCell> REPLICATE SAFE STDCALL STREAM TEMPLATE THEN TIMEOUT TO TRACE TYPE UNION UNSAFE
%token <TokenCell> VECTOR VERIFY WHERE WIRE WITHIN BOXES END

%type <Appended<AbsSyn::DeclP>> decls boxend
%type <Seq<AbsSyn::DeclP>> fundecls
%type <Slot<AbsSyn::DeclP>> decl fundecl foreigndecl foreignspec boxdecl templatedecl wiredecl
%type <Seq<std::string>> namelist ids params handlesopt
%type <Seq<AbsSyn::Constr>> constrs
%type <Held<AbsSyn::Constr>> constr
%type <Seq<AbsSyn::TypeP>> atypes types
%type <Held<AbsSyn::IODevice>> iodecl
%type <Held<std::optional<std::pair<AbsSyn::Amount, std::string>>>> iotimeout
%type <Held<AbsSyn::Bounds>> withinopt
%type <Held<AbsSyn::BoundAmounts>> bound
%type <AbsSyn::CallConv> callconv
%type <std::optional<AbsSyn::CallSafety>> safety
%type <Held<std::string>> extname
%type <ExpSlot> aexp exp literal apat pat
%type <Seq<AbsSyn::ExpP>> aexps exps tupexps apats apats1 pats patsopt vecsize
%type <Seq<AbsSyn::Match>> matchrules
%type <Slot<AbsSyn::Match>> matchrule
%type <Slot<AbsSyn::TypeP>> sigtype atype type btype basetype
%type <int64_t> bitsize
%type <std::pair<int64_t, int64_t>> vecrange
%type <Seq<AbsSyn::PortGroup>> inputs outputs portlist portdecls
%type <Slot<AbsSyn::PortGroup>> portdecl
%type <Held<AbsSyn::Body>> boxbody
%type <Seq<AbsSyn::Handler>> handleropt handlers
%type <Slot<AbsSyn::Handler>> handler
%type <Held<AbsSyn::IndexedName>> wirename
%type <Held<std::optional<AbsSyn::ExpP>>> replcount
%type <Held<std::optional<AbsSyn::Exps>>> exceptopt
%type <Seq<AbsSyn::MLink>> wirelinks linklist
%type <Held<AbsSyn::MLink>> link
%type <Seq<AbsSyn::LinkProp>> linkprops
%type <Slot<AbsSyn::LinkProp>> linkprop
%type <Seq<std::pair<AbsSyn::IndexedName, AbsSyn::ExpP>>> inits
%type <Slot<std::pair<AbsSyn::IndexedName, AbsSyn::ExpP>>> init

%start module

%%

// ---------------------------------------------------------------- programs and declarations

module
  : PROGRAM decls { ctx.warn($1, "-- WARNING: Parser: keyword \"program\" is deprecated\n\n");
                    ctx.module = AModule{"", $2.take()}; }
  | decls { ctx.module = AModule{"", $1.take()}; }
  | MODULE IDE WHERE decls { ctx.module = AModule{tokid($2), $4.take()}; }
  ;

// Left-recursive, so that the stack does not hold every declaration of the
// file until its end.
decls
  : decls decl ";" { $$ = $1.append(*$2); }
  | decl ";" { $$ = Appended<AbsSyn::DeclP>().append(*$1); }
  ;

decl
  : IMPORT IDE namelist { $$ = mkDecl(ImportD{tokid($2), $3.take()}); }
  | IMPORT IDE { $$ = mkDecl(ImportD{tokid($2), {}}); }
  | EXPORT namelist { $$ = mkDecl(ExportD{$2.take()}); }
  | EXCEPTION IDE "::" atype { $$ = mkDecl(ExnD{tokid($2), *$4}); }
  | UNION IDE params "=" constrs { $$ = mkDecl(UnionD{tokid($2), $3.take(), $5.take()}); }
  | TYPE IDE "=" type { $$ = mkDecl(TypeD{tokid($2), *$4}); }
  | CONSTANT IDE "=" exp { $$ = mkDecl(ConstantD{tokid($2), *$4}); }
  | FIFO iodecl { $$ = mkDecl(FifoD{IODevice($2), tokann($1)}); }
  | MMAP iodecl { $$ = mkDecl(MMapD{IODevice($2), tokann($1)}); }
  | INTERRUPT iodecl { $$ = mkDecl(InterruptD{IODevice($2), tokann($1)}); }
  | STREAM iodecl { $$ = mkDecl(StreamD{IODevice($2), tokann($1)}); }
  | PORT iodecl { $$ = mkDecl(PortD{IODevice($2), tokann($1)}); }
  | OPERATION IDE AS CSTRING "::" type { $$ = mkDecl(OperationD{tokid($2), tokstring($4), *$6}); }
  | boxdecl { $$ = $1; }
  | templatedecl { $$ = $1; }
  | wiredecl { $$ = $1; }
  | fundecl { $$ = $1; }
  | foreigndecl { $$ = $1; }
  | EXPRESSION exp { $$ = mkDecl(ExprD{*$2}); }
  ;

namelist
  : "(" ids ")" { $$ = $2; }
  ;

ids
  : IDE "," ids { $$ = cons(tokid($1), $3); }
  | IDE { $$ = one(tokid($1)); }
  ;

params
  : IDE params { $$ = cons(tokid($1), $2); }
  | %empty { $$ = {}; }
  ;

constrs
  : constr "|" constrs { $$ = cons($1, $3); }
  | constr { $$ = one<AbsSyn::Constr>($1); }
  ;

constr
  : IDE atypes { $$ = Constr{tokid($1), $2.take()}; }
  | IDE { $$ = Constr{tokid($1), {}}; }
  ;

atypes
  : atype atypes { $$ = cons(*$1, $2); }
  | atype { $$ = one(*$1); }
  ;

iodecl
  : IDE FROM CSTRING iotimeout { $$ = IODevice{true, tokid($1), tokstring($3), $4}; }
  | IDE TO CSTRING iotimeout { $$ = IODevice{false, tokid($1), tokstring($3), $4}; }
  ;

iotimeout
  : TIMEOUT CTIME RAISE IDE { $$ = std::pair(toktime($2), tokid($4)); }
  | WITHIN CTIME RAISE IDE { $$ = std::pair(toktime($2), tokid($4)); }
  | %empty { $$ = std::nullopt; }
  ;

withinopt
  : WITHIN bound { $$ = orvo::Rc<BoundAmounts>($2); }
  | %empty { $$ = std::nullopt; }
  ;

bound
  : CTIME { $$ = {toktime($1), std::nullopt, std::nullopt}; }
  | CTIME "," CSPACE { $$ = {toktime($1), tokspace($3), std::nullopt}; }
  | CTIME "," CSPACE "(" CSPACE ")" { $$ = {toktime($1), tokspace($3), tokspace($5)}; }
  | CSPACE { $$ = {std::nullopt, tokspace($1), std::nullopt}; }
  | CSPACE "(" CSPACE ")" { $$ = {std::nullopt, tokspace($1), tokspace($3)}; }
  ;

fundecl
  : IDE "::" type { $$ = mkDecl(FunTypeD{tokid($1), *$3}); }
  | IDE apats "=" exp { $$ = mkDecl(FunD{tokid($1), $2.take(), *$4}); }
  | apat OP apat "=" exp { $$ = mkDecl(FunD{tokop($2), {*$1, *$3}, *$5}); }
  | apat "*" apat "=" exp { $$ = mkDecl(FunD{"*", {*$1, *$3}, *$5}); }
  | apat "**" apat "=" exp { $$ = mkDecl(FunD{"**", {*$1, *$3}, *$5}); }
  | apat "." apat "=" exp { $$ = mkDecl(FunD{".", {*$1, *$3}, *$5}); }
  | apat MOD apat "=" exp { $$ = mkDecl(FunD{"mod", {*$1, *$3}, *$5}); }
  | apat DIV apat "=" exp { $$ = mkDecl(FunD{"div", {*$1, *$3}, *$5}); }
  ;

fundecls
  : fundecl ";" fundecls { $$ = cons(*$1, $3); }
  | fundecl { $$ = one(*$1); }
  ;

foreigndecl
  : FOREIGN foreignspec { $$ = $2; }
  ;

foreignspec
  : IMPORT callconv safety extname IDE "::" type { $$ = mkDecl(ForeignImpD{$2, $3, $4, tokid($5), *$7}); }
  | EXPORT callconv extname IDE "::" type { $$ = mkDecl(ForeignExpD{$2, $3, tokid($4), *$6}); }
  ;

callconv
  : CCALL { $$ = CallConv::CCallConv; }
  | STDCALL { $$ = CallConv::StdCallConv; }
  | CPLUSPLUS { $$ = CallConv::CPlusPlusConv; }
  | JVM { $$ = CallConv::JVMConv; }
  | DOTNET { $$ = CallConv::DotNetConv; }
  ;

safety
  : SAFE { $$ = CallSafety::SafeCall; }
  | UNSAFE { $$ = CallSafety::UnsafeCall; }
  | %empty { $$ = std::nullopt; }
  ;

extname
  : CSTRING { $$ = tokstring($1); }
  | %empty { $$ = ""; }
  ;

// ---------------------------------------------------------------- expressions and literals

// The size part of a sized vector type (before aexp: see the head comment).
vecsize
  : exp { $$ = one(*$1); }
  | "(" tupexps ")" { $$ = $2; }
  ;

aexp
  : literal { $$ = $1; }
  | IDE { $$ = idE($1); }
  | "[" exps "]" { $$ = mkListE($2.take(), tokann($1)); }
  | "[" "]" { $$ = mkListE({}, tokann($1)); }
  | "()" { $$ = mkExp(TupleE{{}}, tokann($1)); }
  | "(" tupexps ")" { $$ = mkExp(TupleE{$2.take()}, tokann($1)); }
  | "<<" exps ">>" { $$ = mkExp(VectorE{$2.take()}, tokann($1)); }
  | "(" exp ")" { $$ = mkExp(BrackE{*$2}, tokann($1)); }
  | "?" { $$ = mkExp(UndefE{}, tokann($1)); }
  | "*" { $$ = mkExp(NoMatchE{}, tokann($1)); }
  | "_" { $$ = mkExp(WildE{}, tokann($1)); }
  ;

exp
  : aexp { $$ = $1; }
  | "~" exp { $$ = mkExp(ApE{"~", {*$2}}, tokann($1)); }
  | exp OP exp { $$ = infix(ctx, $2, *$1, $3); }
  | exp "*" exp { $$ = infix(ctx, $2, *$1, $3); }
  | IDE "*" exp { $$ = infix(ctx, $2, idE($1), $3); }
  | exp "**" exp { $$ = infix(ctx, $2, *$1, $3); }
  | exp "@" exp { $$ = infix(ctx, $2, *$1, $3); }
  | exp "." exp { $$ = infix(ctx, $2, *$1, $3); }
  | exp MOD exp { $$ = infix(ctx, $2, *$1, $3); }
  | exp DIV exp { $$ = infix(ctx, $2, *$1, $3); }
  | IDE aexps { $$ = application($1, $2.take()); }
  | CASE exp OF matchrules { $$ = mkExp(CaseE{*$2, $4.take()}, tokann($1)); }
  | LET fundecls IN exp { $$ = mkExp(LetE{$2.take(), *$4}, tokann($1)); }
  | IF exp THEN exp ELSE exp { $$ = mkExp(IfE{*$2, *$4, *$6}, tokann($1)); }
  | exp "::" sigtype { $$ = mkExp(TypeE{*$1, *$3}, tokann($2)); }
  | exp AS sigtype { $$ = mkExp(CoerceE{*$1, *$3}, tokann($2)); }
  | RAISE IDE exp { $$ = mkExp(RaiseE{tokid($2), *$3}, tokann($1)); }
  | exp WITHIN exp { $$ = mkExp(WithinE{*$1, *$3, std::nullopt}, tokann($2)); }
  | exp WITHIN exp RAISE IDE { $$ = mkExp(WithinE{*$1, *$3, tokid($5)}, tokann($2)); }
  | VERIFY exp { $$ = mkExp(VerifyE{*$2}, tokann($1)); }
  | PROFILE exp { $$ = mkExp(ProfileE{*$2}, tokann($1)); }
  | TRACE exp exp { $$ = mkExp(TraceE{*$2, *$3}, tokann($1)); }
  | "{" exp "}" { $$ = mkExp(MacroE{*$2}, tokann($1)); }
  | "<>" CINT ";" CSTRING "<>" exp { $$ = signalled(*$6, $5, tokint($2), tokstring($4)); }
  ;

aexps
  : aexp aexps { $$ = cons(*$1, $2); }
  | aexp { $$ = one(*$1); }
  ;

exps
  : exp "," exps { $$ = cons(*$1, $3); }
  | exp { $$ = one(*$1); }
  ;

tupexps
  : exp "," exps { $$ = cons(*$1, $3); }
  ;

matchrules
  : matchrule "|" matchrules { $$ = cons(*$1, $3); }
  | matchrule { $$ = one(*$1); }
  ;

matchrule
  : apat "->" exp { $$ = Match{*$1, *$3}; }
  ;

literal
  : CINT { $$ = literalE($1); }
  | CFLOAT { $$ = literalE($1); }
  | CTRUE { $$ = literalE($1); }
  | CFALSE { $$ = literalE($1); }
  | CCHAR { $$ = literalE($1); }
  | CSTRING { $$ = literalE($1); }
  | CWORD { $$ = literalE($1); }
  | CTIME { $$ = literalE($1); }
  | CSPACE { $$ = literalE($1); }
  ;

// ---------------------------------------------------------------- patterns and types

apat
  : literal { $$ = $1; }
  | IDE { $$ = idE($1); }
  | IDE "@" apat { $$ = mkExp(AsE{tokid($1), *$3}, tokann($2)); }
  | "_" { $$ = mkExp(WildE{}, tokann($1)); }
  | "[" patsopt "]" { $$ = mkListE($2.take(), tokann($1)); }
  | "[" "]" { $$ = mkListE({}, tokann($1)); }
  | "()" { $$ = mkExp(TupleE{{}}, tokann($1)); }
  | "(" pats ")" { $$ = bracketedPatterns($2.take(), $1); }
  | "<<" patsopt ">>" { $$ = mkExp(VectorE{$2.take()}, tokann($1)); }
  | "*" { $$ = mkExp(NoMatchE{}, tokann($1)); }
  | "_*" { $$ = mkExp(ConsumeE{}, tokann($1)); }
  ;

pat
  : apat { $$ = $1; }
  | apat OP apat { $$ = infix(ctx, $2, *$1, $3); }
  | IDE apats1 { $$ = application($1, $2.take()); }
  ;

apats
  : apat apats { $$ = cons(*$1, $2); }
  | %empty { $$ = {}; }
  ;

apats1
  : apat apats1 { $$ = cons(*$1, $2); }
  | apat { $$ = one(*$1); }
  ;

pats
  : pat "," pats { $$ = cons(*$1, $3); }
  | pat { $$ = one(*$1); }
  ;

patsopt
  : pats { $$ = $1; }
  | %empty { $$ = {}; }
  ;

sigtype
  : type { $$ = $1; }
  ;

atype
  : basetype { $$ = $1; }
  | VECTOR vecrange OF btype { $$ = rangedVector(ctx, $1, $2, *$4); }
  | VECTOR vecsize OF btype { $$ = sizedVector($2.take(), *$4); }
  | VECTOR OF btype { $$ = mkType(VectorT{-1, *$3}); }
  | IDE { $$ = namedType(tokid($1)); }
  | "()" { $$ = mkType(TupleT{{}}); }
  | "(" type "," types ")" { $$ = mkType(TupleT{cons(*$2, $4).take()}); }
  | "[" type "]" { $$ = mkType(ListT{*$2}); }
  | "(" type ")" { $$ = $2; }
  ;

type
  : btype { $$ = $1; }
  | btype "->" type { $$ = mkType(FunT{*$1, *$3}); }
  ;

btype
  : atype { $$ = $1; }
  | IDE atypes { $$ = mkType(ConT{tokid($1), $2.take()}); }
  | TINT bitsize { $$ = mkType(IntT{$2}); }
  | TNAT bitsize { $$ = mkType(NatT{$2}); }
  | TWORD bitsize { $$ = mkType(WordT{$2}); }
  | TFLOAT bitsize { $$ = mkType(FloatT{$2}); }
  | TSTRING CINT { $$ = mkType(StringT{tokint($2)}); }
  ;

types
  : type "," types { $$ = cons(*$1, $3); }
  | type { $$ = one(*$1); }
  ;

basetype
  : TCHAR { $$ = charT(); }
  | TBOOL { $$ = boolT(); }
  | TSTRING { $$ = mkType(StringT{std::nullopt}); }
  ;

bitsize
  : CINT { $$ = tokint($1); }
  ;

vecrange
  : CINT ".." CINT { $$ = std::pair(tokint($1), tokint($3)); }
  ;

// ---------------------------------------------------------------- boxes, templates and wiring

boxdecl
  : BOX IDE inputs outputs handlesopt boxbody
    { $$ = mkDecl(BoxD{tokid($2), $3.take(), $4.take(), $5.take(), Body($6), tokann($1)}); }
  ;

templatedecl
  : TEMPLATE IDE inputs outputs handlesopt boxbody
    { $$ = mkDecl(TemplateD{tokid($2), $3.take(), $4.take(), $5.take(), Body($6), tokann($1)}); }
  ;

inputs
  : IN portlist { $$ = $2; }
  | %empty { $$ = {}; }
  ;

outputs
  : OUT portlist { $$ = $2; }
  | %empty { $$ = {}; }
  ;

portlist
  : "(" portdecls ")" { $$ = $2; }
  | portdecl { $$ = one(*$1); }
  | "(" ")" { $$ = {}; }
  | "()" { $$ = {}; }
  ;

portdecls
  : portdecl "," portdecls { $$ = cons(*$1, $3); }
  | portdecl { $$ = one(*$1); }
  ;

portdecl
  : ids "::" type { $$ = PortGroup{$1.take(), *$3}; }
  ;

handlesopt
  : HANDLES ids { $$ = $2; }
  | %empty { $$ = {}; }
  ;

boxbody
  : withinopt MATCH matchrules handleropt boxend { $$ = UnfairB{$3.take(), $1, $4.take(), $5.take()}; }
  | withinopt FAIR matchrules handleropt boxend { $$ = FairB{$3.take(), $1, $4.take(), $5.take()}; }
  ;

handleropt
  : HANDLE handlers { $$ = $2; }
  | %empty { $$ = {}; }
  ;

boxend
  : BOXES decls END { $$ = $2; }
  | END { $$ = {}; }
  | %empty { $$ = {}; }
  ;

handlers
  : handler "|" handlers { $$ = cons(*$1, $3); }
  | handler { $$ = one(*$1); }
  ;

handler
  : IDE apat "->" exp { $$ = Handler{tokid($1), *$2, *$4}; }
  ;

wiredecl
  : WIRE wirename wirelinks wirelinks { $$ = mkDecl(RawWireD{$2, $3.take(), $4.take()}); }
  | WIRE wirename wirelinks { $$ = mkDecl(RawWireMacAppD{$2, $3.take()}); }
  | WIRE link TO link { $$ = mkDecl(RawSingleWireD{MLink($2), MLink($4)}); }
  | REPLICATE wirename AS wirename replcount { $$ = mkDecl(RawReplD{$2, $4, $5}); }
  | FOR IDE "=" exp TO exp exceptopt wiredecl { $$ = mkDecl(ForWireD{tokid($2), *$4, *$6, $7, *$8}); }
  | WIRE wirename wirelinks "=" wiredecl { $$ = wireMacro(ctx, $1, $2, $3.take(), *$5); }
  | MACRO IDE params "=" exp { $$ = mkDecl(MacroD{tokid($2), $3.take(), *$5}); }
  | INITIAL wirename "(" inits ")" { $$ = mkDecl(RawInitialD{$2, $4.take()}); }
  ;

wirename
  : IDE { $$ = IndexedName{tokid($1), std::nullopt}; }
  | IDE "{" exp "}" { $$ = IndexedName{tokid($1), *$3}; }
  | "{" IDE "}" { $$ = IndexedName{"", idE($2)}; }
  ;

replcount
  : "*" exp { $$ = *$2; }
  | %empty { $$ = std::nullopt; }
  ;

exceptopt
  : EXCEPT "(" tupexps ")" { $$ = $3.take(); }
  | EXCEPT "(" exp ")" { $$ = Exps{*$3}; }
  | EXCEPT IDE { $$ = Exps{idE($2)}; }
  | %empty { $$ = std::nullopt; }
  ;

wirelinks
  : "(" linklist ")" { $$ = $2; }
  | link { $$ = one<AbsSyn::MLink>($1); }
  | "(" ")" { $$ = {}; }
  | "()" { $$ = {}; }
  ;

linklist
  : link "," linklist { $$ = cons($1, $3); }
  | link { $$ = one<AbsSyn::MLink>($1); }
  ;

link
  : wirename "." wirename linkprops { $$ = MConnectL{$1, $3, $4.take()}; }
  | wirename linkprops { $$ = MStreamL{$1, $2.take()}; }
  ;

linkprops
  : linkprop linkprops { $$ = cons(*$1, $2); }
  | %empty { $$ = {}; }
  ;

linkprop
  : INITIAL exp { $$ = LinkProp(LPInitial{*$2}); }
  | TRACE { $$ = LinkProp(LPTrace{}); }
  | WITHIN CTIME { $$ = LinkProp(LPWithin{toktime($2)}); }
  | TIMEOUT CTIME { $$ = LinkProp(LPTimeout{toktime($2)}); }
  ;

inits
  : init "," inits { $$ = cons(*$1, $3); }
  | init { $$ = one(*$1); }
  ;

init
  : wirename "=" exp { $$ = std::pair(IndexedName($1), ExpP(*$3)); }
  ;

%%
