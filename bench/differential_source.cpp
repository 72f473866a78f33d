// Generated Orvo programs for building every way and comparing the runs:
// self tail loops whose argument holds a case, a let or an if (or that
// call themselves from a case alternative or an if branch) while the
// caller holds a list across them, recursion down to the stack's depth,
// exceptions raised inside recursion and inside the functions vecmap and
// vecfoldr call, closures, lists and vectors built in loops and time
// bounds, in a chain of two boxes whose first has a feedback wire.
//
//   differential_source SEED COUNT DIR
//
// writes DIR/diff_I.orvo and its input DIR/diff_I.in for I = 1 ... COUNT.
// Program I depends only on SEED and I.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Part {
  std::string decls;
  std::string exp;  // an int 32 of n
};

class Generator {
 public:
  Generator(uint32_t seed, uint32_t index) : random_(seed * 7919u + index) {}

  std::string source, input;

  void make() {
    std::string decls = "add :: int 32 -> int 32 -> int 32;\nadd a b = a + b;\n\n";
    decls += "exception E :: (int 32);\n\n";
    const Part first = part(), second = part(), chained = part();
    const std::string held = heldList();
    const bool heldFirst = chance(50);
    decls += first.decls + second.decls + chained.decls;
    const std::string value = "(" + first.exp + ") + (" + second.exp + ") + acc";
    source = decls;
    source += "box b0\nin (n :: int 32, acc :: int 32)\nout (";
    source += heldFirst ? "z :: [int 32], y :: int 32" : "y :: int 32, z :: [int 32]";
    source += ", next :: int 32)\nhandles E, Timeout\nmatch\n  (n, acc) -> (";
    source += heldFirst ? held + ", " + value : value + ", " + held;
    source += ", acc + 1)\nhandle E p -> (" + std::string(heldFirst ? "[p], p" : "p, [p]") + ", 0)\n";
    source += "     | Timeout t -> (" + std::string(heldFirst ? "[], 0 - 1" : "0 - 1, []") + ", 0);\n\n";
    source += "box b1\nin (n :: int 32)\nout (r :: int 32)\nhandles E, Timeout\nmatch\n  n -> " + chained.exp +
              "\nhandle E p -> 0 - p\n     | Timeout t -> 0 - 2;\n\n";
    source += "stream input from \"std_in\";\nstream output to \"std_out\";\nstream shown to \"std_out\";\n";
    source += "wire b0 (input, b0.next initially 0) (";
    source += heldFirst ? "shown, b1.n" : "b1.n, shown";
    source += ", b0.acc);\nwire b1 (b0.y) (output);\n";
    const int inputs = 2 + below(4);
    for (int i = 0; i < inputs; ++i)
      input += std::to_string(pick(std::vector<int>{0, 1, 2, 3, 7, 42, 1000, 2000})) + "\n";
    // Last, since the unboxed layout runs out of heap there and ends the run.
    if (longLoops_ && chance(40)) input += "100000\n";
  }

 private:
  std::mt19937 random_;
  int names_ = 0;
  bool longLoops_ = false;

  int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  std::string num(int n) { return std::to_string(n); }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(below(static_cast<int>(from.size())))];
  }

  // A list the rule builds beside a loop and holds across it.
  std::string heldList() { return pick(std::vector<std::string>{"[n, n + 1, n + 2]", "[n]", "n : [acc]"}); }

  Part part() {
    const std::string k = num(++names_);
    switch (below(8)) {
      case 0:
      case 1:
        return tailLoop(k);
      case 2:
        return deepRecursion(k);
      case 3:
        return raisedInRecursion(k);
      case 4:
        return raisedInCallback(k);
      case 5:
        return closure(k);
      case 6:
        return builtInLoops(k);
      default:
        return timeBound(k);
    }
  }

  // A self tail loop over n rounds whose list argument holds a case, a let
  // or a list, called from the tail of a clause, an if branch or case
  // alternatives.
  Part tailLoop(const std::string& k) {
    const std::string f = "loop" + k, c = num(1 + below(9));
    const std::string arg = pick(std::vector<std::string>{
        "case l of [] -> [k] | (p : r) -> [p]",
        "case k of 0 -> [1] | j -> [j]",
        "let m :: int 32; m = k + " + c + " in [m]",
        "case l of [] -> [k] | (p : r) -> (case p of 0 -> [k] | q -> [q + " + c + "])",
        "if k > " + c + " then [k] else l",
        "k : []",
    });
    std::string d = f + " :: int 32 -> [int 32] -> int 32;\n" + f + " 0 l = case l of [] -> 0 | (p : r) -> p;\n";
    switch (below(3)) {
      case 0:
        d += f + " k l = " + f + " (k - 1) (" + arg + ");\n";
        break;
      case 1:
        d += f + " k l = if k > 1 then " + f + " (k - 1) (" + arg + ") else " + c + ";\n";
        break;
      default:
        d += f + " k l = case l of [] -> " + f + " (k - 1) [k] | (p : r) -> " + f + " (k - 1) (" + arg + ");\n";
    }
    longLoops_ = true;
    return {d + "\n", f + " n []"};
  }

  // Recursion that is no tail call, down to a depth of n, or near the limits.
  Part deepRecursion(const std::string& k) {
    const std::string f = "depth" + k;
    const bool deep = chance(30);
    std::string d = f + " :: int 32 -> int 32;\n" + f + " 0 = 0;\n" + f + " k = " + num(1 + below(3)) + " + " + f +
                    " (k - 1);\n\n";
    return {d, f + " (n mod " + num(deep ? 3000 : 300) + ")"};
  }

  Part raisedInRecursion(const std::string& k) {
    const std::string f = "down" + k, t = num(below(20));
    std::string d = f + " :: int 32 -> int 32;\n" + f + " k = if k <= " + t + " then raise E (k + " + num(below(50)) +
                    ") else 1 + " + f + " (k - 1);\n\n";
    return {d, f + " (n mod 200)"};
  }

  Part raisedInCallback(const std::string& k) {
    const std::string f = "cb" + k;
    std::string d = f + " :: int 32 -> int 32;\n" + f + " x = if x mod " + num(3 + below(5)) +
                    " == 0 then raise E x else x * " + num(1 + below(5)) + ";\n\n";
    return callbackPart(d, f, "<< n, n + 1, n + 2 >>");
  }

  Part callbackPart(std::string d, const std::string& f, const std::string& v) {
    if (chance(50)) return {d, "vecfoldr (vecmap " + v + " " + f + ") 0 add"};
    d += f + "f :: int 32 -> int 32 -> int 32;\n" + f + "f x acc = " + f + " x + acc;\n\n";
    return {d, "vecfoldr " + v + " 0 " + f + "f"};
  }

  Part closure(const std::string& k) {
    const std::string adder = "adder" + k, app = "app" + k;
    std::string d = adder + " :: int 32 -> (int 32 -> int 32);\n" + adder + " m = add m;\n";
    d += app + " :: (int 32 -> int 32) -> int 32 -> int 32;\n" + app + " f x = f (f x);\n\n";
    return {d, app + " (" + adder + " " + num(below(10)) + ") n"};
  }

  // A list and a vector made round after round, then summed.
  Part builtInLoops(const std::string& k) {
    const std::string build = "build" + k, sum = "sum" + k, vloop = "vloop" + k;
    std::string d = build + " :: int 32 -> [int 32] -> [int 32];\n" + build + " 0 acc = acc;\n" + build + " k acc = " +
                    build + " (k - 1) (k * " + num(1 + below(4)) + " : acc);\n";
    d += sum + " :: [int 32] -> int 32;\n" + sum + " [] = 0;\n" + sum + " (x : xs) = x + " + sum + " xs;\n";
    d += vloop + " :: int 32 -> vector 3 of int 32 -> vector 3 of int 32;\n" + vloop + " 0 v = v;\n" + vloop +
         " k v = " + vloop + " (k - 1) (vecmap v (add k));\n\n";
    return {d, sum + " (" + build + " (n mod 60) []) + vecfoldr (" + vloop + " (n mod 40) << 1, 2, 3 >>) 0 add"};
  }

  // A bound that fires on every odd n, where the loop never ends, and one
  // far above what the even n take on any load.
  Part timeBound(const std::string& k) {
    const std::string f = "spin" + k;
    std::string d = f + " :: int 32 -> int 32;\n" + f + " k = " + f + " (k + 1);\n\n";
    return {d, "if n mod 2 == 1 then (" + f + " n within " + num(10 + below(30)) + "ms) else (n * 2 within 20s)"};
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: differential_source SEED COUNT DIR\n";
    return 2;
  }
  const auto seed = static_cast<uint32_t>(std::stoul(argv[1]));
  const int count = std::stoi(argv[2]);
  const std::string dir = argv[3];
  for (int i = 1; i <= count; ++i) {
    Generator g(seed, static_cast<uint32_t>(i));
    g.make();
    const std::string base = dir + "/diff_" + std::to_string(i);
    std::ofstream(base + ".orvo") << g.source;
    std::ofstream(base + ".in") << g.input;
  }
  return 0;
}
