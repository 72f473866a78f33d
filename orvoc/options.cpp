/*
 * Turns the command words into an Options record in one left-to-right pass. parseArgs sends each
 * word without a leading dash to addInputFile, which sorts it by extension, and looks the others
 * up in two tables: one of plain switches, one of options that take the next word as their value.
 * Table entries are small functions that write straight into the record, so a repeated option
 * keeps its last value. Words that fit nowhere end the run with a Stop.
 */
#include "orvoc/options.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "orvoc/stop.h"

namespace orvoc {

namespace {

using Flag = std::function<void(Options&)>;
using Valued = std::function<void(Options&, const std::string&)>;

// Reads a decimal number from the start of the text and ignores what follows it, so 12k gives 12;
// text with no number at its start gives 0.
std::int64_t number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// -nub and -box write the same field, so the later of the two on the command line decides.
const std::map<std::string, Flag>& flags() {
  static const std::map<std::string, Flag> table = {
      {"-lotsaspace", [](Options& o) { o.lotsaspace = true; }},
      {"-doam", [](Options& o) { o.doam = true; }},
      {"-nub", [](Options& o) { o.unboxed = false; }},
      {"-box", [](Options& o) { o.unboxed = true; }},
      {"-unsafe", [](Options& o) { o.unsafe = true; }},
      {"-g", [](Options& o) { o.idebug = true; }},
      {"-v", [](Options& o) { o.verbose = true; }},
      {"-q", [](Options& o) { o.quiet = true; }},
  };
  return table;
}

const std::map<std::string, Valued>& valued() {
  static const std::map<std::string, Valued> table = [] {
    std::map<std::string, Valued> t = {
        {"-N", [](Options& o, const std::string& v) { o.superstepSleepTime = number(v); }},
        {"-lots", [](Options& o, const std::string& v) { o.lots = number(v); }},
        {"-mh", [](Options& o, const std::string& v) { o.mh = number(v); }},
        {"-mw", [](Options& o, const std::string& v) { o.mw = number(v); }},
        {"-ms", [](Options& o, const std::string& v) { o.ms = number(v); }},
        {"-arch", [](Options& o, const std::string& v) { o.arch = v; }},
        {"-compiler", [](Options& o, const std::string& v) { o.compiler = v; }},
        {"-orvocrc", [](Options& o, const std::string& v) { o.orvocrc = v; }},
    };
    // The configuration keys bring their options in through settingOrder and need no lines of
    // their own above. The lambda holds a copy of key because it outlives the loop.
    for (Key key : settingOrder)
      t.emplace(keyOption(key), [key](Options& o, const std::string& v) { at(o.keyValues, key) = v; });
    return t;
  }();
  return table;
}

// The text from the last "." to the end; empty when there is no ".".
std::string extension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

void addInputFile(Options& options, const std::string& name) {
  std::string ext = extension(name);
  if (ext == ".orvo") {
    if (options.filename) throw Stop("Please specify only one orvo file\n");
    options.filename = name;
  } else if (ext == ".c") {
    options.cfiles.push_back(name);
  } else if (ext == ".o") {
    options.ofiles.push_back(name);
  } else {
    throw Stop("Unknown input file type: '" + name + "'");
  }
}

// Matches by beginning, and parseArgs asks before it looks in the tables, so a table option whose
// name began with -h would never be reached.
bool asksForHelp(const std::string& word) { return word.starts_with("-h") || word.starts_with("--h"); }

}  // namespace

Options parseArgs(const std::vector<std::string>& words) {
  Options options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!word.starts_with("-")) {
      addInputFile(options, word);
    } else if (asksForHelp(word)) {
      // Later words are not looked at: -lots 500 --help shows 500 in the help text, but --help
      // -lots 500 shows the default 10000.
      options.help = true;
      return options;
    } else if (auto flag = flags().find(word); flag != flags().end()) {
      flag->second(options);
    } else if (auto option = valued().find(word); option != valued().end() && i + 1 < words.size()) {
      // The value is taken as it stands, even with a leading dash: -poamcflags -x stores -x, and
      // the scan goes on after it. An option that is the last word has no value and falls through
      // to the Stop below.
      option->second(options, words[++i]);
    } else {
      throw Stop("Invalid option " + word + "\n");
    }
  }
  return options;
}

std::string helpText(const std::string& program, std::int64_t lots) {
  std::string n = std::to_string(lots);
  return program + ": [-lotsaspace | --help ] [<infile>]\n"
         "\t-lotsaspace         Compile with lots of space (heap=" + n + ", stack=" + n + ", wire=" + n + ").\n"
         "\t-lots               Amount of space to use for -lotsaspace (currently " + n + ").\n"
         "\t-mh <size>          Set the minimum heap size.\n"
         "\t-mw <size>          Set the minimum wire heap size.\n"
         "\t-ms <size>          Set the minimum stack size.\n"
         "\t-doam               Dump final internal oam format (as used by oam2c), the stop.\n"
         "\t-nub                Generate non-un-boxed code.\n"
         "\t-arch <arch>        Specify the architecture, m32c or nix[default].\n"
         "\t-compiler <comp>    Specify the target C compiler, renesas, iar or gcc[default].\n"
         "\t-poamc <path>       poamc executable.\n"
         "\t-poamcflags <flags> Extra poamc options.\n"
         "\t-oam2c <path>       OAM to C executable.\n"
         "\t-oam2cconfig <path> Load path for OAM to C macros.\n"
         "\t-rtsincludes <path> Location of the RTS included files.\n"
         "\t-rtslibs <path>     Location of the RTS libraries.\n"
         "\t-cc <path>          C compiler executable.\n"
         "\t-cflags <flags>     Extra C options.\n"
         "\t-libs <flags>       Extra C libraries.\n"
         "\t-ldflags <flags>    Extra linker flags.\n"
         "\t-orvocrc <file>     Use <file> as the init file.\n"
         "\t-g                  Generate code with interactive debug support.\n"
         "\t-v                  Verbose.\n"
         "\t-q                  Quiet.\n"
         "\t--help              Show this information.\n"
         "\t<infile>            Specify the Orvo/Oam/C file to compile.\n";
}

}  // namespace orvoc
