// The macro files of the desktop target: every fragment, filled with
// values of the kinds the translator gives, makes one C program that
// compiles and links with the runtime library.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "machine.h"
#include "run_tool.h"

namespace macro_files_test {

namespace {

// Collects the text between <MACRO> and </MACRO> lines under its name. Several <MACRO> lines
// before one closing line are names for the same body. Lines outside a block are ignored, and a
// block that is never closed is dropped. A file that cannot be opened gives an empty map, on which
// the lookups with at() in program then throw.
std::map<std::string, std::string> readMacros(const std::string &path) {
  std::ifstream in(path);
  std::map<std::string, std::string> macros;
  std::vector<std::string> names;
  std::string line, body;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("<MACRO>", 0) == 0) {
      std::string name = line.substr(7);
      name.erase(0, name.find_first_not_of(' '));
      if (!inside) {
        names.clear();
        body.clear();
      }
      names.push_back(name);
      inside = true;
    } else if (line.rfind("</MACRO>", 0) == 0) {
      // A name defined twice fails the test and keeps its first body.
      for (auto &n : names) EXPECT_TRUE(macros.emplace(n, body).second) << "twice: " << n;
      names.clear();
      body.clear();
      inside = false;
    } else if (inside) {
      body += line + "\n";
    }
  }
  return macros;
}

// Replaces each <key> by its value, so <idx> becomes 0. The search restarts at the beginning after
// a replacement, so a value must not contain its own placeholder or the loop would not end.
// Placeholders without a value stay in the text.
std::string fill(std::string body, const std::map<std::string, std::string> &values) {
  for (auto &[key, value] : values) {
    std::string placeholder = "<" + key + ">";
    for (size_t at; (at = body.find(placeholder)) != std::string::npos;) body.replace(at, placeholder.size(), value);
  }
  return body;
}

bool startsWith(const std::string &s, const std::string &prefix) { return s.rfind(prefix, 0) == 0; }

std::string program(const std::map<std::string, std::string> &macros) {
  // Default values for the placeholders; the loop below overrides some of them in a copy for each
  // fragment.
  std::map<std::string, std::string> values = {
      {"int", "5"}, {"float", "1.5f"}, {"string", "0"}, {"char", "65"}, {"bool", "TRUE"},
      {"size", "2"}, {"tag", "3"}, {"pc", "0"}, {"type", "t2is3"}, {"print", "0"}, {"sub", "0"},
      {"mheap", "10"}, {"mstack", "5"}, {"counts", "2"}, {"loop", "0"}, {"line", "3"},
      {"opcode", "MkInt 5"}, {"idebug", ""}, {"file", "\"x.oam\""}, {"path", "\"in.txt\""},
      {"dest", "0"}, {"wire", "0"}, {"signal", "int3"}, {"read", "*((uint8*)0x100)"},
      {"write", "*((uint8*)0x100) = (uint8)"}, {"idx", "0"}, {"bits", "8"}};
  // Unique numbers for the functions and devices the fragments define.
  std::map<std::string, int> numbered;
  int box = 10, pc = 0;
  // Three parts, because C needs them in different places: declarations first, then functions at
  // file scope, then the instruction fragments inside engineRun.
  std::ostringstream head, files, code;
  // cmp0 and dump0 are declared ahead so that fragments can name them before their definitions;
  // the numbering of each kind starts at 0 to match.
  head << macros.at("CIncludes") << macros.at("CIncludes_gcc")
       << "STACK stack[64];\nHEAP heap[64];\nwire_t wire[4];\nbox_t box[20];\n"
          "int exitCode;\nchar **arguments;\nextern char **environ;\n"
          "const char *getBoxName(box_t *b) { (void)b; return \"b\"; }\n"
          "const char *getWireName(wire_t *w) { (void)w; return \"w\"; }\n"
          "static const char str_0[] = \"abc\";\n"
          "#define nCons 2\nconst int32 conOrder[nCons+1] = {1, 0, 0};\n"
          "static res_e cmp0(HEAP, HEAP, boolean);\nstatic void dump0(FILE *, HEAP);\n";
  const char *groups[] = {"io_groupopen_stdin", "io_groupopen_stdout", "io_groupopen_stderr"};
  // Groups 0 to 2 are the standard streams, 3 and 4 the files. Device fragments further down refer
  // to groups 0 and 1.
  for (int g = 0; g < 3; g++) files << fill(macros.at(groups[g]), {{"group", std::to_string(g)}});
  files << fill(macros.at("io_groupopen_fileread"), {{"group", "3"}, {"path", "\"in.txt\""}})
        << fill(macros.at("io_groupopen_filewrite"), {{"group", "4"}, {"path", "\"out.txt\""}});
  for (auto &[name, body] : macros) {
    auto v = values;
    if (startsWith(name, "dump.") || startsWith(name, "cmp.")) {
      // The part before the dot picks the counter, so cmp and dump fragments are numbered
      // separately, each from 0.
      int &n = numbered[name.substr(0, name.find('.'))];
      v["idx"] = std::to_string(n++);
      files << fill(body, v);
    } else if (startsWith(name, "io_") && !startsWith(name, "io_groupopen")) {
      v["box"] = std::to_string(box++);
      // The input stream reads from group 0 with a structured type; the other devices get group 1
      // and an integer.
      v["group"] = name == "io_streamin" ? "0" : "1";
      v["type"] = name == "io_streamin" ? "t2is3" : "i";
      files << fill(body, v);
    } else if (name == "timing_code") {
      head << fill(body, v);
    } else if (name == "MkTuple" || name == "MkVector" || name == "MkCon") {
      // These fragments leave a node pointer, which tup receives. Braces give each its own scope,
      // so the repeated name does not clash.
      code << "\t{\tHEAP *tup = " << fill(body, v) << "\t\t(void)tup;\n\t}\n";
    } else if (!startsWith(name, "CIncludes") && name != "CMain" && !startsWith(name, "io_")) {
      // A fresh pc for each instruction keeps names built from it distinct within the one
      // function.
      v["pc"] = std::to_string(pc++);
      code << fill(body, v);
    }
  }
  // The two labels close engineRun because a C goto can only reach a label in its own function.
  // CMain comes last, after everything it may call.
  return head.str() + files.str() + "void engineInit(void) {}\nvoid output(void) {}\nvoid engineRun(void) {\n" +
         code.str() + "_QX58_orvoFunction:\n_QX58_orvoReturn:\n\treturn;\n}\n" + fill(macros.at("CMain"), values);
}

class MacroFile : public ::testing::TestWithParam<const char *> {};

TEST_P(MacroFile, EveryFragmentCompilesWithTheRuntime) {
  orvotest::Sandbox box;
  box.write("prog.c", program(readMacros(std::string(ORVO_CONFIG) + "/" + GetParam())));
  auto r = rtstest::compileWithRuntime(box, "prog.c", {"-Wno-unknown-pragmas", "-Wno-unused-function"});
  EXPECT_EQ(r.status, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Modes, MacroFile, ::testing::Values("arch_macro.txt", "arch_macro_unboxed.txt"));

}  // namespace

}  // namespace macro_files_test
