#pragma once
// One way of reading a command line for every Vantiro program: a table of options per program,
// read by one parser that takes "--x V" and "--x=V", words every mistake the same way and prints
// --help from the same table, so the help cannot drift from what is read.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantiro::cli {

// A mistake in the command line. The message (German, UTF-8) is without the program's name;
// `helpCommand` is what the hint tells the user to run with --help ("vantiro-elements import"),
// empty for the program itself.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, std::string helpCommand = {})
        : std::runtime_error(message), helpCommand_(std::move(helpCommand)) {}
    const std::string& helpCommand() const { return helpCommand_; }

private:
    std::string helpCommand_;
};

// Thrown by an option's reader for a value it cannot take; the text says what a good value
// looks like ("ganze Zahl von 0 bis 65535"). The parser makes it a UsageError that names the
// option and the value.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Option {
    std::string name;  // "--port"; empty: a heading for the options that follow (help only)
    std::string value; // the value's placeholder in the help ("NAME"); empty: a flag
    bool repeats = false;
    // Takes the value ("" for a flag). Throws BadValue, or UsageError for a clash with an
    // option read before.
    std::function<void(const std::string&)> read;
    std::string help; // German; the help wraps it, "\n" starts a new line
};

using Table = std::vector<Option>;

// A heading line in the help between groups of options.
Option heading(std::string text);

// Takes the arguments that are not options; nullptr: there may be none.
using OperandReader = std::function<void(const std::string&)>;

enum class Request { Run, Help, Version };

// Reads `args` (after the program's name) left to right. --help (also -h) and --version end the
// reading at once and are returned; "--" makes every later argument an operand. Throws
// UsageError.
Request parse(const Table& table, const std::vector<std::string>& args,
              const OperandReader& operands = nullptr);

// Only whether --help or --version is asked for, the rest unjudged: for the panel, which must
// answer them before Qt (and a display) starts and takes its own options out.
Request requested(const Table& table, const std::vector<std::string>& args);

struct Usage {
    std::string synopsis; // lines after "Aufruf: " (further lines indented to match)
    std::string about;    // paragraphs after the synopsis
    std::string epilogue; // paragraphs after the options
};

// The --help text: synopsis, about, every option of `table` and --help and --version, epilogue.
std::string helpText(const Usage& usage, const Table& table);

// What a program prints for a UsageError, two lines:
//   PROGRAM: MESSAGE
//   „PROGRAM --help“ zeigt die Optionen.
std::string usageErrorText(const std::string& program, const UsageError& error);

} // namespace vantiro::cli
