// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// qorvane-calc: the window's calculation over whole files of lipid panels.
#include "Arguments.h"
#include "BatchConverter.h"
#include "CommandLine.h"
#include "FrenchText.h"
#include "InputFiles.h"
#include "OutputFile.h"
#include "Processors.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class StandardError : public batch::DiagnosticSink {
public:
    void line(std::string_view utf8) override
    {
        std::string line(utf8);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // A problem of the program as a whole, named after it as the tools of a terminal do.
    void problem(const std::string& text) { line("qorvane-calc : " + text); }
};

int writeText(const std::string& text, StandardError& diagnostics)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    diagnostics.problem(batch::writeFailure(errno));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const batch::CommandLine cl = batch::parseCommandLine(args);
    StandardError diagnostics;
    if (!cl.error.empty()) {
        diagnostics.problem(cl.error);
        diagnostics.line("Pour en savoir plus : qorvane-calc --help");
        return 2;
    }
    if (cl.help || cl.version) return writeText(cl.help ? batch::helpText() : batch::versionText(), diagnostics);

    std::vector<std::string> problems;
    std::vector<batch::InputFile> inputs =
        batch::openInputs(cl.files.empty() ? std::vector<std::string>{"-"} : cl.files, problems);
    if (const std::string clash = batch::outputAmongInputs(inputs, cl.output); !clash.empty())
        problems.push_back(clash);
    // -o replaces a file by renaming another onto it: never a folder or a device.
    struct stat target {};
    if (!cl.output.empty() && stat(cl.output.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        problems.push_back(cl.output + " : " +
                           (S_ISDIR(target.st_mode)
                                ? batch::systemReason(EISDIR)
                                : std::string("n'est pas un fichier ordinaire (écrivez-y avec « > »)")));
    if (!cl.options.inputEncoding) batch::scanEncodings(inputs, problems);
    if (!problems.empty()) {
        for (const std::string& p : problems) diagnostics.problem(p);
        return 2;
    }

    std::unique_ptr<batch::OutputFile> file;
    if (!cl.output.empty()) {
        std::string problem;
        file = batch::OutputFile::create(cl.output, problem);
        if (!file) {
            diagnostics.problem(cl.output + " : " + problem);
            return 2;
        }
    }
    batch::FileSink output(file ? file->stream() : stdout);
    batch::Parallelism parallelism;
    parallelism.threads = cl.jobs != 0 ? cl.jobs : batch::usableProcessors();
    batch::BatchConverter converter(cl.options, output, diagnostics, parallelism);
    try {
        for (const batch::InputFile& input : inputs) {
            batch::FileSource source(input.file);
            converter.convert(source, input.name, input.wholeEncoding);
            if (input.file != stdin) std::fclose(input.file);
        }
        converter.finish();
        output.flush();
    } catch (const batch::WriteError& error) {
        diagnostics.problem((file ? cl.output + " : " : std::string()) + error.what());
        return 2;
    }
    const int status = converter.exitStatus();
    // A failure leaves the file that was there as it was.
    if (file && status < 2) {
        std::string problem;
        if (!file->commit(problem)) {
            diagnostics.problem(cl.output + " : " + problem);
            return 2;
        }
    }
    return status;
}
