// The two displays of declarations. The plain one tags some variants with a
// comment, never shows types, and covers a few macro-level forms; the
// annotated one exists only for the forms left after macro expansion.
#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

std::string join(const Names& ns, const std::string& sep) {
  return showWithSep([](const std::string& n) { return n; }, sep, ns);
}

std::string quotedList(const Names& ns) {
  std::vector<std::string> items;
  for (const std::string& n : ns) items.push_back(orvo::showString(n));
  return orvo::showList(items);
}

std::string showPorts(const std::vector<PortGroup>& ports) {
  std::string out;
  for (size_t i = 0; i < ports.size(); ++i) {
    if (i) out += ',';
    out += join(ports[i].first, ",");
    out += "::";
    out += show(ports[i].second);
  }
  return out;
}

// The time-out is not shown.
std::string showIoDecl(const std::string& keyword, const IODevice& dev) {
  const auto& [input, name, file, timeout] = dev;
  return keyword + " " + name + (input ? " from \"" : " to \"") + file + "\"";
}

// "name p1 p2 = body" appended to out.
void putFun(std::string& out, const std::string& name, const Exps& params, const ExpP& body) {
  out += name;
  out += ' ';
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out += ' ';
    putExp(out, params[i]);
  }
  out += " = ";
  putExp(out, body);
}

std::string text(const DeclP& d, bool annotated) {
  auto tagged = [&](const char* variant) { return annotated ? std::string() : std::string("{-") + variant + "-} "; };
  auto io = [&](const char* keyword, const IODevice& dev, const Annots& annots) {
    return showIoDecl(keyword, dev) + (annotated ? typeSuffix(annots) : "");
  };
  auto refuse = [&]() -> std::string {
    const std::string kind = std::to_string(fromEnum(d));
    if (annotated) orvo::fatal("PANIC: ashow: no annotated display for Decl " + kind);
    orvo::fatal("PANIC: show: unknow Decl " + kind);
  };
  return std::visit(
      orvo::overloaded{
          [&](const BoxD& x) {
            std::string out = tagged("BoxD");
            out += "box " + x.name + "\n  in  (";
            out += showPorts(x.inputs);
            out += ")\n  out (";
            out += showPorts(x.outputs);
            out += ") ";
            out += showWithSep([](const std::string& n) { return orvo::showString(n); }, ",", x.exns);
            out += '\n';
            out += annotated ? ashow(*x.body) : show(*x.body);
            if (annotated) out += typeSuffix(x.annots);
            return out;
          },
          [&](const ConstantD& x) {
            std::string out = "constant " + x.name + " = ";
            putExp(out, x.value);
            return out;
          },
          [&](const ExnD& x) { return "exception " + x.name + " " + show(x.argType); },
          [&](const ExportD& x) { return "export " + quotedList(x.names); },
          [&](const ExprD& x) { return "expression " + ashow(x.exp); },
          [&](const FunD& x) {
            std::string out = tagged("FunD");
            putFun(out, x.name, x.params, x.body);
            return out;
          },
          [&](const FunTypeD& x) { return tagged("FunTypeD") + x.name + " :: " + show(x.type); },
          [&](const ImportD& x) { return "import " + orvo::showString(x.module) + " " + quotedList(x.names); },
          [&](const InitialD& x) {
            return "initial " + x.name + " (" + showEquation([](const ExpP& e) { return ashow(e); }, x.values) + ")";
          },
          [&](const StreamD& x) { return io("stream", *x.dev, x.annots); },
          [&](const PortD& x) { return io("port", *x.dev, x.annots); },
          [&](const FifoD& x) { return io("fifo", *x.dev, x.annots); },
          [&](const InterruptD& x) { return io("interrupt", *x.dev, x.annots); },
          [&](const MMapD& x) { return io("memory", *x.dev, x.annots); },
          [&](const OperationD& x) {
            return "operation " + x.name + " as " + orvo::showString(x.external) + "::" + show(x.type);
          },
          [&](const ReplD& x) {
            return "replicate " + orvo::showString(x.first) + " " + orvo::showString(x.second) + " " +
                   orvo::showMaybe(x.count ? std::optional(orvo::showIntArg(*x.count)) : std::nullopt);
          },
          [&](const SingleWireD& x) { return tagged("WireD") + "wire " + show(*x.from) + " to " + show(*x.to); },
          [&](const TypeD& x) { return "type " + x.name + " = " + show(x.type); },
          [&](const TraceD& x) { return "trace " + x.first + " " + x.second; },
          [&](const UnionD& x) {
            return "data " + x.name + " " + join(x.params, " ") + " = " +
                   showWithSep([](const Constr& c) { return show(c); }, "|", x.constrs);
          },
          [&](const WireD& x) {
            auto links = [](const Links& ls) { return showWithSep([](const Link& l) { return show(l); }, ",", ls); };
            std::string out = tagged("WireD");
            out += "wire " + x.box + "\n  (";
            out += links(x.inputs);
            out += ")\n  (";
            out += links(x.outputs);
            out += ')';
            return out;
          },
          [&](const ForeignImpD& x) {
            return "foreign import " + show(x.conv) + (x.safety ? " " + show(*x.safety) : "") + " " +
                   orvo::showString(x.entity) + " " + x.name + "::" + show(x.type);
          },
          [&](const ForeignExpD& x) {
            return "foreign export " + show(x.conv) + " " + x.entity + " " + x.name + "::" + show(x.type);
          },
          [&](const MacroD& x) { return annotated ? refuse() : orvo::showString("MacroD " + x.name); },
          [&](const RawWireD& x) {
            if (annotated) return refuse();
            const auto& [name, index] = x.box;
            return orvo::showString("RawWireD (" + orvo::showString(name) + "," +
                                    (index ? "Just " + ashow(*index) : "Nothing") + ")");
          },
          [&](const NoDecl&) { return annotated ? refuse() : "NoDecl"; },
          [&](const MFunD& x) {
            // Annotated: each clause on its own line; plain: "{-MFunD-} "
            // and the tagged clauses joined by ";\n".
            std::string out = annotated ? "" : "{-MFunD-} ";
            for (size_t i = 0; i < x.clauses.size(); ++i) {
              if (!annotated) out += i ? ";\n{-FunD-} " : "{-FunD-} ";
              putFun(out, x.name, x.clauses[i].first, x.clauses[i].second);
              if (annotated) out += '\n';
            }
            return out;
          },
          [&](const ConstrD& x) { return x.constr + " " + ashow(x.args) + (annotated ? typeSuffix(Annots()) : ""); },
          [&](const FunD0& x) { return tagged("FunD0") + x.name + " = " + ashow(x.body); },
          // ForWireD, TemplateD, WireMacD and the other raw forms.
          [&](const auto&) { return refuse(); },
      },
      d->v);
}

}  // namespace

std::string ashow(const DeclP& d) { return text(d, true); }
std::string show(const DeclP& d) { return text(d, false); }

std::string show(const Constr& c) {
  return c.args.empty() ? c.name : c.name + " " + showWithSep([](const TypeP& t) { return show(t); }, " ", c.args);
}

std::string show(CallConv c) {
  static const char* const names[] = {"ccall", "stdcall", "cplusplus", "jvm", "dotnet"};
  return names[static_cast<int>(c)];
}

std::string show(CallSafety s) { return s == CallSafety::SafeCall ? "safe" : "unsafe"; }

}  // namespace ShowAnnot
