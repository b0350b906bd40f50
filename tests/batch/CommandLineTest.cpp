// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The command line: each option's forms and values, and the usage errors.
#include "CommandLine.h"

#include <gtest/gtest.h>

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

TEST(CommandLine, HelpStatesTheFactorsAndTheStatuses)
{
    const std::string help = batch::helpText();
    for (const char* needed :
         {"0,3867", "0,8857", "38,67", "88,57", "--unite", "--unite-apo", "--separateur", "--decimale", "--encodage",
          "--sortie", "Code de sortie : 0", "1 si", "2 en cas", "Martin/Hopkins"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
    EXPECT_EQ(batch::versionText(), "qorvane-calc 1.0\n");
}

} // namespace
