/*
 * Picks one configuration file and turns its lines into key values. getOrvocrc asks findOrvocrc
 * for the path, opens it and passes the stream to readOrvocrc, which tries each line against the
 * keys through orvocrcOpt. Files are not merged: the one chosen supplies all the values, and keys
 * it lacks stay unset.
 */
#include "orvoc/orvocrc.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "orvoc/shell_word.h"
#include "orvoc/stop.h"

namespace orvoc {

namespace {

const std::string prefixMark = "@INSTALL_PREFIX@";

// The prefix goes in as one shell word: a folder name with blanks or quotes
// stays a name.
std::string expandPrefix(const std::string& text, const std::optional<std::string>& prefix) {
  // from steps over each mark, so inserted text is not searched again. With the prefix /opt/my
  // orvo, -I@INSTALL_PREFIX@/inc becomes -I'/opt/my orvo'/inc.
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(prefixMark, from)) != std::string::npos; from = at + prefixMark.size()) {
    if (!prefix) throw Stop("orvocrc uses " + prefixMark + " but no installation prefix was found\n");
    out.append(text, from, at - from).append(shellWord(*prefix));
  }
  return out.append(text, from);
}

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

std::string workingDirectory() {
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (!cwd) stopWithErrno("Can't stat current directory\n");
  return cwd.get();
}

}  // namespace

bool orvocrcOpt(const std::string& line, Key key, std::optional<std::string>& value,
                const std::optional<std::string>& prefix) {
  std::string name = keyName(key);
  if (!line.starts_with(name)) return false;
  std::size_t start = name.size();
  while (start < line.size() && isWhite(line[start])) ++start;
  // A line with the key alone stores an empty text, which still counts as set.
  value = expandPrefix(line.substr(start), prefix);
  return true;
}

// The first key that fits ends the search for a line. Were POAMC tried before POAMCFLAGS, the line
// POAMCFLAGS -x would set POAMC to FLAGS -x. Lines that fit no key are skipped.
KeyValues readOrvocrc(std::istream& in, const std::optional<std::string>& prefix) {
  KeyValues values;
  for (std::string line; std::getline(in, line);)
    for (Key key : rcLineOrder)
      if (orvocrcOpt(line, key, at(values, key), prefix)) break;
  return values;
}

std::optional<std::string> findOrvocrc(const Options& options, const Installation& installation) {
  // Returned without a readable check, so a name that can't be opened ends in the Stop of
  // getOrvocrc and no other file is used in its place.
  if (options.orvocrc) return options.orvocrc;
  if (std::string local = workingDirectory() + "/.orvocrc"; readable(local)) return local;
  if (const char* home = std::getenv("HOME"))
    if (std::string personal = std::string(home) + "/.orvocrc"; readable(personal)) return personal;
  return installation.defaultRc;
}

KeyValues getOrvocrc(const Options& options, const Installation& installation) {
  std::optional<std::string> file = findOrvocrc(options, installation);
  if (!file) return {};
  if (options.verboseMode()) std::cerr << "Using config file: " << *file << "\n";
  std::ifstream in(*file);
  if (!in) stopWithErrno("Can't open " + *file + "\n");
  return readOrvocrc(in, installation.prefix);
}

}  // namespace orvoc
