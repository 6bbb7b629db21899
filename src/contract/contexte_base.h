#pragma once

// The way to the data, for the windows that show values. Nothing here can write to the database.

#include "contract/interface.h"
#include "platform/os/text.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class eSensLecture
{
    Premier,
    Precedent,
    Courant,  // from the record that `positionne` found, else as Premier
    Suivant,
    Dernier,
};

struct stPageDonnees
{
    std::vector<Text> tabColonnes;
    // In the source's order, whichever way it was read. None is NULL; dates are digits, as conditions write them.
    std::vector<std::vector<std::optional<Text>>> tabLignes;
    Text sErreur;
};

// Queries and files are declared under a name, then read a page at a time.
class IContexteBase
{
public:
    // Counting stops at nPlafond, so that a large file costs no more than a small one. Negative on failure.
    virtual std::int64_t nombreEnregistrements(TextView sFichier, std::int64_t nPlafond) = 0;

    // Declaring a name again replaces what it stood for.
    virtual bool declareRequete(TextView sNom, TextView sSQL) = 0;
    // A file with sRubrique as its first column, in that item's order when it is a key.
    // With bDistinct, the values of that item alone, each once.
    virtual bool declareAlias(TextView sNom, TextView sFichier, TextView sRubrique, bool bDistinct) = 0;
    virtual void libere(TextView sNom) = 0;

    // On the first record of an alias whose key is not below the value.
    virtual void positionne(TextView sNom, TextView sValeur) = 0;
    // Precedent and Suivant go on from the last page read; past either end they give that page again.
    virtual stPageDonnees lit(TextView sNom, eSensLecture eSens, int nNombre) = 0;

protected:
    virtual ~IContexteBase() = default;
};

class IDescriptionAnalyse : public IInterfaceAddRefRelease
{
public:
    // Lives as long as the description. One thread at a time may use it.
    virtual IContexteBase* contexteBase() = 0;
    // None when the file can be read; else why not, which may be empty.
    virtual std::optional<Text> erreurFichier(TextView sFichier) = 0;
    // False once the analysis has been read again.
    virtual bool estAJour() const = 0;
};
