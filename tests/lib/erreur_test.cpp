/*
 * Checks how an error object gathers its content: messages, resource texts, defined errors, system
 * codes, details and nested errors. Messages are joined by CR LF into the text for the user, while
 * faults such as a missing resource go to a separate trace. Two short tests cover the language
 * table and the identifiers.
 */
#include "lib/erreur.h"

#include "lib/identifiant.h"
#include "lib/langues.h"
#include "lib/ressources.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "textes/langues.h"

#include <gmock/gmock.h>

#include <cerrno>

namespace
{

TEST(Erreur, AssembleSonMessage)
{
    CXError clErreur;
    clErreur.AjouteMessageRessource(eTexte::LangueAnglais);
    // A resource without text still leaves its identifier in the list and a note in the trace, but
    // no line in the message.
    clErreur.AjouteMessageRessource(IdTexte{1});
    clErreur.InsereMessageRessource(eTexte::LangueFrancais);

    EXPECT_EQ(clErreur.sGetMessage(), u"Français\r\nAnglais");
    EXPECT_THAT(clErreur.tabGetIdMessages(),
                testing::ElementsAre(eTexte::LangueFrancais, eTexte::LangueAnglais, IdTexte{1}));
    EXPECT_EQ(clErreur.sGetTrace(), u"##(CXError)-Ressource <1> non chargée##");

    clErreur.SetNiveau(eNiveauErreur::Aucune);
    EXPECT_FALSE(clErreur.sGetMessage().empty());
    clErreur.SetNiveau(eNiveauErreur::Erreur);
    // Coming down from Erreur to Aucune clears the message, whereas the first call with Aucune
    // kept it.
    clErreur.SetNiveau(eNiveauErreur::Aucune);
    EXPECT_TRUE(clErreur.sGetMessage().empty());
}

TEST(Erreur, PrendSaDefinition)
{
    CXError clErreur(eErreurDefinie::FichierBloque, u"a.tqr", u"Léa");
    EXPECT_EQ(clErreur.eGetNiveau(), eNiveauErreur::Avertissement);
    EXPECT_EQ(clErreur.sGetMessage(), u"Le fichier a.tqr est bloqué par 'Léa'.\r\nLa sauvegarde est impossible.");

    // A number without a definition still counts as an error; the trace, not the message, names
    // it.
    clErreur.SetErreurDefinie(eErreurDefinie{42});
    EXPECT_EQ(clErreur.eGetNiveau(), eNiveauErreur::Erreur);
    EXPECT_TRUE(clErreur.sGetMessage().empty());
    EXPECT_TRUE(clErreur.sGetTrace().ends_with(u"l'identifiant <42>##"));
}

TEST(Erreur, UnTexteVideCommenceUneLigneMaisPasUnMessage)
{
    CXError clErreur;
    // On an error without text this leaves no trace, so "a" becomes the first line. Once there is
    // text, an empty message adds a line break.
    clErreur.AjouteMessage(u"");
    EXPECT_EQ(clErreur.sGetMessage(), u"");
    clErreur.AjouteMessage(u"a");
    clErreur.AjouteMessage(u"");
    EXPECT_EQ(clErreur.sGetMessage(), u"a\r\n");
    clErreur.InsereMessage(u"");
    EXPECT_EQ(clErreur.sGetMessage(), u"\r\na\r\n");

    // A resource without text adds no line at either end.
    CXError clRessources;
    clRessources.AjouteMessage(u"a");
    clRessources.InsereMessageRessource(IdTexte{1});
    clRessources.AjouteMessageRessource(IdTexte{1});
    EXPECT_EQ(clRessources.sGetMessage(), u"a");
}

TEST(Erreur, UnCodeSystemeSansTexteNeDonneAucunTexte)
{
    CXError clErreur;
    clErreur.SetErreurSysteme(ENOENT);
    EXPECT_FALSE(clErreur.sGetTexteSysteme().empty());
    clErreur.SetErreurSysteme(99999);
    EXPECT_EQ(clErreur.nGetErreurSysteme(), 99999);
    EXPECT_EQ(clErreur.sGetTexteSysteme(), u"");
    // The error object leaves an unknown code without text, while errorText supplies a general
    // sentence.
    EXPECT_EQ(os::errorText(99999), u"Erreur système n° 99999.");
}

TEST(Erreur, GardeSesDetailsEtSesErreursImbriquees)
{
    CXError clCause;
    clCause.AjouteMessage(u"cause");
    clCause.SetInfo(eInfoErreur::Fichier, u"a");
    clCause.SetInfo(eInfoErreur::Fichier, u"b");
    clCause.SetInfo(eInfoErreur{34}, u"c");
    EXPECT_FALSE(clCause.pstChercheInfo(eInfoErreur{34}));

    CXError clErreur;
    clErreur.AjouteErreurCopie(clCause);
    // An error can take a copy of itself, and its message stays the same.
    clErreur.AjouteErreurCopie(clErreur);
    EXPECT_EQ(clErreur.sGetMessage(), u"cause");

    // The source lies inside the object being assigned, so it must outlive the replacement of the
    // list that holds it.
    clErreur = clErreur.tabGetErreursImbriquees()[0];
    EXPECT_EQ(clErreur.sGetInfo(eInfoErreur::Fichier), u"b");
}

TEST(Ressources, Langues)
{
    EXPECT_EQ(sCodeLangue(19), u"1");
    EXPECT_EQ(sNomLangue(18), u"Tchèque");
    EXPECT_FALSE(pstChercheLangue(70));
    EXPECT_EQ(nGetLangueMoteur(), 5);
}

TEST(Identifiants, DifferentDansLaMemeMilliseconde)
{
    // The clock stands still, so the time cannot tell the two identifiers apart.
    const os::ManualClock clHorloge(0x71234567);
    SetBaseIdentifiants(0x90000000);
    const std::uint64_t qwPremier = qwNouvelIdentifiant();
    // The upper half joins the leading 9 of the base to the low seven hexadecimal digits of the
    // clock, 1234567.
    EXPECT_EQ(qwPremier >> 32, 0x91234567u);
    EXPECT_NE(qwNouvelIdentifiant(), qwPremier);
}

}  // namespace
