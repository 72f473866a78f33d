// The option pragma at the head of a source file:
//   {-# POAMC_OPTS: -v, RAX5_OPTS: -x #-}
// POAMC_OPTS applies one compiler option in command-line form, RAX5_OPTS
// sets the options of the analysis program; another key ends the processing.
#pragma once

#include <string>
#include <vector>

#include "driver/args.h"

namespace orvo {

struct PragmaEntry {
  std::string key, value;
  int line = 1;  // of the text where the value starts
  bool operator==(const PragmaEntry&) const = default;
};

// The entries of the pragma that begins the text, in text order; empty when
// there is none or it cannot be read to its end.
std::vector<PragmaEntry> pragmaEntries(const std::string& text);

// The record with the entries applied in order. An option that only the
// command line may give (one that names a program to run) stops the run
// with the source file's name and the entry's line.
Args applyPragmaOptions(Args args, const std::vector<PragmaEntry>& entries);

// "[(\"key\",\"value\"),...]".
std::string showPragmas(const std::vector<PragmaEntry>& entries);

}  // namespace orvo
