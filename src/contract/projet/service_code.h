#pragma once

#include "contract/projet/element.h"
#include "platform/gui/window_handle.h"

#include <memory>

class ILangage;

// Takes the names of the queries that one query uses.
class IPuitsReferences
{
public:
    virtual ~IPuitsReferences() = default;

    virtual void declareReference(TextView sNom) = 0;
};

// The host's code editor, inside one of the module's windows. Its text belongs to no element. Lines end with CR LF.
class IEditeurCode
{
public:
    virtual ~IEditeurCode() = default;

    virtual Text texte() const = 0;
    virtual void setTexte(TextView sTexte) = 0;
    // In place of the selection, or at the cursor.
    virtual void insere(TextView sTexte) = 0;
    // Underlines that stretch of the text, until the next change, and puts the cursor there.
    virtual void signaleErreur(int nDebut, int nLongueur, TextView sMessage) = 0;
    virtual void setLectureSeule(bool bLectureSeule) = 0;
    virtual void donneFocus() = 0;
};

// Writes the module's text of an element once the host needs it.
class ISourceCode
{
public:
    virtual ~ISourceCode() = default;

    // Lines end with CR LF.
    virtual Text codeSource() = 0;
};

// The host's side of each open element: its SQL text, which the user edits in the host's code editor.
// Elements are named by their logical names.
class IServiceCode
{
public:
    virtual ~IServiceCode() = default;

    // Borrowed until the module gives null.
    virtual void enregistreLangage(ILangage* piLangage) = 0;

    virtual bool connait(TextView sNom) const = 0;
    // Lines end with CR LF. Empty when the host holds none.
    virtual Text code(TextView sNom) const = 0;
    // The module's text replaces the host's, and whatever the user had typed.
    virtual void setCode(TextView sNom, TextView sSQL) = 0;
    // The same, with a text that the source writes only when the host reads it: a text that nobody shows is not
    // written again after every change. The source is borrowed until the next setCode or setSource of that name, its
    // libere, or retireSource.
    virtual void setSource(TextView sNom, ISourceCode& source) = 0;
    // What the source still owes is written now: it is about to go.
    virtual void retireSource(ISourceCode& source) = 0;
    // Whether the user has typed something that the module has not taken in yet.
    virtual bool estModifie(TextView sNom) const = 0;
    // Has the language check the text now, which also gives the module what was typed.
    virtual void compile(TextView sNom) = 0;
    // Shows the text in the code editor, opening the element if need be.
    virtual void ouvreCode(TextView sNom) = 0;

    // An editor that fills the control, and colours and completes as for that element. Null when the host has none.
    virtual std::unique_ptr<IEditeurCode> creeEditeur(gui::WindowHandle support, TextView sNom) = 0;

    virtual void elementOuvert(TextView sNom, bool bAvecVues) = 0;
    // The element is known to be one of the project's.
    virtual void elementDuProjet(const stIdentElement& stElement) = 0;
    virtual void elementActive(TextView sNom) = 0;
    virtual void elementRenomme(TextView sAncienNom, TextView sNouveauNom) = 0;
    virtual void modeChange(TextView sNom, bool bEcriture) = 0;
    virtual void elementEnregistre(TextView sNom) = 0;

    virtual bool peutFermer(TextView sNom) = 0;
    virtual void elementFerme(TextView sNom) = 0;
    // Forgets the text, typed or not: the element is dropped, or about to be read again.
    virtual void libere(TextView sNom) = 0;
};
