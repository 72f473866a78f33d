/*
 * Writes the program to a temporary file, runs the analysis program on it and copies its output to
 * standard output. The input is rendered through FileSink, which gathers small pieces into blocks,
 * and the result is read back in pieces, so memory use does not grow with either text. The input
 * must be complete before the program starts.
 */
#include "driver/run_analysis.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "driver/build_info.h"
#include "driver/read_file.h"
#include "driver/spawn_wait.h"
#include "driver/temp_files.h"

namespace orvo {

namespace {

// The rendering into the analysis input file, written in blocks.
class FileSink final : public Pretty::Sink {
 public:
  // Keeps references, so the file handle and the name must outlive the sink.
  FileSink(const FileHandle& file, const std::string& name) : file_(file), name_(name) {}

  void put(std::string_view piece) override {
    // Flushing first keeps the pieces in order and held_ within 65536 bytes. With 65000 bytes
    // held, a piece of 1000 causes a flush and is then held; a piece of 70000 is written directly
    // after the flush.
    if (held_.size() + piece.size() > block) flush();
    if (piece.size() > block)
      write(piece);
    else
      held_ += piece;
  }

  // There is no flush on destruction, so the owner must call this after the last piece or lose
  // what is still held.
  void flush() {
    write(held_);
    held_.clear();
  }

 private:
  static constexpr size_t block = 1 << 16;

  void write(std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
      // A write may accept just a part of the text, so the loop goes on from done, and an
      // interrupted call is repeated.
      ssize_t n = ::write(file_.fd(), text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fileError(name_, "write", errno);
      done += static_cast<size_t>(n);
    }
  }

  const FileHandle& file_;
  const std::string& name_;
  std::string held_;
};

// The words of text between runs of blanks.
std::vector<std::string> blankSeparatedWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    // Only blanks separate words and quotes have no meaning: \" H  -x\" gives \"H\" and \"-x\".
    size_t start = text.find_first_not_of(' ', i);
    if (start == std::string::npos) break;
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    i = end;
  }
  return words;
}

std::string statusText(int status) { return status == 0 ? "ExitSuccess" : "ExitFailure " + std::to_string(status); }

}  // namespace

std::string geekNormalFormHeading(size_t declarationCount) {
  return std::string("-- AST in geek-normal-form ") + compilerRevision + " " + std::to_string(declarationCount) +
         " declarations in total ---------------";
}

void runAnalysis(const Args& args, const std::string& source, size_t declarationCount,
                 const std::function<void(Pretty::Sink&)>& renderProgram) {
  const std::string input = cppTempName(source, ".rax5");
  const std::string result = cppTempName(source, ".lfd");
  if (args.verbose) std::cout << "-- Writing .rax5 code to file " << input << "\n";
  std::cout << geekNormalFormHeading(declarationCount) << "\n";
  {
    PartialFile written(input);
    FileHandle file = createTempFile(input);
    FileSink out(file, input);
    renderProgram(out);
    out.flush();
    // Reached after the last flush, so an error while rendering or writing leaves the file without
    // this mark. The block also ends the handle's life before the program starts.
    written.keep();
  }
  const std::string options = " " + args.analyseThis.value_or("") + " " + args.rax5opts.value_or("");
  std::vector<std::string> words = blankSeparatedWords(options);
  // Added after the splitting, so a file name with blanks remains one argument.
  words.push_back(input);
  const std::string program = args.rax5prg.value_or("rax5");
  if (args.verbose)
    std::cout << "-- Running rax5 like this " << program << " " << options << " " << input << " > " << result << "\n";
  // Opened for reading too, because the output is read back through this same descriptor.
  FileHandle output = createTempFile(result, TempAccess::ReadWrite);
  ChildEnd end = spawnAndWait(program, words, output.fd());
  int status = exitCode(end);
  if (args.verbose) std::cout << "-- Return code from running analysis: " << statusText(status) << "\n";
  // A failed start is tested first, so that it is reported by its cause and not as an exit status.
  // In both cases the run goes on and copies whatever output there is.
  if (end.startError != 0)
    std::cerr << "-- WARNING: analysis program " << program
              << " could not be started: " << std::strerror(end.startError) << std::endl;
  else if (status != 0)
    std::cerr << "-- WARNING: analysis program " << program << " returned " << statusText(status) << std::endl;
  // Goes back to the first byte, since the copy below reads from the current offset.
  if (lseek(output.fd(), 0, SEEK_SET) < 0) fileError(result, "hGetContents", errno);
  readInPieces(output.fd(), result, [](std::string_view piece) { std::cout << piece; });
  std::cout << "\n";
}

}  // namespace orvo
