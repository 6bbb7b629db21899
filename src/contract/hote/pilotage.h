#pragma once

// Piloting: the host drives the editor from a script, one command at a time.

#include "platform/gui/window_handle.h"
#include "platform/os/text.h"

#include <optional>

// One line of a script. Arguments are numbered from 0.
class ICommandePilotage
{
public:
    virtual ~ICommandePilotage() = default;

    virtual Text nom() const = 0;
    // The command as it was written, for messages.
    virtual Text description() const = 0;

    virtual int nombreArguments() const = 0;
    // False for an integer, and for an argument that is missing.
    virtual bool estTexte(int nArgument) const = 0;
    // An integer is given in decimal; a missing argument is empty.
    virtual Text texte(int nArgument) const = 0;
    // 0 for a missing argument, and for a text that is no number.
    virtual int entier(int nArgument) const = 0;

    // What the script gets back. If the command fails with no error text, this is the reason given.
    virtual void setReponse(TextView sReponse) = 0;
    virtual void setErreur(TextView sErreur) = 0;
    virtual bool aErreur() const = 0;
    virtual Text erreur() const = 0;

    // Runs, as a command of its own, the one that the arguments spell from that one on: its name, then its arguments.
    // When it fails, its reason becomes this command's error text.
    virtual bool executeSousCommande(int nPremierArgument) = 0;
};

// Why a command is refused for a text argument that holds a NUL, or nothing. Whatever reads or stores that text stops
// at the NUL, and would act on less than what was given: host and editor both refuse the command.
inline std::optional<Text> sRefusArgumentNul(const ICommandePilotage& clCommande)
{
    for (int nArgument = 0; nArgument < clCommande.nombreArguments(); ++nArgument)
    {
        const Text sTexte = clCommande.estTexte(nArgument) ? clCommande.texte(nArgument) : Text();
        if (const std::size_t nNul = sTexte.find(u'\0'); nNul != Text::npos)
            return os::format(
                u"L'argument %d de %s contient un caractère nul (position %d). Tout ce qui le suit serait "
                u"perdu : retirez ce caractère.",
                nArgument + 1, clCommande.nom(), static_cast<int>(nNul + 1));
    }
    return std::nullopt;
}

// The editor as a script sees it.
class IPiloteEditeur
{
public:
    virtual ~IPiloteEditeur() = default;

    virtual Text nomModule() const = 0;
    virtual Text versionModule() const = 0;

    virtual bool bExecuteCommande(ICommandePilotage& commande) = 0;
    // The only argument is the title of a document.
    virtual bool bActiveDocument(ICommandePilotage& commande) = 0;
    // Writes them as information into the message log.
    virtual void ListeCommandes() = 0;
};

// Where the pilot reports, and where a window opened by a command gets its events from. Texts are never formats.
class IJournalMessages
{
public:
    virtual ~IJournalMessages() = default;

    // Why a command failed.
    virtual void ecritErreur(TextView sTexte) = 0;
    // That a command failed.
    virtual void ecritEchec(TextView sTexte) = 0;
    // What a command was asked to list.
    virtual void ecritInformation(TextView sTexte) = 0;
    // What went on: a window opened, a window closed.
    virtual void ecritTrace(TextView sTexte) = 0;

    // Asked when a window opens: whether the script goes on to drive it. If not, it runs its default event.
    virtual bool piloteFenetre() = 0;
    // The next event of the window being driven; empty for none this time. Nothing once the script has no more to
    // say: the window is then validated. Should it refuse that, the next answer cancels it.
    virtual std::optional<Text> prochainEvenement() = 0;
    // The window has no use for that one.
    virtual void evenementInconnu(TextView sEvenement) = 0;
    // The window being driven closes.
    virtual void finFenetre() = 0;
};

// Records what the user does, as a script.
class IJournalPilotage
{
public:
    virtual ~IJournalPilotage() = default;

    virtual bool enregistre() const = 0;
    // The arguments are written as in a script, with commas between them.
    virtual void ecritCommande(TextView sModule, TextView sCommande, TextView sArguments) = 0;
    // A change that no script command can say, named by its undo label: the script must not pass for complete.
    virtual void etapeNonEnregistree(TextView sLibelle) = 0;

    // What is done inside a window is not recorded command by command.
    virtual void fenetreOuverte(gui::WindowHandle fenetre) = 0;
    virtual void fenetreFermee(gui::WindowHandle fenetre) = 0;
    virtual void debutEvenement(gui::WindowHandle fenetre) = 0;
    virtual void finEvenement(gui::WindowHandle fenetre) = 0;
};

// Stands in for the user while the host runs unattended.
class IAutomate
{
public:
    virtual ~IAutomate() = default;

    // The number of the button chosen, from 1. The question is logged with its answer.
    virtual int repond(TextView sQuestion, int nBoutonParDefaut) = 0;
    // Takes what would have been an error box.
    virtual void signaleErreur(TextView sMessage) = 0;
};
