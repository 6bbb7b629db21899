#pragma once

#include "contract/projet/graphe_analyse.h"
#include "lib/chaine.h"
#include "platform/gui/image.h"

class clGPlan;

// A graph that the navigator can show. Image coordinates start at its top left corner.
class CSourceNav
{
public:
    virtual ~CSourceNav() = default;

    virtual CTString CalculeTitre() const = 0;
    virtual TextView sGetIcone() const = 0;
    virtual gui::Color crGetFond() const = 0;
    virtual gui::Size CalculeTaille() const = 0;
    virtual void Dessine(gui::Painter& clPeintre) const = 0;
    virtual gui::VectorPicture clGetImage() const = 0;

    // What the graph leaves out; null when it is whole.
    virtual const IGrapheAnalyse* pclGetGrapheIncomplet() const { return nullptr; }

    // The window that shows this graph live; null for a mere picture.
    virtual clGPlan* pclGetVue() const { return nullptr; }
    bool bEstActive() const;
    void Active() const;

    void CopieImage() const;
    // Asks the user where.
    void EnregistreImage() const;

    // How the navigator last showed it. Without a zoom, the whole graph fits.
    std::optional<int> m_nZoom;
    gui::Point m_ptDefilement;

protected:
    virtual CTString sGetNomFichier() const { return CalculeTitre(); }
};

// The graph of the analysis, as the host last drew it.
class CSourceNavEMF final : public CSourceNav
{
public:
    CSourceNavEMF(TextView sNomAnalyse, PGrapheAnalyse pclGraphe)
        : m_sNom(sNomAnalyse), m_pclGraphe(std::move(pclGraphe))
    {
    }

    CTString CalculeTitre() const override;
    TextView sGetIcone() const override { return u"analyse"; }
    gui::Color crGetFond() const override { return gui::white; }
    gui::Size CalculeTaille() const override { return m_pclGraphe->taille(); }
    void Dessine(gui::Painter& clPeintre) const override { m_pclGraphe->dessine(clPeintre); }
    gui::VectorPicture clGetImage() const override;
    const IGrapheAnalyse* pclGetGrapheIncomplet() const override;

private:
    CTString sGetNomFichier() const override { return m_sNom; }

    CTString m_sNom;
    PGrapheAnalyse m_pclGraphe;
};

// The diagram of an open document. The navigator drops it when the view goes.
class CSourceNavMGRView final : public CSourceNav
{
public:
    explicit CSourceNavMGRView(clGPlan& clVue) : m_clVue(clVue) {}

    CTString CalculeTitre() const override;
    TextView sGetIcone() const override { return u"reqtvreq"; }
    gui::Color crGetFond() const override;
    gui::Size CalculeTaille() const override;
    void Dessine(gui::Painter& clPeintre) const override;
    gui::VectorPicture clGetImage() const override;
    clGPlan* pclGetVue() const override { return &m_clVue; }

    // The part of the image that the view shows; and scrolls the view so that this part starts at that point.
    gui::Rect GetRectVisible() const;
    void PositionneVue(gui::Point ptImage) const;

private:
    clGPlan& m_clVue;
};
