#pragma once

// model/ is a query and all that it owns: items (rubriques/), conditions and values (conditions/), joins (jointures/),
// names (noms/), its SQL text (sql/), its stored form (flux/) and the operations of CRequete by topic (requete/).
// It needs no display, and reaches the layers above
// only through services.h. A query is used by one thread at a time.
//
// The lists of a query follow one set of rules. An index that designates no element appends when inserting, gives null
// when reading and does nothing when removing. nGetIndice... compares identities; nCherche... and pclCherche... compare
// names, without regard to case or accents unless said otherwise. An absent element gives -1 or null.
// Pointers that come back are borrowed. These operations know nothing of undo: see commands/.

#include "framework/element/objet_tq.h"
#include "model/journal.h"
#include "model/modele_requete.h"
#include "model/sql/contexte_generation.h"

#include <array>

class CHashNomLogique;
class IGroupeTransfert;
struct stArbreSQL;
struct stContexteExpression;

struct stOptionsVerification
{
    bool bRapport = false;         // joins are determined in any case; a cartesian product goes to the warning text
    bool bSilencieux = false;      // the user is not asked to choose among the proposals
    bool bGardeJointures = false;  // a file that only a join uses stays
    bool bReinitialise = false;    // what the user did to the joins by hand is dropped first
};

// Some of the source files: how many, and "A, B et C".
struct stListeFichiers
{
    int nNombre = 0;
    CTString sNoms;
};

// What the uses of a parameter tell of its value.
struct stTypeParametre
{
    CRubrique* pclRubrique = nullptr;  // the one item that it is compared with in WHERE
    eQBTYPES eType{};                  // unknown when its uses disagree
    bool bListe = false;               // it stands in an IN
    bool bLike = false;
};

struct stTexteSQL
{
    CTString sSQL;
    CTStringArray tabRequetesManquantes;  // parts and sub-queries left out: the text must not be run unless it is empty
};

// The host's own settings for an embedded query.
using ParametresAvances = std::array<std::uint8_t, 106>;

class CRequete : public CObjetTQ, public IAccesConditionFeuille
{
public:
    // The parts of a query element.
    static constexpr int nPartieFormeSQL = 1;
    static constexpr int nPartieHote = 2;
    static constexpr int nPartieModele = 3;
    static constexpr int nPartieDiagramme = 4;
    static constexpr int nPartieApercu = 5;
    static constexpr int nPartieEmplacement = 6;
    static constexpr int nPartieListe = 7;

    // An empty graphical SELECT. Make it with clCree, or through the registry (chargement.h).
    explicit CRequete(CManipObjetTQ* pclManip = nullptr, IProjet* piProjet = nullptr);

    // A query is made for every statement that is typed and checked. Its block waits for the next one: given back
    // to the heap, a block this size would have the heap sort all its small free blocks again each time.
    static void* operator new(std::size_t nTaille);
    static void operator delete(void* pvRequete, std::size_t nTaille) noexcept;

    // Settings

    const CTString& GetNom() const { return pszGetNomLogique(); }

    eTypeRequete eGetType() const { return m_stModele.eType; }
    void SetType(eTypeRequete eType) { m_stModele.eType = eType; }
    eModeEdition eGetModeEdition() const { return m_stModele.eMode; }
    void SetModeEdition(eModeEdition eMode) { m_stModele.eMode = eMode; }
    bool bEstGraphique() const { return eGetModeEdition() == eModeEdition::Graphique; }
    // A SELECT or a union whose result items are known.
    bool bEstSelectGraphique() const;
    // It has an aggregate, a GROUP BY or a HAVING.
    bool bEstRequeteGroupee() const;

    stOptionsRequete& stGetOptions() { return m_stModele.stOptions; }
    const stOptionsRequete& stGetOptions() const { return m_stModele.stOptions; }
    void SetModeRapo(bool bVisible) { stGetOptions().bVisibleRapo = bVisible; }
    CTString GetLibelleLimite() const;

    // The path of its analysis.
    CTString GetChemin() const { return m_sDossierAnalyse + m_sFichierAnalyse; }
    const CTString& sGetDossierAnalyse() const { return m_sDossierAnalyse; }
    const CTString& sGetFichierAnalyse() const { return m_sFichierAnalyse; }
    void SetChemin(TextView sChemin);
    // The folder ends with its separator.
    void SetEmplacement(TextView sDossier, TextView sFichier);

    const ParametresAvances& tabGetParametresAvances() const { return m_tabParametresAvances; }
    void SetParametresAvances(const ParametresAvances& tabParametres);

    // Whether the stored diagram still shows the model.
    bool bDiagrammeGenere() const { return m_bDiagrammeGenere; }
    void SetDiagrammeGenere(bool bGenere) { m_bDiagrammeGenere = bGenere; }
    // Set when outer joins were read in their older form, until the user has been told.
    bool bJointuresConverties() const { return m_bJointuresConverties; }
    void SetJointuresConverties(bool bConverties) { m_bJointuresConverties = bConverties; }

    // Its sticky notes, in whatever form the editor keeps them; null until it does. Snapshots leave them alone.
    CTQUnknown* pclGetPostIts() const { return m_pclPostIts; }
    void SetPostIts(TRef<CTQUnknown> pclPostIts) { m_pclPostIts = std::move(pclPostIts); }

    CGenerationRequete& clGetJournal() { return m_clJournal; }
    const CGenerationRequete& clGetJournal() const { return m_clJournal; }

    // Empties every list. Kind, edit mode, DISTINCT, limit and SQL text stay.
    void Vide();
    // The same, and drops the history of the change log.
    void VideModele();

    // Source files, found by alias-or-name. Those of a union are its parts.

    const TListe<CFicSrc>& tabGetFichiersSource() const { return m_stModele.tabFichiers; }
    int nGetNbFichiersSource() const { return std::ssize(tabGetFichiersSource()); }
    CFicSrc* pclGetFichierSource(int nIndice) const { return tabGetFichiersSource().pclGet(nIndice); }
    int nGetIndiceFichierSource(const CFicSrc* pclFichier) const
    {
        return tabGetFichiersSource().nGetIndice(pclFichier);
    }
    int nChercheFichierSource(TextView sAliasOuNom) const;
    CFicSrc* pclChercheFichierSource(TextView sAliasOuNom) const;
    bool bExisteFichierSource(TextView sAliasOuNom) const { return nChercheFichierSource(sAliasOuNom) >= 0; }
    // What is not given matches anything.
    CFicSrc* pclChercheFichierSourceNomEtAlias(std::optional<TextView> sNom, std::optional<TextView> sAlias) const;
    // A file of exactly that name has an alias.
    bool bFichierAAlias(TextView sNom) const;
    // Both are empty when there is no such file.
    CTString pszGetNomFicSrc(int nIndice, bool bAlias) const;
    CTString pszGetNomFichierSource(TextView sAliasOuNom) const;

    // Both do nothing when the alias-or-name is taken. The first answers the query's file; one that was removed since
    // the last file check comes back as the same object.
    CFicSrc* pclAjouteFichierSource(TextView sNom, TextView sAlias = {}, bool bAutomatique = false);
    void AjouteFichierSource(TRef<CFicSrc> pclFichier, int nIndice = nEnFin);
    // A file whose alias-or-name is not taken, as a model being built reads it: it is not noted as added since the
    // last file check, which that model starts from.
    CFicSrc* pclAjouteFichierLu(TextView sNom, TextView sAlias);
    // Removes the query's file of the same alias-or-name.
    void SupprimeFichierSource(CFicSrc* pclFichier);
    void SupprimeTousFichiersSource();
    // Also renames the query's own object for that file.
    void SetNomFichierSource(CFicSrc* pclFichier, TextView sNom);
    // Makes the item read through the query's own object for its file, which is added when missing.
    void RattacheFichierSource(CRubAnalyse* pclRubrique);
    // The files that no join reaches enter the join tree as a cartesian product.
    void OrdonneFichiersSource();
    // Those of the join tree in its order, then the others.
    CTTableauPtr<CFicSrc> CollecteFichiersOrdonnes() const;

    const TListe<CFicSrc>& tabGetFichiersAjoutes() const { return m_stModele.tabFichiersAjoutes; }
    const TListe<CFicSrc>& tabGetFichiersSupprimes() const { return m_stModele.tabFichiersSupprimes; }
    void VideFichiersAjoutesSupprimes();

    // Analysis items, found by "File.Item"

    const TListe<CRubAnalyse>& tabGetRubriquesAnalyse() const { return m_stModele.tabRubriquesAnalyse; }
    int nGetNbRubriquesAnalyse() const { return std::ssize(tabGetRubriquesAnalyse()); }
    CRubAnalyse* pclGetRubriqueAnalyse(int nIndice) const { return tabGetRubriquesAnalyse().pclGet(nIndice); }
    int nGetIndiceRubriqueAnalyse(const CRubrique* pclRubrique) const
    {
        return tabGetRubriquesAnalyse().nGetIndice(pclRubrique);
    }
    CRubAnalyse* pclChercheRubriqueAnalyse(TextView sNomComplet) const;
    CRubAnalyse* pclChercheRubriqueAnalyseNom(TextView sFichier, TextView sRubrique) const;
    // The item itself when it is listed, else the first equal one.
    CRubAnalyse* pclChercheRubriqueAnalyseEgale(const CRubrique* pclRubrique) const;

    // The query's item of the same name; the given one, added, when there was none.
    CRubAnalyse* pclEnregistreRubriqueAnalyse(CRubAnalyse* pclRubrique);
    // The same for the item of that name in that file, which is only made when the query has none.
    CRubAnalyse* pclEnregistreRubriqueAnalyse(CFicSrc* pclFichier, TextView sNom);
    // The same for each analysis item that pclRubrique is or holds; those it holds give way to the query's own.
    void EnregistreRubriquesAnalyse(CRubrique* pclRubrique);
    void SupprimeRubriqueAnalyse(int nIndice);
    void SupprimeRubriqueAnalyseObjet(const CRubrique* pclRubrique);
    // Null, and no change, when the query has no such source file.
    CRubAnalyse* ModifieRubriqueAnalyse(CRubAnalyse* pclRubrique, TextView sFichier, TextView sRubrique);
    // To be called after files or items were renamed directly.
    void ReconstruitHashRubriquesAnalyse();

    // Result items

    const TListe<CRubAlias>& tabGetRubriquesResultat() const { return m_stModele.tabResultats; }
    int nGetNbRubriquesResultat() const { return std::ssize(tabGetRubriquesResultat()); }
    CRubAlias* pclGetRubriqueResultat(int nIndice) const { return tabGetRubriquesResultat().pclGet(nIndice); }
    int nGetIndiceRubriqueResultat(const CRubrique* pclRubrique) const
    {
        return tabGetRubriquesResultat().nGetIndice(pclRubrique);
    }
    int nChercheRubriqueResultat(TextView sNom) const;
    CRubAlias* pclChercheRubriqueResultat(TextView sNom) const;
    // The first result item that is that analysis item; its name; the first one that uses that parameter.
    CRubAlias* pclChercheResultatRubriqueAnalyse(TextView sFichier, TextView sRubrique) const;
    std::optional<CTString> sChercheAliasRubriqueAnalyse(TextView sFichier, TextView sRubrique) const;
    int nChercheRubriqueResultatParametre(const CParam* pclParametre) const;

    // False when the name was taken; the item is in the list all the same.
    bool bAjouteRubriqueResultat(TRef<CRubAlias> pclRubrique, int nIndice = nEnFin);
    void SupprimeRubriqueResultat(const CRubrique* pclRubrique);
    void SupprimeRubriqueResultatIndice(int nIndice);
    void RenommeRubriqueResultat(CRubAlias* pclRubrique, TextView sNom);
    // False when there is no such item.
    bool bDeplaceRubriqueResultat(TextView sNom, int nIndice);
    // "Nom", else "Nom_Cl" after the file unless bSansSuffixe, else that followed by a number.
    [[nodiscard]] CTString RendNomResultatUnique(TextView sNom, TextView sFichier, bool bSansSuffixe = false) const;

    // Sorts, found by the name of the result item or parameter item that they sort on

    const TListe<CRubTri>& tabGetRubriquesTri() const { return m_stModele.tabTris; }
    int nGetNbRubriquesTri() const { return std::ssize(tabGetRubriquesTri()); }
    CRubTri* pclGetRubriqueTri(int nIndice) const { return tabGetRubriquesTri().pclGet(nIndice); }
    int nGetIndiceRubriqueTri(const CRubrique* pclTri) const { return tabGetRubriquesTri().nGetIndice(pclTri); }
    int nChercheRubriqueTri(TextView sNom) const;
    CRubTri* pclChercheRubriqueTri(TextView sNom) const { return pclGetRubriqueTri(nChercheRubriqueTri(sNom)); }

    void AjouteRubriqueTri(TRef<CRubTri> pclTri, int nIndice = nEnFin) { m_stModele.tabTris.nInsere(pclTri, nIndice); }
    void SupprimeRubriqueTri(const CRubrique* pclTri) { SupprimeRubriqueTriIndice(nGetIndiceRubriqueTri(pclTri)); }
    void SupprimeRubriqueTriIndice(int nIndice) { m_stModele.tabTris.bSupprime(nIndice); }
    void SupprimeToutesRubriquesTri() { m_stModele.tabTris.clear(); }
    bool bDeplaceRubriqueTri(TextView sNom, int nIndice);

    // Groups, found by the exact name of their result item or full name of their analysis item

    const TListe<CRubGroupe>& tabGetRubriquesGroupe() const { return m_stModele.tabGroupes; }
    int nGetNbRubriquesGroupe() const { return std::ssize(tabGetRubriquesGroupe()); }
    CRubGroupe* pclGetRubriqueGroupe(int nIndice) const { return tabGetRubriquesGroupe().pclGet(nIndice); }
    int nGetIndiceRubriqueGroupe(const CRubrique* pclGroupe) const
    {
        return tabGetRubriquesGroupe().nGetIndice(pclGroupe);
    }
    CRubGroupe* pclChercheRubriqueGroupe(TextView sNom) const;

    CRubGroupe* pclAjouteRubriqueGroupe(TRef<CRubGroupe> pclGroupe, int nIndice = nEnFin);
    void SupprimeRubriqueGroupe(const CRubrique* pclGroupe)
    {
        m_stModele.tabGroupes.bSupprime(nGetIndiceRubriqueGroupe(pclGroupe));
    }
    void SupprimeToutesRubriquesGroupe() { m_stModele.tabGroupes.clear(); }

    // Assignments, found by the exact full name of their target

    const TListe<CInsertRubrique>& tabGetInsertRubriques() const { return m_stModele.tabAffectations; }
    int nGetNbInsertRubriques() const { return std::ssize(tabGetInsertRubriques()); }
    CInsertRubrique* pclGetInsertRubrique(int nIndice) const { return tabGetInsertRubriques().pclGet(nIndice); }
    int nGetIndiceInsertRubrique(const CInsertRubrique* pclAffectation) const
    {
        return tabGetInsertRubriques().nGetIndice(pclAffectation);
    }
    void AjouteInsertRubrique(TRef<CInsertRubrique> pclAffectation, int nIndice = nEnFin);
    void SupprimeInsertRubrique(const CInsertRubrique* pclAffectation);
    void SupprimeToutesInsertRubriques() { m_stModele.tabAffectations.clear(); }

    // Parameters, found by a name as it was typed: see sNormaliseNomParametre

    const TListe<CParam>& tabGetParametres() const { return m_stModele.tabParametres; }
    int nGetNbParametres() const { return std::ssize(tabGetParametres()); }
    CParam* pclGetParametre(int nIndice) const { return tabGetParametres().pclGet(nIndice); }
    int nGetIndiceParametre(const CValSel* pclParametre) const { return tabGetParametres().nGetIndice(pclParametre); }
    CParam* pclChercheParametre(TextView sNom) const;

    // These leave the list of names alone.
    void AjouteParametre(TRef<CParam> pclParametre, int nIndice = nEnFin)
    {
        m_stModele.tabParametres.nInsere(pclParametre, nIndice);
    }
    void SupprimeParametre(const CValSel* pclParametre) { SupprimeParametreIndice(nGetIndiceParametre(pclParametre)); }
    void SupprimeParametreIndice(int nIndice) { m_stModele.tabParametres.bSupprime(nIndice); }
    void SupprimeTousParametres() { m_stModele.tabParametres.clear(); }
    void DeplaceParametre(const CValSel* pclParametre, int nIndice);
    // The parameter of that name; a new one, added to both lists, when there was none.
    CParam* pclDeclareParametre(TextView sNom);

    // The names that number the parameters in SQL. They are compared exactly.
    const CTStringArray& tabGetNomsParametres() const { return m_stModele.tabNomsParametres; }
    int nChercheNomParametre(TextView sNom) const { return tabGetNomsParametres().nCherche(sNom); }
    void AjouteNomParametre(TextView sNom, int nIndice = nEnFin);
    void SupprimeNomParametre(int nIndice);
    void SupprimeTousNomsParametres() { m_stModele.tabNomsParametres.clear(); }
    void RenommeNomParametre(TextView sAncien, TextView sNouveau);
    void ReconstruitNomsParametres();

    const TListe<CRubParametre>& tabGetRubParametres() const { return m_stModele.tabRubParametres; }
    int nGetIndiceRubParametre(const CRubrique* pclRubrique) const
    {
        return tabGetRubParametres().nGetIndice(pclRubrique);
    }
    CRubParametre* pclChercheRubParametre(TextView sNom) const;
    void AjouteRubParametre(TRef<CRubParametre> pclRubrique, int nIndice = nEnFin);
    void SupprimeRubParametre(int nIndice) { m_stModele.tabRubParametres.bSupprime(nIndice); }
    void SupprimeToutesRubParametre() { m_stModele.tabRubParametres.clear(); }

    int nCompteUtilisationsParametre(const CParam* pclParametre) const;
    stTypeParametre stDetermineTypeParametre(IGlobalAnalyse* piAnalyse, const CParam* pclParametre);
    // The names that the query itself uses, whatever its list of parameters holds.
    void CollecteNomsParametres(CHashNomLogique& clNoms) const;
    // The queries that its conditions compare with.
    CTStringArray CollecteNomsSousRequetes() const;
    // The parameters become those that the query and its sub-queries use.
    void SynchroniseParametres();

    // Conditions. Adding or removing a leaf does not touch the tree. Any kind but Having is taken as Where.

    const TListe<CCondSel>& tabGetFeuilles(eTypeCondition eType) const { return stGetClause(eType).tabFeuilles; }
    // Those of WHERE, then those of HAVING.
    CTTableauPtr<CCondSel> tabToutesFeuilles() const;
    int nGetIndiceFeuille(const CNoeudCondition* pclFeuille, eTypeCondition eType) const override;
    int nChercheFeuille(const CCondSel* pclModele, eTypeCondition eType) const override;
    CCondSel* pclGetFeuille(int nIndice, eTypeCondition eType) const override;
    int nGetNbFeuille(eTypeCondition eType) const override;
    bool bEstFeuille(const CNoeudCondition* pclNoeud) const;
    // By piloting number, among the leaves and then in the reserve; without a kind, in WHERE and then in HAVING.
    CCondSel* pclChercheCondition(int nNumero, eTypeCondition eType) const;
    CCondSel* pclChercheCondition(int nNumero) const;

    void AjouteFeuille(TRef<CCondSel> pclFeuille, eTypeCondition eType, int nIndice = nEnFin);
    void SupprimeFeuille(int nIndice, eTypeCondition eType) { stGetClause(eType).tabFeuilles.bSupprime(nIndice); }
    void SupprimeToutesFeuilles(eTypeCondition eType) { stGetClause(eType).tabFeuilles.clear(); }
    // Lists the condition and joins it to the tree of its kind with AND.
    void AjouteCondition(TRef<CCondSel> pclCondition);
    // A new WHERE leaf over constants or parameters, which are declared. It replaces the leaf at nIndice, if any.
    CCondSel* pclCreeCondSel(CRubrique* pclRubrique, eOperateur eOp, const stTexteValeur& stValeur,
                             const std::optional<stTexteValeur>& stValeur2 = {}, int nIndice = nEnFin);

    CConditionBase* pclGetConditionBase(eTypeCondition eType) { return &stGetClause(eType).clArbre; }
    const CConditionBase* pclGetConditionBase(eTypeCondition eType) const { return &stGetClause(eType).clArbre; }
    // The tree becomes the AND of all its leaves.
    void ReconstruitArbre(eTypeCondition eType);
    void ReconstruitArbreWhere() { ReconstruitArbre(eTypeCondition::Where); }
    void ReconstruitArbreHaving() { ReconstruitArbre(eTypeCondition::Having); }

    // The AND/OR expression as it was typed.
    const CTString& sGetExpressionEtOu(eTypeCondition eType) const { return stGetClause(eType).sExpression; }
    void SetExpressionEtOu(TextView sExpression, eTypeCondition eType, bool bNettoie = false);
    // Brings it in line with the tree, and answers it with each number raised by nDecalage.
    CTString NettoieEtOu(eTypeCondition eType, int nDecalage = 0);

    // Joins

    CListeJointure& clGetJointures() { return m_stModele.clJointures; }
    const CListeJointure& clGetJointures() const { return m_stModele.clJointures; }
    // To the joins added by hand, or to the links removed by hand; -1 when the same condition is already there.
    int nAjouteCondJointure(TRef<CCondJointure> pclCondition, int nIndice = nEnFin);
    int nAjouteLienSupprime(TRef<CCondJointure> pclCondition, int nIndice = nEnFin);
    // The node, or any join of the query, has the same condition already.
    bool bTientCondJointure(const CNoeudJointureOperation& clNoeud, const CCondSel* pclCondition) const;
    // To the node's ON leaves, on the query's own items. -1, and no change, when the same condition is already held
    // (see bTientCondJointure) or when the query lacks one of its items.
    int nAjouteCondJointureOperation(CNoeudJointureOperation& clNoeud, CCondJointure* pclCondition,
                                     int nIndice = nEnFin);

    // Uses

    // By a result item, a group, a condition, an assignment or a join.
    bool bRubriqueAnalyseUtilisee(const CRubrique* pclRubrique) const;
    // By the analysis items, a result item, a group, a sort or a condition.
    bool bUtiliseRubrique(const CRubrique* pclRubrique) const;
    // It is in the list of its kind.
    bool bPossedeRubrique(const CRubrique* pclRubrique) const;
    // An automatic file only counts through the joins.
    bool bFichierSourceUtilise(const CFicSrc* pclFichier, bool bJointures) const;
    // Those of that kind in the result items and the conditions, each once.
    CTTableauPtr<CRubrique> CollecteRubriquesType(eGenreRubrique eGenre) const;
    stListeFichiers stListeFichiersInutilises() const;
    stListeFichiers stListeFichiersNonRelies() const;

    // Checks. Without an analysis, they take the query's own.

    bool bAnalyseValide() const { return m_bAnalyseValide; }
    void SetAnalyseValide(bool bValide) { m_bAnalyseValide = bValide; }
    // Sets that flag. Without bDetaille, the analysis may answer from what it remembers.
    void VerifieAnalyse(IGlobalAnalyse* piAnalyse = nullptr, bool bDetaille = false);
    void LitIdFichiersAnalyse(IGlobalAnalyse* piAnalyse);
    // Here the files are only looked at when an analysis is given.
    bool bEstCompatibleRapo(IGlobalAnalyse* piAnalyse) const;

    // What breaks the rules that the query keeps between its own lists (files, items, names, conditions, joins),
    // for a developer; empty when it is sound. A typed query that holds its text alone has nothing to break.
    std::vector<std::string> tabIncoherences() const;
    // For a graphical SELECT: drops the items and files that it no longer uses, then checks the joins.
    // False when no proposal of joins could be applied.
    bool bVerifieFichiers(IGlobalAnalyse* piAnalyse, const stOptionsVerification& stOptions = {});
    bool bVerifieJointures(IGlobalAnalyse* piAnalyse, const stOptionsVerification& stOptions = {});
    int nGetNbPropositions() const { return m_nNbPropositions; }
    const CTString& sGetAvertissement() const { return m_sAvertissement; }
    // Some of its files are joined to the others by no join: each of their rows meets every row of the others.
    bool bAUnProduitCartesien() const;

    // The result items and sorts of a union follow its first part, its parameters all its parts.
    // False when it has no part or the first one cannot be opened.
    bool bSynchroniseUnion(IGlobalAnalyse* piAnalyse);

    // SQL

    CTString GenereSQL(const stOptionsSQL& stOptions = {}) { return stGenereSQL(stOptions).sSQL; }
    stTexteSQL stGenereSQL(const stOptionsSQL& stOptions = {});
    CTString GenereSQLContexte(CContexteGenerationSQL& clContexte, int nNiveau);

    // The typed text of a query that is not graphical.
    const CTString& sGetCodeSQL() const { return m_stModele.sCodeSQL; }
    void SetTexteSQL(TextView sSQL) { m_stModele.sCodeSQL = sSQL; }

    // Takes over the model that another query has built, the very objects, and its settings, in place of this one's;
    // that query is left with no objects, to be dropped. The history of changes goes, as when the model is emptied.
    void PrendModele(CRequete& clAutre)
    {
        m_stModele = std::move(clAutre.m_stModele);
        m_clJournal.PurgeTout();
    }
    // Keeps the text and reads its files, columns, sorts and parameters into the model. False, leaving the text alone
    // in an empty model, without an analysis or when the text is not recognised.
    bool bSetCodeSQL(TextView sSQL, IGlobalAnalyse* piAnalyse);

    // The names that a calculated item may use; with piAutresFichiers, the files of that analysis too.
    stContexteExpression CollecteContexteExpression(IGlobalAnalyse* piAutresFichiers = nullptr) const;

    // Input and output. Reading adds to what the query holds; after a failure it holds what was read so far.

    bool bModeleCharge() const { return m_bModeleCharge; }
    void SetModeleCharge() override { m_bModeleCharge = true; }
    bool bChargeElement();
    // Into the element's parts, which reach its file at its next save.
    bool bSauveElement();
    bool bSauveModeleElement();
    bool bSauveSQLElement();

    bool bEcritDansBuffer(CTQBuffer& clBuffer);
    bool bChargeDepuisBuffer(CTQBuffer& clBuffer);
    bool bEcritFormeSQL(CTQBuffer& clBuffer);

    // As an entry of a group of the host. The first answers the new entry, or nothing on failure.
    std::optional<int> nCopieDansDonnees(IGroupeTransfert& iGroupe);
    bool bChargeDepuisDonnees(const IGroupeTransfert& iGroupe, int nEntree);

    // The element

    std::uint32_t nGetTypeFichier() const override;
    int nGetNombreParties() const override { return nPartieListe; }
    std::uint64_t nGetIdElement() const override { return m_nIdElement; }
    void NouvelIdentifiant() override;
    void SetNomLogique(TextView sNom, bool bGardeIdentifiant = false) override;
    TRef<IObjetForExplorateur> pclCreeObjetExplorateur() override;

    // The project learns the element's identifier: if it has none yet, or if it has another one.
    void DeclareAuProjet();
    void MetAJourIdProjet();
    void NotifieModificationHote() const;

protected:
    ~CRequete() override;

    bool bChargeModele() override;
    bool bAvantSauvegarde() override { return bSauvePartieListe(); }
    std::optional<int> nGetPartieType5() const override { return nPartieEmplacement; }
    std::optional<int> nGetPartieListe() const override { return nPartieListe; }
    IElementListe* pclGetElementListe(int nIndice) override;

private:
    friend class CInstantane;
    friend class CLecteurRequete;

    stClauseConditions& stGetClause(eTypeCondition eType);
    const stClauseConditions& stGetClause(eTypeCondition eType) const;
    TRef<CValSel> AjouteValeurParametreCondition(const stTexteValeur& stValeur);

    void ReconstruitNomsResultats();

    bool bCorrespondAnalyse(IGlobalAnalyse& iAnalyse) const;
    void SupprimeRubriquesAnalyseInutiles();
    void SupprimeFichiersInutiles(bool bGardeJointures);
    bool bJointuresAVerifier(IGlobalAnalyse& iAnalyse);
    void SignaleProduitCartesien(bool bRapport);

    void AdopteParametres(const CHashNomLogique& clNoms);
    void SynchroniseRubriquesUnion(CRequete& clPartie, IGlobalAnalyse* piAnalyse);
    void SynchroniseParametresUnion();
    void LitStructureSQL(const stArbreSQL& stArbre);

    stModeleRequete m_stModele;
    CGenerationRequete m_clJournal{*this};

    TRef<CTQUnknown> m_pclPostIts;
    std::uint64_t m_nIdElement;
    CTString m_sDossierAnalyse;
    CTString m_sFichierAnalyse;
    ParametresAvances m_tabParametresAvances{};
    CTString m_sAvertissement;
    int m_nNbPropositions = 0;
    bool m_bModeleCharge = false;
    bool m_bAnalyseValide = false;
    bool m_bVerificationEnCours = false;  // both stop a check that queries reading from each other would make endless
    mutable bool m_bCompatibiliteEnCours = false;
    bool m_bDiagrammeGenere = false;
    bool m_bJointuresConverties = false;
};
