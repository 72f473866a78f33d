/*
 * Builds the message for an operation applied to a node kind that refuses it, then stops through
 * fatal. refuse picks the wording by kind first and by operation where one has its own text.
 */
#include "normal_form/refusals.h"

#include <string>

#include "syntax/fatal.h"

namespace Trafos {

namespace {

const char* operationName(Operation op) {
  switch (op) {
    case Operation::rnm:
      return "rnm";
    case Operation::letnf:
      return "letnf";
    case Operation::redDT:
      return "redDT";
    case Operation::scanit:
      return "scanit";
    case Operation::boxify:
      return "boxify";
    case Operation::scanit2:
      return "scanit2";
  }
  // The switch covers each named operation, so only a value outside the enumeration gets here.
  return "";
}

}  // namespace

void refuse(Operation op, NodeKind kind) {
  const std::string name = operationName(op);
  // No case needs a break, because fatal does not return.
  switch (kind) {
    case NodeKind::matchPair:
      if (op == Operation::boxify) orvo::fatal("PANIC (I think): hit pair in boxify");
      orvo::fatal("PANIC: " + name + " not implemented for match pair");
    case NodeKind::handler:
      if (op == Operation::rnm) orvo::fatal("PANIC: rnm not implemented for handler");
      orvo::fatal("PANIC: " + name + " has hit a handler");
    case NodeKind::sourceType:
      if (op == Operation::rnm || op == Operation::scanit)
        orvo::fatal("PANIC: " + name + " not implemented for AbsSyn.Type");
      orvo::fatal("PANIC: " + name + " has hit an AbsSyn.Type");
  }
  orvo::fatal("PANIC: " + name + " refused");
}

void refuseBoxify(const AbsSyn::Body& b) {
  static const char* const variants[] = {"UnfairB", "FairB", "RFairB"};
  // The index of the active alternative picks the name, so the array must follow the order of
  // Body's alternatives: index 2 gives "RFairB".
  orvo::fatal(std::string("PANIC: boxify not implemented for ") + variants[b.index()]);
}

}  // namespace Trafos
