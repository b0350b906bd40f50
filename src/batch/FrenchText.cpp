// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "FrenchText.h"

#include <cerrno>

namespace batch {

// The separator is chosen by what follows it: " et " goes before the last item only, so two items
// never get a comma. No items give an empty text, one item comes back as it is.
std::string frenchList(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " et " : ", ";
        out += items[i];
    }
    return out;
}

std::string countOf(std::uint64_t count, std::string_view singular, std::string_view plural)
{
    // Both forms come from the caller, since nothing here derives a plural.
    return std::to_string(count) + " " + std::string(count < 2 ? singular : plural);
}

std::string systemReason(int error)
{
    // The number is an argument and errno is not read here, so a caller must take its copy before
    // another call can change it.
    switch (error) {
    case ENOENT:
        return "fichier introuvable";
    case EACCES:
    case EPERM:
        return "permission refusée";
    case EISDIR:
        return "c'est un dossier";
    case ENOTDIR:
        return "le chemin passe par un fichier qui n'est pas un dossier";
    case ENOSPC:
        return "plus de place sur le périphérique";
    case EDQUOT:
        return "quota de disque dépassé";
    case EFBIG:
        return "fichier trop grand";
    case EROFS:
        return "système de fichiers en lecture seule";
    case EIO:
        return "erreur d'entrée-sortie du périphérique";
    case ENAMETOOLONG:
        return "nom de fichier trop long";
    case ELOOP:
        return "trop de liens symboliques";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers ouverts";
    case ENOMEM:
        return "mémoire insuffisante";
    case EPIPE:
        return "le lecteur a fermé le tube";
    case EBUSY:
    case ETXTBSY:
        return "fichier occupé";
    case ENXIO:
    case ENODEV:
        return "périphérique absent";
    default:
        // An error without a wording of its own keeps its number, so that the message still tells
        // which it was.
        return "erreur système " + std::to_string(error);
    }
}

} // namespace batch
