#pragma once

// A query as other modules see it: a data file whose items are its result columns, with sorts, groups, parameters and
// a text. A face keeps its query open. Indexes count from 0; outside a list, an operation answers null or empty.

#include "contract/analyse.h"
#include "contract/codes_requete.h"

#include <optional>

class CRequete;
class IDescripteurRequete;
class IGlobalAnalyse;

class IRubriqueRequete : public IRubriqueGenerique
{
public:
    // The size that the item type table gives its type, and the room that its values take.
    virtual int nGetTailleType() const = 0;
    virtual int nGetTailleUtile() const = 0;
    // "Nom - Texte - 50".
    virtual Text pszGetDescription() const = 0;
    virtual eNatureRubrique nGetNature() const = 0;
    virtual eSensTri nGetSensTri() const = 0;
    virtual Text GetNomAffiche() const = 0;

    // The analysis item that it shows (index 0), or the operand of that index when it is calculated.
    virtual Text pszGetNomFichierSource(bool bAlias, int nIndice) const = 0;
    virtual Text pszGetNomRubriqueSource(int nIndice) const = 0;
    virtual Text pszGetNomOrigine(bool bResultat, int nIndice) const = 0;
    // Empty for a parameter that is only sorted on.
    virtual Text pszGetNomResultat() const = 0;
};

// Its setters change the query in place, with no undo step: it is for the caller to save.
class IRequeteParametre : public IInterfaceAddRefRelease
{
public:
    virtual Text pszGetNom() const = 0;
    virtual Text pszGetValeur() const = 0;
    virtual void SetValeur(TextView sValeur) = 0;
    // Whether it is given a value in tests.
    virtual bool bGetEtat() const = 0;
    virtual void SetEtat(bool bActif) = 0;

    // What its conditions told when the face was made. Empty unless it is compared with one analysis item.
    virtual Text pszGetNomFichier() const = 0;
    virtual Text pszGetNomRubrique() const = 0;
    virtual eQBTYPES nGetTypeDeduit() const = 0;
    virtual bool bGetValeurDeduite() const = 0;  // it stands for a list of values
    virtual bool bGetLike() const = 0;

    virtual Text pszGetCommentaire() const = 0;
    virtual void SetCommentaire(TextView sCommentaire) = 0;
    // Of the result item that shows it; -1 when none does.
    virtual int nGetIndiceRubrique() const = 0;
    // The same flag as bGetEtat: older callers ask it under this name.
    virtual bool bGetActif() const = 0;
};

enum class eOperationRequete
{
    AjouterRubrique = 0,
    AjouterTri = 1,
    Autre = 2,
};

enum class ePresentationSQL
{
    Lisible,
    UneLigne,      // with numbered parameters and no comment
    SansTri,       // fit to stand inside another statement
    FormeLecture,  // an UPDATE or a DELETE as the SELECT of its rows
};

class IRequete : public IFichierGenerique
{
public:
    // The links of the analysis that touch that file.
    virtual std::vector<const stLiaison*> tabLiaisonsId(IdAnalyse nIdFichier) const = 0;

    virtual TRef<IRubriqueRequete> piGetRubriqueRequete(int nIndice) = 0;
    virtual int nGetNbRubriqueTri() const = 0;
    virtual TRef<IRubriqueRequete> piGetRubriqueTri(int nIndice) = 0;
    virtual int nGetNbRubriqueGroupe() const = 0;
    // Null too for a group on an item that is not in the result.
    virtual TRef<IRubriqueRequete> piGetRubriqueGroupe(int nIndice) = 0;
    virtual std::optional<Text> bGetNomAfficheRubrique(TextView sNom) const = 0;
    virtual bool bAnalyseValide() const = 0;

    virtual int nGetNbParametre() const = 0;
    virtual Text pszGetNomParametre(int nIndice) const = 0;
    virtual Text pszGetValeurParametre(int nIndice) const = 0;
    virtual void SetValeurParametre(int nIndice, TextView sValeur) = 0;
    virtual bool bGetEtatParametre(int nIndice) const = 0;
    virtual void SetEtatParametre(int nIndice, bool bActif) = 0;

    virtual int nGetNbFichier() const = 0;
    virtual Text pszGetNomFichier(int nIndice) const = 0;
    // The result item that shows that analysis item; of any file when sFichier is empty.
    virtual TRef<IRubriqueRequete> piChercheRubriqueAnalyse(TextView sRubrique, TextView sFichier = {}) = 0;

    // The text with the values, in the order of the parameters, written as literals. A parameter with no value takes
    // its condition out. Nothing when the text cannot be made so.
    virtual std::optional<Text> pszGetSQLValeurs(std::span<const std::optional<Text>> tabValeurs) const = 0;

    // Its files and columns are known, even if it was typed.
    virtual bool bEstGraphique() const = 0;
    virtual TRef<IRequeteParametre> piGetParametre(int nIndice) = 0;
    virtual TRef<IRequeteParametre> piGetParametreNom(TextView sNom) = 0;
    virtual bool bEstModeGraphique() const = 0;
    virtual Text pszGetAliasFichier(int nIndice, bool bAlias) const = 0;
    // False, with the reason, for what only a graphical query allows.
    virtual bool bVerifieOperation(eOperationRequete eOperation, Text* psRaison = nullptr) const = 0;
    virtual Text GetSQL(ePresentationSQL ePresentation = ePresentationSQL::Lisible) const = 0;
    // Tells the builder the structure of that text. False when it does not parse, or cannot be described in full.
    virtual bool DecritRequete(IDescripteurRequete& iBuilder) const = 0;
    virtual std::uint32_t nGetCompteurSauvegarde() const = 0;

    // For the module itself. Borrowed.
    virtual IGlobalAnalyse& clGetGlobalAnalyse() const = 0;
    virtual CRequete& clGetRequete() const = 0;
};
