/*
 * Fills a combo with the connections of the analysis and describes the one chosen. The list read
 * by RemplitConnexions is kept, and AfficheDescription searches it for the text of the combo, so
 * the first has to run before the second can find a connection.
 */
#include "dialogs/base/sans_correction.h"

#include "commands/document_requete.h"
#include "framework/dialog/listes.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "textes/dialogues.h"

CQBRequeteSansCorrection::CQBRequeteSansCorrection(IDocumentRequete& iDocument, TextView sCombo, TextView sCase,
                                                   TextView sLibelle)
    : m_iDocument(iDocument), m_sCombo(sCombo), m_sCase(sCase), m_sLibelle(sLibelle)
{
}

bool CQBRequeteSansCorrection::RemplitConnexions(TextView sConnexion)
{
    const IGlobalAnalyse* piAnalyse = m_iDocument.piGetAnalyse();
    if (!piAnalyse)
        return false;

    m_tabConnexions = piAnalyse->tabConnexions();
    ViderListe(m_sCombo);
    for (const stConnexion& stConnue : m_tabConnexions)
        nAjouteListe(m_sCombo, stConnue.sNom);
    // The name is written even if the list lacks it; AfficheDescription then shows the text for a
    // connection outside the analysis.
    if (!sConnexion.empty())
        EcritChampTexte(m_sCombo, sConnexion);
    else if (!m_tabConnexions.empty())
        SelectionneListe(m_sCombo, 1);
    AfficheDescription();
    return true;
}

void CQBRequeteSansCorrection::MajEtat(bool bActif) const
{
    // Without a check box the combo is enabled whatever the argument says.
    ActiveChamp(m_sCombo, bActif || m_sCase.empty());
}

void CQBRequeteSansCorrection::MajEtatDepuisCase() const
{
    if (!m_sCase.empty())
        MajEtat(bLitChampCoche(m_sCase));
}

void CQBRequeteSansCorrection::AfficheDescription() const
{
    const CTString sChoisie = pszLitChampTexte(m_sCombo);
    // Names are compared with bMemeNom, not character by character.
    const auto itConnexion =
        std::find_if(m_tabConnexions.begin(), m_tabConnexions.end(),
                     [&](const stConnexion& stConnue) { return bMemeNom(stConnue.sNom, sChoisie); });
    const CTString sDescription = itConnexion != m_tabConnexions.end() ? CTString(itConnexion->sDescription)
                                                                       : sChargeChaine(eTexte::ConnexionHorsAnalyse);
    // Without a label, the description goes into a tooltip on the combo.
    if (m_sLibelle.empty())
        EcritBulle(m_sCombo, sDescription);
    else
        EcritChampTexte(m_sLibelle, sDescription);
}
