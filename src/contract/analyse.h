#pragma once

// The analysis is the data model of a project: data files, their items, keys and links.
// The host gives one over a database's schema. The module wraps it in another that also answers the
// project's queries as files, and it is that one that the SQL analyser resolves names against.
//
// Names are looked up without regard to case. A file or an item stays usable for as long as it is held,
// even after the analysis has been read again; views and spans live as long as the object that gave them.

#include "contract/interface.h"
#include "contract/ref.h"
#include "contract/type_rubrique.h"
#include "platform/os/text.h"

#include <cstdint>
#include <span>
#include <vector>

class IDescriptionAnalyse;

// Names a file, an item or a folder from one session to the next. 0 is none.
using IdAnalyse = std::uint64_t;

// Asks for names and captions as the analysis itself has them.
constexpr int nLangueAnalyse = 0;

enum class eGenreCle
{
    Aucune = 0,
    Unique = 1,
    AvecDoublons = 2,
    Primaire = 3,
};

enum class eGenreFichier
{
    Normal = 0,
    Externe = 1,
    Vue = 3,
    Requete = 6,
    Distant = 7,
    Virtuel = 8,
};

// The statements that write to a file.
enum class eEcritureFichier
{
    Insertion,
    Modification,
    Suppression,
};

// How many records of the other file go with one record of this side.
enum class eCardinalite : std::uint16_t
{
    ZeroUn = 0,
    UnUn = 1,
    ZeroPlusieurs = 2,
    UnPlusieurs = 3,
};

constexpr bool bEstMultiple(eCardinalite eCode)
{
    return eCode == eCardinalite::ZeroPlusieurs || eCode == eCardinalite::UnPlusieurs;
}

struct stExtremiteLiaison
{
    Text sFichier;
    Text sRubrique;
    IdAnalyse nIdFichier = 0;
    IdAnalyse nIdRubrique = 0;
    eCardinalite eCard = eCardinalite::ZeroUn;
};

// A link joins one item to one item: a foreign key of several columns gives none.
struct stLiaison
{
    stExtremiteLiaison stPremiere;  // the referenced key
    stExtremiteLiaison stSeconde;   // the item that refers to it
};

struct stCle
{
    Text sNom;
    eGenreCle eGenre = eGenreCle::AvecDoublons;
    std::vector<Text> tabRubriques;
};

struct stIndexFullText
{
    Text sNom;
    std::vector<Text> tabRubriques;
    Text sIdentifiant;  // what the index knows the file's records by
};

struct stDossierAnalyse
{
    IdAnalyse nId = 0;
    Text sNom;
    int nNbFichiers = 0;
};

// A database on which a query can be run as it is written.
struct stConnexion
{
    Text sNom;
    Text sDescription;
};

// An item of a data file, or a result column of a query.
class IRubriqueGenerique : public IInterfaceAddRefRelease
{
public:
    virtual bool bEstRubriqueRequete() const = 0;
    virtual TextView pszGetNom() const = 0;
    virtual Text pszGetLibelle() const = 0;
    virtual eQBTYPES nGetType() const = 0;
    // In bytes, or in characters for a text; 0 when there is no limit.
    virtual int nGetTaille() const = 0;
    virtual IdAnalyse nGetIdRubrique() const = 0;
    virtual IdAnalyse nGetIdFichier() const = 0;
    // The best key made of this item alone.
    virtual eGenreCle eGetGenreCle() const = 0;
    // Above 1 for an array.
    virtual int nGetDimension() const = 0;
    // Its place among the file's items, from 0.
    virtual int nGetIndice() const = 0;
    virtual Text GetNomType() const = 0;
    virtual bool bEstMasquee() const = 0;
    // For the decimal type only, else 0.
    virtual int nGetChiffres() const = 0;
    virtual int nGetDecimales() const = 0;
    virtual Text pszGetNote() const = 0;

    // What follows has one answer wherever nothing is translated or kept from end users.
    virtual bool bEstVisibleRapo() const { return true; }
    virtual Text sGetNomLangue(int /*nLangue*/) const { return Text(pszGetNom()); }
    virtual Text sGetLibelleLangue(int /*nLangue*/) const { return pszGetLibelle(); }
};

// A data file of the analysis, or a query used as one.
class IFichierGenerique : public IInterfaceAddRefRelease
{
public:
    virtual bool bEstRequete() const = 0;
    virtual TextView pszGetNom() const = 0;
    // The query's element file, or the database that holds the file.
    virtual Text pszGetChemin() const = 0;
    virtual Text pszGetLibelle() const = 0;
    virtual int nGetNbRubrique() const = 0;
    virtual bool bExisteRubrique(TextView sNom) const = 0;
    // Null when there is no such item.
    virtual TRef<IRubriqueGenerique> piGetRubrique(TextView sNom) = 0;
    virtual TRef<IRubriqueGenerique> piGetRubriqueIndice(int nIndice) = 0;
    // It can be listed, and be the source of a query.
    virtual bool bEstUtilisable() const = 0;
    // The same, in the end-user reports product.
    virtual bool bEstUtilisableRapo() const = 0;
    virtual eGenreFichier nGetTypeFichier() const = 0;

    // What follows belongs to the files of the analysis: a query has none of it.
    virtual Text sGetNomLangue(int /*nLangue*/) const { return Text(pszGetNom()); }
    virtual Text sGetLibelleLangue(int /*nLangue*/) const { return pszGetLibelle(); }
    virtual int nGetSousTypeFichier() const { return 0; }
    virtual IdAnalyse nGetIdFichier() const { return 0; }
    // The file has items that the analysis leaves out, because a query could not name them.
    virtual bool bEstIncomplet() const { return false; }
    // A table takes every statement; a view only those that one of its INSTEAD OF triggers handles.
    virtual bool bAccepte(eEcritureFichier /*eEcriture*/) const { return nGetTypeFichier() != eGenreFichier::Vue; }
    virtual std::span<const IdAnalyse> tabDossiers() const { return {}; }
    virtual std::span<const stCle> tabCles() const { return {}; }
    virtual std::span<const stIndexFullText> tabIndexFullText() const { return {}; }
    // By its name, or by the names of all its items joined by TAB. Null when there is none.
    virtual const stIndexFullText* pclGetIndexFullText(TextView /*sNom*/) const { return nullptr; }
    // The first index that covers the item. Null when there is none.
    virtual const stIndexFullText* pclGetIndexFullTextDeRubrique(TextView /*sRubrique*/) const { return nullptr; }
};

class IAnalyse : public IInterfaceAddRefRelease
{
public:
    // "boutique.db", its folder without a final "/", both joined, and "boutique".
    virtual Text sGetNomFichier() const = 0;
    virtual Text sGetRepertoire() const = 0;
    Text sGetChemin() const { return sGetRepertoire() + u'/' + sGetNomFichier(); }
    virtual Text sGetNom() const = 0;

    virtual int nGetNbFichier() = 0;
    virtual bool bExisteFichier(TextView sNom) = 0;
    // Null when there is no such file.
    virtual TRef<IFichierGenerique> piGetFichierParNom(TextView sNom) = 0;
    virtual TRef<IFichierGenerique> piGetFichier(int nIndice) = 0;

    // Another number each time the analysis is read, never the same twice in a process: what was worked out from its
    // files and links holds while it stays.
    virtual std::uint64_t nGetLecture() const = 0;

    // Links are borrowed until the analysis is read again. Null outside the list.
    virtual int nGetNbLiaisons() const = 0;
    virtual const stLiaison* pclGetLiaison(int nIndice) const = 0;
    // Those that touch a file, in the analysis's order, found without a scan.
    virtual std::span<const stLiaison* const> tabLiaisonsDuFichier(TextView sFichier) const = 0;

    virtual std::span<const stDossierAnalyse> tabDossiers() const = 0;
    virtual std::vector<stConnexion> tabConnexions() const = 0;

    // The way to the data (contract/contexte_base.h). Null when the database cannot be opened.
    virtual TRef<IDescriptionAnalyse> piGetDescriptionAnalyse(bool bRecharge) = 0;
};
