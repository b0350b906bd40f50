// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "CommandLine.h"

#include <cctype>
#include <optional>

#ifndef QORVANE_VERSION
#define QORVANE_VERSION "0"
#endif

namespace batch {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<char> delimiterValue(std::string_view v)
{
    const std::string l = lower(v);
    if (l == ";" || l == "point-virgule") return ';';
    if (l == "," || l == "virgule") return ',';
    if (l == "tab" || l == "tabulation" || l == "\\t" || l == "\t") return '\t';
    return std::nullopt;
}

std::optional<char> decimalValue(std::string_view v)
{
    const std::string l = lower(v);
    if (l == "," || l == "virgule") return ',';
    if (l == "." || l == "point") return '.';
    return std::nullopt;
}

std::optional<LipidUnit> lipidUnitValue(std::string_view v)
{
    const std::string l = lower(v);
    if (l == "g/l") return LipidUnit::GramsPerLitre;
    if (l == "mg/dl") return LipidUnit::MilligramsPerDecilitre;
    if (l == "mmol/l") return LipidUnit::MillimolesPerLitre;
    return std::nullopt;
}

std::optional<ApoUnit> apoUnitValue(std::string_view v)
{
    const std::string l = lower(v);
    if (l == "g/l") return ApoUnit::GramsPerLitre;
    if (l == "mg/dl") return ApoUnit::MilligramsPerDecilitre;
    return std::nullopt;
}

std::optional<Encoding> encodingValue(std::string_view v)
{
    const std::string l = lower(v);
    if (l == "utf-8" || l == "utf8") return Encoding::Utf8;
    if (l == "windows-1252" || l == "cp1252" || l == "latin-1" || l == "latin1" || l == "iso-8859-1")
        return Encoding::Windows1252;
    return std::nullopt;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    CommandLine cl;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size() && cl.error.empty(); ++i) {
        const std::string_view arg = arguments[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            cl.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
            continue;
        }
        if (arg == "--version" || arg == "-V") {
            cl.version = true;
            continue;
        }

        // Options with a value: "--unite mmol/l", "--unite=mmol/l" or "-u mmol/l".
        std::string_view option = arg;
        std::optional<std::string_view> value;
        if (const std::size_t eq = arg.find('='); arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
            option = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const auto takeValue = [&]() -> std::optional<std::string_view> {
            if (value) return value;
            if (i + 1 < arguments.size()) return arguments[++i];
            cl.error = "l'option " + std::string(option) + " attend une valeur";
            return std::nullopt;
        };
        const auto bad = [&](std::string_view v, std::string_view allowed) {
            cl.error = "valeur « " + std::string(v) + " » refusée pour " + std::string(option) + " (" +
                       std::string(allowed) + ")";
        };

        if (option == "--sortie" || option == "-o") {
            if (const auto v = takeValue()) {
                if (v->empty())
                    bad(*v, "un nom de fichier");
                else
                    cl.output = std::string(*v);
            }
        } else if (option == "--separateur" || option == "-s") {
            if (const auto v = takeValue()) {
                if (const auto d = delimiterValue(*v))
                    cl.options.delimiter = d;
                else
                    bad(*v, "« ; », « , » ou « tab »");
            }
        } else if (option == "--decimale" || option == "-d") {
            if (const auto v = takeValue()) {
                if (const auto d = decimalValue(*v))
                    cl.options.decimalSeparator = d;
                else
                    bad(*v, "« , » ou « . »");
            }
        } else if (option == "--unite" || option == "-u") {
            if (const auto v = takeValue()) {
                if (const auto u = lipidUnitValue(*v))
                    cl.options.lipids = *u;
                else
                    bad(*v, "g/l, mg/dl ou mmol/l");
            }
        } else if (option == "--unite-apo") {
            if (const auto v = takeValue()) {
                if (const auto u = apoUnitValue(*v))
                    cl.options.apolipoproteins = *u;
                else
                    bad(*v, "g/l ou mg/dl");
            }
        } else if (option == "--encodage" || option == "-e") {
            if (const auto v = takeValue()) {
                if (const auto e = encodingValue(*v))
                    cl.options.inputEncoding = e;
                else
                    bad(*v, "utf-8 ou windows-1252");
            }
        } else {
            cl.error = "option inconnue : " + std::string(arg);
        }
    }
    return cl;
}

std::string helpText()
{
    return R"(Utilisation : qorvane-calc [OPTION]... [FICHIER]...
Calcule, pour chaque ligne d'un fichier CSV de bilans lipidiques, les estimations du
cholestérol LDL de Qorvane (Amoris, Friedewald, Hattori, Planella, Wagner), exactement
comme la fenêtre les affiche, puis le cholestérol non-HDL, l'équation du NIH (Sampson 2020)
et la méthode de Martin/Hopkins (Martin 2013, étendue par Sajja 2021). Lit les FICHIERs
nommés, ou l'entrée standard sans FICHIER ou avec « - », et écrit le CSV obtenu sur la
sortie standard, ou dans le fichier donné par -o.

La ligne d'en-tête nomme les colonnes CT (cholestérol total), HDL, TG (triglycérides),
Apo A1 et Apo B, en majuscules ou minuscules, avec ou sans accents. Seule CT est
indispensable : une colonne absente (ou une case vide, « NA », « N/A », « n.d. », « nd »)
laisse vides les seuls résultats qui en ont besoin. Une unité écrite dans le nom,
« CT (mg/dl) », « TG [mmol/L] » ou « HDL g/l », est celle de la colonne. Les autres
colonnes sont recopiées telles quelles, dans leur ordre. Suivent, pour chaque ligne, les
huit résultats, une colonne « alertes » et une colonne « erreur ».

Options :
  -o, --sortie=FICHIER   écrit dans FICHIER, remplacé seulement si tout a réussi
  -s, --separateur=SEP   séparateur des champs : « ; », « , » ou « tab »
                         (par défaut : trouvé dans la ligne d'en-tête)
  -d, --decimale=SEP     séparateur décimal : « , » ou « . » (par défaut : « , » avec
                         « ; » ou une tabulation, « . » avec « , »)
  -u, --unite=UNITÉ      unité du cholestérol et des triglycérides quand l'en-tête ne la
                         dit pas : g/l (par défaut), mg/dl ou mmol/l ; les résultats sont
                         écrits dans l'unité du cholestérol total
      --unite-apo=UNITÉ  unité des apolipoprotéines quand l'en-tête ne la dit pas :
                         g/l (par défaut) ou mg/dl
  -e, --encodage=ENC     encodage de l'entrée : utf-8 ou windows-1252 (par défaut :
                         UTF-8 si tout le fichier en est, sinon Windows-1252) ;
                         la sortie garde celui de l'entrée
  -h, --help             affiche cette aide et quitte
  -V, --version          affiche la version et quitte

Conversions : 1 g/l = 100 mg/dl ; cholestérol : 1 mmol/l = 0,3867 g/l (38,67 mg/dl) ;
triglycérides : 1 mmol/l = 0,8857 g/l (88,57 mg/dl).

Une ligne qui ne peut être calculée (CT manquant ; valeur illisible, négative ou
invraisemblable dans son unité ; nombre de champs différent de l'en-tête ; enregistrement
de plus de 1 Mio) n'est jamais supprimée : elle est écrite sans résultats, avec la raison
dans la colonne « erreur », et signalée sur la sortie d'erreur avec son numéro de ligne.

Code de sortie : 0 si toutes les lignes ont été calculées (une mesure absente n'est pas
une erreur), 1 si certaines ne l'ont pas été, 2 en cas d'erreur d'utilisation, d'en-tête
inutilisable (sans CT, une colonne en double, une unité non prise en charge, absente ou
contredite), de fichier illisible, de sortie qui serait une entrée ou d'écriture impossible.

Voir aussi : man qorvane-calc, et la page « Calcul sur un fichier » de l'aide de Qorvane.
)";
}

std::string versionText()
{
    return "qorvane-calc " QORVANE_VERSION "\n";
}

} // namespace batch
