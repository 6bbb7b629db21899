#pragma once

#include "contract/projet/element.h"
#include "contract/projet/graphe_analyse.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class IAnalyse;
class IGestionSources;
class IServiceProjet;

// What the project remembers of its elements without opening them.
class ISuiviElements
{
public:
    virtual ~ISuiviElements() = default;

    enum class eAccueil
    {
        Ignore,
        Refuse,
        Accepte,
        AccepteRenomme
    };

    // The user opens an element that the project does not hold. Unless it is ignored or refused, finAccueil follows.
    virtual eAccueil accueilleInconnu(TextView sNom) = 0;
    virtual void finAccueil() = 0;
    // False when the project wants to hear no more of that element.
    virtual bool enregistre(TextView sNom, eTypeElement eType, std::uint32_t nCompteurSauvegardes) = 0;

    // The queries that have this one as a part or a sub-query.
    virtual std::vector<Text> elementsUtilisant(TextView sNom) const = 0;
};

// Where, in a project's folder, the work of the elements never saved is kept aside, each in a file of its own that its
// document holds while it is open. A file there that nobody holds was left by a program that did not end well; opening
// it gives back a new element, never saved, with that work.
inline constexpr std::u16string_view DOSSIER_SECOURS = u".recuperation";

// A set of elements, each with a logical name and a file, over one analysis. Paths are absolute.
// The object outlives its closing, so a pointer to it never dangles: see estOuvert.
class IProjet
{
public:
    virtual ~IProjet() = default;

    virtual bool estOuvert() const = 0;
    // Never 0, and never the same for two projects in one run.
    virtual std::uint32_t identifiant() const = 0;
    virtual Text nom() const = 0;
    // The project's own file.
    virtual Text chemin() const = 0;
    // Without a final separator.
    virtual Text repertoire() const = 0;
    // Whether the texts of new elements are Unicode.
    virtual bool estUnicode() const = 0;
    virtual std::vector<int> langues() const = 0;

    virtual Text cheminAnalyse() const = 0;
    // Null when the project has none, or is closed. Counted: a TRef may keep it.
    virtual IAnalyse* analyse() = 0;
    // Lays out the files and links of the analysis as it is now, away from the user-interface thread, and hands the
    // picture to pret on that thread, never before this returns. Beyond a few hundred files, it shows those nearest
    // to tabVoisinage (names of files) and says that it leaves the others out. Null without an analysis; nothing at
    // all when the project is destroyed first.
    virtual void demandeGrapheAnalyse(std::vector<Text> tabVoisinage, std::function<void(PGrapheAnalyse)> pret) = 0;

    // Logical names, sorted.
    virtual std::vector<Text> elements(eTypeElement eType) const = 0;
    virtual bool contient(TextView sNom) const = 0;
    // Whether it holds that element at that very path.
    virtual bool contientA(TextView sNom, TextView sChemin) const = 0;
    // Empty, or Aucun, for an element that it does not hold.
    virtual Text cheminDe(TextView sNom) const = 0;
    virtual Text nomDe(TextView sChemin) const = 0;
    virtual eTypeElement typeDe(TextView sNom) const = 0;
    // An element that walks over the project must leave alone.
    virtual bool estExclu(TextView sNom) const = 0;

    // 0 until it has been told.
    virtual std::uint64_t identifiantDe(TextView sNom) const = 0;
    virtual void setIdentifiantDe(TextView sNom, std::uint64_t nIdentifiant) = 0;

    // The right to add, rename and remove elements.
    virtual bool estModifiable() const = 0;
    // None of these five touches the element's file. False when the name or the file is another element's, or when the
    // project's own file could not be written: the change then holds for this run only.
    virtual bool ajoute(TextView sNom, TextView sChemin, eTypeElement eType) = 0;
    // Holds for this run until the element is saved: until then the project's file goes on naming the element as its
    // file does, which is what a program stopped in between must find.
    virtual bool renomme(TextView sNom, TextView sNouveauNom) = 0;
    // The element has been saved into that file, under the name it has now.
    virtual bool changeChemin(TextView sNom, TextView sChemin) = 0;
    // The element's file is about to move to that path: the project writes ahead what it must know then, so that the
    // move leaves nothing more to record. False when that cannot be written.
    virtual bool prevoitChemin(TextView sNom, TextView sChemin) = 0;
    virtual void retire(TextView sNom) = 0;
    // Changes made between the two are announced once, at the end. They nest.
    virtual void debutModifications() = 0;
    virtual void finModifications() = 0;

    virtual void elementOuvert(TextView sNom) = 0;
    // The element was closed without its changes: what the project learnt from them no longer holds.
    virtual void modificationsAbandonnees(TextView sNom) = 0;

    virtual ISuiviElements* suivi() = 0;

    // Whether a file may lie in another project's folder without moving to that project.
    virtual bool accepteToutRepertoire() const = 0;
    // Why the project would not take in the element saved at that path; nothing when it would.
    virtual std::optional<Text> refusDeplacement(TextView sChemin) const = 0;
    // The service that manages its sub-projects; null when it has none.
    virtual IServiceProjet* serviceSousProjets() = 0;

    // Several users work on it through checked-out copies: see IPartageProjet.
    virtual bool estPartage() const = 0;
    // Null unless the project is under source control.
    virtual IGestionSources* gestionSources() = 0;
};
