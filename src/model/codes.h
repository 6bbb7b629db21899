#pragma once

#include <cstddef>
#include <optional>

// The codes of the model. Their numbers are stored in query files and used by piloting scripts.

#include "contract/codes_requete.h"

enum class eTypeRequete
{
    Select = 0,
    Insert = 1,
    Update = 2,
    Delete = 3,
    Autre = 4,  // a statement that the model cannot hold
    Union = 5,
};

enum class eModeEdition
{
    Graphique = 0,
    SQLAnalyse = 1,  // typed text, whose files, columns, sorts and parameters are known
    CodeSQL = 2,     // typed text alone; the model is empty
};

enum class eModeLimite
{
    Tous = 1,
    Top = 2,
    Bottom = 3,
    Limit = 4,
};

// The class of an item; not the type of its values, which is an eQBTYPES.
enum class eGenreRubrique
{
    Resultat = 1,       // CRubAlias
    Tri = 2,            // CRubTri
    Groupe = 3,         // CRubGroupe
    Analyse = 4,        // CRubAnalyse
    Agregat = 5,        // CRubAgregat
    CalculeAncien = 6,  // only in old streams: becomes a CRubCalculeEx when read
    OpBin = 7,          // CRubOpBin
    OpUn = 8,           // CRubOpUn
    NConst = 9,         // CRubNConst
    OpStr = 13,         // CRubOpStr
    StrConst = 14,      // CRubStrConst
    OpNumerique = 15,   // CRubOpNumerique
    Calcule = 16,       // CRubCalculeEx
    Parametre = 17,     // CRubParametre
    FullText = 19,      // CRubFullText
};

constexpr int nNbOperateurs = 20;

enum class eGenreValeur
{
    Constante = 0,        // CValeur
    Parametre = 1,        // CParam
    RequeteALL = 2,       // CSousRequete
    RequeteANY = 3,       // CSousRequete
    RequeteIN = 4,        // CSousRequete
    ListeConstantes = 5,  // CListeIN
    Liste = 6,            // CListeValParamIN
    Null = 7,             // CValSelNULL
};

enum class eFormeDate
{
    Aucune = 0,
    AnneeEnCours = 1,
    MoisEnCours = 2,
    Aujourdhui = 3,
};

enum class eTypeCondition
{
    Where = 0,
    Having = 1,
    Jointure = 2,
};

enum class eOperateurNoeud
{
    Feuille = 0,
    Et = 1,
    Ou = 2,
};

enum class eTypeJointure
{
    Interne = 0,
    ExterneComplete = 1,
    ExterneDroite = 2,  // keeps every row of the right side
    ExterneGauche = 3,  // keeps every row of the left side
    Aucune = 4,         // cartesian product
};

enum class eCote
{
    Gauche,
    Droit,
};

// The row of a table indexed by a code; null for a code that has none, as a stream or a script may give.
template <class Table, class Code>
constexpr const typename Table::value_type* pLigneDuCode(const Table& tabLignes, Code eCode)
{
    const auto nIndice = static_cast<std::size_t>(eCode);
    return nIndice < tabLignes.size() ? &tabLignes[nIndice] : nullptr;
}

// BETWEEN and NOT BETWEEN, which take a second value.
constexpr bool bOperateurEntre(eOperateur eOp)
{
    return eOp == eOperateur::Entre || eOp == eOperateur::PasEntre;
}

constexpr bool bEstOperateurLike(eOperateur eOp)
{
    return eOp >= eOperateur::CommencePar && eOp <= eOperateur::NeCorrespondPas;
}

constexpr bool bEstOperateurListe(eOperateur eOp)
{
    return eOp == eOperateur::DansListe || eOp == eOperateur::PasDansListe;
}

constexpr bool bEstOperateurNull(eOperateur eOp)
{
    return eOp == eOperateur::EstNull || eOp == eOperateur::PasNull;
}

// The operator that says the same once the two sides are swapped; only comparisons have one.
constexpr std::optional<eOperateur> eOperateurMiroir(eOperateur eOp)
{
    switch (eOp)
    {
    case eOperateur::Egal:
    case eOperateur::Different:
        return eOp;
    case eOperateur::Superieur:
        return eOperateur::Inferieur;
    case eOperateur::SuperieurOuEgal:
        return eOperateur::InferieurOuEgal;
    case eOperateur::Inferieur:
        return eOperateur::Superieur;
    case eOperateur::InferieurOuEgal:
        return eOperateur::SuperieurOuEgal;
    default:
        return std::nullopt;
    }
}

constexpr bool bEstValeurSimple(eGenreValeur eGenre)
{
    return eGenre == eGenreValeur::Constante || eGenre == eGenreValeur::Parametre;
}

// What an INSERT or an UPDATE can write.
constexpr bool bEstAffectable(eGenreValeur eGenre)
{
    return bEstValeurSimple(eGenre) || eGenre == eGenreValeur::Null;
}

constexpr bool bEstModification(eTypeRequete eType)
{
    return eType == eTypeRequete::Insert || eType == eTypeRequete::Update || eType == eTypeRequete::Delete;
}

constexpr bool bEstSousRequete(eGenreValeur eGenre)
{
    return eGenre >= eGenreValeur::RequeteALL && eGenre <= eGenreValeur::RequeteIN;
}

// IN takes every row of a sub-query; ALL and ANY give its values to a comparison. Nothing else reads one: a pattern
// or a range around it would make a statement that the base refuses.
constexpr bool bSousRequeteSelonOperateur(eGenreValeur eGenre, eOperateur eOp)
{
    if (eGenre == eGenreValeur::RequeteIN)
        return bEstOperateurListe(eOp);
    return !bEstSousRequete(eGenre) || eOp <= eOperateur::InferieurOuEgal;
}

constexpr bool bEstJointureExterne(eTypeJointure eType)
{
    return eType != eTypeJointure::Interne && eType != eTypeJointure::Aucune;
}

// The join whose sides bear these "(+)" marks. A marked side is the one that may have no matching row.
constexpr eTypeJointure nGetTypeJointure(bool bExterneGauche, bool bExterneDroite)
{
    if (bExterneGauche)
        return bExterneDroite ? eTypeJointure::ExterneComplete : eTypeJointure::ExterneDroite;
    return bExterneDroite ? eTypeJointure::ExterneGauche : eTypeJointure::Interne;
}

// Whether that side bears the "(+)" mark.
constexpr bool bEstCoteExterne(eTypeJointure eType, eCote eCoteTeste)
{
    const eTypeJointure eMarque =
        eCoteTeste == eCote::Droit ? eTypeJointure::ExterneGauche : eTypeJointure::ExterneDroite;
    return eType == eTypeJointure::ExterneComplete || eType == eMarque;
}

// The same join seen from the other side.
constexpr eTypeJointure nTypeJointureInverse(eTypeJointure eType)
{
    switch (eType)
    {
    case eTypeJointure::ExterneComplete:
        return eTypeJointure::ExterneComplete;
    case eTypeJointure::ExterneDroite:
        return eTypeJointure::ExterneGauche;
    case eTypeJointure::ExterneGauche:
        return eTypeJointure::ExterneDroite;
    default:
        return eTypeJointure::Interne;
    }
}

// The kind of query as the description windows number it.
constexpr int nConvertitTypeRequete(eTypeRequete eType)
{
    switch (eType)
    {
    case eTypeRequete::Select:
        return 1;
    case eTypeRequete::Update:
        return 4;
    case eTypeRequete::Delete:
        return 5;
    default:
        return 3;
    }
}
