/*
 * Drives one whole run: it parses the options, merges them with the orvocrc values into Settings,
 * and then launches poamc, oam2c and the C compiler in turn. run throws Stop when a command fails,
 * so no later step starts after a failed one.
 */
#include "orvoc/orvoc_main.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "orvoc/clean_stubs.h"
#include "orvoc/commands.h"
#include "orvoc/generated_inputs.h"
#include "orvoc/install_path.h"
#include "orvoc/options.h"
#include "orvoc/orvocrc.h"
#include "orvoc/run_command.h"
#include "orvoc/settings.h"
#include "orvoc/stop.h"

namespace orvoc {

namespace {

const std::string stubFile = "orvostubs.c";

std::string withoutExtension(const std::string& name) { return name.substr(0, name.rfind('.')); }

// With no slash, rfind gives npos and adding 1 wraps to 0, so the whole name is kept.
std::string withoutDirectory(const std::string& name) { return name.substr(name.rfind('/') + 1); }

}  // namespace

int orvocMain(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "orvoc";
  Options options = parseArgs(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (options.help) {
    std::cout << helpText(program, options.lots);
    return 0;
  }
  if (!options.filename) throw Stop("Please specify a file to compile\n");

  Installation installation = checkInstallPath(argc, argv, options.verboseMode());
  // The defaults name the installation this driver runs from, when it is
  // known, so that a user's file of a few keys needs no more.
  Settings settings = getConfigs(options, getOrvocrc(options, installation),
                                 installation.prefix.value_or(ORVOC_BUILTIN_PREFIX));
  if (options.verboseMode()) printConfigs(std::cerr, settings, options);

  // For src/demo.orvo, source is src/demo and base is demo. addInputFile stores only names that
  // end in .orvo, so a dot is always found.
  std::string source = withoutExtension(*options.filename);
  std::string base = withoutDirectory(source);  // poamc writes its outputs here
  refuseGeneratedInputs(options, base, stubFile);
  run(poamcCommand(settings, source), options.quiet);
  cleanStubs(stubFile);
  run(oam2cCommand(settings, options, base), options.quiet);
  if (options.doam) return 0;
  // The stub file is looked for only now, after poamc and cleanStubs have run.
  run(ccCommand(settings, options, base, access(stubFile.c_str(), R_OK) == 0), options.quiet);
  return 0;
}

}  // namespace orvoc
