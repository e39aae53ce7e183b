/*
 * Runs the program through the shell, taking standard output from a pipe and standard error from a
 * scratch file, so the two stay apart and only one has to be drained while the program runs.
 */
#include "ProgramRun.h"

#include "support/Harness.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>

namespace rimshot::testing {

ProgramResult RunRimshot(const std::string& arguments, const std::string& environment) {
    const TempFolder scratch;
    const std::string errorsFile = (scratch.Path() / "stderr.txt").string();
    const std::string command =
        "env " + environment + " " + std::string(RIMSHOT_EXE) + " " + arguments + " 2>'" + errorsFile + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ProgramResult result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        result.output.append(buffer.data(), read);
    }
    // pclose waits for the command to end, so the error file is complete when it is read below;
    // release() keeps the unique_ptr from closing the pipe a second time.
    const int status = pclose(pipe.release());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsFile);
    std::ostringstream text;
    text << errors.rdbuf();
    result.errors = text.str();
    return result;
}

} // namespace rimshot::testing
