/*
 * Fills a data package with up to three forms of one query: its name as text, its name as a block,
 * and its full content from the host's transfer service.
 */
#include "editor/host/source_donnees.h"

#include "contract/hote/formats.h"
#include "contract/hote/transfert.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "model/requete.h"

COleRequeteDataSource::COleRequeteDataSource(CRequete& clRequete)
{
    RendNomRequete(clRequete);
    RendDonneesRequete(clRequete);
}

void COleRequeteDataSource::RendNomRequete(const CRequete& clRequete)
{
    m_clDonnees.text = clRequete.GetNom();

    CTQBuffer clBuffer;
    // One word per unit, then a closing 0, the layout that sLitNomRequete reads: "R1" gives three
    // words.
    for (const char16_t cUnite : clRequete.GetNom())
        clBuffer.EcritWord(cUnite);
    clBuffer.EcritWord(0);
    m_clDonnees.blocks[Text(eFormat::NomRequete)].assign(clBuffer.tabGetDonnees().begin(),
                                                         clBuffer.tabGetDonnees().end());
}

void COleRequeteDataSource::RendDonneesRequete(CRequete& clRequete)
{
    IServiceTransfert* piService = pclGetApplicationHote() ? pclGetApplicationHote()->serviceTransfert() : nullptr;
    const std::unique_ptr<IGroupeTransfert> piGroupe = piService ? piService->creeGroupe() : nullptr;
    // Without a host, a service or a group, or when nothing is copied, the block is not created at
    // all, so the package never offers an empty one.
    if (piGroupe && clRequete.nCopieDansDonnees(*piGroupe))
        m_clDonnees.blocks[Text(eFormat::Groupe)] = piGroupe->octets();
}
