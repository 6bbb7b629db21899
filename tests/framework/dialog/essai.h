/*
 * Loads the engine and the window libraries for the life of a test, and supplies a pilot dialog
 * that notes the events it is given, so that a test can open the dialog, act on it and then drain
 * the list.
 */
#pragma once

#include "framework/dialog/dialogue_pilote.h"
#include "support/common/files.h"
#include "support/qt/window_driver.h"

#include <gmock/gmock.h>

// The engine with the product's windows and those of tests/windows, and a user for them.
class AvecMoteur : public testing::Test
{
protected:
    // A failed load is reported and the test body still runs, since gtest's ASSERT macros cannot
    // be used in a constructor.
    AvecMoteur()
    {
        EXPECT_EQ(ChargeMoteurRV(os::fromUtf8(test::programPath("libTQMoteur.so"))), eCodeRV::Succes);
        for (const char* pszBibliotheque : {"TQReq.TQL", "Essais.TQL"})
            EXPECT_EQ(nOuvreTQLRV(os::fromUtf8(test::programPath(pszBibliotheque))), eCodeRV::Succes);
    }
    ~AvecMoteur() override { LibereMoteurRV(); }

    test::WindowDriver user;
};

// Notes the events of its window.
class CEssai : public CTQDialogPilot
{
public:
    explicit CEssai(
        std::function<void()> fnInit = [] {}, TextView sFenetre = u"Essai")
        : CTQDialogPilot(sFenetre), m_fnInit(std::move(fnInit))
    {
    }

    using CTQDialogPilot::Lie;

    // Empties the list while returning it: a second call gives only the events that came since.
    test::Names tabPrendEvenements() { return std::exchange(m_tabEvenements, {}); }

private:
    void vInit() override
    {
        CTQDialogPilot::vInit();
        m_fnInit();
    }

    bool vbTraiteEvenement(TextView sEvenement) override
    {
        m_tabEvenements.push_back(os::toUtf8(sEvenement));
        return false;
    }

    std::function<void()> m_fnInit;
    test::Names m_tabEvenements;
};
