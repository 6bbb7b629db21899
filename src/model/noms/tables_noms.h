#pragma once

#include "lib/table_hachage.h"
#include "model/codes.h"

class CListeJointure;
class CRequete;
class CRubAgregat;
class CRubAnalyse;
class CRubrique;
class IGlobalAnalyse;

// A set of names, whatever their case and accents, which keeps the order in which they came.
class CHashNomLogique
{
public:
    // False when the name is already there, or is not.
    bool bAjoute(TextView sNom);
    // A name known not to be there, such as one just made against this table.
    void AjouteAbsent(TextView sNom) { m_clNoms.Ajoute(sNom, {}); }
    bool bSupprime(TextView sNom) { return m_clNoms.bSupprime(sNom); }
    void Vide() { m_clNoms.Vide(); }
    void Copie(const CHashNomLogique& clAutre, bool bGardeActuels);

    // The name as it was entered; null when absent. An insertion may move it.
    const CTString* pCherche(TextView sNom) const;
    bool contains(TextView sNom) const { return m_clNoms.contains(sNom); }
    int nGetNbElement() const { return m_clNoms.nGetNbElement(); }
    CTStringArray tabGetNoms() const;

protected:
    // The base followed by the first number from 1 that makes a name not in the table.
    CTString sNumerote(TextView sBase) const;

private:
    struct stPresent
    {
    };

    CHashTableBounceTexte<stPresent> m_clNoms;
};

// The names of result items that are taken. Making a name does not enter it.
class CHashNomRubrique : public CHashNomLogique
{
public:
    CHashNomRubrique() = default;
    // With the names of the query's result items.
    explicit CHashNomRubrique(const CRequete& clRequete);

    // Not taken, and valid by bNomValide or by bNomIdentificateurValide.
    bool bNomDisponible(TextView sNom) const;
    bool bIdentificateurDisponible(TextView sNom) const;

    // sSouhaite when it is available, else a name made from the item; sSouhaite again for an item that suggests none.
    // Nothing for an aggregate over such an item.
    std::optional<CTString> GenereNomUnique(const CRubrique& clRubrique, TextView sSouhaite = {},
                                            IGlobalAnalyse* piAnalyse = nullptr) const;
    // sSouhaite when it is available, else "Formule1" and so on.
    CTString GenereNomFormuleSiBesoin(TextView sSouhaite) const;
    // A name made from the item, else "Formule1" and so on: available either way, with no second look.
    CTString GenereNomOuFormule(const CRubrique& clRubrique, IGlobalAnalyse* piAnalyse = nullptr) const;

private:
    std::optional<CTString> sNomAgregat(const CRubAgregat& clAgregat, IGlobalAnalyse* piAnalyse) const;
    std::optional<CTString> sNomAvecPrefixe(TextView sPrefixe, const CRubrique& clRubrique,
                                            IGlobalAnalyse* piAnalyse) const;
    CTString sNomRubriqueAnalyse(TextView sPrefixe, const CRubAnalyse& clRubrique, IGlobalAnalyse* piAnalyse) const;
};

// The names of parameters that are taken. Making names does not enter them.
class CHashTableParam : public CHashNomLogique
{
public:
    CHashTableParam() = default;
    // With the names of the query's parameters.
    explicit CHashTableParam(const CRequete& clRequete);

    // "Param1", "Param2"; or, with the base "Nom", "ParamNom", "ParamNom1".
    CTStringArray GenereNomsUniques(int nNombre, TextView sBase = {}) const;
};

// Remembers the kind of join between each two files while the join tree is built again.
class CHashOuterJoin
{
public:
    void AjouteCouple(TextView sFichierA, TextView sFichierB, eTypeJointure eType);
    void RetireCouple(TextView sFichierA, TextView sFichierB);
    // With A on the left.
    std::optional<eTypeJointure> bChercheType(TextView sFichierA, TextView sFichierB) const;

    void Memorise(const CListeJointure& clJointures);
    void Restaure(const CListeJointure& clJointures) const;

private:
    CTTableNoms<eTypeJointure> m_clTypes;
};
