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

void putQuotedList(std::string& out, const Names& ns) {
  out += '[';
  putJoined(out, ns, ",", putQuoted);
  out += ']';
}

void putPorts(std::string& out, const std::vector<PortGroup>& ports) {
  putJoined(out, ports, ",", [](std::string& o, const PortGroup& p) {
    putJoined(o, p.first, ",", putName);
    o += "::";
    putType(o, p.second);
  });
}

// "name p1 p2 = body".
void putFun(std::string& out, const std::string& name, const Exps& params, const ExpP& body) {
  putTexts(out, name, ' ');
  putJoined(out, params, " ", putExp);
  out += " = ";
  putExp(out, body);
}

// name, "::" and the type.
void putSignature(std::string& out, const std::string& name, const TypeP& type) {
  putTexts(out, name, "::");
  putType(out, type);
}

}  // namespace

void putDecl(std::string& out, const DeclP& d, bool annotated) {
  auto tag = [&](const char* variant) {
    if (!annotated) putTexts(out, "{-", variant, "-} ");
  };
  // The time-out is not shown.
  auto io = [&](const char* keyword, const IODevice& dev, const Annots& annots) {
    const auto& [input, name, file, timeout] = dev;
    putTexts(out, keyword, ' ', name, input ? " from \"" : " to \"", file, '"');
    if (annotated) putTypeSuffix(out, annots);
  };
  auto refuse = [&] {
    const std::string kind = std::to_string(fromEnum(d));
    if (annotated) orvo::fatal("PANIC: ashow: no annotated display for Decl " + kind);
    orvo::fatal("PANIC: show: unknow Decl " + kind);
  };
  std::visit(
      orvo::overloaded{
          [&](const BoxD& x) {
            tag("BoxD");
            putTexts(out, "box ", x.name, "\n  in  (");
            putPorts(out, x.inputs);
            out += ")\n  out (";
            putPorts(out, x.outputs);
            out += ") ";
            putJoined(out, x.exns, ",", putQuoted);
            out += '\n';
            putBody(out, *x.body, annotated);
            if (annotated) putTypeSuffix(out, x.annots);
          },
          [&](const ConstantD& x) {
            putTexts(out, "constant ", x.name, " = ");
            putExp(out, x.value);
          },
          [&](const ExnD& x) {
            putTexts(out, "exception ", x.name, ' ');
            putType(out, x.argType);
          },
          [&](const ExportD& x) {
            out += "export ";
            putQuotedList(out, x.names);
          },
          [&](const ExprD& x) {
            out += "expression ";
            putExp(out, x.exp);
          },
          [&](const FunD& x) {
            tag("FunD");
            putFun(out, x.name, x.params, x.body);
          },
          [&](const FunTypeD& x) {
            tag("FunTypeD");
            putTexts(out, x.name, " :: ");
            putType(out, x.type);
          },
          [&](const ImportD& x) {
            putTexts(out, "import ", orvo::showString(x.module), ' ');
            putQuotedList(out, x.names);
          },
          [&](const InitialD& x) {
            putTexts(out, "initial ", x.name, " (");
            putJoined(out, x.values, ",", [](std::string& o, const std::pair<std::string, ExpP>& eq) {
              putTexts(o, eq.first, " = ");
              putExp(o, eq.second);
            });
            out += ')';
          },
          [&](const StreamD& x) { io("stream", *x.dev, x.annots); },
          [&](const PortD& x) { io("port", *x.dev, x.annots); },
          [&](const FifoD& x) { io("fifo", *x.dev, x.annots); },
          [&](const InterruptD& x) { io("interrupt", *x.dev, x.annots); },
          [&](const MMapD& x) { io("memory", *x.dev, x.annots); },
          [&](const OperationD& x) {
            putTexts(out, "operation ", x.name, " as ");
            putSignature(out, orvo::showString(x.external), x.type);
          },
          [&](const ReplD& x) {
            putTexts(out, "replicate ", orvo::showString(x.first), ' ', orvo::showString(x.second), ' ');
            if (x.count)
              putTexts(out, "Just ", orvo::showIntArg(*x.count));
            else
              out += "Nothing";
          },
          [&](const SingleWireD& x) {
            tag("WireD");
            out += "wire ";
            putLink(out, *x.from);
            out += " to ";
            putLink(out, *x.to);
          },
          [&](const TypeD& x) {
            putTexts(out, "type ", x.name, " = ");
            putType(out, x.type);
          },
          [&](const TraceD& x) { putTexts(out, "trace ", x.first, ' ', x.second); },
          [&](const UnionD& x) {
            putTexts(out, "data ", x.name, ' ');
            putJoined(out, x.params, " ", putName);
            out += " = ";
            putJoined(out, x.constrs, "|", putConstr);
          },
          [&](const WireD& x) {
            tag("WireD");
            putTexts(out, "wire ", x.box, "\n  (");
            putJoined(out, x.inputs, ",", putLink);
            out += ")\n  (";
            putJoined(out, x.outputs, ",", putLink);
            out += ')';
          },
          [&](const ForeignImpD& x) {
            putTexts(out, "foreign import ", show(x.conv));
            if (x.safety) putTexts(out, ' ', show(*x.safety));
            putTexts(out, ' ', orvo::showString(x.entity), ' ');
            putSignature(out, x.name, x.type);
          },
          [&](const ForeignExpD& x) {
            putTexts(out, "foreign export ", show(x.conv), ' ', x.entity, ' ');
            putSignature(out, x.name, x.type);
          },
          [&](const MacroD& x) {
            if (annotated) refuse();
            out += orvo::showString("MacroD " + x.name);
          },
          [&](const RawWireD& x) {
            if (annotated) refuse();
            const auto& [name, index] = x.box;
            out += orvo::showString("RawWireD (" + orvo::showString(name) + "," +
                                    (index ? "Just " + ashow(*index) : "Nothing") + ")");
          },
          [&](const NoDecl&) {
            if (annotated) refuse();
            out += "NoDecl";
          },
          [&](const MFunD& x) {
            // Annotated: each clause on its own line; plain: "{-MFunD-} "
            // and the tagged clauses joined by ";\n".
            tag("MFunD");
            for (size_t i = 0; i < x.clauses.size(); ++i) {
              if (!annotated) out += i ? ";\n{-FunD-} " : "{-FunD-} ";
              putFun(out, x.name, x.clauses[i].first, x.clauses[i].second);
              if (annotated) out += '\n';
            }
          },
          [&](const ConstrD& x) {
            putTexts(out, x.constr, ' ');
            putJoined(out, x.args, " ", putExp);
            if (annotated) putTypeSuffix(out, Annots());
          },
          [&](const FunD0& x) {
            tag("FunD0");
            putTexts(out, x.name, " = ");
            putExp(out, x.body);
          },
          // ForWireD, TemplateD, WireMacD and the other raw forms.
          [&](const auto&) { refuse(); },
      },
      d->v);
}

std::string ashow(const DeclP& d) { return shown(putDecl, d, true); }
std::string show(const DeclP& d) { return shown(putDecl, d, false); }

void putConstr(std::string& out, const Constr& c) {
  out += c.name;
  if (c.args.empty()) return;
  out += ' ';
  putJoined(out, c.args, " ", putType);
}

std::string show(const Constr& c) { return shown(putConstr, c); }

std::string show(CallConv c) {
  static const char* const names[] = {"ccall", "stdcall", "cplusplus", "jvm", "dotnet"};
  return names[static_cast<int>(c)];
}

std::string show(CallSafety s) { return s == CallSafety::SafeCall ? "safe" : "unsafe"; }

}  // namespace ShowAnnot
