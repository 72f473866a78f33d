/*
 * Assembles the shell command lines as text. Values from the settings are inserted as they stand,
 * so one value can hold several words, while file names pass through fileWord. Each optional piece
 * starts with its own space and can simply be appended.
 */
#include "orvoc/commands.h"

#include "orvoc/shell_word.h"

namespace orvoc {

namespace {

std::string sizeOption(const char* name, std::int64_t size) { return std::string(" ") + name + " " + std::to_string(size); }

std::string translatorOptions(const Options& o) {
  std::string text;
  if (o.doam) text += " -doam";
  if (o.lotsaspace) text += sizeOption("-mh", o.lots) + sizeOption("-mw", o.lots) + sizeOption("-ms", o.lots);
  // A size of 0 means not given. With lots 500 and mh 100 the text holds -mh 500 first and -mh 100
  // later.
  if (o.mh != 0) text += sizeOption("-mh", o.mh);
  if (o.mw != 0) text += sizeOption("-mw", o.mw);
  if (o.ms != 0) text += sizeOption("-ms", o.ms);
  if (o.idebug) text += " -g";
  if (!o.unboxed) text += " -nub";
  if (o.unsafe) text += " -unsafe";
  if (o.verbose) text += " -v";
  if (o.quiet) text += " -q";
  if (o.superstepSleepTime != 0) text += sizeOption("-N", o.superstepSleepTime);
  // These are free text from the options, so each is turned into one shell word.
  if (o.arch) text += " -arch " + shellWord(*o.arch);
  if (o.compiler) text += " -compiler " + shellWord(*o.compiler);
  return text;
}

}  // namespace

std::string poamcCommand(const Settings& s, const std::string& base) {
  using enum Key;
  return s.value(POAMC) + " -t -v " + s.value(POAMCFLAGS) + " " + fileWord(base + ".orvo");
}

std::string oam2cCommand(const Settings& s, const Options& options, const std::string& base) {
  using enum Key;
  return s.value(OAM2C) + " " + fileWord(base + ".oam") + " -l " + s.value(OAM2CCONFIG) + translatorOptions(options);
}

std::string ccCommand(const Settings& s, const Options& options, const std::string& base, bool withStubs) {
  using enum Key;
  std::string text = s.value(CC) + " " + s.value(CFLAGS) + " " + s.value(LIBS) + " " + s.value(LDFLAGS) + " " +
                     fileWord(base + ".c");
  if (withStubs) text += " orvostubs.c";
  for (const auto* files : {&options.cfiles, &options.ofiles})
    for (const std::string& f : *files) text.append(" ").append(fileWord(f));
  // Must agree with the translator's -nub, which is written in the opposite case from the same
  // option.
  if (options.unboxed) text += " -DUNBOXED";
  // The runtime libraries stand last because a linker searches static libraries in order, for
  // symbols still open at that point.
  return text + " " + s.value(RTSINCLUDES) + " -o " + fileWord(base) + " " + s.value(RTSLIBS);
}

}  // namespace orvoc
