/*
 * Rebuilds the items of a stored query from the reader's buffer, in the layouts of several
 * versions. pclLitRubrique reads a code and passes control to the method that knows the fields
 * behind it; that method reads its operands through pclLitRubrique again, so a nested expression
 * comes back by recursion. Fields are told apart by position alone: the order of the reads and the
 * version tests are the format itself, and one read too many shifts all that follow.
 */
#include "model/flux/lecteur.h"
#include "model/noms/identificateurs.h"
#include "model/rubriques/operateurs.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_full_text.h"

namespace
{
// Version 1200 stored each placeholder between two delimiters. The mark of operand 1 is not the start of that of
// operand 12.
void RetireDelimiteurs(CTString& sExpression, int nNbOperandes)
{
    const auto bChiffre = [&](std::size_t nPosition)
    { return nPosition < sExpression.size() && sExpression[nPosition] >= u'0' && sExpression[nPosition] <= u'9'; };
    for (int nNumero = 1; nNumero <= nNbOperandes; ++nNumero)
    {
        const CTString sMarque = u'%' + os::toText(nNumero);
        std::size_t nPosition = sExpression.find(sMarque);
        // With "{%12}*{%1}" and operand 1, the first match is at 1 but a digit follows it, so the
        // search goes on to 7. The four characters from 6 then become "%1", which gives
        // "{%12}*%1".
        while (nPosition != CTString::npos && bChiffre(nPosition + sMarque.size()))
            nPosition = sExpression.find(sMarque, nPosition + 1);
        // A mark at 0 has no character before it, and nPosition - 1 would wrap round. An operand
        // that the text does not mention is passed over.
        if (nPosition != CTString::npos && nPosition > 0)
            sExpression.replace(nPosition - 1, sMarque.size() + 2, sMarque);
    }
}
}  // namespace

TRef<CRubrique> CLecteurRequete::pclLitRubrique()
{
    const int nCode = static_cast<int>(eLitCode(bSansBlocs() ? eGenreRubrique::StrConst : eGenreRubrique::FullText));
    // This switch has no default: a number that is none of the references goes on to be taken as
    // an eGenreRubrique below.
    switch (static_cast<eReferenceRubrique>(nCode))
    {
    case eReferenceRubrique::Aucune:
        return nullptr;
    case eReferenceRubrique::AnalyseEnEntier:
    case eReferenceRubrique::AnalyseEnEntierBis:
        return pclAdopte(*pclLitRubAnalyse());
    case eReferenceRubrique::ParametreEnEntier:
        return pclLitRubParametre();
    }

    TRef<CRubrique> pclRubrique;
    switch (const auto eGenre = static_cast<eGenreRubrique>(nCode))
    {
    // An index out of range gives no item: typed queries were once stored with such indexes.
    case eGenreRubrique::Resultat:
        return pclLitIndiceResultat();
    case eGenreRubrique::Analyse:
        return TRef(m_tabRubriquesAnalyse.pclGet(m_clBuffer.nLitInt()));
    case eGenreRubrique::Parametre:
        // Unlike the two indexes above, this one must give an item: the break leads to the Exige
        // below instead of returning a null.
        pclRubrique = TRef(m_clRequete.tabGetRubParametres().pclGet(m_clBuffer.nLitInt()));
        break;
    case eGenreRubrique::Agregat:
        return pclLitAgregat();
    case eGenreRubrique::CalculeAncien:
        return pclLitAncienCalcul();
    case eGenreRubrique::Calcule:
        return pclLitCalcul();
    case eGenreRubrique::FullText:
        return pclLitFullText();
    default:
        LitRubrique(eBloc::Objet, [&](std::uint32_t) { pclRubrique = pclLitChampsOperateur(eGenre); });
    }
    Exige(pclRubrique != nullptr);
    return pclRubrique;
}

TRef<CRubrique> CLecteurRequete::pclLitRubriqueRequise()
{
    const TRef<CRubrique> pclRubrique = pclLitRubrique();
    Exige(pclRubrique != nullptr);
    return pclRubrique;
}

TListe<CRubrique> CLecteurRequete::tabLitOperandes()
{
    TListe<CRubrique> tabOperandes;
    LitElements([&] { tabOperandes.push_back(pclLitRubriqueRequise()); });
    return tabOperandes;
}

// A result item built on another is not referred to in turn: a chain of them would nest without limit.
TRef<CRubrique> CLecteurRequete::pclLitIndiceResultat()
{
    CRubAlias* pclResultat = m_clRequete.pclGetRubriqueResultat(m_clBuffer.nLitInt());
    if (pclResultat && m_bDansResultats)
    {
        CTTableauPtr<CRubrique> tabResultats;
        pclResultat->CollecteRubriquesType(tabResultats, eGenreRubrique::Resultat);
        // An item that stands alone collects itself only; one built on another result item would
        // collect that one too.
        Exige(tabResultats.size() == 1);
    }
    return TRef(pclResultat);
}

TRef<CRubAnalyse> CLecteurRequete::pclLitRubAnalyse()
{
    TRef<CRubAnalyse> pclRubrique;
    LitRubrique(eBloc::RubAnalyse,
                [&](std::uint32_t dwVersion)
                {
                    // Version 801 has no full name. Later ones do, and it must be read although
                    // nothing uses it, or it would be taken for the file name. So version 800
                    // reads one string, 801 three and 802 four.
                    const CTString sNomComplet = dwVersion != 801 ? m_clBuffer.sLitChaine() : CTString();
                    if (dwVersion < 801)
                    {
                        Exige(!sNomComplet.empty());
                        const stNomRubrique stNom = SepareNomRubrique(sNomComplet);
                        pclRubrique = pclCreeRubAnalyseRequete(stNom.sFichier, stNom.sRubrique, m_clRequete);
                        return;
                    }

                    const CTString sFichier = m_clBuffer.sLitChaine();
                    const CTString sAlias = m_clBuffer.sLitChaine();
                    // File and alias go through locals because C++ leaves the order of argument
                    // evaluation open; only one read may stand in the call.
                    pclRubrique = pclCreeRubAnalyseNom(sFichier, sAlias, m_clBuffer.sLitChaine());
                });
    return pclRubrique;
}

// The query's own item of that name.
TRef<CRubAnalyse> CLecteurRequete::pclAdopte(CRubAnalyse& clRubrique)
{
    if (!m_bAPart)
        return TRef(m_clRequete.pclEnregistreRubriqueAnalyse(&clRubrique));

    // Reading apart registers nothing in the query: the name is only looked up, and the item just
    // read serves when the query has none.
    CRubAnalyse* pclPropre = m_clRequete.pclChercheRubriqueAnalyse(clRubrique.pszGetNomComplet());
    return TRef(pclPropre ? pclPropre : &clRubrique);
}

TRef<CRubParametre> CLecteurRequete::pclLitRubParametre()
{
    TRef<CRubParametre> pclRubrique;
    LitRubrique(eBloc::Objet, [&](std::uint32_t) { pclRubrique = clCree<CRubParametre>(pclLitIndiceParametre()); });
    return pclRubrique;
}

TRef<CRubrique> CLecteurRequete::pclLitAgregat()
{
    TRef<CRubAgregat> pclAgregat;
    LitRubrique(eBloc::RubAgregat,
                [&](std::uint32_t dwVersion)
                {
                    const eAgregat eFonction = eLitCode(eAgregat::Nombre);
                    const TRef<CRubrique> pclAgregee = pclLitRubrique();
                    // The && keeps the flag from being read at all in older blocks. The second
                    // flag is read from the next version on: 1199 reads none, 1200 this one, 1201
                    // both.
                    pclAgregat = clCree<CRubAgregat>(pclAgregee, eFonction, dwVersion >= 1200 && m_clBuffer.bLitBool());

                    // At first a count only counted rows.
                    pclAgregat->SetCountEtoile(dwVersion > 1200 ? m_clBuffer.bLitBool()
                                                                : eFonction == eAgregat::Nombre);
                });
    return pclAgregat;
}

TRef<CRubrique> CLecteurRequete::pclLitCalcul()
{
    CTString sNom;
    stDefinitionCalcul stDefinition;
    stDetailResultat stDetail;
    const auto LitParametre = [&]
    {
        Exige(eLitCode(eGenreValeur::Parametre) == eGenreValeur::Parametre);
        stDefinition.tabParametres.push_back(TRef(pclLitIndiceParametre()));
    };

    LitRubrique(eBloc::RubCalculeAvecParametres,
                [&](std::uint32_t dwVersion)
                {
                    m_clBuffer >> sNom >> stDefinition.sExpression;
                    m_clBuffer.LitWord(stDefinition.eType);
                    stDefinition.tabOperandes = tabLitOperandes();
                    // This must come after the operands, for their number tells how many marks to
                    // look for.
                    if (dwVersion == 1200)
                        RetireDelimiteurs(stDefinition.sExpression, std::ssize(stDefinition.tabOperandes));
                    // Newer fields follow older ones, so the tests must stay in this order. What a
                    // version lacks keeps its default: 1202 gives an attribute but no digit
                    // counts.
                    if (dwVersion >= 1202)
                        stDetail.dwAttribut = m_clBuffer.dwLitDWord();
                    if (dwVersion >= 1203)
                    {
                        stDetail.nChiffres = m_clBuffer.nLitInt();
                        stDetail.nDecimales = m_clBuffer.nLitInt();
                    }
                    if (dwVersion >= 1400)
                        LitElements(LitParametre);
                });
    return clCree<CRubCalculeEx>(sNom, stDefinition, stDetail);
}

// A name and an expression tree, which lives on as its SQL text.
TRef<CRubrique> CLecteurRequete::pclLitAncienCalcul()
{
    TRef<CRubrique> pclCalcul;
    LitRubrique(eBloc::Objet,
                [&](std::uint32_t)
                {
                    const CTString sNom = m_clBuffer.sLitChaine();
                    CContexteGenerationSQL clContexte(m_clRequete);
                    // Only the SQL text is handed to the calculated item, not the tree.
                    pclCalcul =
                        clCree<CRubCalculeEx>(sNom, pclGetExpression(pclLitRubriqueRequise())->GetSQL(clContexte));
                });
    return pclCalcul;
}

TRef<CRubrique> CLecteurRequete::pclLitFullText()
{
    TRef<CRubrique> pclRecherche;
    LitRubrique(eBloc::RubFullText,
                [&](std::uint32_t dwVersion)
                {
                    // Items, value and index are read in stored order, though the call below takes
                    // the index first; hence the locals.
                    TListe<CRubrique> tabRubriques = tabLitOperandes();
                    const TRef<CValSel> pclValeur = pclLitValeurEtGenre(eGenreValeur::Parametre, true);
                    const TRef<CRubrique> pclIndex = pclLitRubriqueRequise();
                    pclRecherche = pclCreeRubFullText(pclIndex, std::move(tabRubriques), pclValeur,
                                                      dwVersion >= 1301 && m_clBuffer.bLitBool());
                });
    return pclRecherche;
}

// Null for a code that is no operator.
TRef<CRubrique> CLecteurRequete::pclLitChampsOperateur(eGenreRubrique eGenre)
{
    // Constants come first because they have no operation code: wLitWord below would eat part of
    // their value.
    if (eGenre == eGenreRubrique::NConst)
        return clCree<CRubNConst>(m_clBuffer.dLitDouble());
    if (eGenre == eGenreRubrique::StrConst)
    {
        const CTString sValeur = m_clBuffer.sLitChaine();
        SauteMots(bSansBlocs() ? 4 : 0);
        return clCree<CRubStrConst>(sValeur);
    }

    const int nCode = m_clBuffer.wLitWord();
    switch (eGenre)
    {
    case eGenreRubrique::OpBin:
    {
        const TRef<CRubrique> pclGauche = pclLitRubriqueRequise();
        return clCree<CRubOpBin>(static_cast<eOperationBinaire>(nCode), pclGauche, pclLitRubriqueRequise());
    }
    case eGenreRubrique::OpUn:
        return clCree<CRubOpUn>(nCode, pclLitRubriqueRequise());
    case eGenreRubrique::OpStr:
    {
        // Braces evaluate their initialisers from left to right, so these reads keep the stored
        // order, which parentheses would not ensure.
        const stAppelChaine stAppel{nCode, m_clBuffer.sLitChaine(), m_clBuffer.nLitInt(), m_clBuffer.nLitInt()};
        // With blocks, no flag is read and an operand is expected, though it may be null. Without
        // them, a flag tells whether one follows.
        const bool bAvecOperande = !bSansBlocs() || m_clBuffer.bLitBool();
        return clCree<CRubOpStr>(stAppel, bAvecOperande ? pclLitRubrique() : nullptr);
    }
    case eGenreRubrique::OpNumerique:
        return clCree<CRubOpNumerique>(nCode, tabLitOperandes());
    default:
        return nullptr;
    }
}
