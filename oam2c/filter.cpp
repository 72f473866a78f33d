/*
 * Rewrites the parsed instruction list in place, in passes that drop dead code, merge runs of
 * instructions into one and expand others into simpler pairs, each reporting a count. The order in
 * filter matters because later passes look for what earlier ones make: matching moves the sets
 * built by consume and avail, and boxOutput looks for the merged input copy of copyinput and the
 * reordering check of deadcode. The passes hold iterators across edits, which relies on a linked
 * list keeping them valid until their own element is erased.
 */
#include "oam2c/filter.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "oam2c/log.h"

namespace oam2c {

namespace {

using It = InstrList::iterator;

void report(int count, const char* what) { countLog(count, std::string("x ") + what); }

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The new instruction takes the line of the one it stands for, so messages and emitted headers
// still point at the input.
Instr made(Opcode op, const Instr& from, std::vector<Operand> args = {}) {
  Instr in;
  in.type = op;
  in.args = std::move(args);
  in.line = from.line;
  return in;
}

// Whether it starts a time bound's handler: Label, RaiseWithin, MkTuple, Raise.
bool isWithinHandler(const InstrList& list, InstrList::const_iterator it) {
  static const Opcode shape[] = {OP_LABEL, OP_RAISEWITHIN, OP_MKTUPLE, OP_RAISE};
  for (Opcode op : shape) {
    // The end test comes first, so a list that stops partway through the shape gives false.
    if (it == list.end() || it->type != op) return false;
    ++it;
  }
  return true;
}

void tupleUnPack(InstrList& list) {
  int count = 0;
  for (It it = list.begin(); it != list.end();) {
    It next = std::next(it);
    if (it->type == OP_MKTUPLE && next != list.end() && next->type == OP_UNPACK) {
      it = list.erase(it, std::next(next));
      ++count;
      // In MkTuple, Unpack, MkTuple, Unpack only the first pair goes, since the second MkTuple is
      // stepped over.
      if (it != list.end()) ++it;  // what follows a removed pair starts no pair
    } else {
      it = next;
    }
  }
  report(count, "Peephole optimization of [mktuple, unpack]");
}

// A label ending in "_init" with Schedule right after it does no work, so both are removed.
void emptyInits(InstrList& list) {
  int count = 0;
  for (It it = list.begin(); it != list.end();) {
    It next = std::next(it);
    if (it->type == OP_LABEL && endsWith(textAt(*it, 0), "_init") && next != list.end() && next->type == OP_SCHEDULE) {
      it = list.erase(it, std::next(next));
      ++count;
    } else {
      it = next;
    }
  }
  report(count, "Deadcode removal of empty _init calls");
}

// Code after a tail call or an output check is not reached, so it is erased up to a Schedule,
// which goes too, or up to a pseudo instruction, which stays unless it is a Require. Require is
// dropped everywhere, in live code as well.
void deadcode(InstrList& list) {
  int count = 0;
  bool dead = false;
  It pending = list.end();
  for (It it = list.begin(); it != list.end();) {
    if (dead) ++count;
    if (isPsuedo(it->type)) {
      dead = false;
      it = it->type == OP_REQUIRE ? list.erase(it) : std::next(it);
    } else if (!dead) {
      if (it->type == OP_TAILCALL) dead = true;
      if (it->type == OP_CHECKOUTPUTS) {
        dead = true;
        pending = it;
      }
      ++it;
    } else {
      // The dead tail may hold a Reorder whose effect must survive, so it is folded into the
      // check: CheckOutputs, Reorder, Schedule becomes a single CheckOutputsReorder.
      if (it->type == OP_REORDER && pending != list.end()) pending->type = OP_CHECKOUTPUTSREORDER;
      if (it->type == OP_SCHEDULE) {
        dead = false;
        pending = list.end();
      }
      it = list.erase(it);
    }
  }
  report(count, "Deadcode removal of trailing code of checkoutputs and tailcall");
}

void deadcodeSystem(InstrList& list) {
  static const std::unordered_set<std::string> system = {"s_timeout",   "s_soverflow", "s_hoverflow",
                                                         "s_endoffile", "s_read",      "s_write"};
  int count = 0;
  bool removing = false;
  for (It it = list.begin(); it != list.end();) {
    if (it->type == OP_LABEL) {
      std::string name = textAt(*it, 0);
      // Works on a copy of the label, so that "Ms_read" and "s_read" match the same entry while
      // the list keeps its own spelling.
      if (name.rfind("Ms_", 0) == 0) name.erase(0, 1);
      if (removing) ++count;
      if (system.count(name)) {
        removing = true;
        it = list.erase(it);
      } else {
        ++it;
      }
    } else if (removing) {
      ++count;
      // The closing Raise or Schedule belongs to the removed function, so the flag is cleared but
      // the instruction is still erased below.
      if (it->type == OP_RAISE || it->type == OP_SCHEDULE) removing = false;
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  report(count, "Deadcode removal of system functions");
}

// Replaces a full descending run of input copies with one instruction: CopyInput 2, 1, 0 becomes
// CopyAllInputs and counts 2. The run must go down to 0 without a gap; otherwise the run stops,
// because the merged form has no way to say which inputs are left out.
void copyinput(InstrList& list) {
  int count = 0;
  for (It it = list.begin(); it != list.end(); ++it) {
    if (it->type != OP_COPYINPUT) continue;
    int64_t n = intAt(*it, 0, INT32_MIN, INT32_MAX, "input number");
    *it = made(OP_COPYALLINPUTS, *it);
    for (int64_t expected = n - 1; expected >= 0; --expected) {
      It next = std::next(it);
      if (next == list.end() || next->type != OP_COPYINPUT)
        fatalLog("CopyInput - missing instructions. Expected " + std::to_string(expected));
      int64_t found = intAt(*next, 0);
      if (found != expected)
        fatalLog("CopyInput - out of order instructions. Expected " + std::to_string(expected) + " found " +
                 std::to_string(found));
      list.erase(next);
      ++count;
    }
  }
  report(count, "Optimization of copyinput");
}

// Merges neighbouring consumes into one set, in their order. An optional one is marked by adding
// 1000, so Consume 0 followed by MaybeConsume 1 gives the set 0, 1001. The upper limit leaves room
// for that addition within 32 bits.
void consume(InstrList& list) {
  int count = 0;
  auto isConsume = [](const Instr& in) { return in.type == OP_CONSUME || in.type == OP_MAYBECONSUME; };
  auto number = [](const Instr& in) {
    int64_t n = intAt(in, 0, INT32_MIN, INT32_MAX - 1000, "input number");
    return Operand::integer(in.type == OP_MAYBECONSUME ? n + 1000 : n);
  };
  for (It it = list.begin(); it != list.end(); ++it) {
    if (!isConsume(*it)) continue;
    Instr set = made(OP_CONSUMESET, *it, {number(*it)});
    for (It next = std::next(it); next != list.end() && isConsume(*next); next = list.erase(next), ++count)
      set.args.push_back(number(*next));
    *it = std::move(set);
  }
  report(count, "Optimization of consume");
}

// Gathers a rule's availability matches into one set of input positions, placed at the first of
// them. The counter restarts at each MatchRule and also advances on MatchNone, so MatchAvailable,
// MatchNone, MatchAvailable becomes AvailSet 0, 2 and MatchNone.
void avail(InstrList& list) {
  int count = 0, counter = 0;
  It set = list.end();
  for (It it = list.begin(); it != list.end();) {
    if (it->type == OP_MATCHRULE) {
      counter = 0;
      set = list.end();
    } else if (it->type == OP_MATCHNONE) {
      ++counter;
    } else if (it->type == OP_MATCHAVAILABLE) {
      ++count;
      Operand position = Operand::integer(counter++);
      if (set == list.end()) {
        *it = made(OP_AVAILSET, *it, {position});
        set = it;
      } else {
        set->args.push_back(position);
        it = list.erase(it);
        continue;
      }
    }
    ++it;
  }
  report(count, "Optimization of match avail");
}

// Moves a rule's availability test ahead of its MatchRule, drops matches that directly precede
// MatchedRule and delays consuming until the rule has matched. MatchRule, AvailSet, MatchNone,
// ConsumeSet, MatchedRule becomes AvailSet, MatchRule, MatchedRule, ConsumeSet, with a count of 3.
void matching(InstrList& list) {
  int count = 0;
  It rule = list.end();
  std::vector<It> run;
  bool runOpen = false;
  std::optional<Instr> held;
  for (It it = list.begin(); it != list.end();) {
    switch (it->type) {
      case OP_MATCHANY: case OP_MATCHNONE: case OP_POP:
        run.push_back(it);
        runOpen = true;
        ++it;
        break;
      case OP_CONSUMESET:
        // Held until MatchedRule, since a later match in the same rule may still fail and its
        // inputs must then stay unconsumed.
        held = std::move(*it);
        runOpen = true;
        it = list.erase(it);
        break;
      case OP_MATCHRULE:
        rule = it;
        held.reset();
        ++it;
        break;
      case OP_MATCHEDRULE: {
        if (runOpen && !run.empty()) {
          list.splice(run.front(), list, it);
          for (It r : run) list.erase(r);
          count += static_cast<int>(run.size());
        }
        // Taken only after the run is erased: the splice put MatchedRule in front of the run, so
        // an earlier value would point at an erased element.
        It after = std::next(it);
        if (held) {
          list.insert(after, std::move(*held));
          ++count;
        }
        run.clear();
        runOpen = false;
        held.reset();
        rule = list.end();
        it = after;
        break;
      }
      case OP_AVAILSET: {
        // Taken before the splice, which moves this instruction ahead of the rule; stepping on
        // from there would visit the rule a second time.
        It next = std::next(it);
        if (rule != list.end()) {
          list.splice(rule, list, it);
          ++count;
        }
        run.clear();
        runOpen = false;
        it = next;
        break;
      }
      default:
        // Any other instruction may depend on the matches before it, so they are no longer a
        // removable tail.
        run.clear();
        runOpen = false;
        ++it;
    }
  }
  report(count, "Optimization of matching");
}

// Gives each box a single output check. The first one stays and gets a label, such as "b_exit" for
// box b; later ones in that box become jumps to it.
void boxOutput(InstrList& list) {
  std::unordered_set<std::string> boxNames;
  // Names are collected beforehand, so a box is recognised at its label even if its declaration
  // comes later in the list.
  for (const Instr& in : list)
    if (in.type == OP_BOX) boxNames.insert(textAt(in, 0));
  int count = 0;
  const std::string* lastLabel = nullptr;
  const std::string* boxLabel = nullptr;
  std::string exitLabel;
  for (It it = list.begin(); it != list.end(); ++it) {
    if (it->type == OP_LABEL) {
      lastLabel = &textAt(*it, 0);
      // A box without inputs starts at its label, with no copy of inputs.
      if (boxNames.count(*lastLabel)) {
        boxLabel = lastLabel;
        exitLabel.clear();
      }
    } else if (it->type == OP_COPYALLINPUTS) {
      boxLabel = lastLabel;
      exitLabel.clear();
    } else if (it->type == OP_CHECKOUTPUTS || it->type == OP_CHECKOUTPUTSREORDER) {
      if (!boxLabel) fatalLog("output check outside a box at OAM line " + std::to_string(it->line));
      if (exitLabel.empty()) {
        exitLabel = *boxLabel + "_exit";
        list.insert(it, made(OP_LABEL, *it, {Operand::text(exitLabel)}));
      } else {
        *it = made(OP_GOTO, *it, {Operand::text(exitLabel)});
        ++count;
      }
    }
  }
  report(count, "Optimization of box output");
}

// Splits space bounds into separate heap and stack bounds, and gives each time bound the name of
// its exception in place of its handler's label. The handlers are cut down to their Raise only in
// a second loop, because the first still reads them through the label table.
void withins(InstrList& list) {
  std::unordered_map<std::string, It> labels;
  for (It it = list.begin(); it != list.end(); ++it)
    if (it->type == OP_LABEL) labels.emplace(textAt(*it, 0), it);
  int count = 0;
  for (It it = list.begin(); it != list.end(); ++it) {
    if (it->type == OP_WITHINSPACE) {
      intAt(*it, 0);
      intAt(*it, 1);
      // Copied because the instruction holding them is overwritten below.
      const Operand heap = it->args[0], stack = it->args[1];
      const std::string& exn = textAt(*it, 2);
      Instr first = made(OP_WITHINHEAP, *it, {Operand::text(exn.empty() ? "HeapOverflow" : exn), heap});
      *it = made(OP_WITHINSTACK, *it, {Operand::text(exn.empty() ? "StackOverflow" : exn), stack});
      list.insert(it, std::move(first));
      ++count;
    } else if (it->type == OP_DONEWITHINSPACE) {
      // Closes the stack bound before the heap bound, the reverse of the order in which they were
      // opened.
      list.insert(it, made(OP_DONEWITHINSTACK, *it));
      *it = made(OP_DONEWITHINHEAP, *it);
    } else if (it->type == OP_WITHIN) {
      auto handler = labels.find(textAt(*it, 0));
      if (handler == labels.end() || !isWithinHandler(list, handler->second)) fatalLog("Within - invalid handler");
      // The fourth instruction of the handler is its Raise, whose argument names the exception.
      const std::string& exn = textAt(*std::next(handler->second, 3), 0);
      it->args[0] = Operand::text(exn == "Timeout" ? "ExpressionWithin" : exn);
    }
  }
  for (It it = list.begin(); it != list.end();) {
    if (isWithinHandler(list, it)) {
      // Leaves the iterator on the handler's Raise, so the step below never starts from the end of
      // the list.
      it = list.erase(it, std::next(it, 3));
      ++count;
    }
    ++it;
  }
  report(count, "Fixing of within");
}

}  // namespace

void filter(InstrList& list) {
  tupleUnPack(list);
  emptyInits(list);
  deadcode(list);
  deadcodeSystem(list);
  copyinput(list);
  consume(list);
  avail(list);
  matching(list);
  boxOutput(list);
  withins(list);
}

}  // namespace oam2c
