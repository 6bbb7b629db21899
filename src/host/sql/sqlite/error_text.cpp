/*
 * Picks a French sentence for an SQLite failure, from the most precise clue to the vaguest: the
 * result code, then the start of the English message, then the form of a syntax error, and last
 * the message itself, quoted.
 */
#include "host/sql/sqlite/error_text.h"

#include <sqlite3.h>

namespace host
{
namespace
{

// Codes are compared whole, so these entries match primary result codes and not extended ones such
// as SQLITE_BUSY_SNAPSHOT.
constexpr std::pair<int, TextView> byCode[] = {
    {SQLITE_NOTADB, u"Ce fichier n'est pas une base de données SQLite."},
    {SQLITE_CORRUPT, u"La base de données est endommagée."},
    {SQLITE_CANTOPEN, u"La base de données est introuvable ou ne peut pas être ouverte."},
    {SQLITE_BUSY, u"La base de données est verrouillée par un autre programme."},
    {SQLITE_READONLY, u"La base de données est ouverte en lecture seule : elle n'a pas été modifiée."},
    {SQLITE_FULL, u"Le disque est plein."},
    {SQLITE_INTERRUPT, u"La requête a été interrompue."},
};

// %1 is what follows the prefix.
constexpr std::pair<std::string_view, TextView> byPrefix[] = {
    {"no such table: ", u"Fichier inconnu : %1."},
    {"no such column: ", u"Rubrique inconnue : %1."},
    {"no such function: ", u"Fonction inconnue : %1."},
    {"ambiguous column name: ", u"La rubrique %1 existe dans plusieurs fichiers : précisez lequel."},
    {"incomplete input", u"Erreur de syntaxe : la requête est incomplète."},
    {"unrecognized token: ", u"Erreur de syntaxe : %1 est inattendu."},
    {"UNIQUE constraint failed: ", u"Cette valeur existe déjà : %1 n'accepte pas les doublons."},
    {"NOT NULL constraint failed: ", u"La rubrique %1 doit avoir une valeur."},
    {"CHECK constraint failed: ", u"La règle de validité %1 n'est pas respectée."},
    {"FOREIGN KEY constraint failed", u"Une liaison entre deux fichiers ne serait plus respectée."},
    // Parentheses, but as well a long run of NOT or of signs.
    {"parser stack overflow", u"La requête est trop imbriquée pour être lue : simplifiez ses expressions."},
    {"Expression tree is too large", u"La requête est trop imbriquée pour être lue : simplifiez ses expressions."},
    {"too many terms in compound SELECT", u"La requête est trop longue : elle réunit trop de SELECT."},
};

}  // namespace

Text errorText(int code, std::string_view message)
{
    for (const auto& [known, text] : byCode)
        if (known == code)
            return Text(text);
    // What follows the prefix fills %1: "no such table: client" gives "Fichier inconnu : client."
    // The comparison is case-sensitive and the first prefix that fits wins.
    for (const auto& [prefix, pattern] : byPrefix)
        if (message.starts_with(prefix))
            return os::formatMessage(pattern, os::fromUtf8(message.substr(prefix.size())));

    constexpr std::string_view near = "near ";
    constexpr std::string_view syntaxError = ": syntax error";
    // For near "FORM": syntax error, both ends are cut and the word keeps SQLite's own quotes:
    // Erreur de syntaxe près de "FORM".
    if (message.starts_with(near) && message.ends_with(syntaxError))
    {
        message.remove_suffix(syntaxError.size());
        return u"Erreur de syntaxe près de " + os::fromUtf8(message.substr(near.size())) + u'.';
    }
    // Whatever matched nothing above still reaches the user, in SQLite's words.
    return u"SQLite refuse la requête : " + os::fromUtf8(message) + u'.';
}

}  // namespace host
