#pragma once

#include "dialogs/base/dialogue_requete.h"
#include "dialogs/wizards/modification/assist_rubrique.h"
#include "model/noms/tables_noms.h"

// Asks what an item receives: nothing, a constant, a parameter or NULL.
class CTQAssistantValParam : public CTQDialogRequete
{
public:
    CTQAssistantValParam(CAssistRubrique& stRubrique, CHashTableParam clParametres, eTypeRequete eType,
                         gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void OnModifSelValParam() const;
    void DonneFocusSaisie() const;
    bool bValeurVoulue() const;

    CAssistRubrique& m_stRubrique;
    CHashTableParam m_clParametres;
    eTypeRequete m_eType;
};

// Fills a combo with the parameters in use, and proposes that name.
void ProposeParametres(TextView sCombo, const CHashTableParam& clParametres, TextView sPropose);

// The name in that combo. Nothing, after a message, when it cannot be a parameter's.
std::optional<CTString> sLitNomParametre(TextView sCombo);
