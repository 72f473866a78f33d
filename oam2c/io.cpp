/*
 * Looks up devices in the I/O description file, whose lines have the form kind,name,value,in,out.
 * loadIO must run first, as it remembers the file name; each findIOInfo then reads the file from
 * the top, and the first entry that matches decides.
 */
#include "oam2c/io.h"

#include <cctype>
#include <fstream>

#include "oam2c/log.h"

namespace oam2c {

namespace {

std::string& ioFileName() {
  static std::string name;
  return name;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A line that begins with a blank is skipped as well, so an entry must start in the first column.
bool isComment(const std::string& line) { return line.empty() || line[0] == '#' || isSpace(line[0]); }

void skipSpace(const std::string& s, size_t& pos) {
  while (pos < s.size() && isSpace(s[pos])) ++pos;
}

// Optional white space and a ",", which is consumed.
bool comma(const std::string& s, size_t& pos) {
  skipSpace(s, pos);
  if (pos >= s.size() || s[pos] != ',') return false;
  ++pos;
  skipSpace(s, pos);
  return true;
}

// A keyword field: from its first non-blank character to the next blank.
BoxInfoKind keyword(const std::string& field) {
  size_t start = 0;
  skipSpace(field, start);
  size_t end = start;
  while (end < field.size() && !isSpace(field[end])) ++end;
  return parseIOType(field.substr(start, end - start));
}

}  // namespace

void loadIO(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) fatalLog("unable to open io file <" + fileName + ">");
  int count = 0;
  for (std::string line; std::getline(in, line);) count += !isComment(line);
  countLog(count, "io definitions");
  ioFileName() = fileName;
}

BoxInfoKind parseIOType(const std::string& word) {
  // In the order of BoxInfoKind from boxinfo_streamin on, since the kind is computed from the
  // index: "CLOCK" is 2 + 3 = 5, boxinfo_clock.
  static const char* const words[] = {"STREAMIN", "STREAMOUT", "INTERRUPT", "CLOCK",  "ARGS",
                                      "ENVS",     "EXIT",      "MMAPIN",    "MMAPOUT"};
  for (int i = 0; i < 9; ++i)
    if (word == words[i]) return static_cast<BoxInfoKind>(boxinfo_streamin + i);
  return boxinfo_none;
}

BoxInfoKind findIOInfo(const std::string& kind, const std::string& name, bool out, IoInfo& info) {
  info = IoInfo();
  std::ifstream in(ioFileName(), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (isComment(line)) continue;
    while (!line.empty() && isSpace(line.back())) line.pop_back();
    size_t pos = kind.size();
    // The comma must follow the kind directly or after blanks, so a longer word that merely begins
    // with the kind does not match.
    if (line.compare(0, kind.size(), kind) != 0 || !comma(line, pos)) continue;
    bool star = false, match = true;
    // A "*" stands for the rest of the name, at least one character: "COM*" takes "COM1" but not
    // "COM". The comma test that follows also rejects a field longer than the name, and text after
    // the "*".
    for (size_t j = 0; j < name.size() && !star && match; ++j, ++pos) {
      if (pos < line.size() && line[pos] == '*')
        star = true;
      else
        match = pos < line.size() && line[pos] == name[j];
    }
    if (!match || !comma(line, pos)) continue;
    size_t valueEnd = line.find(',', pos);
    // For a "*" entry the device's own name is the value, and the line's value field is passed
    // over.
    if (star)
      info.value = name;
    else
      info.value = line.substr(pos, valueEnd == std::string::npos ? std::string::npos : valueEnd - pos);
    std::string inWord, outWord;
    if (valueEnd != std::string::npos) {
      size_t inEnd = line.find(',', valueEnd + 1);
      inWord = line.substr(valueEnd + 1, inEnd == std::string::npos ? std::string::npos : inEnd - valueEnd - 1);
      if (inEnd != std::string::npos) outWord = line.substr(inEnd + 1);
    }
    // The word for the wanted direction decides. If it is missing or unknown, the search stops
    // with an error rather than trying later lines.
    info.type = keyword(out ? outWord : inWord);
    if (info.type == boxinfo_none)
      fatalLog("io '" + kind + "' '" + name + "' is specifed with wrong direction");
    return info.type;
  }
  fatalLog("unknown io '" + kind + "' '" + name + "'");
}

}  // namespace oam2c
