// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// qorvane-calc: the window's calculation over whole files of lipid panels.
#include "BatchConverter.h"
#include "CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class StandardError : public calc::DiagnosticSink {
public:
    void Line(std::string_view utf8) override
    {
        std::string line(utf8);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
};

std::string OpenFailure(int error)
{
    switch (error) {
    case ENOENT:
        return "fichier introuvable";
    case EACCES:
        return "lecture non permise";
    case EISDIR:
        return "c'est un dossier";
    default:
        return "ouverture impossible (erreur " + std::to_string(error) + ")";
    }
}

struct Input {
    std::string Name; // empty for standard input
    std::FILE* File = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const calc::CommandLine cl = calc::ParseCommandLine(args);
    StandardError diagnostics;
    if (!cl.Error.empty()) {
        diagnostics.Line("qorvane-calc : " + cl.Error);
        diagnostics.Line("Pour en savoir plus : qorvane-calc --help");
        return 2;
    }
    if (cl.Help || cl.Version) {
        const std::string text = cl.Help ? calc::HelpText() : calc::VersionText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }

    // Every file is opened before anything is written, so a mistyped name costs no half output.
    std::vector<Input> inputs;
    const std::vector<std::string> names = cl.Files.empty() ? std::vector<std::string>{"-"} : cl.Files;
    bool openFailed = false;
    for (const std::string& name : names) {
        if (name == "-") {
            inputs.push_back({"", stdin});
            continue;
        }
        std::FILE* file = std::fopen(name.c_str(), "rb");
        if (file == nullptr) {
            diagnostics.Line("qorvane-calc : " + name + " : " + OpenFailure(errno));
            openFailed = true;
            continue;
        }
        inputs.push_back({name, file});
    }
    if (openFailed) return 2;

    calc::FileSink output(stdout);
    calc::BatchConverter converter(cl.Options, output, diagnostics);
    try {
        for (const Input& input : inputs) {
            calc::FileSource source(input.File);
            converter.Convert(source, input.Name);
            if (input.File != stdin) std::fclose(input.File);
        }
        converter.Finish();
        if (std::fflush(stdout) != 0) throw calc::WriteError("erreur d'écriture sur la sortie");
    } catch (const calc::WriteError& error) {
        diagnostics.Line(std::string("qorvane-calc : ") + error.what());
        return 2;
    }
    return converter.ExitStatus();
}
