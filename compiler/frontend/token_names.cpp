/*
 * Maps each token kind to its printable name through a table held for the whole run, so callers
 * get a pointer they never free.
 */
#include "frontend/token.h"

namespace Tokens {

// Expects k to be one of the tokenKindCount kinds, since its integer value is used directly as the
// index.
const char* kindName(TokenKind k) {
  // Position carries the meaning here: value 0 gives "As" and value 2 gives "Box". A kind added or
  // moved in the enumeration needs the same change here, or later kinds print a neighbour's name.
  static const char* const names[tokenKindCount] = {
      "As",        "Bandwidth", "Box",       "Case",      "Constant",  "Div",     "Else",    "Exception", "Expression",
      "Export",    "Except",    "Fair",      "Fifo",      "For",       "Foreign", "From",    "Handle",    "Handles",
      "If",        "Import",    "In",        "Initial",   "Interrupt", "Let",     "Macro",   "Match",     "MMap",
      "Mod",       "Module",    "Of",        "Operation", "Out",       "Port",    "Profile", "Program",   "Raise",
      "Replicate", "Stream",    "Template",  "Then",      "Time",      "Timeout", "To",      "Trace",     "Type",
      "Union",     "Vector",    "Verify",    "View",      "Where",     "Wire",    "Within",  "Boxes",     "End",
      "CCall",     "StdCall",   "CPlusPlus", "JVM",       "DotNet",    "Safe",    "Unsafe",  "CFalse",    "CTrue",
      "TBool",     "TChar",     "TFloat",    "TInt",      "TNat",      "TString", "TWord",   "Sym",       "TExact",
      "TUnicode",  "TFixed",    "Arrow",     "At",        "Comma",     "Dot",     "DotDot",  "Eq",        "Expon",
      "LAngle",    "LBrack",    "LParen",    "NullTuple", "Or",        "RAngle",  "RBrack",  "RParen",    "Semi",
      "TypeDef",   "Typedef",   "CChar",     "CFloat",    "CInt",      "CString", "CTime",   "CSpace",    "CWord",
      "Ide",       "Op",        "Err"};
  return names[static_cast<int>(k)];
}

}  // namespace Tokens
