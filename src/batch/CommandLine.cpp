// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "CommandLine.h"

#include <cctype>
#include <optional>

#ifndef QORVANE_VERSION
// Used when the build defines no version. A definition given by the build must also be a quoted
// string, since versionText joins it to the literals on either side of it.
#define QORVANE_VERSION "0"
#endif

namespace batch {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    // tolower takes an int that must be EOF or fit an unsigned char. Where char is signed, a byte
    // of an accented UTF-8 letter would be negative and the call undefined without the inner cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole value has to match, so an empty value or ";;" gives nullopt, which setOptionValue
// turns into a usage error.
std::optional<char> delimiterValue(std::string_view v)
{
    const std::string l = lower(v);
    if (l == ";" || l == "point-virgule") return ';';
    if (l == "," || l == "virgule") return ',';
    // "\\t" is the two characters backslash and t, as they arrive when the shell does not
    // interpret them; "\t" is a real tab character.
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

// There is no mmol/l here, unlike lipidUnitValue: that value falls through to nullopt and is
// refused.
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
    // The Latin-1 names select Windows-1252 too. The two encodings differ only in bytes 0x80 to
    // 0x9F, which are control codes in ISO-8859-1.
    if (l == "windows-1252" || l == "cp1252" || l == "latin-1" || l == "latin1" || l == "iso-8859-1")
        return Encoding::Windows1252;
    return std::nullopt;
}

// Digits only, 1 to kMostJobs: "+4", " 4" or "4.0" are refused as no count of threads.
std::optional<unsigned> jobsValue(std::string_view v)
{
    // Nine digits make at most 999999999, which fits a 32-bit unsigned, so the loop cannot
    // overflow before the range is checked. Leading zeros count towards the nine: "000000004" is
    // 4, but one more zero is refused.
    if (v.empty() || v.size() > 9) return std::nullopt;
    unsigned n = 0;
    for (const char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "12", n goes from 0 to 1, then to 1 * 10 + 2 = 12.
        n = n * 10 + unsigned(c - '0');
    }
    // Zero has to be refused as well as too many: in CommandLine::jobs it means that the option
    // was not given.
    if (n < 1 || n > kMostJobs) return std::nullopt;
    return n;
}

} // namespace

// Works on one option at a time and throws nothing for a refused value: the setting keeps what it
// had and only error changes. An option given twice keeps its last accepted value. A later
// accepted value does not clear error, so the caller can check it once after all the options.
void setOptionValue(CommandLine& commandLine, ValueOption option, std::string_view written, std::string_view value)
{
    // Option -u with the value "kg" gives "valeur « kg » refusée pour -u (g/l, mg/dl ou mmol/l)".
    // A second refusal replaces the first message.
    const auto refuse = [&](const std::string& allowed) {
        commandLine.error = "valeur « " + std::string(value) + " » refusée pour " + std::string(written) + " (" +
                            std::string(allowed) + ")";
    };
    ConverterOptions& options = commandLine.options;
    // There is no default: a new ValueOption without its case here would be ignored, with neither
    // a setting nor an error.
    switch (option) {
    case ValueOption::Output:
        // An empty name cannot be stored, because an empty output already stands for standard
        // output.
        if (value.empty())
            refuse("un nom de fichier");
        else
            commandLine.output = std::string(value);
        break;
    case ValueOption::Delimiter:
        if (const auto d = delimiterValue(value))
            options.delimiter = d;
        else
            refuse("« ; », « , » ou « tab »");
        break;
    case ValueOption::DecimalSeparator:
        if (const auto d = decimalValue(value))
            options.decimalSeparator = d;
        else
            refuse("« , » ou « . »");
        break;
    case ValueOption::Lipids:
        // Giving g/l is not the same as giving nothing, though both read unmarked columns in g/l:
        // only a unit that is set here can contradict the one a column's name states.
        if (const auto u = lipidUnitValue(value))
            options.lipids = *u;
        else
            refuse("g/l, mg/dl ou mmol/l");
        break;
    case ValueOption::Apolipoproteins:
        if (const auto u = apoUnitValue(value))
            options.apolipoproteins = *u;
        else
            refuse("g/l ou mg/dl");
        break;
    case ValueOption::InputEncoding:
        // Left unset, the encoding is found from the input instead.
        if (const auto e = encodingValue(value))
            options.inputEncoding = e;
        else
            refuse("utf-8 ou windows-1252");
        break;
    case ValueOption::Jobs:
        if (const auto n = jobsValue(value))
            commandLine.jobs = *n;
        else
            refuse("un nombre de 1 à " + std::to_string(kMostJobs));
        // The limit in the message comes from the constant that jobsValue checks, so the two
        // cannot drift apart.
        break;
    }
}

std::string unknownOptionError(std::string_view argument)
{
    return "option inconnue : " + std::string(argument);
}

std::string missingValueError(std::string_view written)
{
    return "l'option " + std::string(written) + " attend une valeur";
}

std::string helpText()
{
    // A raw string: line breaks, quotes and backslashes are printed as they stand, and the text
    // ends at the first closing parenthesis followed directly by a double quote, which therefore
    // cannot appear inside it. The accepted values and the defaults are written out by hand, so a
    // change to the functions above or to the defaults in ConverterOptions has to be repeated
    // here.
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
  -j, --taches=N         calcule les lignes sur N fils d'exécution (par défaut :
      --jobs=N           un par processeur que le programme peut utiliser) ; la
                         sortie est la même quel que soit N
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
    // The three literals are joined at compile time; with the fallback version this prints
    // "qorvane-calc 0" and a line break.
    return "qorvane-calc " QORVANE_VERSION "\n";
}

} // namespace batch
