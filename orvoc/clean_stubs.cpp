/*
 * Filters a stub file line by line and replaces it on disk. cleanStubs renames the original to a
 * backup, writes the tidied text to a temporary file and commits that under the old name; leaving
 * early by an exception restores the original.
 */
#include "orvoc/clean_stubs.h"

#include <cstdio>
#include <fstream>

#include "oam2c/replace_file.h"
#include "orvoc/stop.h"

namespace orvoc {

void cleanStubText(std::istream& in, std::ostream& out) {
  int index = 0;
  for (std::string line; std::getline(in, line); ++index) {
    // getline reaches the end of input within a line only if its newline is absent. The index
    // counts from 0.
    if (in.eof()) throw Stop(std::to_string(index) + ": Input line too long to parse\n");
    if (line.starts_with("#include \"am.h\" /*"))
      out << "#include \"ccall.h\"\n";
    else if (!line.starts_with("unsigned nccalls =") && !line.starts_with("CCALL ccalls[] = ") &&
             !line.starts_with("/*"))
      out << line << "\n";
  }
  out << "/* This file has been cleaned up by orvoc */\n";
}

namespace {

// Puts the original back under its name unless the tidied file took it.
class Backup {
 public:
  explicit Backup(const std::string& path) : path_(path), backup_(path + ".bak") {
    // If this throws, the destructor doesn't run, and nothing has been renamed.
    if (std::rename(path_.c_str(), backup_.c_str()) != 0) throw Stop("Unable to use '" + path_ + "'\n");
  }
  ~Backup() {
    if (restore_) std::rename(backup_.c_str(), path_.c_str());
  }
  Backup(const Backup&) = delete;
  Backup& operator=(const Backup&) = delete;
  const std::string& name() const { return backup_; }
  void drop() {
    restore_ = false;
    std::remove(backup_.c_str());
  }

 private:
  std::string path_, backup_;
  bool restore_ = true;
};

}  // namespace

void cleanStubs(const std::string& path) {
  // Declared first and so destroyed last, after the streams and the temporary file.
  Backup backup(path);
  std::ifstream in(backup.name());
  oam2c::ReplacementFile tidied(path);
  std::ofstream out;
  if (!tidied.error()) out.open(tidied.tempName());
  if (!in || !out) throw Stop("Unable to create new '" + path + "'\n");
  cleanStubText(in, out);
  out.close();
  // Closing flushes the rest, so a failed write shows up before the commit.
  if (!out || tidied.commit()) throw Stop("Unable to create new '" + path + "'\n");
  backup.drop();
}

}  // namespace orvoc
