// Values, conditions, their trees, and the joins.

#include "model/flux/lecteur.h"
#include "model/jointures/cond_jointure.h"

namespace
{
// The class must match the clause: LitDetailGroupe casts a Having condition to CCondSelGroupe
// without a check, and pclLitCondJointure relies on the same pairing for joins.
TRef<CCondSel> pclCreeConditionVide(eTypeCondition eType)
{
    if (eType == eTypeCondition::Having)
        return clCree<CCondSelGroupe>();
    if (eType == eTypeCondition::Jointure)
        return clCree<CCondJointure>();
    return clCree<CCondSel>();
}

// What follows IN is a list of values or a sub-query, whatever was stored.
TRef<CValSel> pclEnListe(CValSel& clValeur)
{
    // A list of plain texts is rebuilt as a list of values. A value that is not simple is returned
    // as it is, and a single value, say 5, becomes a list holding just 5.
    if (const auto* pclTextes = dynamic_cast<const CListeIN*>(&clValeur))
        return clCree<CListeValParamIN>(*pclTextes);
    if (!bEstValeurSimple(clValeur.nGetType()))
        return TRef(&clValeur);

    const TRef<CListeValParamIN> pclListe = clCree<CListeValParamIN>();
    pclListe->pclSetValeur(&clValeur);
    return pclListe;
}
}  // namespace

// Gives the query's parameter for a stored index. Before the list is read, it returns a new
// parameter with an empty name and notes it with the index. If a result item refers to index 2,
// the pair waits in m_tabParametresAttendus, which keeps the object alive, until
// PlaceParametresAttendus swaps in parameter 2.
CParam* CLecteurRequete::pclLitIndiceParametre()
{
    const int nIndice = m_clBuffer.wLitWord();
    if (!m_bParametresLus)
        return m_tabParametresAttendus.emplace_back(stParametreAttendu{nIndice, clCree<CParam>(u"")}).pclRemplacant;

    CParam* pclParametre = m_clRequete.pclGetParametre(nIndice);
    Exige(pclParametre != nullptr);
    return pclParametre;
}

// A value sits in two nested blocks. The inner one holds the fields, and its own version dwChamps
// governs how they are read; the version of the outer one only decides whether a comment follows.
// The inner block must be read first, since it creates the value that receives the comment.
TRef<CValSel> CLecteurRequete::pclLitValeur(eGenreValeur eGenre)
{
    TRef<CValSel> pclValeur;
    LitBloc(eBloc::Valeur,
            [&](std::uint32_t dwVersion)
            {
                LitBloc(bEstValeurSimple(eGenre) ? eBloc::Valeur : eBloc::Objet,
                        [&](std::uint32_t dwChamps) { pclValeur = pclLitChampsValeur(eGenre, dwChamps); });
                if (dwVersion >= 801)
                    pclValeur->SetCommentaire(m_clBuffer.sLitChaine());
            });
    return pclValeur;
}

TRef<CValSel> CLecteurRequete::pclLitChampsValeur(eGenreValeur eGenre, std::uint32_t dwVersion)
{
    switch (eGenre)
    {
    case eGenreValeur::Constante:
    {
        const CTString sTexte = m_clBuffer.sLitChaine();
        const std::uint32_t dwForme = dwVersion >= 801 ? m_clBuffer.dwLitDWord() : 0;
        // The number is checked before the cast, so that no value beyond the last date form enters
        // the enumeration. Records older than 801 have no such number and get form 0.
        Exige(dwForme <= static_cast<std::uint32_t>(eFormeDate::Aujourdhui));
        return clCree<CValeur>(sTexte, static_cast<eFormeDate>(dwForme));
    }
    case eGenreValeur::Parametre:
    {
        // The name, value, active flag and option are read in separate statements because their
        // order in the stream is fixed. The option exists from 801 and is 0 before.
        const TRef<CParam> pclParametre = clCree<CParam>(m_clBuffer.sLitChaine());
        pclParametre->SetValeur(m_clBuffer.sLitChaine());
        pclParametre->SetActif(m_clBuffer.bLitBool());
        pclParametre->SetOption(dwVersion >= 801 ? m_clBuffer.dwLitDWord() : 0);
        return pclParametre;
    }
    case eGenreValeur::ListeConstantes:
    {
        CTStringArray tabTextes;
        LitElements([&] { tabTextes.push_back(m_clBuffer.sLitChaine()); });
        return clCree<CListeIN>(std::move(tabTextes));
    }
    case eGenreValeur::Liste:
        return pclLitListeValeurs();
    case eGenreValeur::Null:
        // In streams without blocks a null value still takes up eight 32-bit words, which must be
        // passed over to reach the next field. In the others it has no fields.
        SauteMots(bSansBlocs() ? 8 : 0);
        return clCree<CValSelNULL>();
    default:
        // Every kind not handled above is taken as a sub-query, which keeps the kind and the
        // string read.
        return clCree<CSousRequete>(eGenre, m_clBuffer.sLitChaine());
    }
}

// A list stores its parameters in full, and shares the query's own when it has them.
TRef<CValSel> CLecteurRequete::pclLitListeValeurs()
{
    const TRef<CListeValParamIN> pclListe = clCree<CListeValParamIN>();
    LitElements(
        [&]
        {
            // Passing false makes a parameter arrive here as a whole record, not as an index.
            const TRef<CValSel> pclValeur = pclLitValeurEtGenre(eGenreValeur::Parametre, false);
            // The match is made by name. When the query has a parameter of that name, the copy
            // just read is dropped and the list points to the query's object; otherwise the copy
            // stays in the list.
            CValSel* pclPropre = pclValeur->nGetType() == eGenreValeur::Parametre
                                     ? m_clRequete.pclChercheParametre(pclValeur->GetTexte())
                                     : nullptr;
            pclListe->pclSetValeur(pclPropre ? pclPropre : pclValeur.get());
        });
    return pclListe;
}

// Reads the kind, then the value. eDernier is the limit given to eLitCode for the kinds allowed at
// this place. bParametreParIndice tells the two stored forms of a parameter apart: an index into
// the query's list, or a full record as in value lists and the reserve. The wrong choice would
// misread everything after it.
TRef<CValSel> CLecteurRequete::pclLitValeurEtGenre(eGenreValeur eDernier, bool bParametreParIndice)
{
    const eGenreValeur eGenre = eLitCode(eDernier);
    if (bParametreParIndice && eGenre == eGenreValeur::Parametre)
        return TRef(pclLitIndiceParametre());
    return pclLitValeur(eGenre);
}

// What the record of a listed condition and that of the reserve start with.
void CLecteurRequete::LitComparaison(CCondSel& clCondition, bool bParametresParIndice)
{
    clCondition.SetRubrique(pclLitRubrique());
    clCondition.SetNumero(m_clBuffer.nLitInt());
    SauteMots(1);
    clCondition.SetComparaison(eLitCode(eOperateur::PasNull));
    // The flag says whether a value follows. Without one the condition has no second value either,
    // and the flag for that is not in the stream.
    if (!m_clBuffer.bLitBool())
        return;

    const TRef<CValSel> pclValeur = pclLitValeurEtGenre(eGenreValeur::Null, bParametresParIndice);
    // The comparison has to be set by now, because it decides whether the value must be put in
    // list form.
    clCondition.SetValeur(bEstOperateurListe(clCondition.eGetComparaison()) ? pclEnListe(*pclValeur) : pclValeur);
    if (m_clBuffer.bLitBool())
        clCondition.SetValeur2(pclLitValeurEtGenre(eGenreValeur::Parametre, bParametresParIndice));
}

void CLecteurRequete::LitDetailGroupe(CCondSel& clCondition)
{
    // A join condition has a block here whose content is not used, but it must still be read past
    // to reach the next field.
    if (clCondition.nGetTypeCondition() == eTypeCondition::Jointure)
        LitBloc(eBloc::Objet, [](std::uint32_t) {});
    if (clCondition.nGetTypeCondition() != eTypeCondition::Having)
        return;

    stAgregatCondition stAgregat;
    LitBloc(eBloc::DetailGroupe,
            [&](std::uint32_t dwVersion)
            {
                stAgregat.eFonction = eLitCode(eAgregat::Nombre);
                stAgregat.bDistinct = dwVersion >= 1200 && m_clBuffer.bLitBool();
                // Before 1200 the flag for COUNT(*) was not stored and is derived from the
                // function: a record of version 1100 with Nombre gives true, and any other
                // function gives false. DISTINCT is false in such a record.
                stAgregat.bCountEtoile =
                    dwVersion >= 1200 ? m_clBuffer.bLitBool() : stAgregat.eFonction == eAgregat::Nombre;
            });
    static_cast<CCondSelGroupe&>(clCondition).SetAgregat(stAgregat);
}

// Parameters are stored by index here. The fields after the group detail were appended by version:
// a record of 801 has a comment but no right-hand item, one of 802 has both.
void CLecteurRequete::LitCondition(CCondSel& clCondition)
{
    LitBloc(eBloc::Condition,
            [&](std::uint32_t dwVersion)
            {
                LitComparaison(clCondition, true);
                LitDetailGroupe(clCondition);
                if (dwVersion >= 801)
                    clCondition.SetCommentaire(m_clBuffer.sLitChaine());
                if (dwVersion >= 802)
                    clCondition.SetRubriqueDroite(pclLitRubrique());
            });
}

TRef<CCondJointure> CLecteurRequete::pclLitCondJointure()
{
    const TRef<CCondJointure> pclCondition = clCree<CCondJointure>();
    LitCondition(*pclCondition);
    return pclCondition;
}

// Shares the block format of LitCondition but not its content: parameters are stored in full, an
// index and an identifier come before the group detail, and no comment is stored.
TRef<CCondSel> CLecteurRequete::pclLitReserve(eTypeCondition eType)
{
    const TRef<CCondSel> pclCondition = pclCreeConditionVide(eType);
    LitBloc(eBloc::Condition,
            [&](std::uint32_t dwVersion)
            {
                LitComparaison(*pclCondition, false);
                SauteMots(1);  // its index among the leaves, where it is not
                pclCondition->SetIdentifiant(m_clBuffer.dwLitDWord());
                LitDetailGroupe(*pclCondition);
                if (dwVersion >= 802)
                    pclCondition->SetRubriqueDroite(pclLitRubrique());
            });
    return pclCondition;
}

// The caller has already read nGenre, as it needs it to recognise an empty tree. A leaf is stored
// as an index into clFeuilles, and the tree refers to that same object, so the leaves must be
// loaded before the tree. Operator nodes recurse through their children.
TRef<CNoeudCondition> CLecteurRequete::pclLitNoeudCondition(int nGenre, const IAccesConditionFeuille& clFeuilles,
                                                            eTypeCondition eType)
{
    if (nGenre == static_cast<int>(eOperateurNoeud::Feuille))
    {
        CCondSel* pclFeuille = clFeuilles.pclGetFeuille(m_clBuffer.nLitInt(), eType);
        Exige(pclFeuille != nullptr);
        pclFeuille->SetIdentifiant(m_clBuffer.dwLitDWord());
        return TRef(pclFeuille);
    }

    const TRef<CNoeudConditionOp> pclNoeud = clCree<CNoeudConditionOp>();
    LitBloc(eBloc::Objet,
            [&](std::uint32_t)
            {
                pclNoeud->SetOperateur(eLitCode(eOperateurNoeud::Ou));
                const int nNbFils = m_clBuffer.wLitWord();
                pclNoeud->SetIdentifiant(m_clBuffer.dwLitDWord());
                for (int nLus = 0; nLus < nNbFils; ++nLus)
                {
                    pclNoeud->AjouteFils(pclLitNoeudCondition(m_clBuffer.wLitWord(), clFeuilles, eType));
                    // The number of children comes from the stream and may be wrong. Testing after
                    // each child ends the loop at the first failed read, not after the whole
                    // announced count.
                    Exige(!m_clBuffer.bEstEnEchec());
                }
            });
    // An operator node that still counts as a leaf once its children are read is refused.
    Exige(!pclNoeud->bEstFeuille());
    return pclNoeud;
}

// The first word is the kind of the root, or nSansNoeudCondition for an empty tree, whose root is
// left unset. The second says whether a reserve condition follows.
void CLecteurRequete::LitArbre(CConditionBase& clArbre, const IAccesConditionFeuille& clFeuilles)
{
    LitBloc(eBloc::Objet,
            [&](std::uint32_t)
            {
                if (const int nGenre = m_clBuffer.wLitWord(); nGenre != nSansNoeudCondition)
                    clArbre.SetRacine(pclLitNoeudCondition(nGenre, clFeuilles, clArbre.eGetType()));
                // The reserve is read apart from the query, like the removed links, as it is not
                // one of the leaves.
                if (m_clBuffer.wLitWord() == static_cast<int>(eOperateurNoeud::Feuille))
                    LitAPart([&] { clArbre.SetReserve(pclLitReserve(clArbre.eGetType())); });
            });
    // The cast gives null for an empty tree and for a root that is a single leaf; neither has
    // levels to flatten.
    if (auto* pclRacine = dynamic_cast<CNoeudConditionOp*>(clArbre.pclGetRacine()))
        pclRacine->Aplatit();
}

// The leaves are added to the query first, in stream order, because the tree that follows names
// them by index and looks them up through m_clRequete.
void CLecteurRequete::LitClause(const stFormatBloc& stFormat, eTypeCondition eType)
{
    const auto LitFeuille = [&]
    {
        const TRef<CCondSel> pclFeuille = pclCreeConditionVide(eType);
        LitCondition(*pclFeuille);
        m_clRequete.AjouteFeuille(pclFeuille, eType);
    };
    LitBloc(stFormat,
            [&](std::uint32_t)
            {
                LitElements(LitFeuille);
                LitArbre(*m_clRequete.pclGetConditionBase(eType), m_clRequete);
            });
}

// Returns null when the stream says there is no node. That is valid for the root of an empty tree,
// and the caller must refuse it elsewhere, as pclLitOperation does.
TRef<CNoeudJointureBase> CLecteurRequete::pclLitNoeudJointure()
{
    const int nGenre = eLitCode(nSansNoeudJointure);
    if (nGenre == nSansNoeudJointure)
        return nullptr;

    TRef<CNoeudJointureBase> pclNoeud;
    LitBloc(eBloc::Objet,
            [&](std::uint32_t)
            {
                const std::uint32_t dwIdentifiant = m_clBuffer.dwLitDWord();
                if (nGenre == static_cast<int>(eGenreNoeudJointure::Operation))
                    pclNoeud = pclLitOperation();
                else if (CFicSrc* pclFichier = m_clRequete.pclGetFichierSource(m_clBuffer.nLitInt()))
                    pclNoeud = clCree<CNoeudJointureOperande>(pclFichier);
                // Catches a file number that matches no source file, which leaves the node null.
                // LitFichiers must have run before, or every operand would fail here.
                Exige(pclNoeud != nullptr);
                pclNoeud->SetIdentifiant(dwIdentifiant);
            });
    return pclNoeud;
}

TRef<CNoeudJointureOperation> CLecteurRequete::pclLitOperation()
{
    const eTypeJointure eType = eLitCode(eTypeJointure::Aucune);
    // The two sides are read into variables and not within the call below, since C++ does not fix
    // the order in which arguments are evaluated and the left side comes first in the stream.
    const TRef<CNoeudJointureBase> pclGauche = pclLitNoeudJointure();
    const TRef<CNoeudJointureBase> pclDroite = pclLitNoeudJointure();
    Exige(pclGauche && pclDroite);

    const auto pclOperation = clCree<CNoeudJointureOperation>(pclGauche, pclDroite, eType);
    // The conditions are attached to the operation first; its condition tree then finds them by
    // index through *pclOperation.
    LitListe(eBloc::FeuillesJointure, [&] { pclOperation->nAjouteCondJointure(pclLitCondJointure()); });
    LitArbre(pclOperation->clGetConditions(), *pclOperation);
    return pclOperation;
}

void CLecteurRequete::LitListeJointure()
{
    const auto LitRacine = [&](std::uint32_t)
    {
        const TRef<CNoeudJointureBase> pclRacine = pclLitNoeudJointure();
        // The root may be absent, but when present it must be an operation: a lone file is not a
        // join.
        Exige(!pclRacine || pclRacine->pclGetOperation());
        m_clRequete.clGetJointures().SetRacine(TRef(pclRacine ? pclRacine->pclGetOperation() : nullptr));
    };

    // What the user did by hand may name files that have since left the query, and must not bring them back.
    const auto LitChoix = [&]
    {
        LitBlocOuAncienSaute(eBloc::JointuresAjoutees, [&](std::uint32_t)
                             { LitElements([&] { m_clRequete.nAjouteCondJointure(pclLitCondJointure()); }); });
        LitBlocOuAncienSaute(eBloc::LiensSupprimes, [&](std::uint32_t)
                             { LitElements([&] { m_clRequete.nAjouteLienSupprime(pclLitCondJointure()); }); });
    };

    // An older form of the list, or of one of its parts, costs the joins it held, not the query: they are determined
    // again when its files are checked.
    LitBlocOuAncienSaute(eBloc::ListeJointure,
                         [&](std::uint32_t)
                         {
                             // The root has a block of its own inside the list, so an outdated
                             // root can be skipped while the user's choices after it are still
                             // read.
                             LitBlocOuAncienSaute(eBloc::RacineJointure, LitRacine);
                             LitAPart(LitChoix);
                         });
}
