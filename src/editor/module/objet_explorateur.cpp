/*
 * Drags chosen columns of a query out as text, one full name per line.
 */
#include "editor/module/objet_explorateur.h"

#include "model/requete.h"
#include "platform/gui/data_package.h"

CObjetRequeteForExplorateur::CObjetRequeteForExplorateur(CRequete& clRequete) : CObjetTQForExplorateur(clRequete) {}

bool CObjetRequeteForExplorateur::bGlisseRubriques(const std::vector<Text>& tabNoms)
{
    const CTString sTexte = sTexteGlisse(tabNoms);
    // No text means no drag, and the caller gets false.
    if (sTexte.empty())
        return false;
    gui::dragAndDrop({}, {.text = sTexte});
    return true;
}

CTString CObjetRequeteForExplorateur::sTexteGlisse(const std::vector<Text>& tabNoms) const
{
    const auto& clRequete = static_cast<const CRequete&>(clGetObjet());
    const Text sPrefixe = clRequete.GetNom() + u'.';

    CTStringArray tabRubriques;
    for (const TextView sNom : tabNoms)
    {
        // One name from elsewhere cancels the whole drag, while a name with the right prefix that
        // is no result column is just left out. For a query Q with column A, Q.A and Q.Z give
        // "Q.A", but Q.A and R.A give nothing.
        if (!sNom.starts_with(sPrefixe))
            return {};
        if (clRequete.pclChercheRubriqueResultat(sNom.substr(sPrefixe.size())))
            tabRubriques.push_back(sNom);
    }
    return tabRubriques.sJoint(u"\r\n");
}
