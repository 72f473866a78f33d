// The two displays of declarations. The plain one tags some variants with a
// comment, never shows types, and covers a few macro-level forms; the
// annotated one exists only for the forms left after macro expansion.
#include "printer/show_annot.h"
#include "printer/show_put.h"
#include "syntax/fatal.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

void putName(std::string& out, const std::string& n) { out += n; }
void putQuoted(std::string& out, const std::string& n) { out += orvo::showString(n); }

// Gives ["a","b"] for the names a and b, and [] for none.
void putQuotedList(std::string& out, const Names& ns) {
  out += '[';
  putJoined(out, ns, ",", putQuoted);
  out += ']';
}

// Names of one group share a single type: a group of a and b with type int reads a,b::int, and the
// next group follows after another comma.
void putPorts(std::string& out, const std::vector<PortGroup>& ports) {
  putJoined(out, ports, ",", [](std::string& o, const PortGroup& p) {
    putJoined(o, p.first, ",", putName);
    putText(o, "::");
    putType(o, p.second);
  });
}

// "name p1 p2 = body".
void putFun(std::string& out, const std::string& name, const Exps& params, const ExpP& body) {
  // Prefetching is only a hint to the processor and has no effect on the text.
  prefetchAll(params);
  __builtin_prefetch(body.get());
  putTexts(out, name, ' ');
  putJoined(out, params, " ", putExp);
  putText(out, " = ");
  putExp(out, body);
}

// name, "::" and the type.
void putSignature(std::string& out, const std::string& name, const TypeP& type) {
  putTexts(out, name, "::");
  putType(out, type);
}

// One declaration's display: a member for each declaration kind.
struct DeclPut {
  // Output and declaration are held by reference, so a DeclPut must not outlive the call that
  // makes it; putDecl builds it just for one visit.
  std::string& out;
  const DeclP& d;
  bool annotated;

  // The annotated display gets no tag, so members can call this without a test of their own.
  void tag(std::string_view variant) const {
    if (!annotated) putTexts(out, "{-", variant, "-} ");
  }
  // The time-out is not shown.
  void io(std::string_view keyword, const IODevice& dev, const Annots& annots) const {
    const auto& [input, name, file, timeout] = dev;
    putTexts(out, keyword, ' ', name, input ? " from \"" : " to \"", file, '"');
    if (annotated) putTypeSuffix(out, annots);
  }
  // The number is the declaration's fromEnum value, and the wording depends on which display was
  // asked for. Members that refuse do so before they write anything.
  [[noreturn]] void refuse() const {
    const std::string kind = std::to_string(fromEnum(d));
    if (annotated) orvo::fatal("PANIC: ashow: no annotated display for Decl " + kind);
    orvo::fatal("PANIC: show: unknow Decl " + kind);
  }

  // The exception names follow the output ports on the same line, and the body starts on the next
  // one. The display mode is passed on to putBody, and the box's own type comes last, only when
  // annotated.
  void operator()(const BoxD& x) const {
    tag("BoxD");
    putTexts(out, "box ", x.name, "\n  in  (");
    putPorts(out, x.inputs);
    putText(out, ")\n  out (");
    putPorts(out, x.outputs);
    putText(out, ") ");
    putJoined(out, x.exns, ",", putQuoted);
    out += '\n';
    putBody(out, *x.body, annotated);
    if (annotated) putTypeSuffix(out, x.annots);
  }
  void operator()(const ConstantD& x) const {
    putTexts(out, "constant ", x.name, " = ");
    putExp(out, x.value);
  }
  void operator()(const ExnD& x) const {
    putTexts(out, "exception ", x.name, ' ');
    putType(out, x.argType);
  }
  void operator()(const ExportD& x) const {
    putText(out, "export ");
    putQuotedList(out, x.names);
  }
  void operator()(const ExprD& x) const {
    putText(out, "expression ");
    putExp(out, x.exp);
  }
  void operator()(const FunD& x) const {
    tag("FunD");
    putFun(out, x.name, x.params, x.body);
  }
  void operator()(const FunTypeD& x) const {
    tag("FunTypeD");
    putTexts(out, x.name, " :: ");
    putType(out, x.type);
  }
  void operator()(const ImportD& x) const {
    putTexts(out, "import ", orvo::showString(x.module), ' ');
    putQuotedList(out, x.names);
  }
  // Two values read initial b (x = 1,y = 2); an empty list still gives the parentheses.
  void operator()(const InitialD& x) const {
    putTexts(out, "initial ", x.name, " (");
    putJoined(out, x.values, ",", [](std::string& o, const std::pair<std::string, ExpP>& eq) {
      putTexts(o, eq.first, " = ");
      putExp(o, eq.second);
    });
    out += ')';
  }
  void operator()(const StreamD& x) const { io("stream", *x.dev, x.annots); }
  void operator()(const PortD& x) const { io("port", *x.dev, x.annots); }
  void operator()(const FifoD& x) const { io("fifo", *x.dev, x.annots); }
  void operator()(const InterruptD& x) const { io("interrupt", *x.dev, x.annots); }
  void operator()(const MMapD& x) const { io("memory", *x.dev, x.annots); }
  // The external name is quoted and passed as the name of the signature, giving operation f as
  // "g"::t.
  void operator()(const OperationD& x) const {
    putTexts(out, "operation ", x.name, " as ");
    putSignature(out, orvo::showString(x.external), x.type);
  }
  void operator()(const ReplD& x) const {
    putTexts(out, "replicate ", orvo::showString(x.first), ' ', orvo::showString(x.second), ' ',
             orvo::showMaybe(x.count ? std::optional(orvo::showIntArg(*x.count)) : std::nullopt));
  }
  // Carries the same tag as WireD below; what tells the two apart in the plain display is the "to"
  // between the link ends.
  void operator()(const SingleWireD& x) const {
    tag("WireD");
    putText(out, "wire ");
    putLink(out, *x.from);
    putText(out, " to ");
    putLink(out, *x.to);
  }
  void operator()(const TypeD& x) const {
    putTexts(out, "type ", x.name, " = ");
    putType(out, x.type);
  }
  void operator()(const TraceD& x) const { putTexts(out, "trace ", x.first, ' ', x.second); }
  // Without type parameters two blanks remain before the equals sign, one after the name and one
  // from " = ".
  void operator()(const UnionD& x) const {
    putTexts(out, "data ", x.name, ' ');
    putJoined(out, x.params, " ", putName);
    putText(out, " = ");
    putJoined(out, x.constrs, "|", putConstr);
  }
  void operator()(const WireD& x) const {
    tag("WireD");
    putTexts(out, "wire ", x.box, "\n  (");
    putJoined(out, x.inputs, ",", putLink);
    putText(out, ")\n  (");
    putJoined(out, x.outputs, ",", putLink);
    out += ')';
  }
  // The safety word appears only when it is set, so the quoted entity may follow the calling
  // convention directly.
  void operator()(const ForeignImpD& x) const {
    putTexts(out, "foreign import ", show(x.conv));
    if (x.safety) putTexts(out, ' ', show(*x.safety));
    putTexts(out, ' ', orvo::showString(x.entity), ' ');
    putSignature(out, x.name, x.type);
  }
  // The entity stands without quotes here, unlike in a foreign import.
  void operator()(const ForeignExpD& x) const {
    putTexts(out, "foreign export ", show(x.conv), ' ', x.entity, ' ');
    putSignature(out, x.name, x.type);
  }
  void operator()(const MacroD& x) const {
    if (annotated) refuse();
    out += orvo::showString("MacroD " + x.name);
  }
  // showString is applied to the name and then again to the whole text, so the name is quoted
  // inside a quoted string. The index uses the annotated display even though this member serves
  // only the plain one.
  void operator()(const RawWireD& x) const {
    if (annotated) refuse();
    const auto& [name, index] = x.box;
    out += orvo::showString("RawWireD (" + orvo::showString(name) + "," +
                            (index ? "Just " + ashow(*index) : "Nothing") + ")");
  }
  void operator()(const NoDecl&) const {
    if (annotated) refuse();
    putText(out, "NoDecl");
  }
  void operator()(const MFunD& x) const {
    // Annotated: each clause on its own line; plain: "{-MFunD-} "
    // and the tagged clauses joined by ";\n".
    tag("MFunD");
    // Two clauses of f read {-MFunD-} {-FunD-} f x = a; and, on the next line, {-FunD-} f y = b in
    // the plain display. The annotated one has neither tags nor semicolons and ends every clause,
    // the last included, with a line break. Without clauses the plain display is the bare tag and
    // the annotated one is empty.
    for (size_t i = 0; i < x.clauses.size(); ++i) {
      if (!annotated) out += i ? ";\n{-FunD-} " : "{-FunD-} ";
      putFun(out, x.name, x.clauses[i].first, x.clauses[i].second);
      if (annotated) out += '\n';
    }
  }
  // The suffix is made from empty annotations, so it never names a type.
  void operator()(const ConstrD& x) const {
    putTexts(out, x.constr, ' ');
    putJoined(out, x.args, " ", putExp);
    if (annotated) putTypeSuffix(out, Annots());
  }
  void operator()(const FunD0& x) const {
    tag("FunD0");
    putTexts(out, x.name, " = ");
    putExp(out, x.body);
  }
  // ForWireD, TemplateD, WireMacD and the other raw forms.
  void operator()(const auto&) const { refuse(); }
};

}  // namespace

// std::visit prefers a member written for the exact kind and falls back to the generic one
// otherwise. A new declaration kind without a member therefore compiles and is refused at run
// time.
void putDecl(std::string& out, const DeclP& d, bool annotated) { std::visit(DeclPut{out, d, annotated}, d->v); }

std::string ashow(const DeclP& d) { return shown(putDecl, d, true); }
std::string show(const DeclP& d) { return shown(putDecl, d, false); }

// A constructor without arguments is just its name, with no blank after it.
void putConstr(std::string& out, const Constr& c) {
  out += c.name;
  if (c.args.empty()) return;
  out += ' ';
  putJoined(out, c.args, " ", putType);
}

std::string show(const Constr& c) { return shown(putConstr, c); }

// The enumerator's value is the index, so the names must stay in the order of CallConv, and a new
// convention needs an entry here or the access runs past the end.
std::string show(CallConv c) {
  static const char* const names[] = {"ccall", "stdcall", "cplusplus", "jvm", "dotnet"};
  return names[static_cast<int>(c)];
}

std::string show(CallSafety s) { return s == CallSafety::SafeCall ? "safe" : "unsafe"; }

}  // namespace ShowAnnot
