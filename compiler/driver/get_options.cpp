/*
 * Sorts the command-line words into option uses, plain words and messages, then folds the uses
 * into an Args record. The scanner shares one index among its methods; it already points past the
 * current word, so an option can take the next word as its argument by advancing it. An unusable
 * option adds a message and the scan goes on.
 */
#include "driver/get_options.h"

#include "syntax/show_value.h"

namespace orvo {

namespace {

std::string quoted(const std::string& option) { return "`" + option + "'"; }

std::string unknownMessage(const std::string& option) { return "unrecognized option " + quoted(option) + "\n"; }

std::string missingMessage(const std::string& option, const OptionSpec& o) {
  return "option " + quoted(option) + " requires an argument " + o.argName + "\n";
}

// Byte length of the character at s[i]: a whole UTF-8 sequence, or one byte.
size_t charLength(const std::string& s, size_t i) {
  // The longest slice is tried first. A two-byte letter fails at four and three bytes and matches
  // at two; for "ab" no slice decodes to a single character, so the length is one.
  for (size_t n = 4; n > 1; --n)
    if (i + n <= s.size() && decodeUtf8(s.substr(i, n)).size() == 1) return n;
  return 1;
}

class WordScanner {
 public:
  explicit WordScanner(const std::vector<std::string>& words) : words_(words) {}

  OptionsRead run() {
    while (next_ < words_.size()) word(words_[next_++]);
    read_.messages.insert(read_.messages.end(), unknown_.begin(), unknown_.end());
    // The result is moved out, so a scanner serves for one run.
    return std::move(read_);
  }

 private:
  void word(const std::string& w) {
    // After a bare "--" even words with dashes are plain words. A single "-" and an empty word
    // also end up there.
    if (w == "--") {
      while (next_ < words_.size()) read_.nonOptions.push_back(words_[next_++]);
    } else if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
      longOption(w.substr(2));
    } else if (w.size() > 1 && w[0] == '-') {
      cluster(w);
    } else {
      read_.nonOptions.push_back(w);
    }
  }

  bool haveWord() const { return next_ < words_.size(); }
  // The use keeps a pointer to the table's entry, so the table must outlive the uses.
  void use(const OptionSpec& o, std::optional<std::string> arg) { read_.uses.push_back({&o, std::move(arg)}); }

  void cluster(const std::string& w) {
    for (size_t i = 1; i < w.size();) {
      // The rest after a letter without argument is read as a word of its own: "-v-t" is -v and --t.
      if (i > 1 && w[i] == '-') return word("-" + w.substr(i));
      size_t len = charLength(w, i);
      std::string option = "-" + w.substr(i, len);
      i += len;
      const OptionSpec* o = byLetter(option.substr(1));
      if (!o) {
        unknown_.push_back(unknownMessage(option));
      } else if (o->kind == ArgKind::None) {
        use(*o, std::nullopt);
      } else if (i < w.size()) {
        // If v takes no argument and o takes one, "-vofile" is -v and then -o with "file".
        use(*o, w.substr(i));
        return;
      } else if (o->kind == ArgKind::Optional) {
        // An optional argument must be attached; the next word is left alone.
        use(*o, std::nullopt);
      } else if (haveWord()) {
        use(*o, words_[next_++]);
      } else {
        read_.messages.push_back(missingMessage(option, *o));
      }
    }
  }

  void longOption(const std::string& body) {
    // The first "=" splits the word, so a value may contain more of them, and "--name=" carries an
    // empty value, which differs from none.
    size_t eq = body.find('=');
    std::string name = body.substr(0, eq), option = "--" + name;
    std::optional<std::string> value;
    if (eq != std::string::npos) value = body.substr(eq + 1);
    std::vector<const OptionSpec*> matches = byLongName(name);
    if (matches.empty()) {
      unknown_.push_back(unknownMessage(option));
    } else if (matches.size() > 1) {
      read_.messages.push_back(usageInfo("option " + quoted(option) + " is ambiguous; could be one of:", matches));
    } else {
      const OptionSpec& o = *matches.front();
      if (o.kind == ArgKind::None && value)
        read_.messages.push_back("option " + quoted(option) + " doesn't allow an argument\n");
      else if (o.kind == ArgKind::Required && !value && !haveWord())
        read_.messages.push_back(missingMessage(option, o));
      else if (o.kind == ArgKind::Required && !value)
        use(o, words_[next_++]);
      else
        use(o, value);
    }
  }

  static const OptionSpec* byLetter(const std::string& letter) {
    for (const OptionSpec& o : optionTable())
      if (letter.size() == 1 && o.shortLetters.find(letter[0]) != std::string::npos) return &o;
    return nullptr;
  }

  // The option of exactly this name, else every option that the name abbreviates.
  static std::vector<const OptionSpec*> byLongName(const std::string& name) {
    std::vector<const OptionSpec*> prefixed;
    for (const OptionSpec& o : optionTable()) {
      // An exact name wins at once, even when it also abbreviates a longer one.
      if (o.longName == name) return {&o};
      if (o.longName.compare(0, name.size(), name) == 0) prefixed.push_back(&o);
    }
    return prefixed;
  }

  const std::vector<std::string>& words_;
  size_t next_ = 0;
  OptionsRead read_;
  std::vector<std::string> unknown_;
};

}  // namespace

OptionsRead getOptions(const std::vector<std::string>& words) { return WordScanner(words).run(); }

Args applyOptions(Args args, const std::vector<OptionUse>& uses) {
  // Each update sees the record left by the earlier ones.
  for (const OptionUse& u : uses) args = u.spec->update(std::move(args), u.arg);
  return args;
}

}  // namespace orvo
