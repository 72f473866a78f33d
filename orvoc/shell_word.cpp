/*
 * Quotes text so that the shell reads it as a single word.
 */
#include "orvoc/shell_word.h"

#include <algorithm>

namespace orvoc {

namespace {

bool literal(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-./+,:=@%^").find(c) != std::string_view::npos;
}

}  // namespace

std::string shellWord(const std::string& text) {
  // Empty text must be quoted too, or the word would vanish from the command.
  if (!text.empty() && std::all_of(text.begin(), text.end(), literal)) return text;
  std::string word = "'";
  // A single quote closes the quoted part, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string fileWord(const std::string& name) { return shellWord(name.starts_with("-") ? "./" + name : name); }

}  // namespace orvoc
