// The C stub file "orvostubs.c": one stub per C foreign import, calling the
// function through the runtime library's call macros, and the table that
// maps each import's name to its stub.
#pragma once

#include <cstdint>
#include <string>

#include "syntax/absyn.h"

namespace orvo {

enum class ImportKind { StaticImp, DynamicImp, WrapperImp };

struct ImportEntity {
  ImportKind kind = ImportKind::StaticImp;
  std::string header;  // "" when none
  bool address = false;
  std::string cName;  // "" when none
  bool operator==(const ImportEntity&) const = default;
};

// "dynamic", "wrapper", or: an optional header (a word ending in ".h",
// followed by white space or the end), an optional "&", the C name (up to
// white space); white space may stand before the header, the mark and the
// name.
ImportEntity parseEntity(const std::string& entity);

// "BOOL", "CHAR", "INT", "FLOAT", "STRING" or "RAW".
std::string cTypeMacro(const AbsSyn::TypeP& t);
// The size in bytes of a value passed raw; -1 when it varies.
int64_t rawTypeSize(const AbsSyn::TypeP& t);
// The descriptor of a fixed-size type ("i4", "t2bc", "v3i1", "s10").
std::string typeName(const AbsSyn::TypeP& t);
// What follows TOC or FROMC: `INT, "-"` or `RAW, "t2i4f8"/*12*/`. Stops
// with "can't pass variable size type:<type>" for a raw type of varying size.
std::string marshalSpec(const AbsSyn::TypeP& t);

// The whole file. Stops naming the import when its stub would not be C:
// a C name, or an Orvo name used as one, that is not a C identifier.
std::string stubFileText(const AbsSyn::AModule& program);

}  // namespace orvo
