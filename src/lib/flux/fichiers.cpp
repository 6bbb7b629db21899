#include "lib/flux/fichiers.h"

#include "textes/flux.h"

namespace
{

// Tells the caller's error, if any, how an operation on a file ended.
template <class... Inserts>
bool bConclut(os::Error clResultat, CXError* pclErreur, TextView sFichier, IdTexte eMessage, const Inserts&... inserts)
{
    if (clResultat && pclErreur)
    {
        pclErreur->SetErreurSysteme(clResultat.value());
        pclErreur->SetInfo(eInfoErreur::Fichier, sFichier);
        pclErreur->Leve(eMessage, inserts...);
    }
    return !clResultat;
}

bool bConclutTransfert(os::Error clResultat, CXError* pclErreur, TextView sDestination, TextView sSource,
                       IdTexte eMessage)
{
    if (clResultat && pclErreur)
        pclErreur->SetInfo(eInfoErreur::FichierDestination, sDestination);
    return bConclut(clResultat, pclErreur, sSource, eMessage, sDestination, sSource);
}

TextView sPremierNiveau(TextView sCheminAbsolu)
{
    return sCheminAbsolu.substr(0, sCheminAbsolu.find(os::pathSeparator, 1));
}

}  // namespace

bool bCheminExiste(TextView sChemin)
{
    return os::isTaken(sChemin);
}

// A pipe or a device counts: what would be written there must first ask, as over a file.
bool bFichierExiste(TextView sChemin)
{
    return os::exists(sChemin) && !os::isDirectory(sChemin);
}

bool bSupprimeFichierProtege(TextView sChemin, CXError* pclErreur)
{
    return bConclut(os::removeFile(sChemin), pclErreur, sChemin, eTexte::EchecSuppressionFichier, sChemin);
}

bool bRenommeFichier(TextView sDestination, TextView sSource, CXError* pclErreur)
{
    return bConclutTransfert(os::renameFile(sSource, sDestination), pclErreur, sDestination, sSource,
                             eTexte::EchecRenommageFichier);
}

bool bCopieFichier(TextView sDestination, TextView sSource, CXError* pclErreur)
{
    return bConclutTransfert(os::copyFile(sSource, sDestination), pclErreur, sDestination, sSource,
                             eTexte::EchecCopieFichier);
}

bool bCreeRepertoire(TextView sChemin, CXError* pclErreur)
{
    return bConclut(os::createDirectories(sChemin), pclErreur, sChemin, eTexte::EchecCreationRepertoire, sChemin);
}

bool bGetAttributsFichier(stAttributsFichier& stAttributs, TextView sChemin, CXError* pclErreur)
{
    os::FileStatus stStatut;
    if (!bConclut(os::status(sChemin, stStatut), pclErreur, sChemin, eTexte::EchecAttributsFichier, 0, sChemin))
        return false;
    stAttributs = {.bLectureSeule = stStatut.isReadOnly, .bRepertoire = stStatut.isDirectory};
    return true;
}

bool bSetAttributsFichier(TextView sChemin, stAttributsFichier stAttributs, CXError* pclErreur)
{
    return bConclut(os::setReadOnly(sChemin, stAttributs.bLectureSeule), pclErreur, sChemin,
                    eTexte::EchecAttributsFichier, stAttributs.bLectureSeule, sChemin);
}

bool bMemeChemin(TextView sA, TextView sB)
{
    return os::samePath(sA, sB);
}

bool bEstCheminRelatif(TextView sChemin)
{
    return !os::isAbsolute(sChemin);
}

bool bCheminRelatif(CTString& sResultat, TextView sChemin, TextView sBase, bool bStrict)
{
    if (sBase.empty())
    {
        sResultat = sChemin;
        return true;
    }
    if (os::isAbsolute(sChemin) != os::isAbsolute(sBase))
        return false;

    const Text sRelatif = os::relativePath(sChemin, sBase);
    const bool bRemonte = sRelatif == u".." || sRelatif.starts_with(u"../");
    if (bStrict && bRemonte && sPremierNiveau(os::absolutePath(sChemin)) != sPremierNiveau(os::absolutePath(sBase)))
        return false;
    sResultat = bRemonte || sRelatif == u"." ? sRelatif : u"./" + sRelatif;
    return true;
}

CTString sCheminAbsolu(TextView sChemin, TextView sBase, eResolution eMode)
{
    const bool bAResoudre = eMode == eResolution::DebutPoint ? sChemin.starts_with(u'.') : bEstCheminRelatif(sChemin);
    if (!bAResoudre || sChemin.empty() || sBase.empty())
        return sChemin;
    return os::absolutePath(os::joinPath(sBase, sChemin));
}
