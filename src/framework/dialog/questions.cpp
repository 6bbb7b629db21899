#include "framework/dialog/questions.h"

#include "contract/hote/pilotage.h"
#include "framework/dialog/champs.h"
#include "lib/hote.h"

namespace
{

constexpr int nBOUTONS_MIN = 2;
constexpr int nBOUTONS_MAX = 5;
constexpr TextView sQUESTION_OUTILS = u"TQ180Outil.CollDialogue.Question2Btn";

// The host's procedures take their texts as literals of its language.
CTString sDoubleGuillemets(CTString sTexte)
{
    sTexte.Remplace(u"\"", u"\"\"");
    return sTexte;
}

// Takes the first line off the text.
TextView sPrendLigne(TextView& sTexte)
{
    const TextView sLigne = sTexte.substr(0, sTexte.find(u'\n'));
    sTexte.remove_prefix(std::min(sLigne.size() + 1, sTexte.size()));
    return os::trimmed(sLigne);
}

}  // namespace

int nReponseAutomatique(TextView sQuestion, gui::WindowHandle hParent, int nDefaut)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (pclHote && pclHote->estPilote())
        return pclHote->automate()->repond(sQuestion, std::max(nDefaut, 1));

    nSetParentRV(hParent ? hParent : hGetHWndFenetreCourante());
    return 0;
}

int nQuestionBoutons(TextView sTitre, TextView sQuestion, const CTStringArray& tabBoutons, int nDefaut)
{
    const auto nBoutons = std::ssize(tabBoutons);
    if (nBoutons < nBOUTONS_MIN || nBoutons > nBOUTONS_MAX)
        return 1;
    if (const int nReponse = nReponseAutomatique(sQuestion, {}, nDefaut); nReponse > 0)
        return nReponse;

    const IApplicationHote* pclHote = pclGetApplicationHote();
    const CTString sTitreAffiche = sTitre.empty() && pclHote ? pclHote->titre() : Text(sTitre);
    nAppelleFonctionRV(eFonctionRV::TitreSuivant, {sDoubleGuillemets(sTitreAffiche)});

    std::vector<stArgumentRV> tabLibelles;
    for (const CTString& sBouton : tabBoutons)
        tabLibelles.emplace_back(sDoubleGuillemets(sBouton));
    const CTString sTexte = sDoubleGuillemets(sQuestion);
    const eCodeRV eCode = nAppelleFonctionRV(eFonctionRV::AppelleProcedure,
                                             {os::format(u"PZQuestion%dBtn", nBoutons), nDefaut, sTexte}, tabLibelles);

    // A window library without its question procedures still has the two-button one of the tools library.
    if (nBoutons == nBOUTONS_MIN && eCode == eCodeRV::ProcedureInconnue)
    {
        RepriseRV();
        nAppelleFonctionRV(eFonctionRV::AppelleProcedure, {sQUESTION_OUTILS, nDefaut, sTexte}, tabLibelles);
    }
    return nGetResultatEntierRV();
}

// The text is cut before its inserts are filled: a line break in one of them must not shift the fields.
int nQuestionRes(int nBoutons, int nDefaut, IdTexte eMessage, os::FormatArguments tabInserts)
{
    const CTString sModele = sChargeChaine(eMessage);
    TextView sReste = sModele;
    const CTString sTitre = os::formatMessageList(sPrendLigne(sReste), tabInserts);
    CTStringArray tabBoutons;
    for (int nBouton = 0; nBouton < nBoutons; ++nBouton)
        tabBoutons.push_back(os::formatMessageList(sPrendLigne(sReste), tabInserts));
    return nQuestionBoutons(sTitre, os::formatMessageList(sReste, tabInserts), tabBoutons, nDefaut);
}
