// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Arguments.h"

#include <getopt.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace batch {

namespace {

// What getopt_long returns for an option without a short form.
constexpr int kApolipoproteinsOnly = 256;
// ... and for an argument that is no option, in its place among the options ("-" below).
constexpr int kNotAnOption = 1;

// "-" first: the arguments that are no option come back in their order, as the argument of
// option 1, so files and options may be mixed whatever POSIXLY_CORRECT says; ":" then: a missing
// value comes back as ':', told apart from an unknown option.
constexpr char kShortOptions[] = "-:o:s:d:u:e:j:hV";

constexpr option kLongOptions[] = {
    {"sortie", required_argument, nullptr, 'o'},
    {"separateur", required_argument, nullptr, 's'},
    {"decimale", required_argument, nullptr, 'd'},
    {"unite", required_argument, nullptr, 'u'},
    {"unite-apo", required_argument, nullptr, kApolipoproteinsOnly},
    {"encodage", required_argument, nullptr, 'e'},
    {"taches", required_argument, nullptr, 'j'},
    {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// getopt_long also takes what qorvane-calc never took: an abbreviated long option ("--uni"),
// short options together ("-hV") and a value joined to its short option ("-ummol/l"). Those are
// unknown options here, as they always were.
bool writtenInFull(std::string_view argument)
{
    if (!argument.starts_with("--")) return argument.size() == 2;
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    return std::any_of(std::begin(kLongOptions), std::end(kLongOptions) - 1,
                       [name](const option& o) { return name == o.name; });
}

ValueOption valueOption(int code)
{
    switch (code) {
    case 'o':
        return ValueOption::Output;
    case 's':
        return ValueOption::Delimiter;
    case 'd':
        return ValueOption::DecimalSeparator;
    case 'u':
        return ValueOption::Lipids;
    case kApolipoproteinsOnly:
        return ValueOption::Apolipoproteins;
    case 'j':
        return ValueOption::Jobs;
    default:
        return ValueOption::InputEncoding;
    }
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    // getopt_long reads a C argv: the program's name, the arguments, a null pointer.
    std::vector<std::string> texts{"qorvane-calc"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    CommandLine commandLine;
    opterr = 0; // its messages are English: the errors are told in French below
    optind = 0; // glibc starts over, forgetting where an earlier reading stopped
    while (commandLine.error.empty()) {
        // Every call starts on an argument of its own: one that would go on inside the same
        // argument ("-hV") is refused before.
        const int at = std::max(optind, 1);
        const int code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
        if (code == -1) break;
        const std::string& argument = texts[std::size_t(at)];
        if (code == kNotAnOption) {
            commandLine.files.push_back(argument);
        } else if (code == '?' || !writtenInFull(argument)) {
            commandLine.error = unknownOptionError(argument);
        } else if (code == ':') {
            commandLine.error = missingValueError(argument);
        } else if (code == 'h') {
            commandLine.help = true;
        } else if (code == 'V') {
            commandLine.version = true;
        } else {
            const std::string_view written = std::string_view(argument).substr(0, argument.find('='));
            setOptionValue(commandLine, valueOption(code), written, optarg);
        }
    }
    // After "--", whatever the arguments look like.
    if (commandLine.error.empty())
        for (int i = optind; i < argc; ++i) commandLine.files.push_back(texts[std::size_t(i)]);
    return commandLine;
}

} // namespace batch
