/*
 * Reads a command line against a table of options and builds the help from the same table. parse
 * and requested share one loop, scan, whose `judge` switch decides whether values go to the
 * readers and mistakes are thrown, or everything but --help and --version is passed over. helpText
 * first measures the left parts of the options to find the column where the explanations start,
 * then wraps each text to it. Nothing is kept between calls; values reach the caller through the
 * readers in the table.
 */
#include "cli/Options.h"

#include <algorithm>

namespace vantiro::cli {
namespace {

constexpr std::size_t kWidth = 79;     // of a help line
constexpr std::size_t kMaxColumn = 24; // where an option's help starts, at most

// Characters, not bytes, of a UTF-8 text.
std::size_t width(const std::string& s) {
    // Counts the bytes that do not continue a character (10xxxxxx): "ü" has two bytes and counts
    // once.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text` wrapped to lines of at most kWidth characters when it starts `indent` characters in;
// every line but the first is indented, "\n" breaks a line where the text wants.
std::string wrapped(const std::string& text, std::size_t indent) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // <= rather than <, so that an empty text, or one ending in "\n", still yields its last, empty
    // line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line;
        for (std::size_t p = start; p < end;) {
            const std::size_t q = std::min(text.find(' ', p), end);
            const std::string word = text.substr(p, q - p);
            // The 1 is the space before the word. A word too long for a line is not split but
            // stands alone and overruns.
            if (!line.empty() && indent + width(line) + 1 + width(word) > kWidth) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            p = q + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) {
            // Empty lines get no indent, which would only be trailing blanks.
            out += '\n' + (lines[k].empty() ? std::string() : std::string(indent, ' '));
        }
        out += lines[k];
    }
    return out;
}

// The kit's own options, which every program has.
const Option& helpOption() {
    // scan answers these two names before it looks into the table, so they need no reader.
    static const Option o{"--help", "", false, nullptr, "zeigt diese Hilfe"};
    return o;
}
const Option& versionOption() {
    static const Option o{"--version", "", false, nullptr, "zeigt Namen und Version"};
    return o;
}

std::string quoted(const std::string& value) {
    return "„" + value + "“";
}

Request scan(const Table& table, const std::vector<std::string>& args,
             const OperandReader& operands, bool judge) {
    std::vector<int> seen(table.size(), 0);
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and an empty argument count as operands.
        const bool option = !onlyOperands && a.size() > 1 && a[0] == '-';
        if (!option) {
            if (!judge) {
                continue;
            }
            if (!operands) {
                throw UsageError("unerwartetes Argument: " + a);
            }
            operands(a);
            continue;
        }
        if (a == "--") {
            onlyOperands = true;
            continue;
        }
        const std::size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        if (name == "--help" || name == "-h" || name == "--version") {
            if (eq != std::string::npos) {
                if (judge) {
                    throw UsageError("Option " + name + " nimmt keinen Wert: " + a);
                }
                continue;
            }
            // Options further left have been read by now; mistakes further right go unnoticed.
            return name == "--version" ? Request::Version : Request::Help;
        }
        const auto it = std::find_if(table.begin(), table.end(), [&](const Option& o) {
            return !o.name.empty() && o.name == name;
        });
        if (it == table.end() || a.rfind("--", 0) != 0) {
            if (judge) {
                throw UsageError("unbekannte Option: " + name);
            }
            continue;
        }
        const Option& o = *it;
        std::string value;
        if (o.value.empty()) {
            if (eq != std::string::npos && judge) {
                throw UsageError("Option " + o.name + " nimmt keinen Wert: " + a);
            }
        } else if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like: in "--dir --help" the second
            // word is a folder name. That is why the unjudged pass needs the table as well, or it
            // would take that word for a request.
            value = args[++i];
        } else if (judge) {
            throw UsageError("Option " + o.name + " braucht einen Wert (" + o.name + " " + o.value +
                             ")");
        }
        if (!judge) {
            continue;
        }
        // `seen` runs parallel to the table. The count is 0 at the first occurrence, so a second
        // one throws before its value is read.
        if (seen[static_cast<std::size_t>(it - table.begin())]++ > 0 && !o.repeats) {
            throw UsageError("Option " + o.name + " doppelt angegeben");
        }
        // Only BadValue is reworded; a UsageError from the reader, such as a clash of two options,
        // passes through unchanged.
        try {
            o.read(value);
        } catch (const BadValue& e) {
            throw UsageError("ungültiger Wert für " + o.name + ": " + quoted(value) + " (" +
                             e.what() + ")");
        }
    }
    return Request::Run;
}

} // namespace

Option heading(std::string text) {
    return Option{"", "", false, nullptr, std::move(text)};
}

Request parse(const Table& table, const std::vector<std::string>& args,
              const OperandReader& operands) {
    return scan(table, args, operands, true);
}

Request requested(const Table& table, const std::vector<std::string>& args) {
    return scan(table, args, nullptr, false);
}

std::string helpText(const Usage& usage, const Table& table) {
    Table all = table;
    if (std::any_of(table.begin(), table.end(), [](const Option& o) { return o.name.empty(); })) {
        all.push_back(heading("")); // the kit's own options apart from the last group
    }
    all.push_back(helpOption());
    all.push_back(versionOption());
    auto left = [](const Option& o) { return o.name + (o.value.empty() ? "" : " " + o.value); };
    std::size_t column = 0;
    for (const Option& o : all) {
        // Left parts that would push the column beyond kMaxColumn do not count. "--user-dir" needs
        // 2 + 10 + 2 = 14 and "--dir DIR" 13, so the help starts at 14 if these are the longest.
        if (!o.name.empty() && 2 + width(left(o)) + 2 <= kMaxColumn) {
            column = std::max(column, 2 + width(left(o)) + 2);
        }
    }
    std::string out = "Aufruf: ";
    for (char c : usage.synopsis) {
        out += c;
        if (c == '\n') {
            out += "        ";
        }
    }
    out += "\n";
    // Appended piece by piece: GCC 12 at -O3 misreads "\n" + std::string as an overlapping copy.
    if (!usage.about.empty()) {
        out += '\n';
        out += wrapped(usage.about, 0);
        out += '\n';
    }
    out += "\n";
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Option& o = all[k];
        if (o.name.empty()) {
            out += k > 0 ? "\n" : "";
            out += o.help.empty() ? "" : wrapped(o.help, 0) + "\n";
            continue;
        }
        const std::string l = "  " + left(o);
        // Too long for the column: the option gets a line of its own and its help starts on the
        // next.
        if (width(l) + 2 > column) {
            out += l + "\n" + std::string(column, ' ');
        } else {
            out += l + std::string(column - width(l), ' ');
        }
        out += wrapped(o.help, column) + "\n";
    }
    if (!usage.epilogue.empty()) {
        out += '\n';
        out += wrapped(usage.epilogue, 0);
        out += '\n';
    }
    return out;
}

std::string usageErrorText(const std::string& program, const UsageError& error) {
    const std::string command = error.helpCommand().empty() ? program : error.helpCommand();
    return program + ": " + error.what() + "\n„" + command + " --help“ zeigt die Optionen.\n";
}

} // namespace vantiro::cli
