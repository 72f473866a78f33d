// The run of the outside resource-analysis program on the transformed
// program (option -R).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "driver/args.h"
#include "printer/doc.h"

namespace orvo {

// "-- AST in geek-normal-form " + the revision + " " + count + " declarations
// in total ---------------": the heading of the printed analysis input.
std::string geekNormalFormHeading(size_t declarationCount);

// Prints the heading, has renderProgram write the program into the
// temporary input file (source's ".rax5" name), runs the analysis program (rax5prg, else "rax5"
// along PATH) on the resource, the words of rax5opts and that file, with
// its output in the ".lfd" temporary file, and copies that output to
// standard output, neither text held whole. The
// program's exit status is only reported: the progress lines with verbose,
// and one warning line on standard error when it is not 0.
void runAnalysis(const Args& args, const std::string& source, size_t declarationCount,
                 const std::function<void(Pretty::Sink&)>& renderProgram);

}  // namespace orvo
