#pragma once

// model/flux is the stored form of a query: a version number, then a tree of versioned blocks (lib/buffer/bloc.h).
// Streams of versions 17 to 23 hold the same records without any block around them, and are only read.

#include <cstdint>
#include <exception>

constexpr int nVersionFlux = 32;
constexpr int nPremiereVersionLisible = 17;
constexpr int nPremiereVersionAvecEntete = 22;
constexpr int nPremiereVersionEnBlocs = 24;

// A kind of block.
struct stFormatBloc
{
    std::uint32_t dwVersion;                 // the one written, which is also the newest one understood
    std::uint32_t dwLecteurMin = dwVersion;  // the oldest reader that understands what is written
    std::uint32_t dwPlusAncienneLue = dwLecteurMin;
};

namespace eBloc
{
// The query
constexpr stFormatBloc Requete{100800};
constexpr stFormatBloc Entete{101804, 101800};
constexpr stFormatBloc Corps{102800};
constexpr stFormatBloc Graphique{103800};
constexpr stFormatBloc SQLAnalyse{104802, 104802, 104800};
constexpr stFormatBloc CodeSQL{105800};
constexpr stFormatBloc RequeteSelect{106800};
constexpr stFormatBloc RequeteModification{107800};
constexpr stFormatBloc RequeteUnion{108800};
constexpr stFormatBloc Select{220803, 220803, 220800};
constexpr stFormatBloc Union{221800};

// Its lists
constexpr stFormatBloc Fichiers{200800};
constexpr stFormatBloc RubriquesAnalyse{201800};
constexpr stFormatBloc Resultats{202800};
constexpr stFormatBloc Parametres{203800};
constexpr stFormatBloc Groupes{204800};
constexpr stFormatBloc Tris{205800};
constexpr stFormatBloc Where{206800};
constexpr stFormatBloc Having{208800};
constexpr stFormatBloc Jointures{209801, 209801, 209800};
constexpr stFormatBloc AnciennesAjoutees{210801, 210800};
constexpr stFormatBloc AnciennesSupprimees{211801, 211800};
constexpr stFormatBloc Options{212801, 212800};
constexpr stFormatBloc Journal{213800};
constexpr stFormatBloc Affectations{214800};
constexpr stFormatBloc RubParametres{215800};

// Its joins
constexpr stFormatBloc ListeJointure{300001};
constexpr stFormatBloc FeuillesJointure{301001};
constexpr stFormatBloc RacineJointure{302001};
constexpr stFormatBloc JointuresAjoutees{303001};
constexpr stFormatBloc LiensSupprimes{304001};
constexpr stFormatBloc AncienneJointure{1200, 800};

// Its objects. Those whose record never changed share the first.
constexpr stFormatBloc Objet{800};
constexpr stFormatBloc Fichier{1201, 800};
constexpr stFormatBloc RubAnalyse{802, 800};
constexpr stFormatBloc RubAgregat{1201, 800};
constexpr stFormatBloc RubCalcule{1203, 1200};
constexpr stFormatBloc RubCalculeAvecParametres{1400, 1400, 1200};
constexpr stFormatBloc RubFullText{1301, 1300};
constexpr stFormatBloc Valeur{801, 800};
constexpr stFormatBloc Condition{802, 800};
constexpr stFormatBloc DetailGroupe{1200, 800};
}  // namespace eBloc

// How a record names an item, besides the eGenreRubrique codes. A result, analysis or parameter item that goes by its
// eGenreRubrique code is given by its index in the query's list; any other item is given in full.
enum class eReferenceRubrique
{
    Aucune = 0,
    AnalyseEnEntier = 10,
    AnalyseEnEntierBis = 11,
    ParametreEnEntier = 18,
};

// In the place of the eOperateurNoeud of a condition node, and of the eGenreNoeudJointure of a join node.
constexpr int nSansNoeudCondition = 3;
constexpr int nSansNoeudJointure = 2;

// The reader met bytes that make no query, or the writer a query that could not be read back.
// It never leaves this folder.
class CFluxInvalide : public std::exception
{
};

inline void Exige(bool bCondition)
{
    if (!bCondition)
        throw CFluxInvalide();
}
