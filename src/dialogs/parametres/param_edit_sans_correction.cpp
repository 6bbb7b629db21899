/*
 * Gives each distinct {marker} of an SQL text a row in a table, then builds the final text from
 * the values typed there. Both passes go through sRemplaceMarqueurs: vInit uses it just to meet
 * the markers and drops its result, and RET keeps it.
 */
#include "dialogs/parametres/param_edit_sans_correction.h"

#include "framework/dialog/champs.h"
#include "framework/dialog/listes.h"

namespace
{

// The next "{...}" of the text; empty when there is none.
TextView sPremierMarqueur(TextView sTexte)
{
    // Without a "{", the second search starts at npos and finds nothing either. A "{" that is
    // never closed also gives an empty view, and the text stays as it is.
    const std::size_t nDebut = sTexte.find(u'{');
    const std::size_t nFin = sTexte.find(u'}', nDebut);
    return nFin == TextView::npos ? TextView() : sTexte.substr(nDebut, nFin - nDebut + 1);
}

// In one pass: a value that looks like a marker stays as it is.
CTString sRemplaceMarqueurs(TextView sReste, const std::function<CTString(TextView)>& fnValeur)
{
    CTString sResultat;
    for (TextView sMarqueur; !(sMarqueur = sPremierMarqueur(sReste)).empty();)
    {
        // The marker is a view into sReste, so the distance between the two pointers is its
        // offset. In "a = {X} b" it is 4, and 4 + 3 characters are dropped, leaving " b".
        const std::size_t nAvant = sMarqueur.data() - sReste.data();
        sResultat += Text(sReste.substr(0, nAvant)) + fnValeur(sMarqueur);
        sReste.remove_prefix(nAvant + sMarqueur.size());
    }
    return sResultat + Text(sReste);
}

}  // namespace

CTQParamEditSansCorrection::CTQParamEditSansCorrection(TextView sSQL, IDocumentRequete& iDocument,
                                                       gui::WindowHandle hParent)
    : CTQDialogRequete(u"LISTEPARAMSANSCORRECTION", iDocument, hParent), m_sSQL(sSQL)
{
    AutoriseValidationEnLecture();
}

void CTQParamEditSansCorrection::vInit()
{
    sRemplaceMarqueurs(m_sSQL,
                       [this](TextView sMarqueur)
                       {
                           const TextView sNom = os::trimmed(sMarqueur.substr(1, sMarqueur.size() - 2));
                           // A marker met again adds no row. It is stored with its braces and
                           // blanks, since RET looks it up in that form, while the row shows the
                           // trimmed name.
                           if (m_tabMarqueurs.bAjouteUnique(sMarqueur))
                               nAjouteLigneTable(u"TAB_PARAM", {sNom, u"", sMarqueur});
                           return sMarqueur;
                       });
    CTQDialogRequete::vInit();
    if (m_tabMarqueurs.empty())
        RET();
    else
        SelectionneLigneTable(u"TAB_PARAM", 1);
}

void CTQParamEditSansCorrection::RET()
{
    // Index 0 of the markers is row 1 of the table. A marker that occurs twice receives the same
    // value in both places.
    m_sTexteFinal =
        sRemplaceMarqueurs(m_sSQL, [this](TextView sMarqueur)
                           { return pszLitChampTexteInd(u"COL_VALGO", m_tabMarqueurs.nCherche(sMarqueur) + 1); });
    CTQDialogRequete::RET();
}
