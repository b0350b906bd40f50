// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The command line: each option's forms and values, and the usage errors.
#include "CommandLine.h"
#include "Arguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace {

batch::CommandLine parse(std::vector<std::string_view> args)
{
    return batch::parseCommandLine(args);
}

TEST(CommandLine, NoArgumentsReadStandardInputWithDefaults)
{
    const auto cl = parse({});
    EXPECT_EQ(cl.error, "");
    EXPECT_TRUE(cl.files.empty());
    EXPECT_FALSE(cl.options.delimiter);
    EXPECT_FALSE(cl.options.decimalSeparator);
    EXPECT_FALSE(cl.options.inputEncoding);
    // Units not given: each column's own, else g/l.
    EXPECT_FALSE(cl.options.lipids);
    EXPECT_FALSE(cl.options.apolipoproteins);
    EXPECT_EQ(cl.output, "");
    EXPECT_EQ(cl.jobs, 0u) << "threads not given: the program counts the cores it may use";
}

TEST(CommandLine, EveryOptionInItsForms)
{
    const auto a = parse({"--separateur", "tab", "-d", ".", "--unite=mmol/L", "--unite-apo", "MG/DL", "-e", "cp1252",
                          "a.csv", "-", "b.csv"});
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.options.delimiter, '\t');
    EXPECT_EQ(a.options.decimalSeparator, '.');
    EXPECT_EQ(a.options.lipids, batch::LipidUnit::MillimolesPerLitre);
    EXPECT_EQ(a.options.apolipoproteins, batch::ApoUnit::MilligramsPerDecilitre);
    EXPECT_EQ(a.options.inputEncoding, batch::Encoding::Windows1252);
    EXPECT_EQ(a.files, (std::vector<std::string>{"a.csv", "-", "b.csv"}));

    const auto b = parse({"-s", ";", "--decimale=virgule", "-u", "mg/dl", "--encodage=UTF-8"});
    EXPECT_EQ(b.options.delimiter, ';');
    EXPECT_EQ(b.options.decimalSeparator, ',');
    EXPECT_EQ(b.options.lipids, batch::LipidUnit::MilligramsPerDecilitre);
    EXPECT_EQ(b.options.inputEncoding, batch::Encoding::Utf8);

    EXPECT_EQ(parse({"-o", "sortie.csv", "a.csv"}).output, "sortie.csv");
    EXPECT_EQ(parse({"--sortie=r.csv"}).output, "r.csv");
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_EQ(parse({"--", "--help", "-x"}).files, (std::vector<std::string>{"--help", "-x"}));
}

TEST(CommandLine, UsageErrors)
{
    EXPECT_EQ(parse({"--unit=mmol/l"}).error, "option inconnue : --unit=mmol/l");
    EXPECT_EQ(parse({"-x"}).error, "option inconnue : -x");
    EXPECT_EQ(parse({"--unite"}).error, "l'option --unite attend une valeur");
    EXPECT_EQ(parse({"--unite", "mol/l"}).error, "valeur « mol/l » refusée pour --unite (g/l, mg/dl ou mmol/l)");
    EXPECT_EQ(parse({"--unite-apo=mmol/l"}).error, "valeur « mmol/l » refusée pour --unite-apo (g/l ou mg/dl)");
    EXPECT_EQ(parse({"-s", "|"}).error, "valeur « | » refusée pour -s (« ; », « , » ou « tab »)");
    EXPECT_EQ(parse({"--decimale", ";"}).error, "valeur « ; » refusée pour --decimale (« , » ou « . »)");
    EXPECT_EQ(parse({"-e", "utf-16"}).error, "valeur « utf-16 » refusée pour -e (utf-8 ou windows-1252)");
    EXPECT_EQ(parse({"-o"}).error, "l'option -o attend une valeur");
    EXPECT_EQ(parse({"--sortie="}).error, "valeur «  » refusée pour --sortie (un nom de fichier)");
}

// What getopt_long would take by itself and qorvane-calc never took, and what it must go on
// taking: each argument list with the error it gives, or, when none, the files and the values
// it leaves.
struct SpellingCase {
    std::vector<std::string_view> arguments;
    std::string error;
    std::vector<std::string> files = {};
    std::string output = {};
    std::optional<batch::LipidUnit> lipids = {};
    bool help = false;
};

void PrintTo(const SpellingCase& c, std::ostream* os)
{
    for (const std::string_view a : c.arguments) *os << "[" << a << "] ";
}

const SpellingCase kSpellings[] = {
    // Long options are never abbreviated, even where only one begins so.
    {{"--uni=mmol/l"}, "option inconnue : --uni=mmol/l"},
    {{"--uni", "mmol/l"}, "option inconnue : --uni"},
    {{"--uni"}, "option inconnue : --uni"},
    {{"--u"}, "option inconnue : --u"},
    {{"--unite-a=mg/dl"}, "option inconnue : --unite-a=mg/dl"},
    {{"--hel"}, "option inconnue : --hel"},
    {{"--vers"}, "option inconnue : --vers"},
    {{"--HELP"}, "option inconnue : --HELP"},
    // Short options come one to an argument, their value in the next one.
    {{"-hV"}, "option inconnue : -hV"},
    {{"-Vh"}, "option inconnue : -Vh"},
    {{"-ummol/l"}, "option inconnue : -ummol/l"},
    {{"-u=mmol/l"}, "option inconnue : -u=mmol/l"},
    {{"-oa.csv"}, "option inconnue : -oa.csv"},
    {{"-dh"}, "option inconnue : -dh"},
    // An option without a value takes none.
    {{"--help=oui"}, "option inconnue : --help=oui"},
    {{"--version=1"}, "option inconnue : --version=1"},
    // Neither an empty name nor a third hyphen.
    {{"--=x"}, "option inconnue : --=x"},
    {{"---x"}, "option inconnue : ---x"},
    {{"-:"}, "option inconnue : -:"},
    {{"-W", "sortie=a.csv"}, "option inconnue : -W"},
    {{"-1"}, "option inconnue : -1"},
    {{"-"}, "", {"-"}},
    {{""}, "", {""}},
    // A value missing at the end, whichever spelling.
    {{"-u"}, "l'option -u attend une valeur"},
    {{"--unite-apo"}, "l'option --unite-apo attend une valeur"},
    {{"a.csv", "--encodage"}, "l'option --encodage attend une valeur"},
    // The next argument is the value, whatever it looks like.
    {{"-o", "--help"}, "", {}, "--help"},
    {{"--sortie", "--", "a.csv"}, "", {"a.csv"}, "--"},
    {{"-o", "-", "a.csv"}, "", {"a.csv"}, "-"},
    {{"--unite", "-u"}, "valeur « -u » refusée pour --unite (g/l, mg/dl ou mmol/l)"},
    {{"-s", "-"}, "valeur « - » refusée pour -s (« ; », « , » ou « tab »)"},
    {{"--sortie", ""}, "valeur «  » refusée pour --sortie (un nom de fichier)"},
    {{"-o", ""}, "valeur «  » refusée pour -o (un nom de fichier)"},
    {{"--sortie=a=b.csv"}, "", {}, "a=b.csv"},
    // Files and options in any order, the files kept in theirs.
    {{"a.csv", "-u", "mmol/l", "-", "b.csv"}, "", {"a.csv", "-", "b.csv"}, "", batch::LipidUnit::MillimolesPerLitre},
    {{"a.csv", "--", "-u", "--help", "-"}, "", {"a.csv", "-u", "--help", "-"}},
    {{"--", "--"}, "", {"--"}},
    {{"a.csv", "--"}, "", {"a.csv"}},
    // The last of an option given twice.
    {{"-u", "g/l", "--unite=mmol/l"}, "", {}, "", batch::LipidUnit::MillimolesPerLitre},
    // The first error is the one told; --help does not hide it.
    {{"-x", "--unite", "mol/l"}, "option inconnue : -x"},
    {{"--unite", "mol/l", "-x"}, "valeur « mol/l » refusée pour --unite (g/l, mg/dl ou mmol/l)"},
    {{"--help", "--nimporte"}, "option inconnue : --nimporte", {}, "", {}, true},
    {{"a.csv", "-h", "b.csv"}, "", {"a.csv", "b.csv"}, "", {}, true},
};

// -j and its two long forms: a whole count of threads from 1 to kMostJobs, nothing else.
struct JobsCase {
    std::vector<std::string_view> arguments;
    unsigned jobs; // 0 when refused
    std::string error = {};
};

void PrintTo(const JobsCase& c, std::ostream* os)
{
    for (const std::string_view a : c.arguments) *os << "[" << a << "] ";
}

const JobsCase kJobs[] = {
    {{"-j", "4"}, 4},
    {{"--jobs", "8", "a.csv"}, 8},
    {{"--jobs=2"}, 2},
    {{"--taches", "3"}, 3},
    {{"--taches=1"}, 1},
    {{"-j", "1024"}, 1024},
    {{"-j", "007"}, 7},
    {{"-j", "2", "--jobs=5"}, 5},
    {{"-j", "0"}, 0, "valeur « 0 » refusée pour -j (un nombre de 1 à 1024)"},
    {{"-j", "-1"}, 0, "valeur « -1 » refusée pour -j (un nombre de 1 à 1024)"},
    {{"--jobs=1025"}, 0, "valeur « 1025 » refusée pour --jobs (un nombre de 1 à 1024)"},
    {{"--taches", "99999999999"}, 0, "valeur « 99999999999 » refusée pour --taches (un nombre de 1 à 1024)"},
    {{"-j", "quatre"}, 0, "valeur « quatre » refusée pour -j (un nombre de 1 à 1024)"},
    {{"-j", "+4"}, 0, "valeur « +4 » refusée pour -j (un nombre de 1 à 1024)"},
    {{"-j", " 4"}, 0, "valeur «  4 » refusée pour -j (un nombre de 1 à 1024)"},
    {{"-j", "4.0"}, 0, "valeur « 4.0 » refusée pour -j (un nombre de 1 à 1024)"},
    {{"--jobs="}, 0, "valeur «  » refusée pour --jobs (un nombre de 1 à 1024)"},
    {{"-j"}, 0, "l'option -j attend une valeur"},
    {{"a.csv", "--taches"}, 0, "l'option --taches attend une valeur"},
    {{"-j4"}, 0, "option inconnue : -j4"},
    {{"--job=4"}, 0, "option inconnue : --job=4"},
    {{"--tache=4"}, 0, "option inconnue : --tache=4"},
};

class Jobs : public ::testing::TestWithParam<JobsCase> {};

TEST_P(Jobs, AreAWholeCountOfThreads)
{
    const JobsCase& c = GetParam();
    const auto cl = parse(c.arguments);
    EXPECT_EQ(cl.error, c.error);
    EXPECT_EQ(cl.jobs, c.jobs);
}

INSTANTIATE_TEST_SUITE_P(Arguments, Jobs, ::testing::ValuesIn(kJobs));

class Spelling : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(Spelling, IsReadAsItAlwaysWas)
{
    const SpellingCase& c = GetParam();
    const auto cl = parse(c.arguments);
    EXPECT_EQ(cl.error, c.error);
    EXPECT_EQ(cl.help, c.help);
    if (!c.error.empty()) return;
    EXPECT_EQ(cl.files, c.files);
    EXPECT_EQ(cl.output, c.output);
    EXPECT_EQ(cl.options.lipids, c.lipids);
}

INSTANTIATE_TEST_SUITE_P(Arguments, Spelling, ::testing::ValuesIn(kSpellings));

// getopt_long keeps its place between calls: a reading stopped inside "-hV" must not leave the
// next one starting there.
TEST(CommandLine, EachReadingStartsAfresh)
{
    EXPECT_EQ(parse({"-hV"}).error, "option inconnue : -hV");
    const auto next = parse({"-V"});
    EXPECT_EQ(next.error, "");
    EXPECT_TRUE(next.version);
    EXPECT_FALSE(next.help);
    EXPECT_EQ(parse({"a.csv", "-u"}).error, "l'option -u attend une valeur");
    EXPECT_EQ(parse({"b.csv"}).files, (std::vector<std::string>{"b.csv"}));
}

// glibc stops at the first file under POSIXLY_CORRECT unless told otherwise: an option after a
// file would become a file.
TEST(CommandLine, OptionsAfterFilesWhateverTheEnvironment)
{
    ASSERT_EQ(setenv("POSIXLY_CORRECT", "1", 1), 0);
    const auto cl = parse({"a.csv", "-u", "mmol/l", "b.csv"});
    unsetenv("POSIXLY_CORRECT");
    EXPECT_EQ(cl.error, "");
    EXPECT_EQ(cl.files, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_EQ(cl.options.lipids, batch::LipidUnit::MillimolesPerLitre);
}

TEST(CommandLine, HelpStatesTheFactorsAndTheStatuses)
{
    const std::string help = batch::helpText();
    for (const char* needed :
         {"0,3867", "0,8857", "38,67", "88,57", "--unite", "--unite-apo", "--separateur", "--decimale", "--encodage",
          "--sortie", "--taches", "--jobs", "Code de sortie : 0", "1 si", "2 en cas", "Martin/Hopkins"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
    EXPECT_EQ(batch::versionText(), "qorvane-calc 1.0\n");
}

} // namespace
